/*
 * Turns the editor's screen, a box and the rules of the page's controls into JSON through constant
 * tables of fields. Each row pairs a name with a function that gives the TypeScript type and one
 * that appends the value, so JsonObject and TsObjectType walk the same rows. A struct inside
 * another is reached through its JsonFields overload, which JsonValue finds by JsonTag. The texts
 * of a language have no table and are written entry by entry.
 */
#include "web/page_json.h"

#include <array>

#include "editor/picker_entries.h"
#include "editor/title_and_filters.h"

namespace velmor::web {

namespace {

// A field of the screen that is the Screen member `Member`.
template <auto Member>
constexpr JsonField<ShownScreen> Shown(std::string_view name) {
  using Value = typename MemberOf<decltype(Member)>::ValueType;
  // The lambda uses Member from the template and captures nothing, so it converts to the plain
  // function pointer JsonField holds. FieldOf would not fit: its rows would take a Screen, these
  // take the ShownScreen around it.
  return {name, &JsonValue<Value>::TsType,
          [](std::string& json, const ShownScreen& shown) { JsonValue<Value>::Write(json, shown.screen.*Member); }};
}

void WriteFile(std::string& json, const ShownScreen& shown) {
  json += JsonString(std::string_view(shown.screen.file.filename().string()));
}

// The title is made from two members, the file's name and `dirty`, so it needs a writer of its
// own.
void WriteTitle(std::string& json, const ShownScreen& shown) {
  json += JsonString(WindowTitle(shown.screen.file.filename().u16string(), shown.screen.dirty));
}

constexpr std::array kEnabledFields = {
    FieldOf<&Screen::Enabled::name>("name"),         FieldOf<&Screen::Enabled::serial>("serial"),
    FieldOf<&Screen::Enabled::picker>("picker"),     FieldOf<&Screen::Enabled::translate>("translate"),
    FieldOf<&Screen::Enabled::restore>("restore"),   FieldOf<&Screen::Enabled::save>("save"),
    FieldOf<&Screen::Enabled::language>("language"), FieldOf<&Screen::Enabled::share>("share"),
};

// The page's Screen, field by field; see editor/screen.h for what each means.
constexpr std::array kScreenFields = {
    Shown<&Screen::itemShown>("itemShown"),
    JsonField<ShownScreen>{"file", &JsonValue<std::string>::TsType, &WriteFile},  // the file's name alone
    Shown<&Screen::name>("name"),
    Shown<&Screen::nameLimit>("nameLimit"),
    Shown<&Screen::nameMaxLength>("nameMaxLength"),
    Shown<&Screen::nameCaret>("nameCaret"),
    Shown<&Screen::nameTakesBackLastChange>("nameTakesBackLastChange"),
    Shown<&Screen::reading>("reading"),
    Shown<&Screen::romajiInput>("romajiInput"),
    Shown<&Screen::picked>("picked"),
    Shown<&Screen::serialShown>("serialShown"),
    Shown<&Screen::serial>("serial"),
    Shown<&Screen::japanese>("japanese"),
    Shown<&Screen::forceMaxNameLength>("forceMaxNameLength"),
    Shown<&Screen::dirty>("dirty"),
    Shown<&Screen::enabled>("enabled"),
    JsonField<ShownScreen>{"title", &JsonValue<std::string>::TsType, &WriteTitle},  // the tab's
};

constexpr std::array kBoxFields = {
    FieldOf<&PageBox::kind>("kind"),         FieldOf<&PageBox::text>("text"),
    FieldOf<&PageBox::detail>("detail"),     FieldOf<&PageBox::caption>("caption"),
    FieldOf<&PageBox::answers>("answers"),   FieldOf<&PageBox::focused>("focused"),
    FieldOf<&PageBox::dismissed>("dismissed"), FieldOf<&PageBox::icon>("icon"),
};

constexpr std::array kFilterFields = {
    FieldOf<&PageFilter::label>("label"),
    FieldOf<&PageFilter::patterns>("patterns"),
};

constexpr std::array kRulesFields = {
    FieldOf<&PageRules::picker>("picker"),
    FieldOf<&PageRules::filters>("filters"),
    FieldOf<&PageRules::nameBoxWidth>("nameBoxWidth"),
};

}  // namespace

std::span<const JsonField<Screen::Enabled>> JsonFields(JsonTag<Screen::Enabled>) { return kEnabledFields; }

std::span<const JsonField<ShownScreen>> ScreenFields() { return kScreenFields; }

// ShownScreen only refers to `screen`; the temporary lives until the JSON is complete.
std::string ScreenJson(const Screen& screen) { return JsonObject(ScreenFields(), ShownScreen{screen}); }

std::span<const JsonField<PageBox>> JsonFields(JsonTag<PageBox>) { return kBoxFields; }

// Searched by value, not indexed as BoxKind is: kBoxIcons holds MessageIcon's own numbers, which
// need not be places in the list.
void JsonValue<MessageIcon>::Write(std::string& json, MessageIcon icon) {
  for (const ContractName& name : kBoxIcons) {
    if (name.value == static_cast<int>(icon)) {
      json += JsonString(JsonName(name.name));
      return;
    }
  }
  // An icon the list does not hold is written as the list's first, "error", so the field still
  // gets a string the page's BoxIcon type admits.
  json += JsonString(JsonName(kBoxIcons[0].name));
}

std::span<const JsonField<PageFilter>> JsonFields(JsonTag<PageFilter>) { return kFilterFields; }

std::span<const JsonField<PageRules>> JsonFields(JsonTag<PageRules>) { return kRulesFields; }

PageRules EditorPageRules() {
  PageRules rules;
  rules.picker = PickerEntries();
  for (const OpenFilter& filter : OpenDialogFilters()) {
    // The label goes out as its code's name, not as words, so one set of rules serves both
    // languages.
    rules.filters.push_back({std::string(NameOf(filter.label)), {filter.patterns.begin(), filter.patterns.end()}});
  }
  rules.nameBoxWidth = kNameBoxWidthCharacters;
  return rules;
}

std::string PageTextsJson(Language language) {
  std::string json = "{";
  for (const TextEntry& entry : AllTexts()) {
    // The opening brace alone makes the size 1, so the first entry gets no comma before it.
    if (json.size() > 1) json += ',';
    json += JsonString(entry.name) + ':' + JsonString(TextOf(entry.code, language));
  }
  return json + '}';
}

}  // namespace velmor::web
