# velmor_gzip(SOURCE OUT_VAR): compresses SOURCE into NAME.gz in the current
# binary folder the way Debian wants shipped documentation: gzip -9, with no
# name or time stamp inside, so the same text always gives the same bytes.
# OUT_VAR gets the file to install; without gzip it is SOURCE itself.
find_program(VELMOR_GZIP gzip)

function(velmor_gzip source out_var)
  get_filename_component(name ${source} NAME)
  if(NOT VELMOR_GZIP)
    set(${out_var} ${source} PARENT_SCOPE)
    return()
  endif()
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${VELMOR_GZIP} -9 -n -f ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(${out_var} ${copy}.gz PARENT_SCOPE)
endfunction()
