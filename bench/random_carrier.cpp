/*
 * Builds one item record in memory, picks a byte value it lacks, then streams random bytes around
 * it to the file with that value kept out. One seeded generator supplies the record first and the
 * filling after it, so the same arguments give the same file.
 */
#include "bench/random_carrier.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "item/record_layout.h"

namespace velmor::bench {

namespace {

constexpr std::int64_t kRecordLength = 384;
constexpr std::size_t kPiece = 1u << 20;

// Each draw supplies eight bytes, lowest first, and the inner bound cuts the last word short when
// the count is not a multiple of 8. Shifting keeps the bytes the same whatever the machine's byte
// order.
void FillRandom(std::mt19937_64& random, std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; i += 8) {
    const std::uint64_t word = random();
    for (std::size_t k = 0; k < 8 && i + k < count; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
}

// Stores the high byte first: 1234, which is 0x04D2, becomes 04 then D2.
void Put16(std::vector<std::uint8_t>& record, std::int64_t offset, std::uint16_t value) {
  record[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value >> 8);
  record[static_cast<std::size_t>(offset + 1)] = static_cast<std::uint8_t>(value & 0xFF);
}

// A standard-variant record with an English two-byte name, random elsewhere.
std::vector<std::uint8_t> MakeRecord(std::mt19937_64& random) {
  std::vector<std::uint8_t> record(kRecordLength);
  FillRandom(random, record.data(), record.size());
  std::copy_n("TAMAGO", 6, record.begin());
  Put16(record, offsets::kRecordLength, static_cast<std::uint16_t>(kRecordLength));
  Put16(record, offsets::kVariantMark, 0x0102);
  Put16(record, offsets::kItemType, 0x0101);
  Put16(record, offsets::kSerial, 1234);
  record[offsets::kFormatByte] = kFirstSelectableFormat;
  const std::array<std::uint8_t, 5> bench = {0xE1, 0xE4, 0xED, 0xE2, 0xE7};  // B E N C H
  // Slots 0 to 4 take a language byte and a letter; 5 to 11 are zeroed, as they would otherwise
  // keep the random filling.
  for (int slot = 0; slot < 12; ++slot) {
    const auto at = static_cast<std::size_t>(NameSlotOffset(offsets::kNameStandard, NameForm::TwoByte, slot));
    const bool used = static_cast<std::size_t>(slot) < bench.size();
    record[at] = used ? kEnglishLanguageByte : 0;
    record[at + 1] = used ? bench[static_cast<std::size_t>(slot)] : 0;
  }
  // Comes after all the fields, since a checksum taken earlier would miss what is written later.
  WriteChecksum(record);
  return record;
}

std::uint8_t ByteNotIn(const std::vector<std::uint8_t>& record) {
  std::array<bool, 256> seen{};
  for (std::uint8_t b : record) seen[b] = true;
  const auto unseen = std::find(seen.begin(), seen.end(), false);
  // 384 bytes holding all 256 values is next to impossible; a fixed seed makes it never.
  if (unseen == seen.end()) throw std::logic_error("the record holds every byte value");
  return static_cast<std::uint8_t>(unseen - seen.begin());
}

}  // namespace

RandomCarrier WriteRandomCarrier(const std::filesystem::path& path, std::int64_t size, std::uint64_t seed,
                                 std::int64_t recordPos) {
  // Any negative position means the end: a 4096-byte file puts its 384-byte record at 3712.
  if (recordPos < 0) recordPos = size - kRecordLength;
  if (recordPos + kRecordLength > size) throw std::invalid_argument("carrier too small for its record");
  std::mt19937_64 random(seed);
  const std::vector<std::uint8_t> record = MakeRecord(random);
  RandomCarrier carrier{size, recordPos, ByteNotIn(record)};

  std::ofstream out(path, std::ios::binary);
  std::vector<std::uint8_t> piece(kPiece);
  const auto writeRandom = [&](std::int64_t count) {
    for (std::int64_t left = count; left > 0;) {
      const std::size_t now = static_cast<std::size_t>(std::min<std::int64_t>(left, kPiece));
      FillRandom(random, piece.data(), now);
      // Flipping the lowest bit always gives a different value, so 0x40 would become 0x41 and the
      // absent byte cannot slip back in.
      std::replace(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(now), carrier.absentByte,
                   static_cast<std::uint8_t>(carrier.absentByte ^ 1));
      out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(now));
      left -= static_cast<std::int64_t>(now);
    }
  };
  writeRandom(recordPos);
  out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  // What is left after the record; this is 0 when the record ends the file, and nothing more is
  // written.
  writeRandom(size - recordPos - kRecordLength);
  // Closing flushes the buffered bytes, so the check after it also catches a write that fails only
  // then.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return carrier;
}

}  // namespace velmor::bench
