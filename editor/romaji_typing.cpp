/*
 * Composes only the run being typed. An edit that goes on from the pending letters is joined to
 * what remains of them and composed again; the pending range in the result describes the new text,
 * so it belongs with that text in the next call.
 */
#include "editor/romaji_typing.h"

#include "kana/romaji_input.h"

namespace velmor {

bool GoesOnFrom(PendingLetters pending, int start, int removed) {
  return pending.length > 0 && start >= pending.start && start + removed == pending.End();
}

TypedName ComposeTyped(std::u16string_view name, PendingLetters pending, int start, int removed,
                       std::u16string_view inserted) {
  const bool goesOn = GoesOnFrom(pending, start, removed);
  const int runStart = goesOn ? pending.start : start;
  // Typing "a" after a pending "ky" at 2 gives runStart 2, start 4 and the run "kya"; for any
  // other edit this substring is empty.
  std::u16string run(name.substr(runStart, start - runStart));
  run.append(inserted);
  const KanaComposition composed = ComposeKana(run);
  TypedName result;
  result.text.reserve(name.size() + inserted.size());
  result.text.append(name.substr(0, runStart));
  result.text.append(composed.kana);
  result.text.append(composed.pending);
  result.caret = static_cast<int>(result.text.size());
  result.text.append(name.substr(start + removed));
  result.pending = {runStart + static_cast<int>(composed.kana.size()), static_cast<int>(composed.pending.size())};
  return result;
}

std::u16string Settled(std::u16string_view name, PendingLetters pending) {
  std::u16string text(name);
  // A range that does not fit the name leaves the text as it is.
  if (pending.length <= 0 || pending.start < 0 || pending.End() > static_cast<int>(name.size())) return text;
  const std::u16string settled = RomajiToKana(name.substr(pending.start, pending.length));
  // A pending run is a few letters, of which only an n can settle, as one kana.
  if (settled.size() == static_cast<std::size_t>(pending.length)) text.replace(pending.start, pending.length, settled);
  return text;
}

}  // namespace velmor
