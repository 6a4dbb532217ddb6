/*
 * Checks which file StartupFile picks from a command line, comparing the path as bytes.
 */
#include "startup_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Taken by value, because argv points into these strings and they must stay alive and writable
// during the call.
std::optional<std::string> StartupFileOf(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  // The closing null is not counted in argc, just as main receives it.
  argv.push_back(nullptr);
  const auto file = StartupFile(static_cast<int>(arguments.size()), argv.data());
  if (!file) return std::nullopt;
  return file->string();
}

TEST(StartupFileTest, TheFirstArgumentIsOpenedWholeAndTheRestIgnored) {
  EXPECT_EQ(StartupFileOf({"velmor"}), std::nullopt);
  EXPECT_EQ(StartupFileOf({"velmor", "item.jpg"}), "item.jpg");
  EXPECT_EQ(StartupFileOf({"velmor", "/tmp/たまご item \"1\".jpg", "second.jpg"}), "/tmp/たまご item \"1\".jpg");
  // Bytes that are not UTF-8 still name the file they named.
  EXPECT_EQ(StartupFileOf({"velmor", "caf\xE9.jpg"}), "caf\xE9.jpg");
}

}  // namespace
