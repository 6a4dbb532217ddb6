// What the velmor-cli tests share: running the built tool, and the carrier
// files its tests build, so a test can say exactly what a rename must write.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/build_path.h"
#include "tests/process_runner.h"
#include "tests/record_builder.h"

namespace velmor::clitest {

namespace fs = std::filesystem;
using velmor::testing::BuildPath;
using velmor::testing::LatinCodes;
using velmor::testing::RecordBuilder;
using velmor::testing::RecordImage;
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

constexpr std::uint16_t kLength = 0x0180;
constexpr std::uint8_t kJapanese = 4;
constexpr std::uint8_t kEnglish = 8;

// A text carrier with one record in the middle: item type 00 01, serial 4660,
// format 0x20 (two-byte, language selectable). Each test gives it a name.
inline RecordBuilder TextItem() {
  return RecordBuilder()
      .Around("carrier text before the item\n", "\ncarrier text after the item\n")
      .Length(kLength)
      .Type(0x0001)
      .SerialValue(0x1234)
      .Format(0x20);
}

}  // namespace velmor::clitest
