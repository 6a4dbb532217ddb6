// What the velmor-cli tests share: running the built tool, and carrier files
// built byte by byte so a test can say exactly what a rename must write.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "build_path.h"
#include "process_runner.h"

namespace velmor::clitest {

namespace fs = std::filesystem;
using velmor::testing::BuildPath;
using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------
// Running the tool

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The tool under test: the one this build made, or the one VELMOR_CLI names
// (scripts/test points it at the packaged Windows executable).
inline fs::path CliPath() {
  const char* chosen = std::getenv("VELMOR_CLI");
  return BuildPath(chosen != nullptr && *chosen != '\0' ? chosen : VELMOR_CLI_PATH);
}

// Runs velmor-cli without a shell, so arguments reach it exactly as given.
// `envOverrides` are NAME=VALUE entries that replace inherited ones.
inline CliResult RunCli(const std::vector<std::string>& args, const std::vector<std::string>& envOverrides = {}) {
  const auto run = velmor::testing::RunProcess(CliPath(), args, envOverrides);
  if (!run.finished) {
    ADD_FAILURE() << "velmor-cli: " << run.problem << "; stderr: " << run.err;
    return {-1, run.out, run.err};
  }
  return {run.exitCode, run.out, run.err};
}

// A path as a command-line argument: its bytes on POSIX systems, UTF-8 on
// Windows (where .string() would need the ANSI code page to hold it).
inline std::string Arg(const fs::path& path) {
  const auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

inline fs::path Utf8Path(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// Names the first differing offset; gtest's own dump stops after 32 bytes.
inline ::testing::AssertionResult SameBytes(const Bytes& actual, const Bytes& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto limit = std::min(actual.size(), expected.size());
  std::size_t at = 0;
  while (at < limit && actual[at] == expected[at]) ++at;
  auto failure = ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size();
  if (at < limit) {
    failure << "; first difference at file offset " << at << ": " << int{actual[at]} << " instead of "
            << int{expected[at]};
  }
  return failure;
}

// Test names come from each table row's label.
struct CaseLabel {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.label;
  }
};

// ---------------------------------------------------------------------------
// Building carrier files

constexpr std::size_t kLength = 0x0180;
constexpr std::uint8_t kJapanese = 4;
constexpr std::uint8_t kEnglish = 8;

struct RecordOptions {
  bool shortHeader = false;
  std::uint16_t itemType = 0x0001;
  std::uint16_t serial = 0x1234;
  std::uint8_t format = 0x20;
  std::uint8_t language = kJapanese;  // in every used two-byte slot
  Bytes name;                         // codes, one per character
};

// A text carrier with one record in the middle. Bytes the tool must carry
// through are filled with a non-zero pattern, so a stray write shows.
class Carrier {
 public:
  static constexpr std::string_view kBefore = "carrier text before the item\n";
  static constexpr std::size_t kPos = kBefore.size();

  explicit Carrier(const RecordOptions& options) {
    const std::string_view after = "\ncarrier text after the item\n";
    bytes.assign(kBefore.begin(), kBefore.end());
    // Sized once and filled in place: GCC 12 at -O3 misreads an insert at the
    // end of this vector as writing out of bounds.
    bytes.resize(kPos + kLength + after.size());
    for (std::size_t off = 6; off < kLength - 2; ++off) at(off) = static_cast<std::uint8_t>(0x31 + (off * 7) % 83);
    std::copy(after.begin(), after.end(), bytes.begin() + kPos + kLength);

    Put(0, {'T', 'A', 'M', 'A', 'G', 'O'});
    PutU16(74, kLength);
    PutU16(76, options.shortHeader ? 0xCD80 : 0x0102);
    PutU16(78, options.itemType);
    PutU16(90, options.serial);
    at(255) = options.format;
    for (std::size_t off = 92; off < 112; ++off) at(off) = 0;
    for (std::size_t off = 316; off < 322; ++off) at(off) = 0;
    twoByte_ = options.format >= 0x10;
    nameOffset_ = options.shortHeader ? 92 : 94;
    for (std::size_t i = 0; i < options.name.size(); ++i) SetSlot(i, options.language, options.name[i]);
    Seal();
  }

  std::uint8_t& at(std::size_t recordOffset) { return bytes.at(kPos + recordOffset); }
  void Put(std::size_t recordOffset, const Bytes& values) {
    for (std::size_t i = 0; i < values.size(); ++i) at(recordOffset + i) = values[i];
  }
  void PutU16(std::size_t recordOffset, std::uint16_t value) {
    Put(recordOffset, {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)});
  }

  std::size_t SlotOffset(std::size_t i) const {
    if (!twoByte_) return nameOffset_ + i;
    return i < 9 ? nameOffset_ + 2 * i : 298 + 2 * i;
  }
  void SetSlot(std::size_t i, std::uint8_t language, std::uint8_t code) {
    if (twoByte_) {
      at(SlotOffset(i)) = language;
      at(SlotOffset(i) + 1) = code;
    } else {
      at(SlotOffset(i)) = code;
    }
  }
  // The first `slots` slots hold `codes`, then zeros, as an encode writes them.
  void Name(std::size_t slots, std::uint8_t language, const Bytes& codes) {
    for (std::size_t i = 0; i < slots; ++i) {
      if (i < codes.size()) {
        SetSlot(i, language, codes[i]);
      } else {
        SetSlot(i, 0, 0);
      }
    }
  }

  // Sum of bytes 0..L-3, low 16 bits, big-endian in the last two bytes.
  void Seal() {
    unsigned sum = 0;
    for (std::size_t off = 0; off < kLength - 2; ++off) sum += at(off);
    PutU16(kLength - 2, static_cast<std::uint16_t>(sum & 0xFFFF));
  }

  Bytes bytes;

 private:
  bool twoByte_ = false;
  std::size_t nameOffset_ = 94;
};

inline Bytes Codes(const std::string& latinCapitals) {
  Bytes codes;
  for (char c : latinCapitals) codes.push_back(static_cast<std::uint8_t>(0xE0 + (c - 'A')));
  return codes;
}


}  // namespace velmor::clitest
