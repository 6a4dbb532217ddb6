# Debian's own compiler and linker flags, with every hardening option:
# fortified functions, stack protector, read-only relocations bound at start.
# Asked of dpkg-buildflags at each configure, so the package is built as
# Debian builds its own.
set(ENV{DEB_BUILD_MAINT_OPTIONS} hardening=+all)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND dpkg-buildflags --get ${kind} OUTPUT_VARIABLE velmor_deb_${kind}
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${velmor_deb_CPPFLAGS} ${velmor_deb_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${velmor_deb_LDFLAGS}")
