/*
 * Gives each test a folder of its own and the means to fill and inspect it. The constructor claims
 * a new folder, Write puts files in, ReadBytes and FilesIn show what a test left there, and the
 * destructor removes the whole tree.
 */
#include "tests/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace velmor::testing {

TempDir::TempDir() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("velmor-test-" + std::to_string(random()));
    // False means the folder already exists, so a taken name leads to another draw and is never
    // shared.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  // With an error_code, remove_all does not throw file system errors out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  // Names are UTF-8 so tests can use kana on every platform.
  auto file = path_ / std::filesystem::path(std::u8string(name.begin(), name.end()));
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file");
  return file;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // UTF-8 on Windows, where string() would need the ANSI code page.
    const auto name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  // Directory iteration has no fixed order, so tests could not compare the list without this.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace velmor::testing
