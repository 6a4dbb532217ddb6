// What the page and the engine tell each other by number or by name, each
// list written once, here. The page's side of them, engine_contract.ts in the
// build folder, is generated from these lists when the engine is built
// (web/page_side.cpp), and the engine's export list for the linker with
// it: a page that sends an event, reads a field or calls a function this side
// no longer has fails to compile, and a switch over one of these enums that
// misses a member fails the engine's build (-Wswitch, warnings are errors).
// docs/architecture.md says where each kind of change goes.
//
// Each list is an X-macro: X(Name, what the page should know), in the order
// that gives the numbers, from 0 (file failures: from -1 down).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "editor/name_events.h"
#include "i18n/message.h"
#include "item/file_error.h"

// The user's events without text: velmor_event(event, a, b).
#define VELMOR_ENGINE_EVENTS(X)                                                          \
  X(Open, "")                                                                          \
  X(Save, "")                                                                          \
  X(Restore, "")                                                                       \
  X(Translate, "")                                                                     \
  X(NameLeft, "a: 1 when another control of the page took the keyboard, 0 for a while") \
  X(RomajiInput, "a: on")                                                              \
  X(Katakana, "a, b: the selection")                                                   \
  X(Hiragana, "a, b: the selection")                                                   \
  X(Language, "a: Japanese")                                                           \
  X(ForceMaxNameLength, "a: on")                                                       \
  X(SaveShortcut, "")                                                                  \
  X(LeavePage, "the page would reload for a new version: the engine asks about unsaved edits, then closes")

// The user's events with a text: velmor_text_event(event, text, length, caret).
#define VELMOR_ENGINE_TEXT_EVENTS(X)                                          \
  X(Serial, "")                                                             \
  X(Picked, "caret: the name box's")                                        \
  X(Dropped, "the paths of the files given to the page at once (the worker's file table), each ended by U+0000")

// How an edit of the name box came about (velmor_name_edit's `how`): the
// editor's NameEditKind, each by its own value.
#define VELMOR_NAME_EDIT_KINDS(X) \
  X(Typed, "")                    \
  X(Pasted, "")                   \
  X(Committed, "")                \
  X(Undo, "")                     \
  X(Redo, "")                     \
  X(Replaced, "")

// The boxes the page shows while the editor waits on the answer, by the
// name the box's JSON carries ("tell", "saveChanges", "changedFile").
#define VELMOR_BOX_KINDS(X)                        \
  X(Tell, "OK")                                    \
  X(SaveChanges, "Yes, No, Cancel")                \
  X(ChangedFile, "Reload, Save over it, Cancel")

// A box's icon: the table of messages' MessageIcon, each by its name.
#define VELMOR_BOX_ICONS(X) \
  X(Error, "")              \
  X(Information, "")        \
  X(Warning, "")

// What the worker's file table answers instead of a result, from -1 down:
// X(the FileErrorCode the engine raises for it, the names of the browser's
// errors that are this failure). An error of any other name is
// BrowserRefused, which the user reads as "The browser could not read or
// write the file.": the browser's own words and numbers mean nothing to them.
#define VELMOR_FILE_FAILURES(X)                         \
  X(NotFound, "NotFoundError")                          \
  X(AccessDenied, "NotAllowedError SecurityError")      \
  /* a File read after the file changed on disk */      \
  X(ChangedSinceOpened, "NotReadableError")             \
  X(DiskFull, "QuotaExceededError")                     \
  /* another writable stream holds the file's lock */   \
  X(InUse, "NoModificationAllowedError")                \
  /* no room for a buffer */                            \
  X(OutOfMemory, "RangeError")                          \
  X(BrowserRefused, "")

// How a save reaches a file the user gave the page, as the web view tells
// the worker's file table for each file (web/file_layer_web.h).
#define VELMOR_SAVE_WAYS(X)                                                 \
  X(InPlace, "written into the file itself, through the handle the browser gave") \
  X(AsDownload, "a renamed copy the page offers as a download")

// What the engine exports: X(name, result, (parameters)); the engine defines
// each (web/editor_exports.cpp) with exactly this type, or fails to build.
// Pointers are offsets into the engine's memory; a char* result is the
// caller's to free.
#define VELMOR_ENGINE_EXPORTS(X)                                                                    \
  X(velmor_start, void, ())                                                                         \
  X(velmor_event, void, (int event, int a, int b))                                                  \
  X(velmor_text_event, void, (int event, const char16_t* text, int length, int caret))              \
  X(velmor_name_edit, void,                                                                         \
    (const char16_t* shown, int shownLength, const char16_t* edited, int editedLength, int from, int caret, int how)) \
  X(velmor_page_texts, char*, (int japanese))                                                      \
  X(velmor_set_page_language, void, (int japanese))

// The C library's functions the page calls too: X(name, (its parameters' names)).
#define VELMOR_LIBRARY_EXPORTS(X) \
  X(malloc, (size))               \
  X(free, (pointer))

// The engine's runtime methods the worker uses: X(name, its TypeScript type).
#define VELMOR_RUNTIME_METHODS(X)                                                                           \
  X(ccall,                                                                                                  \
    "(name: EngineExportName, returns: 'number' | null, types: 'number'[], args: number[], "                \
    "options?: { async: boolean }) => unknown")                                                              \
  X(stringToUTF16, "(text: string, pointer: number, bytes: number) => void")                               \
  X(UTF8ToString, "(pointer: number) => string")                                                           \
  X(HEAPU8, "Uint8Array")

namespace velmor::web {

#define VELMOR_ENUMERATOR(name, note) name,
enum class EngineEvent { VELMOR_ENGINE_EVENTS(VELMOR_ENUMERATOR) };
enum class EngineTextEvent { VELMOR_ENGINE_TEXT_EVENTS(VELMOR_ENUMERATOR) };
enum class BoxKind { VELMOR_BOX_KINDS(VELMOR_ENUMERATOR) };
enum class SaveWay { VELMOR_SAVE_WAYS(VELMOR_ENUMERATOR) };
#undef VELMOR_ENUMERATOR

// One member of a list as the page knows it.
struct ContractName {
  std::string_view name;
  std::string_view note;
  int value;
};

// The names of a list whose values are their places in it.
template <std::size_t N>
constexpr std::array<ContractName, N> InOrder(std::array<ContractName, N> names) {
  for (std::size_t at = 0; at < N; ++at) names[at].value = static_cast<int>(at);
  return names;
}

#define VELMOR_NUMBERED(name, note) ContractName{#name, note, 0},
inline constexpr auto kEngineEvents = InOrder(std::array{VELMOR_ENGINE_EVENTS(VELMOR_NUMBERED)});
inline constexpr auto kEngineTextEvents = InOrder(std::array{VELMOR_ENGINE_TEXT_EVENTS(VELMOR_NUMBERED)});
inline constexpr auto kBoxKinds = InOrder(std::array{VELMOR_BOX_KINDS(VELMOR_NUMBERED)});
inline constexpr auto kSaveWays = InOrder(std::array{VELMOR_SAVE_WAYS(VELMOR_NUMBERED)});
#undef VELMOR_NUMBERED

#define VELMOR_NAME_EDIT_KIND(name, note) ContractName{#name, note, static_cast<int>(NameEditKind::name)},
inline constexpr std::array kNameEditKinds{VELMOR_NAME_EDIT_KINDS(VELMOR_NAME_EDIT_KIND)};
#undef VELMOR_NAME_EDIT_KIND

#define VELMOR_BOX_ICON(name, note) ContractName{#name, note, static_cast<int>(MessageIcon::name)},
inline constexpr std::array kBoxIcons{VELMOR_BOX_ICONS(VELMOR_BOX_ICON)};
#undef VELMOR_BOX_ICON

struct FileFailure {
  std::string_view name;
  int value;  // what the file table answers
  FileErrorCode error;
  std::string_view browserErrors;  // their names, separated by spaces
};
#define VELMOR_FILE_FAILURE(name, browserErrors) FileFailure{#name, 0, FileErrorCode::name, browserErrors},
inline constexpr auto kFileFailures = [] {
  std::array failures{VELMOR_FILE_FAILURES(VELMOR_FILE_FAILURE)};
  for (std::size_t at = 0; at < failures.size(); ++at) failures[at].value = -static_cast<int>(at) - 1;
  return failures;
}();
#undef VELMOR_FILE_FAILURE

// The file error the file table's `answer` stands for.
constexpr FileErrorCode FileErrorOf(int answer) {
  for (const FileFailure& failure : kFileFailures) {
    if (failure.value == answer) return failure.error;
  }
  return FileErrorCode::BrowserRefused;
}

// The name a box kind or icon has in JSON: its name with a small first letter.
inline std::string JsonName(std::string_view name) {
  std::string json(name);
  if (!json.empty() && json[0] >= 'A' && json[0] <= 'Z') json[0] = static_cast<char>(json[0] - 'A' + 'a');
  return json;
}

}  // namespace velmor::web

extern "C" {
#define VELMOR_DECLARE_EXPORT(name, result, parameters) result name parameters;
VELMOR_ENGINE_EXPORTS(VELMOR_DECLARE_EXPORT)
#undef VELMOR_DECLARE_EXPORT
}
