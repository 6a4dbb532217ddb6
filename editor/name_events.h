// How the user changed the name box, as the window forwards it: the editor
// decides from this, not from the window's own state, what an edit means.
#pragma once

namespace velmor {

// How a new text of the name box came about. With romaji input on, what was
// typed or pasted is composed into kana; text an undo or redo gives back, or
// that the window put in itself, stays as it is.
enum class NameEditKind {
  Typed,     // keys typed into the box (a cut or a deletion too)
  Pasted,    // a paste, or text dropped onto the box
  UndoRedo,  // the box's own undo or redo
  Replaced,  // the window's own drawing coming back, or any other change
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
