/*
 * Describes an edit of a box as one replacement and carries it over to a text that differs from
 * the one it was made in. EditBetween trims what two texts share at their start and end;
 * RebaseEdit maps an edit's two ends across the stretch where the texts differ.
 */
#include "editor/name_edit.h"

#include <algorithm>
#include <string>

#include "editor/differing_part.h"

namespace velmor {

NameEdit EditBetween(std::u16string_view before, std::u16string_view after, int from, int caret, NameEditKind how) {
  std::size_t same =
      static_cast<std::size_t>(std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
                               before.begin());
  // With "abc" turned into "a", from 0 and caret 1, the shared start drops from 1 to 0 and nothing
  // after the caret is left to share: start 0, removed 3, inserted "a".
  if (from >= 0) same = std::min(same, static_cast<std::size_t>(from));
  std::size_t sameAtEnd = 0;
  // Without the subtraction the shared start and end could overlap: "aa" to "aaa" must insert one
  // "a" at 2.
  std::size_t mostAtEnd = std::min(before.size(), after.size()) - same;
  if (caret >= 0) {
    const std::size_t afterCaret = static_cast<std::size_t>(caret) < after.size() ? after.size() - caret : 0;
    mostAtEnd = std::min(mostAtEnd, afterCaret);
  }
  while (sameAtEnd < mostAtEnd && before[before.size() - 1 - sameAtEnd] == after[after.size() - 1 - sameAtEnd]) {
    ++sameAtEnd;
  }
  return {static_cast<int>(same), static_cast<int>(before.size() - same - sameAtEnd),
          std::u16string(after.substr(same, after.size() - same - sameAtEnd)), how};
}

NameEdit RebaseEdit(const NameEdit& edit, std::u16string_view shown, std::u16string_view name) {
  if (shown == name) return edit;
  const DifferingPart differing = FindDifferingPart(shown, name);
  const int start = differing.start;
  const int endShown = start + differing.removed;
  const int endName = start + static_cast<int>(differing.inserted.size());
  const auto onName = [&](int at) {
    if (at <= start) return at;
    if (at >= endShown) return at - endShown + endName;
    return endName;
  };
  const int size = static_cast<int>(shown.size());
  const int from = std::clamp(edit.start, 0, size);
  const int to = std::clamp(edit.start + edit.removed, from, size);
  NameEdit moved = edit;
  int movedFrom = onName(from);
  int movedTo = onName(to);
  // Pure insertions (to == from) skip this, so they remove nothing.
  if (to > from && from < endShown && to > start) {
    // What the user removed reaches into text the name holds otherwise (kana
    // the box still showed as letters): all of that goes.
    movedFrom = std::min(movedFrom, start);
    movedTo = std::max(movedTo, endName);
  }
  moved.start = movedFrom;
  moved.removed = movedTo - movedFrom;
  return moved;
}

}  // namespace velmor
