// The objects the engine hands the page as JSON: what the editor shows, a
// box to answer, and the rules of the page's controls (written into the page
// when it is built: page_words.json). Each is written from
// one table of its fields (page_json.cpp), from which the page's TypeScript
// interface is generated too (web/page_side.cpp): a field is added to the
// page by adding its row there.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/screen.h"
#include "i18n/message.h"
#include "i18n/text_table.h"
#include "web/engine_contract.h"
#include "web/json_object.h"

namespace velmor::web {

// The screen as the page gets it. Where the editor places the caret, the
// page puts the new name in by replacing only the part that differs from what
// its box holds then, which it alone knows: its user may have typed on, and
// an undo may take back more than one edit.
struct ShownScreen {
  const Screen& screen;
};
std::span<const JsonField<ShownScreen>> ScreenFields();
std::span<const JsonField<Screen::Enabled>> JsonFields(JsonTag<Screen::Enabled>);
std::string ScreenJson(const Screen& screen);

// A box as the page shows it, in the page's language: the answers' texts
// carry the windows' "&" marks; `focused` and `dismissed` are places among
// them: the button that has the focus, and the one Escape answers.
struct PageBox {
  BoxKind kind = BoxKind::Tell;
  std::string text;
  std::string detail;  // said beneath the text; empty when none
  std::string caption;
  std::vector<std::string> answers;
  int focused = 0;
  int dismissed = 0;
  MessageIcon icon = MessageIcon::Error;
};
std::span<const JsonField<PageBox>> JsonFields(JsonTag<PageBox>);

// What the page's controls take from the editor: the picker's entries and
// the name box's width in the static HTML and CSS, the filters in page.js.
struct PageFilter {
  std::string label;  // a text code's name
  std::vector<std::string> patterns;
};
std::span<const JsonField<PageFilter>> JsonFields(JsonTag<PageFilter>);
struct PageRules {
  std::vector<std::u16string> picker;
  std::vector<PageFilter> filters;
  int nameBoxWidth = 0;
};
std::span<const JsonField<PageRules>> JsonFields(JsonTag<PageRules>);
PageRules EditorPageRules();

// Every text in `language` as one JSON object keyed by text code: the page's
// labels, tooltips and menu texts, named by code.
std::string PageTextsJson(Language language);

// The TypeScript names of the lists these objects use.
template <>
struct JsonValue<BoxKind> {
  static std::string TsType() { return "BoxKind"; }
  static void Write(std::string& json, BoxKind kind) {
    json += JsonString(JsonName(kBoxKinds[static_cast<std::size_t>(kind)].name));
  }
};
template <>
struct JsonValue<MessageIcon> {
  static std::string TsType() { return "BoxIcon"; }
  static void Write(std::string& json, MessageIcon icon);
};

}  // namespace velmor::web
