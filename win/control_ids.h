// The identifiers of the window's controls and menu commands. They start
// above IDOK and IDCANCEL, which the dialog keys send for Enter and Escape.
#pragma once

namespace velmor {

enum ControlId : int {
  kNameLabelId = 100,
  kNameEditId,
  kTranslateButtonId,
  kCharacterLabelId,
  kPickerId,
  kRestoreButtonId,
  kSaveButtonId,
  kSerialLabelId,
  kSerialEditId,
  kReadingLabelId,
  kReadingTextId,
};

enum CommandId : int {
  kOpenCommand = 200,
  kExitCommand,
  kJapaneseCommand,
  kEnglishCommand,
  kForceMaxNameLengthCommand,
  kRomajiInputCommand,
  kSaveShortcut,
  kKatakanaCommand,
  kHiraganaCommand,
};

}  // namespace velmor
