// Memory for reads that starts on a page boundary: the kernel copies a file
// into it markedly faster than into memory a few bytes off one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace velmor {

inline constexpr std::size_t kPageSize = 4096;

struct PageAlignedDelete {
  void operator()(std::uint8_t* bytes) const { ::operator delete[](bytes, std::align_val_t{kPageSize}); }
};
using PageAlignedBytes = std::unique_ptr<std::uint8_t[], PageAlignedDelete>;

// `size` bytes, left as they come.
inline PageAlignedBytes AllocatePageAligned(std::size_t size) {
  return PageAlignedBytes(static_cast<std::uint8_t*>(::operator new[](size, std::align_val_t{kPageSize})));
}

// `size` rounded up to whole pages.
constexpr std::size_t WholePages(std::size_t size) { return (size + kPageSize - 1) / kPageSize * kPageSize; }

}  // namespace velmor
