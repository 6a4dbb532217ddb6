/*
 * Turns what a user types or picks in an open dialog into a chosen file, a move to another folder,
 * or a message. FileChooser keeps a folder, a filter and the listing they give. Each change of
 * folder or filter goes through List(), which rereads the disk, so entry indexes taken before it
 * no longer hold. Names are kept in two forms: the system's own spelling builds paths, the shown
 * text serves filtering, ordering and display. File system failures come back as error codes and
 * end in a message or a fallback.
 */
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
  // Only A to Z fold. Bytes of a longer UTF-8 character lie outside that range, so folding cannot
  // damage one.
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

// Negative, zero or positive as a sorts before, with or after b. When one name begins the other,
// the shorter goes first: "Ab" comes before "abc".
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
  // "A.txt" and "a.txt" tie above, as do two names whose unreadable bytes show alike.
  return a.name.native() < b.name.native();
}

// A filter without patterns takes nothing.
bool Takes(const OpenFilter& filter, std::string_view name) {
  return std::any_of(filter.patterns.begin(), filter.patterns.end(),
                     [name](std::string_view pattern) { return MatchesFilePattern(pattern, name); });
}

bool IsSeparator(char16_t c) {
#ifdef _WIN32
  return c == u'/' || c == u'\\';
#else
  // A backslash is an ordinary character in a POSIX name.
  return c == u'/';
#endif
}

// Text typed as a name, as the system spells names: UTF-8 bytes on POSIX.
fs::path PathOfText(std::u16string_view text) {
#ifdef _WIN32
  return fs::path(std::wstring(text.begin(), text.end()));
#else
  return fs::path(Utf8FromUtf16(text));
#endif
}

// A name as typed text, when it is text: a POSIX name that is not UTF-8
// cannot be typed back, so it completes nothing.
std::optional<std::u16string> TextOfName(const fs::path& name) {
#ifdef _WIN32
  return std::u16string(name.native().begin(), name.native().end());
#else
  return Utf16FromUtf8(name.native(), Surrogates::Reject);
#endif
}

bool IsHidden(const fs::path& name) { return name.native().starts_with(fs::path::value_type('.')); }

// A folder's entries as the dialog lists them, unsorted; `error` says
// whether the folder could be read to its end.
std::vector<ChooserEntry> ReadFolder(const fs::path& folder, const OpenFilter& filter, bool withHidden,
                                     std::error_code& error) {
  std::vector<ChooserEntry> entries;
  // The error_code forms keep a failing read from throwing. The error is tested before the entry
  // is touched, and entries read before a failure stay in the result.
  for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
    ChooserEntry entry;
    entry.name = at->path().filename();
    if (!withHidden && IsHidden(entry.name)) continue;
    std::error_code typeError;  // a name that vanished or cannot be looked at lists as a file
    // This follows links, so a link to a folder lists as a folder and can be entered.
    entry.isFolder = at->is_directory(typeError);
    entry.shown = ShownFileName(entry.name);
    // Folders skip the filter, or there would be no way to reach the files inside them.
    if (!entry.isFolder && !Takes(filter, Utf8FromUtf16(entry.shown))) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// An empty start fits every name, so completing right after a separator considers the whole
// folder.
bool StartsWith(std::u16string_view text, std::u16string_view start, bool anyCase) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (anyCase ? FoldedAscii(text[i]) != FoldedAscii(start[i]) : text[i] != start[i]) return false;
  }
  return true;
}

// How far two names agree, never ending inside a surrogate pair.
std::size_t AgreeingLength(std::u16string_view a, std::u16string_view b, bool anyCase) {
  std::size_t length = 0;
  while (length < a.size() && length < b.size() &&
         (anyCase ? FoldedAscii(a[length]) == FoldedAscii(b[length]) : a[length] == b[length])) {
    ++length;
  }
  // Two emoji can share their first unit and differ in the second. Stopping between the units
  // would leave half a character, so the length steps back by one.
  if (length > 0 && length < a.size() && a[length - 1] >= 0xD800 && a[length - 1] <= 0xDBFF) --length;
  return length;
}

// Absolute and without "." or "..", so going up is taking the last name off.
fs::path Tidied(const fs::path& folder) {
  std::error_code error;
  fs::path tidied = fs::absolute(folder, error);
  if (error) tidied = folder;
  tidied = tidied.lexically_normal();
  // A trailing separator leaves an empty last name: "/home/a/" becomes "/home/a". Without this,
  // going up would only take off the separator. The root keeps its own.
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
  // While no "*" has been met, a mismatch is final.
  std::size_t starAt = std::string_view::npos;
  std::size_t matchedByStar = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so a "*" in the pattern stays a wildcard even where
    // the name has a "*" too.
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      matchedByStar = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || FoldedAscii(pattern[p]) == FoldedAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // The last "*" takes one more byte and the rest of the pattern starts over. With "*.jpg" and
      // "a.jpg.jpg" the pattern runs out after the first ".jpg"; the star then grows until it
      // covers "a.jpg" and the second ".jpg" ends the name.
      p = starAt + 1;
      n = ++matchedByStar;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over means the name was too short: "*.jpg" does not take "a.j".
  return p == pattern.size();
}

fs::path HomeFolder() {
#ifdef _WIN32
  const char* variables[] = {"USERPROFILE", "HOME"};
#else
  const char* variables[] = {"HOME"};
#endif
  for (const char* variable : variables) {
    // A variable set to nothing counts as unset.
    if (const char* home = std::getenv(variable); home != nullptr && *home != '\0') return fs::path(home);
  }
  return {};
}

fs::path OpenDialogStartFolder(const fs::path& shownFileFolder) {
  if (!shownFileFolder.empty()) return shownFileFolder;
  if (fs::path home = HomeFolder(); !home.empty()) return home;
  std::error_code error;
  fs::path working = fs::current_path(error);
  return error ? fs::path("/") : working;
}

fs::path TypedPath(const fs::path& folder, std::u16string_view typed) {
  // "~" must stand alone or before a separator; "~abc" is an ordinary name. With no home folder
  // known, "~" is one as well.
  if (!typed.empty() && typed.front() == u'~' && (typed.size() == 1 || IsSeparator(typed[1]))) {
    if (const fs::path home = HomeFolder(); !home.empty()) {
      return typed.size() <= 2 ? home : home / PathOfText(typed.substr(2));
    }
  }
  return folder / PathOfText(typed);  // an absolute path replaces the folder
}

FileChooser::FileChooser(fs::path folder, const fs::path& openFile) : folder_(Tidied(folder)) {
  List();
  if (!entries_.empty()) startEntry_ = 0;
  // Both sides are tidied, so different spellings of one folder still compare equal.
  if (openFile.empty() || Tidied(openFile.parent_path()) != folder_) return;
  startName_ = ShownFileName(openFile.filename());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Compared by the system's spelling, since two different names can show alike. If the filter
    // leaves the open file out, the first entry stays selected while the name is still offered.
    if (!entries_[i].isFolder && entries_[i].name == openFile.filename()) startEntry_ = i;
  }
}

std::optional<std::u16string> FileChooser::NameFor(std::size_t entry) const {
  if (entry >= entries_.size() || entries_[entry].isFolder) return std::nullopt;
  return entries_[entry].shown;
}

void FileChooser::ChooseFilter(std::size_t filter) {
  // Keeps filter_ a valid index for the unchecked lookups in List() and Complete().
  if (filter >= OpenDialogFilters().size()) return;
  filter_ = filter;
  List();
}

std::optional<fs::path> FileChooser::Activate(std::size_t entry) {
  if (entry >= entries_.size()) return std::nullopt;
  // Built before List() replaces the entries it is taken from.
  const fs::path chosen = folder_ / entries_[entry].name;
  if (!entries_[entry].isFolder) return chosen;
  folder_ = chosen;
  List();
  return std::nullopt;
}

TypedOpen FileChooser::Open(std::u16string_view typed, std::optional<std::size_t> selected) {
  const fs::path before = folder_;
  const auto activated = [&](std::size_t entry) {
    TypedOpen result;
    result.chosen = Activate(entry);
    // Activate() answers nothing both for a folder and for a bad index, so a changed folder_ is
    // what tells that one was entered.
    result.enteredFolder = folder_ != before;
    return result;
  };
  if (selected && *selected >= entries_.size()) selected.reset();
  if (typed.empty()) return selected ? activated(*selected) : TypedOpen{};
  // A name whose bytes are not text cannot be turned back from what is shown, so it is opened
  // through its entry instead.
  if (selected && typed == entries_[*selected].shown) return activated(*selected);

  fs::path target = Tidied(TypedPath(folder_, typed));
  std::error_code error;
  // Asked before exists(), which is true of folders too and would hand one back as the chosen
  // file. Typing ".." in "/a/b" arrives here as "/a".
  if (fs::is_directory(target, error)) {
    folder_ = target;
    List();
    return {std::nullopt, true, false};
  }
  const auto exists = [](const fs::path& path) {
    std::error_code statusError;
    const fs::file_status status = fs::status(path, statusError);
    // A name that cannot be looked at (a folder on the way is not readable)
    // is left to the open, which says why.
    return fs::exists(status) || (statusError && status.type() != fs::file_type::not_found);
  };
  if (exists(target)) return {target, false, false};
  if (!target.has_extension()) {
    fs::path withDefault = target;
    withDefault.replace_extension(fs::path(OpenDialogDefaultExtension()));
    if (exists(withDefault)) return {withDefault, false, false};
  }
  // Folder and entries stay as they are, so the selection still holds; the next List() clears the
  // message.
  message_ = ChooserMessage{TextCode::NameNotFound, std::u16string(typed)};
  return {std::nullopt, false, true};
}

std::optional<std::u16string> FileChooser::Complete(std::u16string_view typed) const {
  if (typed == u"~" && !HomeFolder().empty()) return std::u16string(u"~/");
  std::size_t stemAt = typed.size();
  while (stemAt > 0 && !IsSeparator(typed[stemAt - 1])) --stemAt;
  // "docs/re" splits into the folder "docs/" and the stem "re"; without a separator the current
  // folder is searched.
  const std::u16string_view stem = typed.substr(stemAt);
  const fs::path folder = stemAt == 0 ? folder_ : Tidied(TypedPath(folder_, typed.substr(0, stemAt)));

  std::error_code error;
  // Dot names are offered only once the user has typed the dot.
  const bool withHidden = !stem.empty() && stem.front() == u'.';
  const std::vector<ChooserEntry> entries = ReadFolder(folder, OpenDialogFilters()[filter_], withHidden, error);
  // The second pass runs only when no name begins with the stem in the same case.
  for (const bool anyCase : {false, true}) {
    std::optional<std::u16string> agreed;
    bool alone = true;
    bool aloneIsFolder = false;
    for (const ChooserEntry& entry : entries) {
      const auto name = TextOfName(entry.name);
      if (!name || !StartsWith(*name, stem, anyCase)) continue;
      if (!agreed) {
        agreed = *name;
        aloneIsFolder = entry.isFolder;
      } else {
        alone = false;
        // Each further match shortens the answer: "photo1.jpg" and "photo2.jpg" leave "photo".
        // When case is ignored, the letters keep the case of the first match read.
        agreed->resize(AgreeingLength(*agreed, *name, anyCase));
      }
    }
    if (!agreed) continue;
    std::u16string completed = std::u16string(typed.substr(0, stemAt)) + *agreed;
    if (alone && aloneIsFolder) completed += u'/';
    if (completed == typed) return std::nullopt;
    return completed;
  }
  return std::nullopt;
}

bool FileChooser::CanGoUp() const { return folder_ != folder_.root_path() && folder_.has_parent_path(); }

std::size_t FileChooser::GoUp() {
  if (!CanGoUp()) return 0;
  // Copied before folder_ changes, to find this folder again in its parent's list.
  const fs::path left = folder_.filename();
  folder_ = folder_.parent_path();
  List();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].isFolder && entries_[i].name == left) return i;
  }
  // Reached when the folder left is not listed, as with a dot folder.
  return 0;
}

void FileChooser::List() {
  message_.reset();
  std::error_code error;
  entries_ = ReadFolder(folder_, OpenDialogFilters()[filter_], false, error);
  // A read that fails midway shows this message together with the entries it did get.
  if (error) message_ = ChooserMessage{TextCode::FolderUnreadable, {}};
  std::sort(entries_.begin(), entries_.end(), ComesBefore);
}

}  // namespace velmor
