// Romaji typed into the name box, composed into kana as it is typed.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

// The letters of the name typed with romaji input on since it last settled
// that make no kana yet (the "ky" of "ky|a"). Only these ever compose with
// what is typed next: letters the name held otherwise stay as they are.
struct PendingLetters {
  int start = 0;
  int length = 0;

  int End() const { return start + length; }
  friend bool operator==(const PendingLetters&, const PendingLetters&) = default;
};

struct TypedName {
  std::u16string text;
  int caret = 0;  // just after what the edit put in
  PendingLetters pending;
};

// Whether an edit replacing [start, start + removed) goes on from the
// pending letters: it ends where they end and starts no earlier (a key typed
// after them, a Backspace over the last of them).
bool GoesOnFrom(PendingLetters pending, int start, int removed);

// `name` with [start, start + removed) replaced by `inserted`, which is
// composed into kana, together with the pending letters when the edit goes
// on from them. The rest of the name stays as it is.
TypedName ComposeTyped(std::u16string_view name, PendingLetters pending, int start, int removed,
                       std::u16string_view inserted);

// `name` with its pending letters settled: a pending n becomes ん, other
// letters stay as typed. Settling never changes the name's length.
std::u16string Settled(std::u16string_view name, PendingLetters pending);

}  // namespace velmor
