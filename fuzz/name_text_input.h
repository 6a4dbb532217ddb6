// How the name text fuzzer reads its input:
//
//   flags      1 byte   bit 0: two-byte form; bit 1: short-header name offset
//                       (92, else 94); bit 2: text as character codes (else UTF-16LE)
//   count      1 byte   slots to write and read: byte % 18 - 2, so -2 to 15
//   language   1 byte   language byte for the two-byte form
//   size       2 bytes  how many of the record's bytes the image holds,
//                       little-endian, modulo 1024
//   text       the rest
//
// An input that ends early reads as zeros and an empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "item/record_layout.h"

namespace velmor::fuzz {

struct NameTextInput {
  NameForm form = NameForm::OneByte;
  bool shortHeader = false;
  bool textAsCodes = false;
  int count = 0;
  std::uint8_t languageByte = 0;
  std::size_t imageSize = 0;
  std::u16string text;

  std::int64_t NameOffset() const { return NameOffsetOf(shortHeader); }
};

NameTextInput ParseNameTextInput(const std::uint8_t* data, std::size_t size);

// The inverse, for writing seeds; `count` must lie in -2..15.
std::vector<std::uint8_t> EncodeNameTextInput(const NameTextInput& input);

}  // namespace velmor::fuzz
