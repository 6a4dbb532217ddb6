// libvelmor-font-work-counter.so: preloaded into a Qt program (LD_PRELOAD), it
// counts the font work done before the program's first window is mapped:
// HarfBuzz shaping calls, FreeType glyph loads and font faces opened, and the
// processor time spent until then, which a busy machine disturbs far less
// than the time on the clock. At the first map request it writes one line to
// the file VELMOR_FONT_WORK_OUT names (standard error without it) and counts
// no more:
//   shaping calls 7, glyph loads 155, faces opened 2, processor 21.4 ms
// Qt reaches all three libraries through their shared objects, so the calls
// pass through here; each is handed on unchanged.
#include <dlfcn.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> shapingCalls{0};
std::atomic<long> glyphLoads{0};
std::atomic<long> facesOpened{0};
std::atomic<bool> mapped{false};

template <typename Function>
Function Next(const char* name) {
  void* next = dlsym(RTLD_NEXT, name);
  if (next == nullptr) {
    std::fprintf(stderr, "font work counter: no %s to hand on to\n", name);
    std::abort();
  }
  return reinterpret_cast<Function>(next);
}

void Count(std::atomic<long>& counter) {
  if (!mapped.load(std::memory_order_relaxed)) counter.fetch_add(1, std::memory_order_relaxed);
}

void Report() {
  if (mapped.exchange(true)) return;
  const char* path = std::getenv("VELMOR_FONT_WORK_OUT");
  FILE* out = path != nullptr && *path != '\0' ? std::fopen(path, "w") : stderr;
  if (out == nullptr) return;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double processorMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  std::fprintf(out, "shaping calls %ld, glyph loads %ld, faces opened %ld, processor %.1f ms\n", shapingCalls.load(),
               glyphLoads.load(), facesOpened.load(), processorMs);
  if (out != stderr) std::fclose(out);
}

// xcb's cookie, returned by value.
struct VoidCookie {
  unsigned int sequence;
};

}  // namespace

extern "C" {

// The declarations are the libraries' own, with their handle types as void*.
__attribute__((visibility("default"))) int hb_shape_full(void* font, void* buffer, const void* features,
                                                         unsigned int featureCount, const char* const* shapers) {
  using Function = int (*)(void*, void*, const void*, unsigned int, const char* const*);
  static const Function next = Next<Function>("hb_shape_full");
  Count(shapingCalls);
  return next(font, buffer, features, featureCount, shapers);
}

__attribute__((visibility("default"))) void hb_shape(void* font, void* buffer, const void* features,
                                                     unsigned int featureCount) {
  using Function = void (*)(void*, void*, const void*, unsigned int);
  static const Function next = Next<Function>("hb_shape");
  Count(shapingCalls);
  next(font, buffer, features, featureCount);
}

__attribute__((visibility("default"))) int FT_Load_Glyph(void* face, unsigned int glyph, std::int32_t flags) {
  using Function = int (*)(void*, unsigned int, std::int32_t);
  static const Function next = Next<Function>("FT_Load_Glyph");
  Count(glyphLoads);
  return next(face, glyph, flags);
}

__attribute__((visibility("default"))) int FT_New_Face(void* library, const char* path, long index, void** face) {
  using Function = int (*)(void*, const char*, long, void**);
  static const Function next = Next<Function>("FT_New_Face");
  Count(facesOpened);
  return next(library, path, index, face);
}

__attribute__((visibility("default"))) int FT_New_Memory_Face(void* library, const unsigned char* data, long size,
                                                              long index, void** face) {
  using Function = int (*)(void*, const unsigned char*, long, long, void**);
  static const Function next = Next<Function>("FT_New_Memory_Face");
  Count(facesOpened);
  return next(library, data, size, index, face);
}

__attribute__((visibility("default"))) VoidCookie xcb_map_window(void* connection, std::uint32_t window) {
  using Function = VoidCookie (*)(void*, std::uint32_t);
  static const Function next = Next<Function>("xcb_map_window");
  Report();
  return next(connection, window);
}

}  // extern "C"
