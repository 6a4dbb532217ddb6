// Editing the name box, as one table of edit sequences: each edit a
// replacement (kind, where, what it removed, what it inserted) as a window
// reports it, with romaji input on or off, then what the box must show, and
// what a save stores, byte for byte the file velmor-cli rename writes for
// the same name. The views' own tests drive their real controls into these
// edits; what the editor makes of them is decided here.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/name_edit.h"
#include "kana/utf8.h"
#include "tests/cli_fixture.h"
#include "tests/editor_fixture.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

using namespace velmor::testing;
using velmor::clitest::Arg;
using velmor::clitest::RunCli;
using velmor::clitest::SameBytes;


// One thing the user does. Most are an edit of the name box; `keys` types
// one key after another at the caret the box then shows, the editor's answer
// drawn after each, or, `ahead`, into a box (a page's) that takes no answer
// until the last key is in, each key made in the box's own text.
struct Step {
  enum class Act { Edit, Keys, KeysAhead, Ahead, Romaji, Katakana, Japanese, Pick, Leave };
  Act act = Act::Edit;
  NameEditKind how = NameEditKind::Typed;
  int start = 0;
  int removed = 0;
  std::u16string inserted;
  bool on = true;  // Romaji, Japanese
};

Step Edit(NameEditKind how, int start, int removed, std::u16string inserted) {
  return {Step::Act::Edit, how, start, removed, std::move(inserted)};
}
Step Keys(std::u16string keys) { return {Step::Act::Keys, NameEditKind::Typed, 0, 0, std::move(keys)}; }
Step KeysAhead(std::u16string keys) { return {Step::Act::KeysAhead, NameEditKind::Typed, 0, 0, std::move(keys)}; }
// An edit of the box that is ahead, in its own text; the box takes the
// editor's answer after the last of them.
Step Ahead(int start, int removed, std::u16string inserted) {
  return {Step::Act::Ahead, NameEditKind::Typed, start, removed, std::move(inserted)};
}
Step Romaji(bool on) { return {Step::Act::Romaji, NameEditKind::Typed, 0, 0, {}, on}; }
Step Katakana(int start, int end) { return {Step::Act::Katakana, NameEditKind::Typed, start, end - start, {}}; }
Step Japanese(bool on) { return {Step::Act::Japanese, NameEditKind::Typed, 0, 0, {}, on}; }
Step Pick(std::u16string picked, int caret) { return {Step::Act::Pick, NameEditKind::Typed, caret, 0, std::move(picked)}; }
Step Leave() { return {Step::Act::Leave, NameEditKind::Typed, 0, 0, {}}; }

struct Case {
  const char* what;
  bool english;         // the English item ("DOG", 12) rather than the Japanese one (たまご, 9)
  std::u16string name;  // put in first, romaji input off
  bool romaji;          // then romaji input
  std::vector<Step> steps;
  std::u16string box;                // what the box shows afterwards
  std::optional<int> caret;          // where the editor puts its caret; nothing: where the box has it
  bool takesBack;                    // the last answer takes the box's change back
  std::u16string stored;             // the name a save stores, read back
  std::optional<std::u16string> saving = std::nullopt;  // the name the save takes, when not `box` (pending letters settle)
  std::optional<std::string> cutTo = std::nullopt;      // the confirmation says the name was cut to this
};

class NameEditingTest : public EditorTest {
 protected:
  // The box's caret after the editor's answer.
  int Caret(int boxCaret) const { return view_.drawn.nameCaret.value_or(boxCaret); }

  void Run(const Step& step) {
    switch (step.act) {
      case Step::Act::Edit:
        editor_.NameEdited({step.start, step.removed, step.inserted, step.how});
        caret_ = Caret(step.start + static_cast<int>(step.inserted.size()));
        return;
      case Step::Act::Keys:
        for (const char16_t key : step.inserted) {
          const int at = caret_;
          editor_.NameEdited({at, 0, std::u16string(1, key), NameEditKind::Typed});
          caret_ = Caret(at + 1);
        }
        return;
      case Step::Act::KeysAhead: {
        std::u16string box = view_.drawn.name;
        for (const char16_t key : step.inserted) {
          const NameEdit edit{static_cast<int>(box.size()), 0, std::u16string(1, key), NameEditKind::Typed};
          editor_.NameEditedIn(box, edit);
          box += key;
        }
        caret_ = Caret(static_cast<int>(view_.drawn.name.size()));
        return;
      }
      case Step::Act::Ahead: {
        if (!ahead_) ahead_ = view_.drawn.name;
        editor_.NameEditedIn(*ahead_, {step.start, step.removed, step.inserted, NameEditKind::Typed});
        ahead_->replace(step.start, step.removed, step.inserted);
        caret_ = Caret(static_cast<int>(view_.drawn.name.size()));
        return;
      }
      case Step::Act::Romaji:
        editor_.RomajiInputToggled(step.on);
        return;
      case Step::Act::Katakana:
        editor_.KatakanaRequested(step.start, step.start + step.removed);
        caret_ = Caret(caret_);
        return;
      case Step::Act::Japanese:
        editor_.LanguageChosen(step.on);
        return;
      case Step::Act::Pick:
        editor_.CharacterPicked(step.inserted, step.start);
        caret_ = Caret(step.start);
        return;
      case Step::Act::Leave:
        editor_.NameLeft(NameLeftFor::AnotherControl);
        return;
    }
  }

  int caret_ = 0;
  std::optional<std::u16string> ahead_;
};

TEST_F(NameEditingTest, EachEditIsAReplacementAndASaveStoresWhatTheBoxShows) {
  using K = NameEditKind;
  const std::vector<Case> cases = {
      // Romaji composes what was typed, key by key, whatever the box is.
      {"romaji typed key by key", false, u"", true, {Keys(u"tamagotchi")}, u"たまごっち", 5, false, u"たまごっち"},
      {"romaji over a selection: inu, select ぬ, e", false, u"", true, {Keys(u"inu"), Edit(K::Typed, 1, 1, u"e")},
       u"いえ", 2, false, u"いえ"},
      {"select all, then a", false, u"ABC", true, {Edit(K::Typed, 0, 3, u"a")}, u"あ", 1, false, u"あ"},
      {"select all, then a lone n, which a save settles", false, u"ABC", true, {Edit(K::Typed, 0, 3, u"n")}, u"n",
       std::nullopt, false, u"ん", u"ん"},
      {"a pending letter and Backspace over it", false, u"", true,
       {Keys(u"ky"), Edit(K::Typed, 1, 1, u""), Keys(u"a")}, u"か", 1, false, u"か"},
      {"a pending n settles when the user types elsewhere", false, u"", true,
       {Keys(u"kan"), Edit(K::Typed, 0, 0, u"a")}, u"あかん", 1, false, u"あかん"},
      // Only letters the editor knows to be pending compose: never ones the
      // box held before, however they got there.
      {"letters typed with romaji off stay letters", false, u"あ", false,
       {Keys(u"ab"), Romaji(true), Keys(u"neko")}, u"あabねこ", 5, false, u"あABねこ"},
      {"F7 turns kana, and leaves letters typed with romaji off", false, u"あ", false,
       {Keys(u"ka"), Romaji(true), Katakana(0, 0)}, u"アka", 3, false, u"アKA"},
      {"letters an undo gives back stay letters", false, u"", true,
       {Keys(u"ka"), Edit(K::Undo, 0, 1, u"ka"), Leave()}, u"ka", std::nullopt, false, u"KA"},
      // A word committed in one piece composes as its keys would.
      {"an input method's word", false, u"", true, {Edit(K::Committed, 0, 0, u"sakura")}, u"さくら", 3, false,
       u"さくら"},
      {"an input method's word over a selection", false, u"ABC", true, {Edit(K::Committed, 1, 2, u"sakura")},
       u"Aさくら", 4, false, u"Aさくら"},
      {"a word inserted as text (insertText)", false, u"", true, {Edit(K::Typed, 0, 0, u"hon")}, u"ほn", 2, false,
       u"ほん", u"ほん"},
      // A box ahead of the editor: each key made in the box's own text.
      {"keys at 0 ms from a box ahead of the editor", false, u"", true, {KeysAhead(u"tamagotchi")}, u"たまごっち", 5,
       false, u"たまごっち"},
      {"hon at 0 ms, then the box left", false, u"", true, {KeysAhead(u"hon"), Leave()}, u"ほん", 2, false, u"ほん"},
      {"Backspace ahead, over a kana the box still showed as letters", false, u"", true,
       {Ahead(0, 0, u"k"), Ahead(1, 0, u"a"), Ahead(1, 1, u"")}, u"", std::nullopt, false, u""},
      // Filter, then cut.
      {"tabs of a paste dropped before the limit", false, u"", false, {Edit(K::Pasted, 0, 0, u"a\tb\tc\td\te\tf\tg\th\ti")},
       u"abcdefghi", 9, true, u"ABCDEFGHI"},
      {"next line (C1) and line separators dropped", false, u"", false, {Edit(K::Pasted, 0, 0, u"A\u0085B\u2028C\r\n")},
       u"ABC", 3, true, u"ABC"},
      {"a paste over the limit keeps what fits", false, u"ABCDEFG", false, {Edit(K::Pasted, 7, 0, u"HIJK")},
       u"ABCDEFGHI", 9, true, u"ABCDEFGHI"},
      {"a romaji paste is cut in whole kana", false, u"あいうえおか", true, {Edit(K::Pasted, 6, 0, u"tamagotchi")},
       u"あいうえおかたまご", 9, true, u"あいうえおかたまご"},
      {"a key past the limit goes back", false, u"ABCDEFGHI", false, {Edit(K::Typed, 9, 0, u"J")}, u"ABCDEFGHI", 9,
       true, u"ABCDEFGHI"},
      {"a redo past the limit goes back too", false, u"ABCDEFGHI", false, {Edit(K::Redo, 9, 0, u"J")}, u"ABCDEFGHI",
       9, true, u"ABCDEFGHI"},
      // Cuts said: a name longer than the language holds, a "#".
      {"an undo over the limit gives the name back whole; the save cuts it and says so", true, u"ABCDEFGHIJKL",
       false, {Japanese(true), Edit(K::Typed, 11, 1, u""), Edit(K::Undo, 11, 0, u"L")}, u"ABCDEFGHIJKL",
       std::nullopt, false, u"ABCDEFGHI", std::nullopt, "ABCDEFGHI"},
      {"a # ends the name as stored, which is said", false, u"", false, {Edit(K::Typed, 0, 0, u"A#B")}, u"A#B",
       std::nullopt, false, u"A", std::nullopt, "A"},
      // Picks at the same caret are one change: the next takes the last back.
      {"browsing the picker", true, u"DOG", false, {Pick(u"A", 3), Pick(u"B", 3)}, u"DOGB", 3, true, u"DOGB"},
      {"a pick elsewhere is a change of its own", true, u"DOG", false, {Pick(u"A", 3), Pick(u"B", 1)}, u"DBGA", 1,
       false, u"DBGA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = LoadCarrier(c.english ? EnglishItem() : JapaneseItem(), "item.jpg");
    const fs::path byCli = Carrier(c.english ? EnglishItem() : JapaneseItem(), "by-cli.jpg");
    if (Shown().romajiInput) editor_.RomajiInputToggled(false);
    EditName(editor_, c.name, NameEditKind::Typed);
    editor_.RomajiInputToggled(c.romaji);
    caret_ = static_cast<int>(c.name.size());
    ahead_.reset();
    for (const Step& step : c.steps) Run(step);

    EXPECT_EQ(Shown().name, c.box);
    EXPECT_EQ(Shown().nameCaret, c.caret);
    if (c.caret) {
      EXPECT_EQ(Shown().nameTakesBackLastChange, c.takesBack);
    }

    view_.told.clear();
    editor_.SaveRequested();
    EXPECT_EQ(StoredIn(path).name, c.stored);
    ASSERT_EQ(view_.told.size(), 1u);
    EXPECT_EQ(view_.told[0].code, MessageCode::Renamed);
    EXPECT_EQ(view_.told[0].nameCutTo, c.cutTo);

    const std::u16string saving = c.saving.value_or(c.box);
    const auto cli = RunCli({"rename", "--name", Utf8FromUtf16(saving), "--language",
                             Shown().japanese ? "japanese" : "english", Arg(byCli)});
    EXPECT_EQ(cli.exitCode, 0) << cli.err;
    EXPECT_TRUE(SameBytes(ReadBytes(path), ReadBytes(byCli))) << "the window's save and velmor-cli's rename differ";
  }
}

TEST(NameEditTest, EditBetweenTellsWhatWasReplacedFromWhereTheSelectionBegan) {
  struct Case {
    const char* what;
    std::u16string before;
    std::u16string after;
    int from;
    int caret;
    NameEdit edit;
  };
  const std::vector<Case> cases = {
      {"a key at the end", u"a", u"aa", 1, 2, {1, 0, u"a"}},
      {"the same key at the start", u"a", u"aa", 0, 1, {0, 0, u"a"}},
      {"select all, then a", u"abc", u"a", 0, 1, {0, 3, u"a"}},
      {"the same texts, from after the a: Delete over bc", u"abc", u"a", 1, 1, {1, 2, u""}},
      {"Backspace", u"aa", u"a", 2, 1, {1, 1, u""}},
      {"a paste over a selection", u"abcd", u"abxd", 1, 3, {1, 2, u"bx"}},
      {"nothing known of the selection", u"DOG", u"CAT", -1, 3, {0, 3, u"CAT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EditBetween(c.before, c.after, c.from, c.caret, NameEditKind::Typed), c.edit);
  }
}

TEST(NameEditTest, AnEditOfABoxAheadOfTheEditorIsMovedOntoItsName) {
  struct Case {
    const char* what;
    std::u16string shown;  // what the box showed
    std::u16string name;   // the editor's name
    NameEdit edit;
    NameEdit moved;
  };
  const std::vector<Case> cases = {
      {"the same texts", u"ab", u"ab", {1, 0, u"x"}, {1, 0, u"x"}},
      {"after the stretch the editor composed", u"ka", u"か", {2, 0, u"k"}, {1, 0, u"k"}},
      {"before it", u"Xka", u"Xか", {0, 0, u"k"}, {0, 0, u"k"}},
      {"inside it, at its end", u"kya", u"きゃ", {1, 0, u"x"}, {2, 0, u"x"}},
      {"a removal reaching into it takes all of it", u"ka", u"か", {1, 1, u""}, {0, 1, u""}},
      {"a key the editor refused", u"ABCx", u"ABC", {4, 0, u"y"}, {3, 0, u"y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RebaseEdit(c.edit, c.shown, c.name), c.moved);
  }
}

TEST_F(EditorTest, TheSerialBoxKeepsWhatASerialIsMadeOfAndReadsFullWidthAsAscii) {
  const fs::path path = LoadCarrier(JapaneseItem());  // serial 12
  // A letter typed after "12" leaves the serial as it was: the box is drawn
  // again without it.
  const int draws = view_.draws;
  editor_.SerialEdited(u"12g");
  EXPECT_EQ(Shown().serial, u"12");
  EXPECT_GT(view_.draws, draws);
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"１２", u"12"},
      {u"＄ｘ－＋ＦＦ", u"$x-+FF"},
      {u"\u3000$ff", u" $ff"},
      {u"0x28", u"0x28"},
      {u"４０", u"40"},
  };
  for (const auto& [typed, kept] : cases) {
    SCOPED_TRACE(Utf8FromUtf16(typed));
    editor_.SerialEdited(typed);
    EXPECT_EQ(Shown().serial, kept);
  }
  editor_.SaveRequested();
  EXPECT_EQ(StoredIn(path).serial, 40);
}

}  // namespace
}  // namespace velmor
