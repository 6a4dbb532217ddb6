// What the worker's script calls: one editor for the page's life, and the
// user's events by number (web/src/engine_events.ts holds the same numbers).
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "editor/item_editor.h"
#include "editor/picker_entries.h"
#include "editor/screen.h"
#include "editor/serial_characters.h"
#include "i18n/text_table.h"
#include "editor/title_and_filters.h"
#include "web/json_text.h"
#include "web/web_view.h"

namespace velmor::web {

namespace {

enum class Event {
  Open = 0,
  Save = 1,
  Restore = 2,
  Translate = 3,
  NameLeft = 4,
  RomajiInput = 5,  // a: on
  Katakana = 6,     // a, b: the selection
  Hiragana = 7,
  Language = 8,     // a: Japanese
  ForceMaxNameLength = 9,  // a: on
  SaveShortcut = 10,
};

enum class TextEvent {
  Name = 0,       // caret: after the edit, or -1; detail: the NameEditKind
  Serial = 1,
  Picked = 2,     // caret: the name box's
  Dropped = 3,    // the path of a file given to the page
};

struct Engine {
  WebView view;
  ItemEditor editor{view};
};

// `text` in memory the caller frees.
char* HandedOver(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

}  // namespace

}  // namespace velmor::web

using velmor::web::Event;
using velmor::web::HandedOver;
using velmor::web::TextEvent;
using velmor::web::TheEngine;

extern "C" {

EMSCRIPTEN_KEEPALIVE void velmor_start() { TheEngine().view.Show(TheEngine().editor.Current()); }

EMSCRIPTEN_KEEPALIVE void velmor_event(int kind, int a, int b) {
  velmor::ItemEditor& editor = TheEngine().editor;
  switch (static_cast<Event>(kind)) {
    case Event::Open:
      editor.OpenRequested();
      break;
    case Event::Save:
      editor.SaveRequested();
      break;
    case Event::Restore:
      editor.RestoreRequested();
      break;
    case Event::Translate:
      editor.TranslateRequested();
      break;
    case Event::NameLeft:
      editor.NameLeft(a != 0 ? velmor::NameLeftFor::AnotherControl : velmor::NameLeftFor::AWhile);
      break;
    case Event::RomajiInput:
      editor.RomajiInputToggled(a != 0);
      break;
    case Event::Katakana:
      editor.KatakanaRequested(a, b);
      break;
    case Event::Hiragana:
      editor.HiraganaRequested(a, b);
      break;
    case Event::Language:
      editor.LanguageChosen(a != 0);
      break;
    case Event::ForceMaxNameLength:
      editor.ForceMaxNameLengthToggled(a != 0);
      break;
    case Event::SaveShortcut:
      editor.SaveShortcutPressed();
      break;
  }
}

EMSCRIPTEN_KEEPALIVE void velmor_text_event(int kind, const char16_t* text, int length, int caret, int detail) {
  velmor::ItemEditor& editor = TheEngine().editor;
  const std::u16string_view value(text, static_cast<std::size_t>(length));
  switch (static_cast<TextEvent>(kind)) {
    case TextEvent::Name:
      TheEngine().view.NameTyped(value);
      if (caret < 0) {
        editor.NameEdited(value, static_cast<velmor::NameEditKind>(detail));
      } else {
        editor.NameEdited(value, static_cast<velmor::NameEditKind>(detail), caret);
      }
      break;
    case TextEvent::Serial:
      editor.SerialEdited(value);
      break;
    case TextEvent::Picked:
      editor.CharacterPicked(value, caret);
      break;
    case TextEvent::Dropped: {
      const std::u16string path16(value);
      editor.FilesDropped({std::filesystem::path(path16)});
      break;
    }
  }
}

// What the page's controls take from the editor, as one JSON object in memory
// the caller frees: the picker's entries, the open dialog's filters (their
// labels by text code), the serial box's characters and the name box's width.
EMSCRIPTEN_KEEPALIVE char* velmor_page_rules() {
  using velmor::web::JsonString;
  std::string json = "{\"picker\":[";
  for (const std::u16string& entry : velmor::PickerEntries()) {
    if (json.back() != '[') json += ',';
    json += JsonString(entry);
  }
  json += "],\"filters\":[";
  for (const velmor::OpenFilter& filter : velmor::OpenDialogFilters()) {
    if (json.back() != '[') json += ',';
    json += "{\"label\":" + JsonString(velmor::NameOf(filter.label)) + ",\"patterns\":[";
    for (const std::string_view pattern : filter.patterns) {
      if (json.back() != '[') json += ',';
      json += JsonString(pattern);
    }
    json += "]}";
  }
  json += "],\"serialCharacters\":" + JsonString(velmor::kSerialCharacters);
  json += ",\"nameBoxWidth\":" + std::to_string(velmor::kNameBoxWidthCharacters) + "}";
  return HandedOver(json);
}

// Every text in the page's language (`japanese`), as one JSON object keyed by
// text code, in memory the caller frees: the page's labels, tooltips and
// menu texts, named by code.
EMSCRIPTEN_KEEPALIVE char* velmor_page_texts(int japanese) {
  using velmor::web::JsonString;
  const velmor::Language language = japanese != 0 ? velmor::Language::Japanese : velmor::Language::English;
  std::string json = "{";
  for (const velmor::TextEntry& entry : velmor::AllTexts()) {
    if (json.size() > 1) json += ',';
    json += JsonString(entry.name) + ':' + JsonString(velmor::TextOf(entry.code, language));
  }
  json += '}';
  return HandedOver(json);
}

// The page's language, for the boxes and progress the editor shows from now
// on and the box open now. Called between the editor's steps, or while it
// waits on the page, never during one.
EMSCRIPTEN_KEEPALIVE void velmor_set_page_language(int japanese) {
  TheEngine().view.SetLanguage(japanese != 0 ? velmor::Language::Japanese : velmor::Language::English);
}

EMSCRIPTEN_KEEPALIVE const char* velmor_engine_version() {
  static const std::string title(velmor::CaptionText(velmor::MessageCaption::ProgramTitle));
  return title.c_str();
}

}  // extern "C"
