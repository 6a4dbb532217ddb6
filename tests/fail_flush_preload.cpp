// Loaded into velmor-cli with LD_PRELOAD by the tests: every flush fails as
// a failing disk makes it fail, after the write it follows has landed.
#include <cerrno>

extern "C" int fdatasync(int) {
  errno = EIO;
  return -1;
}

extern "C" int fsync(int) {
  errno = EIO;
  return -1;
}
