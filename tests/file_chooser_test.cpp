// The window's own open dialog: what a folder lists and how, and moving
// between folders, on a real temporary folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/file_chooser.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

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
    for (const char* folder : {"pets", "Zoo", ".config", "c.jpg"}) fs::create_directory(dir_.path() / folder);
    for (const char* file : {"B.JPG", "b.jpeg", "a.txt", "notes.md", ".hidden.jpg", "pets/dog.jpg"}) Touch(dir_.path() / file);
#ifndef _WIN32
    // A name is bytes on POSIX: this one is Latin-1, as an old disk may hold.
    Touch(dir_.path() / fs::path(std::string("caf\xe9.jpg")));
#endif
  }
  testing::TempDir dir_;
};

TEST_F(FileChooserTest, ListsFoldersThenTheFilesTheFilterTakesInCaselessOrderWithoutHiddenNames) {
  FileChooser chooser(dir_.path());
  EXPECT_EQ(chooser.Folder(), dir_.path());
  EXPECT_EQ(chooser.Problem(), std::nullopt);
  std::vector<Listed> items = {{u"c.jpg", true}, {u"pets", true}, {u"Zoo", true},
                               {u"a.txt", false}, {u"b.jpeg", false}, {u"B.JPG", false}};
#ifndef _WIN32
  items.push_back({u"caf\uFFFD.jpg", false});
#endif
  EXPECT_EQ(Listing(chooser), items);

  chooser.ChooseFilter(1);  // All files
  std::vector<Listed> all = items;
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
  EXPECT_EQ(chosen->native(), (dir_.path() / "caf\xe9.jpg").native());
  EXPECT_TRUE(fs::is_regular_file(*chosen));
  EXPECT_EQ(chooser.Folder(), dir_.path()) << "choosing a file stays in its folder";
}
#endif

TEST_F(FileChooserTest, EntersAFolderAndGoesBackUpToItAndNoFurtherThanTheRoot) {
  FileChooser chooser(dir_.path() / "pets" / ".." / "." / "");
  EXPECT_EQ(chooser.Folder(), dir_.path()) << "a start folder is tidied, so going up takes one name off";
  EXPECT_FALSE(chooser.Activate(1));  // pets
  EXPECT_EQ(chooser.Folder(), dir_.path() / "pets");
  EXPECT_EQ(Listing(chooser), (std::vector<Listed>{{u"dog.jpg", false}}));

  EXPECT_EQ(chooser.GoUp(), 1u) << "the folder left is where the selection goes";
  EXPECT_EQ(chooser.Folder(), dir_.path());
  EXPECT_FALSE(chooser.Activate(99));
  EXPECT_EQ(chooser.Folder(), dir_.path());

  FileChooser atRoot(dir_.path().root_path());
  EXPECT_FALSE(atRoot.CanGoUp());
  EXPECT_TRUE(chooser.CanGoUp());
  atRoot.GoUp();
  EXPECT_EQ(atRoot.Folder(), dir_.path().root_path());
}

TEST_F(FileChooserTest, ATypedNameOrPathEntersAFolderOrIsTheChoice) {
  struct Case {
    const char* what;
    fs::path typed;
    std::optional<std::size_t> selected;
    std::optional<fs::path> chosen;
    fs::path folderAfter;
  };
  const fs::path top = dir_.path();
  const Case cases[] = {
      {"a file here", "a.txt", std::nullopt, top / "a.txt", top},
      {"a file in a folder below", "pets/dog.jpg", std::nullopt, top / "pets" / "dog.jpg", top},
      {"a folder", "pets", std::nullopt, std::nullopt, top / "pets"},
      {"a folder, absolute", top / "Zoo" / "", std::nullopt, std::nullopt, top / "Zoo"},
      {"up and back down", fs::path("..") / top.filename() / "notes.md", std::nullopt, top / "notes.md", top},
      {"no extension and nothing by that name: the default one", "new", std::nullopt, top / "new.jpg", top},
      {"no extension, but a file by that name", "noext", std::nullopt, top / "noext", top},
      {"nothing typed: the selected entry", "", 1u, std::nullopt, top / "pets"},
      {"nothing typed or selected", "", std::nullopt, std::nullopt, top},
  };
  Touch(top / "noext");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileChooser chooser(top);
    EXPECT_EQ(chooser.Open(c.typed, c.selected), c.chosen);
    EXPECT_EQ(chooser.Folder(), c.folderAfter);
  }
}

TEST_F(FileChooserTest, AFolderThatCannotBeReadSaysSoAndListsNothing) {
  // Gone since the last open, or a file where a folder was: the same for a
  // folder the user may not read, without being root.
  for (const fs::path& folder : {dir_.path() / "gone", dir_.path() / "a.txt"}) {
    SCOPED_TRACE(folder.string());
    FileChooser chooser(folder);
    EXPECT_EQ(chooser.Problem(), TextCode::FolderUnreadable);
    EXPECT_TRUE(chooser.Entries().empty());
    EXPECT_EQ(chooser.GoUp(), 0u);
    EXPECT_EQ(chooser.Problem(), std::nullopt) << "its parent reads again";
    EXPECT_FALSE(chooser.Entries().empty());
  }
}

TEST(ShownFileName, BytesThatAreNoCharacterShowAsTheReplacementCharacter) {
  struct Case {
    std::string bytes;
    std::u16string shown;
  };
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
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    EXPECT_EQ(OpenDialogStartFolder({}), fs::path(home));
  } else {
    EXPECT_FALSE(OpenDialogStartFolder({}).empty());
  }
}

}  // namespace
}  // namespace velmor
