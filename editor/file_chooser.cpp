#include "editor/file_chooser.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "kana/utf8.h"

namespace velmor {

namespace fs = std::filesystem;

namespace {

// A POSIX name is bytes, shown as UTF-8 where they are; a Windows name is
// already UTF-16.
template <typename Char>
std::u16string Shown(std::basic_string_view<Char> name) {
  if constexpr (sizeof(Char) == 1) {
    return Utf16FromUtf8Replacing(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
  } else {
    return std::u16string(name.begin(), name.end());
  }
}

template <typename Char>
Char FoldedAscii(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

int CaselessOrder(std::u16string_view a, std::u16string_view b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const char16_t x = FoldedAscii(a[i]);
    const char16_t y = FoldedAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Folders first, then name order as a user reads it, case aside; the exact
// units break a tie so the order never depends on how the folder was read.
bool ComesBefore(const ChooserEntry& a, const ChooserEntry& b) {
  if (a.isFolder != b.isFolder) return a.isFolder;
  if (const int order = CaselessOrder(a.shown, b.shown); order != 0) return order < 0;
  return a.name.native() < b.name.native();
}

bool Takes(const OpenFilter& filter, std::string_view name) {
  return std::any_of(filter.patterns.begin(), filter.patterns.end(),
                     [name](std::string_view pattern) { return MatchesFilePattern(pattern, name); });
}

// Absolute and without "." or "..", so going up is taking the last name off.
fs::path Tidied(const fs::path& folder) {
  std::error_code error;
  fs::path tidied = fs::absolute(folder, error);
  if (error) tidied = folder;
  tidied = tidied.lexically_normal();
  if (!tidied.has_filename() && tidied != tidied.root_path()) tidied = tidied.parent_path();
  return tidied;
}

}  // namespace

std::u16string ShownFileName(const fs::path& name) {
  return Shown(std::basic_string_view<fs::path::value_type>(name.native()));
}

bool MatchesFilePattern(std::string_view pattern, std::string_view name) {
  // Greedy with one step back to the last "*", which is enough for globs
  // without character classes.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::string_view::npos;
  std::size_t matchedByStar = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      matchedByStar = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || FoldedAscii(pattern[p]) == FoldedAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++matchedByStar;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

fs::path OpenDialogStartFolder(const fs::path& shownFileFolder) {
  if (!shownFileFolder.empty()) return shownFileFolder;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return fs::path(home);
  std::error_code error;
  fs::path working = fs::current_path(error);
  return error ? fs::path("/") : working;
}

FileChooser::FileChooser(fs::path folder) : folder_(Tidied(folder)) { List(); }

void FileChooser::ChooseFilter(std::size_t filter) {
  if (filter >= OpenDialogFilters().size()) return;
  filter_ = filter;
  List();
}

std::optional<fs::path> FileChooser::Activate(std::size_t entry) {
  if (entry >= entries_.size()) return std::nullopt;
  const fs::path chosen = folder_ / entries_[entry].name;
  if (!entries_[entry].isFolder) return chosen;
  folder_ = chosen;
  List();
  return std::nullopt;
}

std::optional<fs::path> FileChooser::Open(const fs::path& typed, std::optional<std::size_t> selected) {
  if (typed.empty()) return selected ? Activate(*selected) : std::nullopt;
  fs::path target = Tidied(folder_ / typed);  // an absolute path typed replaces the folder
  std::error_code error;
  if (fs::is_directory(target, error)) {
    folder_ = target;
    List();
    return std::nullopt;
  }
  if (!target.has_extension() && !fs::exists(fs::symlink_status(target, error))) {
    target.replace_extension(fs::path(OpenDialogDefaultExtension()));
  }
  return target;
}

bool FileChooser::CanGoUp() const { return folder_ != folder_.root_path() && folder_.has_parent_path(); }

std::size_t FileChooser::GoUp() {
  if (!CanGoUp()) return 0;
  const fs::path left = folder_.filename();
  folder_ = folder_.parent_path();
  List();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].isFolder && entries_[i].name == left) return i;
  }
  return 0;
}

void FileChooser::List() {
  entries_.clear();
  problem_.reset();
  const OpenFilter& filter = OpenDialogFilters()[filter_];
  std::error_code error;
  for (fs::directory_iterator at(folder_, error), end; !error && at != end; at.increment(error)) {
    ChooserEntry entry;
    entry.name = at->path().filename();
    if (entry.name.native().starts_with(fs::path::value_type('.'))) continue;
    std::error_code typeError;  // a name that vanished or cannot be looked at lists as a file
    entry.isFolder = at->is_directory(typeError);
    entry.shown = ShownFileName(entry.name);
    if (!entry.isFolder && !Takes(filter, Utf8FromUtf16(entry.shown))) continue;
    entries_.push_back(std::move(entry));
  }
  if (error) problem_ = TextCode::FolderUnreadable;
  std::sort(entries_.begin(), entries_.end(), ComesBefore);
}

}  // namespace velmor
