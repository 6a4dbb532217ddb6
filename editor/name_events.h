// How the user changed the name box, as the window forwards it: the editor
// decides from this, not from the window's own state, what an edit means.
#pragma once

#include <string>

namespace velmor {

// How an edit of the name box came about. With romaji input on, what was
// typed, pasted or committed by an input method is composed into kana, and
// it is held to the name's limit; text an undo gives back, or that the
// window put in itself, stays as it is.
enum class NameEditKind {
  Typed,      // keys typed into the box (a cut or a deletion too)
  Pasted,     // a paste, or text dropped onto the box
  Committed,  // text an input method committed in one piece (a phone keyboard's word, a tapped suggestion)
  Undo,       // the box's own undo: text as it was before
  Redo,       // the box's own redo: what was typed, typed again, and taken as typing
  Replaced,   // the window's own drawing coming back, or any other change
};

// One edit of the name box: what it replaced and with what. `start` and
// `removed` count characters of the text the box showed before the edit.
struct NameEdit {
  int start = 0;
  int removed = 0;
  std::u16string inserted;
  NameEditKind how = NameEditKind::Typed;

  friend bool operator==(const NameEdit&, const NameEdit&) = default;
};

// Where the keyboard went when it left the name box. Letters of romaji
// input still pending settle when the user moves on to another control; a
// menu, a box or another program holds the keyboard only for a while, and the
// user comes back to finish the kana they were typing.
enum class NameLeftFor {
  AnotherControl,
  AWhile,
};

}  // namespace velmor
