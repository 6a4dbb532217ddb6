// How the carrier fuzzer reads its input: a few bytes saying what to apply,
// then the carrier itself, so seeds can hold real carriers unchanged.
//
//   flags      1 byte   see CarrierInput
//   n          1 byte   name length in characters
//   name       n bytes of character codes, or 2n bytes of UTF-16LE
//   m          1 byte   serial text length
//   serial     m bytes
//   carrier    the rest
//
// An input that ends early leaves the later parts empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmor::fuzz {

struct CarrierInput {
  static constexpr std::uint8_t kEnglish = 1 << 0;
  static constexpr std::uint8_t kNameAsCodes = 1 << 1;   // else UTF-16LE, mostly illegal
  static constexpr std::uint8_t kForceLast = 1 << 2;     // limits from GetName(true), not (false)
  static constexpr std::uint8_t kUpperCase = 1 << 3;     // as Save does before applying
  // The high four bits choose the piece size for the piecewise search.

  std::uint8_t flags = 0;
  std::u16string name;
  std::string serial;
  std::vector<std::uint8_t> carrier;

  bool Has(std::uint8_t flag) const { return (flags & flag) != 0; }
};

CarrierInput ParseCarrierInput(const std::uint8_t* data, std::size_t size);

// The inverse, for writing seeds. Names longer than 255 characters are cut.
std::vector<std::uint8_t> EncodeCarrierInput(const CarrierInput& input);

}  // namespace velmor::fuzz
