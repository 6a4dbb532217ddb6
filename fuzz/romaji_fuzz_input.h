// How the romaji fuzzer reads its input:
//
//   form    1 byte   byte % 3: 0 character codes of the device's table (a
//                    name); 1 typed text, one byte a character: below 0x80
//                    ASCII, else the table character of that code; 2 UTF-16LE
//   split   1 byte   where the text is cut in two to be composed in two
//                    calls: byte % (text length + 1)
//   text    the rest
//
// An input that ends early reads as zeros and an empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmor::fuzz {

struct RomajiFuzzInput {
  enum Form : std::uint8_t { kCodes = 0, kTyped = 1, kUtf16 = 2 };
  Form form = kCodes;
  std::size_t split = 0;
  std::u16string text;
};

RomajiFuzzInput ParseRomajiFuzzInput(const std::uint8_t* data, std::size_t size);

// The inverse, for writing seeds; `split` must be below 256 and the text
// fit its form (table characters for codes; ASCII, or table characters of
// codes from 0x80, for typed text).
std::vector<std::uint8_t> EncodeRomajiFuzzInput(const RomajiFuzzInput& input);

}  // namespace velmor::fuzz
