#include "editor/romaji_typing.h"

#include "kana/romaji_input.h"

namespace velmor {

namespace {

bool IsPendingLetter(char16_t c) { return (c >= u'a' && c <= u'z') || c == u'\''; }
bool IsRomaji(char16_t c) { return IsPendingLetter(c) || c == u'-'; }

}  // namespace

std::optional<TypedName> ComposeTyped(std::u16string_view before, std::u16string_view after, int caret) {
  if (after.size() <= before.size() || caret < 0 || static_cast<std::size_t>(caret) > after.size()) return std::nullopt;
  const std::size_t end = static_cast<std::size_t>(caret);
  const std::size_t inserted = after.size() - before.size();
  if (end < inserted) return std::nullopt;
  const std::size_t start = end - inserted;
  if (after.substr(0, start) != before.substr(0, start) || after.substr(end) != before.substr(start)) {
    return std::nullopt;
  }

  // Letters in front of the insertion may be pending from earlier typing.
  std::size_t runStart = start;
  while (runStart > 0 && IsPendingLetter(after[runStart - 1])) --runStart;
  const std::u16string_view typed = after.substr(runStart, end - runStart);
  bool anyRomaji = false;
  for (const char16_t c : after.substr(start, inserted)) anyRomaji = anyRomaji || IsRomaji(c);
  if (!anyRomaji) {
    // A digit or symbol after a pending n still settles it; nothing else composes.
    if (runStart == start) return std::nullopt;
  }

  const KanaComposition composed = ComposeKana(typed);
  TypedName result;
  result.text.reserve(after.size());
  result.text.append(after.substr(0, runStart));
  result.text.append(composed.kana);
  result.text.append(composed.pending);
  result.caret = static_cast<int>(result.text.size());
  result.text.append(after.substr(end));
  result.pendingLetters = static_cast<int>(composed.pending.size());
  return result;
}

}  // namespace velmor
