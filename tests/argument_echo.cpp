// Stands in for a second copy of the window in tests: writes the arguments it
// was started with, each followed by a NUL byte, to the file named by
// VELMOR_ECHO_OUT, after a line with their count. The file appears whole.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char* argv[]) {
  const char* out = std::getenv("VELMOR_ECHO_OUT");
  if (out == nullptr) return 2;
  const std::string part = std::string(out) + ".part";
  std::FILE* file = std::fopen(part.c_str(), "wb");
  if (file == nullptr) return 3;
  std::fprintf(file, "%d\n", argc - 1);
  for (int i = 1; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
  if (std::fclose(file) != 0) return 4;
  return std::rename(part.c_str(), out) == 0 ? 0 : 5;
}
