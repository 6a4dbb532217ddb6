# What makes an executable a Windows program of this project.
#
# velmor_windows_program(<target>) gives the executable the resources every
# Velmor program carries (cmake/windows/velmor.rc.in: the version record, the
# program icon rendered from art/velmor.svg, the manifest) and ships it: the
# Windows packages take the programs listed in <build>/windows-programs.txt,
# and the target windows-programs builds them all. Elsewhere than on Windows
# it does nothing.
#
# Included before any target is made, it also sets the oldest Windows the
# programs run on, for every target of the build.

if(NOT WIN32)
  function(velmor_windows_program target)
  endfunction()
  return()
endif()

# Windows 7. The headers then hide what a newer Windows added, so a call that
# would fail to load on an older one fails the build instead; and the PE header
# tells the loader the same, not the toolchain's default of Windows XP, which
# the programs cannot run on.
set(VELMOR_WINDOWS_MAJOR 6)
set(VELMOR_WINDOWS_MINOR 1)
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)
add_link_options(
  -Wl,--major-subsystem-version,${VELMOR_WINDOWS_MAJOR},--minor-subsystem-version,${VELMOR_WINDOWS_MINOR}
  -Wl,--major-os-version,${VELMOR_WINDOWS_MAJOR},--minor-os-version,${VELMOR_WINDOWS_MINOR})

# The icon, at every size Windows asks a program's icon for, from 16 pixels
# (small icons at 100%) to 256 (Explorer's largest view).
find_program(VELMOR_RSVG_CONVERT rsvg-convert REQUIRED)  # Debian: librsvg2-bin
find_program(VELMOR_ICOTOOL icotool REQUIRED)  # Debian: icoutils
set(resources ${CMAKE_BINARY_DIR}/windows-resources)
set(svg ${PROJECT_SOURCE_DIR}/art/velmor.svg)
set(pictures)
set(icon_entries)
foreach(size 16 20 24 32 40 48 64 256)
  set(picture ${resources}/velmor-${size}.png)
  add_custom_command(OUTPUT ${picture}
    COMMAND ${VELMOR_RSVG_CONVERT} --width=${size} --height=${size} --output=${picture} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND pictures ${picture})
  # 256 pixels go in as PNG, which Windows reads at that size; the smaller
  # ones as 32-bit bitmaps with their alpha channel, which every part of
  # Windows and every resource tool reads.
  if(size EQUAL 256)
    list(APPEND icon_entries --raw=${picture})
  else()
    list(APPEND icon_entries ${picture})
  endif()
endforeach()
set(VELMOR_WINDOWS_ICON ${resources}/velmor.ico)
# The bitmaps' masks mark only the fully transparent pixels (threshold 1):
# the alpha channel draws the soft edge.
add_custom_command(OUTPUT ${VELMOR_WINDOWS_ICON}
  COMMAND ${VELMOR_ICOTOOL} --create --alpha-threshold=1 --output=${VELMOR_WINDOWS_ICON} ${icon_entries}
  DEPENDS ${pictures}
  COMMENT "Rendering the program icon" VERBATIM)
add_custom_target(velmor_windows_icon DEPENDS ${VELMOR_WINDOWS_ICON})

# The picture on the installer's Welcome and Finish pages (164 x 314, the
# size those pages are drawn for at 100%), with the icon drawn from the same
# art/velmor.svg; as a 24-bit bitmap, the one format those pages load.
file(READ ${svg} icon_svg)
string(REGEX REPLACE "<\\?xml[^>]*\\?>" "" VELMOR_ICON_SVG_BODY "${icon_svg}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/installer-picture.svg.in ${resources}/installer-picture.svg @ONLY)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VELMOR_INSTALLER_PICTURE ${resources}/installer-picture.bmp)
add_custom_command(OUTPUT ${VELMOR_INSTALLER_PICTURE}
  COMMAND ${VELMOR_RSVG_CONVERT} --output=${resources}/installer-picture.png ${resources}/installer-picture.svg
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/windows/bitmap_from_png.py
    ${resources}/installer-picture.png ${VELMOR_INSTALLER_PICTURE}
  DEPENDS ${resources}/installer-picture.svg ${CMAKE_CURRENT_LIST_DIR}/windows/bitmap_from_png.py
  COMMENT "Rendering the installer's picture" VERBATIM)
add_custom_target(velmor_installer_picture DEPENDS ${VELMOR_INSTALLER_PICTURE})

set(VELMOR_WINDOWS_MANIFEST ${resources}/velmor.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/velmor.manifest.in ${VELMOR_WINDOWS_MANIFEST} @ONLY)
set(VELMOR_WINDOWS_RC ${resources}/velmor.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/velmor.rc.in ${VELMOR_WINDOWS_RC} @ONLY)

function(velmor_windows_program target)
  target_sources(${target} PRIVATE ${VELMOR_WINDOWS_RC})
  # windres reads the icon and the manifest: a new one rebuilds the resources.
  set_source_files_properties(${VELMOR_WINDOWS_RC} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${VELMOR_WINDOWS_ICON};${VELMOR_WINDOWS_MANIFEST}")
  add_dependencies(${target} velmor_windows_icon)
  set_property(GLOBAL APPEND PROPERTY VELMOR_WINDOWS_PROGRAMS ${target})
endfunction()

# Once every target is known: the list of programs to ship, and their target.
function(velmor_list_windows_programs)
  get_property(targets GLOBAL PROPERTY VELMOR_WINDOWS_PROGRAMS)
  set(files)
  foreach(target IN LISTS targets)
    list(APPEND files "$<TARGET_FILE:${target}>")
  endforeach()
  list(JOIN files "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows-programs.txt CONTENT "${content}\n")
  add_custom_target(windows-programs)
  add_dependencies(windows-programs ${targets})
endfunction()
cmake_language(DEFER CALL velmor_list_windows_programs)
