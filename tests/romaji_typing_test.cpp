// Romaji typed into the name box: composing what was just typed, the name's
// limit counted in kana, pending letters settling, F6/F7, and the reading.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/editor_fixture.h"

namespace velmor {
namespace {

using namespace velmor::testing;

// Plays the part of a real name box for the editor. Every key is added to the name in the last
// drawn Screen, not to a text of its own, so whatever the editor composed, refused or put back is
// what the next key lands in.
class RomajiEditorTest : public EditorTest {
 protected:
  // Types `keys` one by one at the caret, as a name box would, passing the
  // caret with each edit.
  void Type(std::u16string_view keys) {
    for (const char16_t key : keys) {
      std::u16string text = view_.drawn.name;
      const int at = caret_.value_or(static_cast<int>(text.size()));
      // The box's own length stops a key here before the editor hears of it; a refusal by the
      // editor comes later, through the Screen it draws.
      if (static_cast<int>(text.size()) >= view_.drawn.nameMaxLength) continue;  // the box is full
      text.insert(text.begin() + at, key);
      EditName(editor_, text, NameEditKind::Typed, at + 1);
      // Composing can shorten the name, so a caret given by the Screen wins over the place after
      // the key. The last key of "tamagotchi" goes in at 6 and would leave the caret at 7, but
      // たまごっち ends at 5.
      caret_ = view_.drawn.nameCaret ? *view_.drawn.nameCaret : at + 1;
    }
  }
  void ClearName() {
    EditName(editor_, u"", NameEditKind::Typed, 0);
    // A caret left over from the old name would make the next insert start past the end of the
    // empty text.
    caret_ = 0;
  }

  // Empty until the first key or clearing; typing then starts at the end of the drawn name.
  std::optional<int> caret_;
};

TEST_F(RomajiEditorTest, TypingComposesHiraganaAndTheReadingFollows) {
  const fs::path path = LoadCarrier(JapaneseItem());
  editor_.RomajiInputToggled(true);
  EXPECT_TRUE(Shown().romajiInput);
  ClearName();
  Type(u"tamagot");
  EXPECT_EQ(Shown().name, u"たまごt") << "a letter still pending is shown as typed";
  Type(u"chi");
  EXPECT_EQ(Shown().name, u"たまごっち");
  EXPECT_EQ(Shown().reading, u"tamagotchi");
  EXPECT_EQ(Shown().nameCaret, 5);
  EXPECT_TRUE(Dirty());

  editor_.SaveRequested();
  EXPECT_EQ(StoredIn(path).name, u"たまごっち");
}

TEST_F(RomajiEditorTest, WithTheOptionOffLettersStayAsTyped) {
  LoadCarrier(JapaneseItem());
  ClearName();
  Type(u"ka");
  EXPECT_EQ(Shown().name, u"ka");
  EXPECT_EQ(Shown().reading, u"ka");
  EXPECT_EQ(Shown().nameMaxLength, 9) << "no room for pending letters";
}

TEST_F(RomajiEditorTest, AnUndoneCompositionGivesBackLettersThatStayLetters) {
  LoadCarrier(JapaneseItem());
  editor_.RomajiInputToggled(true);
  ClearName();
  Type(u"ka");
  ASSERT_EQ(Shown().name, u"か");
  // Ctrl+Z in the box swaps the kana back for the letters.
  EditName(editor_, u"ka", NameEditKind::Undo, 2);
  // The edit comes in as Undo, not Typed, and so must not be composed into か again.
  EXPECT_EQ(Shown().name, u"ka");
  // This edit did not go through Type, so the caret is set by hand to stand after both letters.
  caret_ = 2;
  Type(u"i");
  EXPECT_EQ(Shown().name, u"kaい") << "typing on composes only what is typed, not the letters given back";
}

TEST_F(RomajiEditorTest, TheLimitCountsKanaAndPendingLettersAsOne) {
  LoadCarrier(JapaneseItem());  // limit 9
  editor_.RomajiInputToggled(true);
  ClearName();
  Type(u"aaaaaaaa");  // 8 kana
  Type(u"ky");
  EXPECT_EQ(Shown().name, u"ああああああああky") << "two letters count as the kana they will make";
  Type(u"a");
  EXPECT_EQ(Shown().name, u"ああああああああky") << "きゃ would make 10: refused, the box goes back";
  // A second vowel checks that the refusal left "ky" pending and the caret behind it: きょ would
  // make 10 just as きゃ did.
  Type(u"o");
  EXPECT_EQ(Shown().name, u"ああああああああky");
  ClearName();
  Type(u"aaaaaaaaa");
  Type(u"k");
  EXPECT_EQ(Shown().name, u"あああああああああ") << "a full name takes no further letter";
  // The refused k had moved the box's caret to 10, so the editor has to send it back along with
  // the name.
  EXPECT_EQ(Shown().nameCaret, 9);
}

TEST_F(RomajiEditorTest, APendingNSettlesWhenTheBoxIsLeftOnSaveAndWhenTheOptionGoesOff) {
  struct Case {
    const char* what;
    void (*settle)(ItemEditor&);
  };
  const std::vector<Case> cases = {
      {"leaving the box", [](ItemEditor& e) { e.NameLeft(NameLeftFor::AnotherControl); }},
      {"turning the option off", [](ItemEditor& e) { e.RomajiInputToggled(false); }},
      {"saving", [](ItemEditor& e) { e.SaveRequested(); }},
  };
  // Declared outside the loop because the check after it reads the last case's file. Saving must
  // therefore stay the last case, as the other two store nothing.
  fs::path path;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    path = LoadCarrier(JapaneseItem());
    // Set anew for each case, since one of them turns the option off.
    editor_.RomajiInputToggled(true);
    ClearName();
    Type(u"kan");
    ASSERT_EQ(Shown().name, u"かn");
    c.settle(editor_);
    EXPECT_EQ(Shown().name, u"かん");
    EXPECT_EQ(Shown().reading, u"kan");
  }
  EXPECT_EQ(StoredIn(path).name, u"かん") << "the save stored the settled name";
}

TEST_F(RomajiEditorTest, F7AndF6TurnTheSelectionOrTheWholeNameIntoKatakanaAndBack) {
  LoadCarrier(JapaneseItem());
  editor_.RomajiInputToggled(true);
  ClearName();
  Type(u"tamagotchi");
  // Equal ends mean that nothing is selected, so the whole name is converted wherever the caret
  // stands.
  editor_.KatakanaRequested(5, 5);
  EXPECT_EQ(Shown().name, u"タマゴッチ");
  EXPECT_EQ(Shown().reading, u"tamagotchi") << "katakana read as hiragana";
  editor_.HiraganaRequested(0, 2);
  EXPECT_EQ(Shown().name, u"たまゴッチ");
  EXPECT_EQ(Shown().nameCaret, 2) << "the caret ends the converted part";
  // Again no selection: ゴッチ turns back, and たま, already hiragana, stays as it is.
  editor_.HiraganaRequested(3, 3);
  EXPECT_EQ(Shown().name, u"たまごっち");

  ClearName();
  Type(u"pan");
  editor_.KatakanaRequested(0, 0);
  EXPECT_EQ(Shown().name, u"パン") << "a pending n settles first";
}

// No carrier is loaded here, so each request meets an editor with no name to work on and must
// leave the name and reading empty.
TEST_F(RomajiEditorTest, NothingComposesOrConvertsWithoutAnItem) {
  editor_.RomajiInputToggled(true);
  editor_.KatakanaRequested(0, 0);
  editor_.NameLeft(NameLeftFor::AnotherControl);
  EXPECT_TRUE(Shown().name.empty());
  EXPECT_TRUE(Shown().reading.empty());
  EXPECT_TRUE(Shown().romajiInput) << "the option itself can be set at any time";
}

}  // namespace
}  // namespace velmor
