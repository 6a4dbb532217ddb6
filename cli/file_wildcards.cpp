/*
 * Replaces wildcard operands with the file names they match on Windows, and hands the operands
 * back unchanged elsewhere. Matches searches one folder and returns sorted UTF-8 paths;
 * ExpandFileWildcards puts them where the operand stood, so the order of the operands is kept. A
 * file matched by two operands is listed twice.
 */
#include "cli/file_wildcards.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <iterator>

#include "kana/utf8.h"
#endif

namespace velmor::cli {

#ifdef _WIN32

namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// Ordinal and case-blind first, as Windows lists a folder; the exact case
// breaks ties on a folder that tells case apart.
bool NameBefore(const std::wstring& a, const std::wstring& b) {
  const int blind = CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                         static_cast<int>(b.size()), TRUE);
  if (blind != CSTR_EQUAL) return blind == CSTR_LESS_THAN;
  return a < b;
}

// The names `pattern` matches, after its folder part; none when its last
// component holds no wildcard.
std::vector<std::string> Matches(const std::string& pattern) {
  const auto folderEnd = pattern.find_last_of("\\/:");
  // With pics\a*.jpg this is 5: the folder part is the first five characters, and a wildcard is
  // looked for from there on. With no separator it is 0 and the folder part is empty.
  const std::size_t nameStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
  if (pattern.find_first_of("*?", nameStart) == std::string::npos) return {};
  const auto widePattern = Utf16FromUtf8(pattern, Surrogates::Keep);
  if (!widePattern) return {};

  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(Wide(*widePattern).c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::vector<std::wstring> names;
  // The opening call has already filled in the first match, so it is used before the next one is
  // asked for.
  do {
    const std::wstring name(found.cFileName);
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(), NameBefore);

  std::vector<std::string> paths;
  // The search reports bare names, so the folder part as typed goes back in front; without it the
  // paths would point into the current folder.
  const std::string folder = pattern.substr(0, nameStart);
  for (const auto& name : names) paths.push_back(folder + Utf8FromUtf16(std::u16string(name.begin(), name.end())));
  return paths;
}

}  // namespace

std::vector<std::string> ExpandFileWildcards(std::vector<std::string> operands) {
  std::vector<std::string> expanded;
  for (auto& operand : operands) {
    auto matches = Matches(operand);
    // No wildcard, no match and a search that could not start all end here alike.
    if (matches.empty()) {
      expanded.push_back(std::move(operand));
    } else {
      std::move(matches.begin(), matches.end(), std::back_inserter(expanded));
    }
  }
  return expanded;
}

#else

std::vector<std::string> ExpandFileWildcards(std::vector<std::string> operands) { return operands; }

#endif

}  // namespace velmor::cli
