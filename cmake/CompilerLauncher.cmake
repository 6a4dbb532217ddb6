# ccache speeds a rebuild up where it is installed; a build without it works
# the same. A launcher the developer chose (CMAKE_CXX_COMPILER_LAUNCHER, set
# on the command line or in the environment) is kept.
if(NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
  find_program(VELMOR_CCACHE ccache)
  if(VELMOR_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${VELMOR_CCACHE})
  endif()
endif()
