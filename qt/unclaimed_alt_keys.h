// Alt with a letter is a mnemonic: Alt+S presses Save, Alt+F opens the File
// menu. One that no enabled command claims (a letter nothing is named by, or
// a command that is disabled) reaches the control with the keyboard as a
// plain key press, and a box, the picker or a list would take its letter as
// typed. Installed once on the application, this keeps such keys from every
// control of every window but the menus, whose items answer Alt+letter
// themselves while a menu is open.
#pragma once

namespace velmor {

void KeepUnclaimedAltKeysFromTyping();

}  // namespace velmor
