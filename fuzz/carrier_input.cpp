/*
 * Converts between the fuzzer's raw bytes and a CarrierInput. Parsing takes the parts strictly in
 * order through one Reader, whose position only moves forward and stops at the end of the input,
 * so a cut-off input gives shorter or empty parts rather than an error. Encoding writes the parts
 * back in the same order.
 */
#include "fuzz/carrier_input.h"

#include <algorithm>

#include "item/char_table.h"

namespace velmor::fuzz {

namespace {

// Hands out the input's bytes front to back; past the end it gives nothing.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The zero past the end makes a missing length byte mean an empty part.
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // Returns where the bytes start and moves past them, clamped to the input: with 4 bytes left,
  // Take(6) advances 4. The length really taken is therefore Pos() minus the result.
  std::size_t Take(std::size_t count) {
    const std::size_t from = pos_;
    pos_ = std::min(size_, pos_ + count);
    return from;
  }
  const std::uint8_t* At(std::size_t pos) const { return data_ + pos; }
  std::size_t Pos() const { return pos_; }
  std::size_t Size() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace

CarrierInput ParseCarrierInput(const std::uint8_t* data, std::size_t size) {
  Reader reader(data, size);
  CarrierInput input;
  input.flags = reader.Byte();

  const std::size_t nameLength = reader.Byte();
  const bool codes = input.Has(CarrierInput::kNameAsCodes);
  const std::size_t from = reader.Take(codes ? nameLength : 2 * nameLength);
  for (std::size_t at = from; at < reader.Pos(); at += codes ? 1 : 2) {
    if (codes) {
      input.name.push_back(CharTable[*reader.At(at)]);
    } else if (at + 1 < reader.Pos()) {
      // Low byte first: 0x42 0x30 gives 0x3042. An odd last byte has no partner and is dropped,
      // though Take has already passed it.
      input.name.push_back(static_cast<char16_t>(*reader.At(at) | *reader.At(at + 1) << 8));
    }
  }

  const std::size_t serialLength = reader.Byte();
  const std::size_t serialFrom = reader.Take(serialLength);
  input.serial.assign(reinterpret_cast<const char*>(reader.At(serialFrom)), reader.Pos() - serialFrom);

  // Asking for the full size reaches the end from any position, so this takes all that remains.
  const std::size_t carrierFrom = reader.Take(reader.Size());
  input.carrier.assign(reader.At(carrierFrom), reader.At(reader.Pos()));
  return input;
}

std::vector<std::uint8_t> EncodeCarrierInput(const CarrierInput& input) {
  std::vector<std::uint8_t> bytes;
  bytes.push_back(input.flags);
  const std::size_t nameLength = std::min<std::size_t>(input.name.size(), 255);
  bytes.push_back(static_cast<std::uint8_t>(nameLength));
  for (std::size_t i = 0; i < nameLength; ++i) {
    const char16_t c = input.name[i];
    if (input.Has(CarrierInput::kNameAsCodes)) {
      const auto code = CodeOf(c);
      // A character without a code is written as 0 and reads back as the table's first character.
      bytes.push_back(code ? *code : 0);
    } else {
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  }
  const std::size_t serialLength = std::min<std::size_t>(input.serial.size(), 255);
  bytes.push_back(static_cast<std::uint8_t>(serialLength));
  bytes.insert(bytes.end(), input.serial.begin(), input.serial.begin() + static_cast<std::ptrdiff_t>(serialLength));
  bytes.insert(bytes.end(), input.carrier.begin(), input.carrier.end());
  return bytes;
}

}  // namespace velmor::fuzz
