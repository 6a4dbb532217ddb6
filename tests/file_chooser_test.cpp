// The window's own open dialog: what a folder lists and how, moving between
// folders, and what a name typed into "File name" does (Enter, Tab), on a
// real temporary folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "editor/file_chooser.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;

// Each test builds a small folder tree on disk, points a chooser at it and compares the returned
// listing, choice or message with fixed values. Entries are addressed by their place in the sorted
// list, so the tests share one numbering that follows from the fixture's names: 0 c.jpg, 1 pets, 2
// Zoo, 3 a.txt, 4 b.jpeg, 5 B.JPG and, on POSIX, 6 the Latin-1 name. A name added to the fixture
// that sorts among these shifts the numbers used further down. Tests of "~" also replace the
// process's home variables while they run. The last tests call the free functions directly,
// without the fixture.
void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

// Points the home folder at `home` for one test.
class ScopedHome {
 public:
  // Saves each old value before overwriting it, at the same index as its name in kVariables. The
  // environment belongs to the whole process, so the object must stay alive as long as "~" is
  // being resolved.
  explicit ScopedHome(const fs::path& home) {
    for (const char* variable : kVariables) {
      const char* old = std::getenv(variable);
      // The text is copied because the pointer from getenv may go stale once the variable is set.
      // A variable that was not set is kept as nullopt, distinct from one set to empty.
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      Set(variable, home.string().c_str());
    }
  }
  // Walks both arrays by index; a nullopt becomes a null value, which removes the variable instead
  // of leaving it empty.
  ~ScopedHome() {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
  }
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;

 private:
  static void Set(const char* variable, const char* value) {
#ifdef _WIN32
    // With _putenv_s an empty value removes the variable, so here a variable that was set to empty
    // also comes back as removed.
    _putenv_s(variable, value ? value : "");
#else
    if (value) {
      setenv(variable, value, 1);
    } else {
      unsetenv(variable);
    }
#endif
  }
  static constexpr const char* kVariables[] = {"HOME", "USERPROFILE"};
  std::vector<std::optional<std::string>> saved_;
};

// The two parts of an entry the tests compare; the defaulted equality lets whole listings be
// checked, order included, with one EXPECT_EQ.
struct Listed {
  std::u16string shown;
  bool isFolder;
  bool operator==(const Listed&) const = default;
};

std::vector<Listed> Listing(const FileChooser& chooser) {
  std::vector<Listed> listed;
  for (const ChooserEntry& entry : chooser.Entries()) listed.push_back({entry.shown, entry.isFolder});
  return listed;
}

class FileChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders come first because an ofstream creates no missing parent, and pets/dog.jpg needs
    // pets. The folder c.jpg shows that a folder is told by what it is, not by its extension.
    for (const char* folder : {"pets", "Zoo", ".config", "c.jpg"}) fs::create_directory(dir_.path() / folder);
    for (const char* file : {"B.JPG", "b.jpeg", "a.txt", "notes.md", ".hidden.jpg", "pets/dog.jpg"}) Touch(dir_.path() / file);
#ifndef _WIN32
    // A name is bytes on POSIX: this one is Latin-1, as an old disk may hold.
    Touch(dir_.path() / fs::path(std::string("caf\xe9.jpg")));
#endif
  }
  // GoogleTest builds a new fixture object for each test, so files one test adds do not show up in
  // another's listing.
  testing::TempDir dir_;
};

TEST_F(FileChooserTest, ListsFoldersThenTheFilesTheFilterTakesInCaselessOrderWithoutHiddenNames) {
  FileChooser chooser(dir_.path());
  EXPECT_EQ(chooser.Folder(), dir_.path());
  EXPECT_EQ(chooser.Message(), std::nullopt);
  // Plain byte order would put Zoo before c.jpg and B.JPG before a.txt. Ignoring case, b.jpeg
  // comes before B.JPG because they first differ at "e" against "g".
  std::vector<Listed> items = {{u"c.jpg", true}, {u"pets", true}, {u"Zoo", true},
                               {u"a.txt", false}, {u"b.jpeg", false}, {u"B.JPG", false}};
#ifndef _WIN32
  items.push_back({u"caf\uFFFD.jpg", false});
#endif
  EXPECT_EQ(Listing(chooser), items);

  chooser.ChooseFilter(1);  // All files
  std::vector<Listed> all = items;
  // Appending is enough to keep the order: "n" sorts after the other file names, which begin with
  // a, b or c.
  all.push_back({u"notes.md", false});
  EXPECT_EQ(Listing(chooser), all);
  chooser.ChooseFilter(7);  // no such filter: nothing changes
  EXPECT_EQ(chooser.Filter(), 1u);
  EXPECT_EQ(Listing(chooser), all);
}

#ifndef _WIN32
TEST_F(FileChooserTest, AFileIsChosenByItsOwnBytes) {
  FileChooser chooser(dir_.path());
  ASSERT_EQ(chooser.Entries().back().shown, u"caf\uFFFD.jpg");
  const auto chosen = chooser.Activate(chooser.Entries().size() - 1);
  ASSERT_TRUE(chosen);
  // Compares the raw bytes, since the shown name holds U+FFFD in place of the byte E9 and could
  // not lead back to the file.
  EXPECT_EQ(chosen->native(), (dir_.path() / "caf\xe9.jpg").native());
  EXPECT_TRUE(fs::is_regular_file(*chosen));
  EXPECT_EQ(chooser.Folder(), dir_.path()) << "choosing a file stays in its folder";
}
#endif

TEST_F(FileChooserTest, EntersAFolderAndGoesBackUpToItAndNoFurtherThanTheRoot) {
  FileChooser chooser(dir_.path() / "pets" / ".." / "." / "");
  EXPECT_EQ(chooser.Folder(), dir_.path()) << "a start folder is tidied, so going up takes one name off";
  // Entering a folder returns no path; only the chooser's own folder changes. The index relies on
  // pets being entry 1.
  EXPECT_FALSE(chooser.Activate(1));  // pets
  EXPECT_EQ(chooser.Folder(), dir_.path() / "pets");
  EXPECT_EQ(Listing(chooser), (std::vector<Listed>{{u"dog.jpg", false}}));

  EXPECT_EQ(chooser.GoUp(), 1u) << "the folder left is where the selection goes";
  EXPECT_EQ(chooser.Folder(), dir_.path());
  // An index past the end of the list chooses nothing and leaves the folder alone.
  EXPECT_FALSE(chooser.Activate(99));
  EXPECT_EQ(chooser.Folder(), dir_.path());

  FileChooser atRoot(dir_.path().root_path());
  EXPECT_FALSE(atRoot.CanGoUp());
  EXPECT_TRUE(chooser.CanGoUp());
  atRoot.GoUp();
  EXPECT_EQ(atRoot.Folder(), dir_.path().root_path());
}

TEST_F(FileChooserTest, ATypedNameOrPathEntersAFolderOrIsTheChoiceAndANameThatIsNotThereKeepsTheDialog) {
  struct Case {
    const char* what;
    std::u16string typed;
    // Index of the selected entry, counted in the listing of the top folder; it decides the
    // outcome only in rows where nothing is typed.
    std::optional<std::size_t> selected;
    // What Enter does: a file chosen, the folder entered, or the name not found.
    std::optional<fs::path> chosen;
    bool enteredFolder;
    bool notFound;
    fs::path folderAfter;
  };
  const fs::path top = dir_.path();
  const std::u16string absolute = ShownFileName(top);
  // Home is a folder inside the tree, so the "~" rows have known contents whatever the machine's
  // real home holds.
  const ScopedHome home(top / "pets");
  // This file and new.jpg serve the extension rows: "noext" exists as typed and is taken so, while
  // "new" does not and is found as new.jpg. Both sort after entry 4, so the selected indexes below
  // still hold.
  Touch(top / "noext");
  Touch(top / "new.jpg");
  // Typed text wins over the selection: "nosuchfile" is not found although entry 4, b.jpeg, is
  // selected. The filter does not limit typed names either, as notes.md is chosen while the list
  // leaves it out. A chosen file in another folder leaves the chooser where it was.
  const Case cases[] = {
      {"a file here", u"a.txt", std::nullopt, top / "a.txt", false, false, top},
      {"a file in a folder below", u"pets/dog.jpg", std::nullopt, top / "pets" / "dog.jpg", false, false, top},
      {"an absolute path", absolute + u"/pets/dog.jpg", std::nullopt, top / "pets" / "dog.jpg", false, false, top},
      {"a folder", u"pets", std::nullopt, std::nullopt, true, false, top / "pets"},
      {"a folder, absolute", absolute + u"/Zoo/", std::nullopt, std::nullopt, true, false, top / "Zoo"},
      {"up and back down", u"../" + ShownFileName(top.filename()) + u"/notes.md", std::nullopt, top / "notes.md",
       false, false, top},
      {"the home folder", u"~", std::nullopt, std::nullopt, true, false, top / "pets"},
      {"a file in the home folder", u"~/dog.jpg", std::nullopt, top / "pets" / "dog.jpg", false, false, top},
      {"a name that begins with ~ is a name", u"~dog.jpg", std::nullopt, std::nullopt, false, true, top},
      {"no extension: the default one, which is there", u"new", std::nullopt, top / "new.jpg", false, false, top},
      {"no extension, and a file by that name", u"noext", std::nullopt, top / "noext", false, false, top},
      {"a typo", u"nosuchfile", 4u, std::nullopt, false, true, top},
      {"a typo in a folder's name", u"pest/dog.jpg", std::nullopt, std::nullopt, false, true, top},
      {"nothing typed: the selected folder", u"", 1u, std::nullopt, true, false, top / "pets"},
      {"nothing typed: the selected file", u"", 3u, top / "a.txt", false, false, top},
      {"nothing typed or selected", u"", std::nullopt, std::nullopt, false, false, top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new chooser for each row, so a folder entered or a message set by one row does not carry
    // into the next.
    FileChooser chooser(top);
    const TypedOpen outcome = chooser.Open(c.typed, c.selected);
    EXPECT_EQ(outcome.chosen, c.chosen);
    EXPECT_EQ(outcome.enteredFolder, c.enteredFolder);
    EXPECT_EQ(outcome.notFound, c.notFound);
    EXPECT_EQ(chooser.Folder(), c.folderAfter);
    if (c.notFound) {
      EXPECT_EQ(chooser.Message(), (ChooserMessage{TextCode::NameNotFound, c.typed})) << "said, with the name as typed";
    } else {
      EXPECT_EQ(chooser.Message(), std::nullopt);
    }
  }
}

TEST_F(FileChooserTest, TheMessageOfATypoGoesWithTheNextFolderListed) {
  FileChooser chooser(dir_.path());
  ASSERT_TRUE(chooser.Open(u"nosuchfile", std::nullopt).notFound);
  EXPECT_TRUE(chooser.Open(u"pets", std::nullopt).enteredFolder);
  EXPECT_EQ(chooser.Message(), std::nullopt);
}

TEST_F(FileChooserTest, StartsOnTheOpenFileWhoseNameIsReadyToTypeOver) {
  FileChooser shown(dir_.path(), dir_.path() / "a.txt");
  EXPECT_EQ(shown.StartName(), u"a.txt");
  // Must stop the test on failure, because the next line dereferences the index.
  ASSERT_TRUE(shown.StartEntry());
  EXPECT_EQ(shown.Entries()[*shown.StartEntry()].shown, u"a.txt");

  FileChooser elsewhere(dir_.path(), dir_.path() / "pets" / "dog.jpg");
  EXPECT_EQ(elsewhere.StartName(), u"") << "the open file is not in the folder shown";
  // With no open file to select, the first entry is the start, if there is one; the empty Zoo
  // below gives nullopt instead of 0.
  EXPECT_EQ(elsewhere.StartEntry(), 0u);
  FileChooser none(dir_.path() / "pets" / "..");
  EXPECT_EQ(none.StartName(), u"");
  EXPECT_EQ(none.StartEntry(), 0u);
  FileChooser empty(dir_.path() / "Zoo");
  EXPECT_EQ(empty.StartEntry(), std::nullopt);
}

TEST_F(FileChooserTest, MovingThroughTheListFillsTheNameWithFilesAndEnterOnItOpensThatFile) {
  FileChooser chooser(dir_.path());
  // Entry 0 is the folder c.jpg, so its file-like name must not be copied into the field.
  EXPECT_EQ(chooser.NameFor(0), std::nullopt) << "a folder leaves the name as it is";
  EXPECT_EQ(chooser.NameFor(3), u"a.txt");
  EXPECT_EQ(chooser.NameFor(99), std::nullopt);
#ifndef _WIN32
  // A name that is not UTF-8 shows with U+FFFD, which names no file; what
  // the list put into the name still opens the entry by its bytes.
  const std::size_t cafe = chooser.Entries().size() - 1;
  const auto shown = chooser.NameFor(cafe);
  ASSERT_EQ(shown, u"caf\uFFFD.jpg");
  EXPECT_EQ(chooser.Open(*shown, cafe).chosen, dir_.path() / "caf\xe9.jpg");
  // Entry 3 is a.txt, whose shown name differs from the text, so the text is looked up on disk,
  // where no file has U+FFFD in its name.
  EXPECT_TRUE(chooser.Open(*shown, 3u).notFound) << "typed with another entry selected, it is a name like any other";
#endif
}

TEST_F(FileChooserTest, TabCompletesATypedNameAsFarAsTheFolderAgrees) {
  const fs::path top = dir_.path();
  const ScopedHome home(top / "pets");
  // With dot.jpg beside dog.jpg, "pets/d" can grow only to "pets/do", and lion and lynx share
  // nothing past "l". notes.md already exists and is merely rewritten.
  for (const char* file : {"pets/dot.jpg", "Zoo/lion.jpg", "Zoo/lynx.jpg", "notes.md"}) Touch(top / file);
  struct Case {
    const char* what;
    std::u16string typed;
    std::optional<std::u16string> completed;
  };
  // The completed text keeps what was typed in front, so "~/dog" grows to "~/dog.jpg" and not to
  // the full path. nullopt means the field stays as it is.
  const Case cases[] = {
      {"one folder: its name and a slash", u"pe", u"pets/"},
      {"one file", u"a", u"a.txt"},
      {"another case when the same case has none", u"A", u"a.txt"},
      {"in a folder named on the way", u"pets/dog", u"pets/dog.jpg"},
      {"two names that agree no further: nothing to add", u"Zoo/l", std::nullopt},
      {"as far as the names agree", u"pets/d", u"pets/do"},
      {"the home folder", u"~", u"~/"},
      {"in the home folder", u"~/dog", u"~/dog.jpg"},
      {"a hidden name only when a dot is typed", u".c", u".config/"},
      {"files the filter leaves out are not listed, nor completed", u"no", std::nullopt},
      {"nothing begins so", u"x", std::nullopt},
      {"nothing typed", u"", std::nullopt},
      {"already whole", u"a.txt", std::nullopt},
      {"a folder that is not there", u"nope/a", std::nullopt},
  };
  // One chooser serves all rows: completing "pets/dog" must not enter pets, or the later "a.txt"
  // row would be looked up in the wrong folder.
  FileChooser chooser(top);
  for (const Case& c : cases) {
    EXPECT_EQ(chooser.Complete(c.typed), c.completed) << c.what;
  }
  chooser.ChooseFilter(1);  // All files
  EXPECT_EQ(chooser.Complete(u"no"), u"notes.md");
}

TEST_F(FileChooserTest, AFolderThatCannotBeReadSaysSoAndListsNothing) {
  // Gone since the last open, or a file where a folder was: the same for a
  // folder the user may not read, without being root.
  for (const fs::path& folder : {dir_.path() / "gone", dir_.path() / "a.txt"}) {
    SCOPED_TRACE(folder.string());
    FileChooser chooser(folder);
    EXPECT_EQ(chooser.Message(), (ChooserMessage{TextCode::FolderUnreadable, {}}));
    EXPECT_TRUE(chooser.Entries().empty());
    // Both paths have the fixture's folder as parent. Even a.txt, which is entry 3 there, gives 0,
    // the first entry.
    EXPECT_EQ(chooser.GoUp(), 0u);
    EXPECT_EQ(chooser.Message(), std::nullopt) << "its parent reads again";
    EXPECT_FALSE(chooser.Entries().empty());
  }
}

TEST(ShownFileName, BytesThatAreNoCharacterShowAsTheReplacementCharacter) {
  struct Case {
    std::string bytes;
    std::u16string shown;
  };
  // Each bad byte gives one U+FFFD and the text around it survives: E9 would open a three-byte
  // sequence, but "." cannot continue it, so only E9 is replaced. The four bytes of U+1F431 become
  // the two units D83D DC31.
  const Case cases[] = {
      {"item.jpg", u"item.jpg"},
      {"\xe3\x81\x9f\xe3\x81\xbe.jpg", u"たま.jpg"},
      {"\xf0\x9f\x90\xb1", u"\U0001F431"},  // beyond 16 bits: a surrogate pair
      {"caf\xe9.jpg", u"caf\uFFFD.jpg"},
      {"\xff\xfe", u"\uFFFD\uFFFD"},
      {"\xc0\xaf", u"\uFFFD\uFFFD"},  // an overlong "/" is no character
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    // Windows names are UTF-16 already; only the valid rows apply.
    if (c.shown.find(u'\uFFFD') != std::u16string::npos) continue;
    EXPECT_EQ(ShownFileName(fs::path(c.shown)), c.shown);
#else
    EXPECT_EQ(ShownFileName(fs::path(c.bytes)), c.shown) << c.bytes;
#endif
  }
}

TEST(MatchesFilePattern, GlobsIgnoringTheCaseOfLetters) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The pattern must cover the whole name, so "*.txt" refuses a.txt.jpg. "*" may stand for
  // nothing, as in ".jpg", while "?" needs exactly one character. In "xaxxab" the second "*" of
  // "*a*b" can take "xxa", leaving the last b to match.
  const Case cases[] = {
      {"*.jpg", "a.jpg", true},      {"*.jpg", "A.JPG", true},     {"*.jpg", "a.b.jpg", true},
      {"*.jpg", "a.jpeg", false},    {"*.jpg", "jpg", false},      {"*.txt", "a.txt.jpg", false},
      {"*.jpg", ".jpg", true},       {"*", "anything", true},      {"*", "", true},
      {"a?c", "abc", true},          {"a?c", "ac", false},         {"*a*b", "xaxxab", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(OpenDialogStartFolder, TheShownFilesFolderElseHome) {
  EXPECT_EQ(OpenDialogStartFolder("/some/where"), fs::path("/some/where"));
  // Reads the real environment, so the expected folder depends on the machine; where HOME is unset
  // or empty, the test asks only for some non-empty folder.
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    EXPECT_EQ(OpenDialogStartFolder({}), fs::path(home));
  } else {
    EXPECT_FALSE(OpenDialogStartFolder({}).empty());
  }
}

}  // namespace
}  // namespace velmor
