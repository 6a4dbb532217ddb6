// What a window does for the editor: draw, tell, ask, and hand work to the
// desktop. A window implements this and forwards its user's events to
// ItemEditor; it decides nothing itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "i18n/message.h"
#include "editor/screen.h"

namespace velmor {

enum class SaveChoice { Yes, No, Cancel };

// What a button of the box answers to each question; any other, Cancel.
constexpr SaveChoice SaveChoiceOf(BoxButton button) {
  if (button == BoxButton::Yes) return SaveChoice::Yes;
  if (button == BoxButton::No) return SaveChoice::No;
  return SaveChoice::Cancel;
}
constexpr ChangedFileChoice ChangedFileChoiceOf(BoxButton button) {
  if (button == BoxButton::Reload) return ChangedFileChoice::Reload;
  if (button == BoxButton::SaveOver) return ChangedFileChoice::SaveOver;
  return ChangedFileChoice::Cancel;
}

class EditorView {
 public:
  virtual ~EditorView() = default;

  // Makes the window show `screen`. Changing a box's text this way may send
  // the window's own "text changed" event back to the editor; the editor
  // takes such echoes as no change. Draw the name box's limit so that the
  // text being put in is never cut (see Screen::nameMaxLength). A control
  // disabled while it has the keyboard (Save or Restore, once used) hands
  // it to the name box, where a keyboard user goes on.
  virtual void Show(const Screen& screen) = 0;

  // Modal boxes owned by the window, with the buttons, the default button
  // and the Escape answer of the message's entry (ButtonsOf); a box closed
  // any other way gives the Escape answer too. A message with a detail
  // (DetailOf) says it beneath its text.
  // A box with OK.
  virtual void Tell(const Message& message) = 0;
  // The unsaved-changes question: Yes, No, Cancel.
  virtual SaveChoice AskSaveChanges(const Message& question) = 0;
  // The question after a save found the file changed by another program:
  // Reload, Save over it, Cancel.
  virtual ChangedFileChoice AskChangedFile(const Message& question) = 0;

  // The open dialog, starting in `folder`, or in the user's home folder when
  // `folder` is empty. The chosen file, or nothing when cancelled.
  virtual std::optional<std::filesystem::path> AskForFile(const std::filesystem::path& folder) = 0;
  // Whether `file`, once changed by another program, can be read again by
  // its path; false where the window holds only a copy of it as it was given
  // (a browser's file without a handle), which the user then picks again.
  virtual bool CanReadAgain(const std::filesystem::path& file) {
    static_cast<void>(file);
    return true;
  }

  // Starts a detached copy of the program with `file` as its one argument.
  virtual void StartCopy(const std::filesystem::path& file) = 0;
  // Opens a web address (fully percent-encoded) in the user's browser.
  virtual void OpenAddress(const std::string& address) = 0;

  // A long open of `file` has read `bytesDone` of `fileSize` bytes: show or
  // update the progress (with Cancel), let the user's events in, and return
  // false once the user cancelled. Called only once the open has run long
  // enough to show it.
  virtual bool ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone,
                                std::int64_t fileSize) = 0;
  // The open whose progress was shown is over, however it ended.
  virtual void EndReadProgress() = 0;

  // Drops the picker's list down with entry `entry` of PickerEntries()
  // current, or none when nothing; the user goes on browsing from there.
  virtual void OpenPickerList(std::optional<int> entry) = 0;

  // After File > Open or a drop has shown an item: back to typing the name,
  // whatever had the focus before.
  virtual void FocusName() = 0;
  // Closes the window once the event under way is over (a close asked for
  // during a load, which the load has now let go of). The close comes back
  // to the editor as a close request.
  virtual void Close() = 0;
};

}  // namespace velmor
