// What the worker's script calls: one editor for the page's life, and the
// user's events by number. The functions, the events and their numbers are
// those of web/engine_contract.h, from which the page's side is generated.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/item_editor.h"
#include "editor/name_edit.h"
#include "i18n/text_table.h"
#include "web/engine_contract.h"
#include "web/json_text.h"
#include "web/page_json.h"
#include "web/web_view.h"

namespace velmor::web {

namespace {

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

using velmor::web::HandedOver;
using velmor::web::EngineEvent;
using velmor::web::EngineTextEvent;
using velmor::web::TheEngine;

extern "C" {

void velmor_start() { TheEngine().view.Show(TheEngine().editor.Current()); }

void velmor_event(int event, int a, int b) {
  velmor::ItemEditor& editor = TheEngine().editor;
  switch (static_cast<EngineEvent>(event)) {
    case EngineEvent::Open:
      editor.OpenRequested();
      break;
    case EngineEvent::Save:
      editor.SaveRequested();
      break;
    case EngineEvent::Restore:
      editor.RestoreRequested();
      break;
    case EngineEvent::Translate:
      editor.TranslateRequested();
      break;
    case EngineEvent::NameLeft:
      editor.NameLeft(a != 0 ? velmor::NameLeftFor::AnotherControl : velmor::NameLeftFor::AWhile);
      break;
    case EngineEvent::RomajiInput:
      editor.RomajiInputToggled(a != 0);
      break;
    case EngineEvent::Katakana:
      editor.KatakanaRequested(a, b);
      break;
    case EngineEvent::Hiragana:
      editor.HiraganaRequested(a, b);
      break;
    case EngineEvent::Language:
      editor.LanguageChosen(a != 0);
      break;
    case EngineEvent::ForceMaxNameLength:
      editor.ForceMaxNameLengthToggled(a != 0);
      break;
    case EngineEvent::SaveShortcut:
      editor.SaveShortcutPressed();
      break;
    case EngineEvent::LeavePage:
      // As a window's close: the page goes once the editor lets it.
      if (editor.CloseRequested()) TheEngine().view.Close();
      break;
  }
}

void velmor_text_event(int event, const char16_t* text, int length, int caret) {
  velmor::ItemEditor& editor = TheEngine().editor;
  const std::u16string_view value(text, static_cast<std::size_t>(length));
  switch (static_cast<EngineTextEvent>(event)) {
    case EngineTextEvent::Serial:
      editor.SerialEdited(value);
      break;
    case EngineTextEvent::Picked:
      editor.CharacterPicked(value, caret);
      break;
    case EngineTextEvent::Dropped: {
      // The first opens here; the others the page lists (WebView::StartCopy).
      std::vector<std::filesystem::path> files;
      for (std::u16string_view rest = value; !rest.empty();) {
        const std::size_t end = std::min(rest.find(u'\0'), rest.size());
        files.emplace_back(std::u16string(rest.substr(0, end)));
        TheEngine().view.FileGiven(files.back());
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
      editor.FilesDropped(files);
      break;
    }
  }
}

// An edit of the name box: `shown` is what the box held before it, `edited`
// what it holds after; `from` where its selection began before, `caret` where
// the caret is after. The page may be ahead of the editor (keys typed while
// it answered the last ones): the edit is moved onto the editor's name.
void velmor_name_edit(const char16_t* shown, int shownLength, const char16_t* edited, int editedLength, int from,
                      int caret, int how) {
  const std::u16string_view before(shown, static_cast<std::size_t>(shownLength));
  const std::u16string_view after(edited, static_cast<std::size_t>(editedLength));
  TheEngine().editor.NameEditedIn(
      before, velmor::EditBetween(before, after, from, caret, static_cast<velmor::NameEditKind>(how)));
}

// Every text in the page's language (`japanese`), as one JSON object keyed by
// text code, in memory the caller frees.
char* velmor_page_texts(int japanese) {
  const velmor::Language language = japanese != 0 ? velmor::Language::Japanese : velmor::Language::English;
  return HandedOver(velmor::web::PageTextsJson(language));
}

// The page's language, for the boxes and progress the editor shows from now
// on and the box open now. Called between the editor's steps, or while it
// waits on the page, never during one.
void velmor_set_page_language(int japanese) {
  TheEngine().view.SetLanguage(japanese != 0 ? velmor::Language::Japanese : velmor::Language::English);
}

}  // extern "C"
