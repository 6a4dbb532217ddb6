// An EditorView for the editor's tests: records everything the editor asks of
// the window, answers its questions from a script, and echoes each drawn
// Screen back the way a real window's boxes do, checking the echo changes
// nothing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/editor_view.h"
#include "editor/item_editor.h"
#include "editor/name_edit.h"

namespace velmor {

// Screens in a failure report, readably.
inline void PrintTo(const Screen& s, std::ostream* out) {
  const auto text = [](const std::u16string& t) {
    std::string ascii;
    for (const char16_t c : t) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
  };
  *out << "{item " << s.itemShown << ", name \"" << text(s.name) << "\" limit " << s.nameLimit << " max "
       << s.nameMaxLength << " caret " << s.nameCaret.value_or(-1) << ", picked \"" << text(s.picked)
       << "\", serial " << s.serialShown << " \"" << text(s.serial) << "\", japanese " << s.japanese << ", force "
       << s.forceMaxNameLength << ", dirty " << s.dirty << ", enabled " << s.enabled.name << s.enabled.serial
       << s.enabled.picker << s.enabled.translate << s.enabled.restore << s.enabled.save << s.enabled.language << "}";
}

inline void PrintTo(const Message& m, std::ostream* out) {
  *out << "{message " << static_cast<int>(m.code) << ", " << m.number << "}";
}

}  // namespace velmor

namespace velmor::testing {

// The name box turned into `text` by `how`, as a box whose caret then stands
// at `caret` (the end of `text` when not given) reports it: the one edit
// between the editor's name and `text`.
inline void EditName(ItemEditor& editor, std::u16string_view text, NameEditKind how,
                     std::optional<int> caret = std::nullopt) {
  editor.NameEdited(
      EditBetween(editor.Current().name, text, -1, caret.value_or(static_cast<int>(text.size())), how));
}

class RecordingView : public EditorView {
 public:
  struct Progress {
    std::filesystem::path file;
    std::int64_t bytesDone;
    std::int64_t fileSize;
  };

  void Show(const Screen& screen) override {
    const bool pickerCleared = !drawn.picked.empty() && screen.picked.empty();
    drawn = screen;
    ++draws;
    if (editor != nullptr && echoes) Echo(pickerCleared);
  }

  void Tell(const Message& message) override {
    told.push_back(message);
    if (whileTold) whileTold(message);
  }

  SaveChoice AskSaveChanges(const Message& question) override {
    asked.push_back(question);
    if (answers.empty()) return SaveChoiceOf(ButtonsOf(question.code).onEscape);  // unscripted: the box is closed
    const SaveChoice answer = answers.front();
    answers.pop_front();
    return answer;
  }

  ChangedFileChoice AskChangedFile(const Message& question) override {
    asked.push_back(question);
    if (changedFileAnswers.empty()) return ChangedFileChoiceOf(ButtonsOf(question.code).onEscape);  // unscripted: closed
    const ChangedFileChoice answer = changedFileAnswers.front();
    changedFileAnswers.pop_front();
    if (beforeAnswer) beforeAnswer();
    return answer;
  }

  std::optional<std::filesystem::path> AskForFile(const std::filesystem::path& folder) override {
    folders.push_back(folder);
    if (chosenFiles.empty()) return std::nullopt;
    const auto chosen = chosenFiles.front();
    chosenFiles.pop_front();
    return chosen;
  }

  bool CanReadAgain(const std::filesystem::path& file) override {
    readAgain.push_back(file);
    return readsAgainByPath;
  }

  void StartCopy(const std::filesystem::path& file) override { copies.push_back(file); }
  void OpenAddress(const std::string& address) override { addresses.push_back(address); }

  bool ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) override {
    progress.push_back({file, bytesDone, fileSize});
    if (duringProgress) duringProgress();
    return !cancelProgress;
  }
  void EndReadProgress() override { ++progressEnds; }
  void OpenPickerList(std::optional<int> entry) override { pickerLists.push_back(entry); }
  void FocusName() override { ++nameFocused; }
  void Close() override { ++closes; }

  ItemEditor* editor = nullptr;  // where the echoes go
  bool echoes = true;

  Screen drawn;  // the last Screen shown
  int draws = 0;
  std::vector<Message> told;
  std::function<void(const Message&)> whileTold;
  std::vector<Message> asked;
  std::deque<SaveChoice> answers;
  std::deque<ChangedFileChoice> changedFileAnswers;  // to the question after a changed file
  std::function<void()> beforeAnswer;  // what happens while that question is up
  std::vector<std::filesystem::path> folders;
  std::deque<std::optional<std::filesystem::path>> chosenFiles;  // nothing: the dialog is cancelled
  // False: as a page holding only a copy of the file, which the user picks again.
  bool readsAgainByPath = true;
  std::vector<std::filesystem::path> readAgain;  // each file asked about
  std::vector<std::filesystem::path> copies;
  std::vector<std::string> addresses;
  std::vector<Progress> progress;
  std::function<void()> duringProgress;  // the user's events, let in while progress shows
  bool cancelProgress = false;           // Cancel pressed
  int progressEnds = 0;
  std::vector<std::optional<int>> pickerLists;  // each list dropped down, at its entry
  int nameFocused = 0;
  int closes = 0;

 private:
  // A window's boxes report the text it just put in as changed, and a
  // cleared picker reports its empty text; none of that may change anything.
  void Echo(bool pickerCleared) {
    if (echoing) return;
    echoing = true;
    const int before = draws;
    const Screen screen = drawn;
    EditName(*editor, screen.name, NameEditKind::Replaced);
    editor->SerialEdited(screen.serial);
    editor->LanguageChosen(screen.japanese);
    if (pickerCleared) editor->CharacterPicked(u"", screen.nameCaret.value_or(static_cast<int>(screen.name.size())));
    EXPECT_EQ(draws, before) << "an echo of the window's own drawing was taken as an edit";
    EXPECT_EQ(editor->Current(), screen);
    echoing = false;
  }

  bool echoing = false;
};

}  // namespace velmor::testing
