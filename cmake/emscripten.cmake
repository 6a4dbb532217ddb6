# The toolchain file of the web preset: emscripten's own, wherever emscripten
# is installed. EMSCRIPTEN_ROOT in the environment names it; otherwise
# em-config, which every emscripten install has on the PATH, says where it is.
if(DEFINED ENV{EMSCRIPTEN_ROOT})
  set(velmor_emscripten_root "$ENV{EMSCRIPTEN_ROOT}")
else()
  find_program(velmor_em_config em-config)
  if(NOT velmor_em_config)
    message(FATAL_ERROR "emscripten not found (no em-config on the PATH): install it, e.g. scripts/build-web does, "
                        "or name its folder in EMSCRIPTEN_ROOT")
  endif()
  execute_process(COMMAND "${velmor_em_config}" EMSCRIPTEN_ROOT
    OUTPUT_VARIABLE velmor_emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
include("${velmor_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
