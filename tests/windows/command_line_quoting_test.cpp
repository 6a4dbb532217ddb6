// A new copy of the program must get a dropped file's path whole as its
// first argument, however the path is spelled.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "win/shell_launch.h"

namespace velmor {
namespace {

TEST(CommandLineQuoting, WindowsParsesEachPathBackWhole) {
  const std::wstring paths[] = {
      L"C:\\items\\a.jpg",
      L"C:\\my items\\\u30A2\u30A4\u30C6\u30E0 1.jpg",
      L"C:\\folder with a trailing backslash\\",
      L"\\\\server\\share\\two  spaces\\x.jpg",
      L"odd\"quote",
      L"back\\\"slash quote",
      L"",
  };
  for (const std::wstring& path : paths) {
    const std::wstring line = L"velmor.exe " + QuotedArgument(path);
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(count, 2) << "command line: " << std::string(line.begin(), line.end());
    if (count == 2) {
      EXPECT_EQ(std::wstring(arguments[1]), path);
    }
    LocalFree(arguments);
  }
}

}  // namespace
}  // namespace velmor
