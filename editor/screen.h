// What the window shows, as one plain value: the boxes' text, the checked
// options and what can be used. A window draws a Screen and keeps no state of
// its own beyond it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

// How many characters wide a window draws the name box, in the widest
// character a name may hold: the longest name any item takes (12, English),
// so a full name never scrolls, whatever the language shown.
inline constexpr int kNameBoxWidthCharacters = 12;

// The characters of the toy's set, other than its full-width ones, that draw
// widest in the fonts desktops show it in: the symbols, the ellipsis and
// Latin's widest capitals and signs. The full-width ones (kana, the long
// vowel mark, the wave dash) are an em wide in every Japanese font,
// proportional kana no wider. A window takes the widest of these and the em
// as the widest character a name may hold: measuring all 256 would look up
// a font for each script and load every glyph before the window shows.
inline constexpr std::u16string_view kWidestNonFullWidthCharacters = u"⬤✝☼★♥♪╬→…WM@&";

struct Screen {
  // Which controls can be used. File > Open, Exit and the force option always can.
  struct Enabled {
    bool name = false;
    bool serial = false;
    bool picker = false;
    bool translate = false;
    bool restore = false;
    bool save = false;
    bool language = false;  // both language options
    // Handing the file on to another program (the page's Share): the file
    // as saved, so only while there are no unsaved edits.
    bool share = false;

    friend bool operator==(const Enabled&, const Enabled&) = default;
  };

  // An item is open and shown; false before the first open and after a
  // failed or cancelled one.
  bool itemShown = false;
  // The file whose item is shown, for the window's title; empty when none is.
  std::filesystem::path file;

  std::u16string name;
  // The name's character limit for the language shown.
  int nameLimit = 9;
  // What the name box lets the user type up to: the limit, or the text's own
  // length when that is longer. Text over the limit (after a switch to
  // Japanese) is never cut; it just cannot grow until it is back under.
  // With romaji input on it leaves room for the letters still pending, which
  // the editor counts as one character until they make a kana. The editor
  // cuts every edit to the limit itself, after dropping what a name cannot
  // hold: a box that would cut a paste or an input method's word before the
  // editor sees it (tabs and line breaks counted) is better left unlimited.
  int nameMaxLength = 9;
  // Where the caret goes when the window puts a new `name` into the box;
  // nothing: where the box puts it itself (the end). Set by a picker pick,
  // which leaves the caret where it was, by romaji composing and by F6/F7,
  // until the name changes otherwise. While it is set the window puts the
  // new name in by replacing only the part that differs, through the box's
  // own editing, so that Ctrl+Z takes the change back.
  std::optional<int> nameCaret;
  // With nameCaret: the new `name` takes the place of the box's last change
  // instead of following it (the user's edit the editor refused, filtered or
  // cut, or the last pick when the next one goes on browsing the picker). The
  // window first takes that change back through the box's own undo, without
  // telling the editor, and then puts the name in, so that one undo step
  // takes back the whole.
  bool nameTakesBackLastChange = false;

  // The name box's text in Latin letters (lower-case romaji), for readers
  // without kana: the window's "Reading :" line and the name box's description
  // for screen readers. Empty when no item is shown.
  std::u16string reading;
  // Options > Romaji input: lower-case letters typed into the name box are
  // composed into hiragana as they are typed. Off at start.
  bool romajiInput = false;

  // The picker's own text: what was last picked or typed into it, and empty
  // again whenever the name box is refilled (load, Restore, the force option).
  std::u16string picked;

  // The serial row is hidden for short-header items; the box keeps its text.
  bool serialShown = true;
  std::u16string serial = u"0";

  bool japanese = true;  // which language option is checked
  bool forceMaxNameLength = false;
  // Something differs from the values read from the file (or from what was
  // last saved); Restore and Save follow it.
  bool dirty = false;

  Enabled enabled;

  friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace velmor
