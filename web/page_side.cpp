// Writes the page's side of the engine from the lists and tables the engine
// itself is built from (web/engine_contract.h, web/page_json.cpp): the
// TypeScript module of the engine's contract that the page and the worker
// import as 'velmor-engine-contract', the lists of exported functions and
// runtime methods the engine is linked with, and what the page's static HTML
// says before its engine has loaded (its version, its title, the rules of its
// controls and every text in English and Japanese, as one JSON object that
// web/build.mjs puts into index.html). Run at build time, under node.
// Usage: page_side TS_FILE EXPORTED_FUNCTIONS_FILE RUNTIME_METHODS_FILE PAGE_WORDS_FILE
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "i18n/message.h"
#include "web/engine_contract.h"
#include "web/json_object.h"
#include "web/page_json.h"

namespace velmor::web {
namespace {

// A parameter or result as the page passes it: a number, pointers included.
template <class T>
std::string TsOf() {
  if constexpr (std::is_void_v<T>) {
    return "void";
  } else {
    // A parameter of a class or reference type stops the build here instead of reaching the page
    // as a wrong "number".
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>, "the page passes numbers and pointers only");
    return "number";
  }
}

// The parameters' names in "(int event, const char16_t* text)".
std::vector<std::string> ParameterNames(std::string_view parameters) {
  std::vector<std::string> names;
  // Drops the parentheses, so the text must have both. "()" leaves nothing, and the result is an
  // empty list.
  std::string_view rest = parameters.substr(1, parameters.size() - 2);
  while (!rest.empty()) {
    // Every comma separates two parameters, so a type that itself contains a comma would be
    // counted as two.
    const std::size_t comma = rest.find(',');
    std::string_view one = rest.substr(0, comma);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    // The name is what follows the last space, * or &: " const char16_t* text" gives "text". A
    // bare name, as in "(size)", has none of these and is taken whole. Trailing spaces have to be
    // gone by now, or the last one would be found and the name would be empty.
    const std::size_t start = one.find_last_of(" *&");
    names.emplace_back(start == std::string_view::npos ? one : one.substr(start + 1));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return names;
}

// Writes one function of the Engine interface. The types are deduced from the function pointer,
// which is never called and may be null; the names come from the parameters' text, as a C++
// function type carries none. The two are joined by position: velmor_event gives
// "_velmor_event(event: number, a: number, b: number): void;".
template <class Result, class... Parameters>
std::string TsMethod(std::string_view name, Result (*)(Parameters...), std::string_view parameterText) {
  const std::vector<std::string> names = ParameterNames(parameterText);
  // Names and types must pair up one to one, since the loop below indexes the types by the names'
  // places. A mismatch ends the program with an error before the contract is written.
  if (names.size() != sizeof...(Parameters)) {
    std::cerr << "page_side: " << name << " names " << names.size() << " parameters for "
              << sizeof...(Parameters) << '\n';
    std::exit(1);
  }
  // The extra "" keeps the array from having no elements when a function takes no parameters, as
  // velmor_start does. The loop runs over the names and never reads it.
  const std::string types[] = {TsOf<Parameters>()..., ""};
  std::string method = "  _" + std::string(name) + "(";
  for (std::size_t at = 0; at < names.size(); ++at) {
    if (at > 0) method += ", ";
    method += names[at] + ": " + types[at];
  }
  return method + "): " + TsOf<Result>() + ";\n";
}

// An empty note gives no line at all. A note must stay on one line, as only its first would be
// commented out.
std::string Comment(std::string_view note, std::string_view indent) {
  return note.empty() ? std::string() : std::string(indent) + "// " + std::string(note) + "\n";
}

// For lists that travel as numbers. Each value is written out, because NameEditKind's are the
// editor's own and need not follow the list's order; in EngineEvent, NameLeft is the fifth member
// and becomes 4.
template <std::size_t N>
std::string ConstEnum(std::string_view name, const std::array<ContractName, N>& members) {
  std::string text = "export const enum " + std::string(name) + " {\n";
  for (const ContractName& member : members) {
    text += Comment(member.note, "  ") + "  " + std::string(member.name) + " = " + std::to_string(member.value) + ",\n";
  }
  return text + "}\n";
}

// For lists that travel as strings in JSON. The names pass through the same JsonName the writers
// use, so SaveChanges becomes 'saveChanges' on both sides; the members' values play no part.
template <std::size_t N>
std::string NameUnion(std::string_view name, const std::array<ContractName, N>& members) {
  std::string text;
  for (const ContractName& member : members) {
    if (!member.note.empty()) text += "// '" + JsonName(member.name) + "': " + std::string(member.note) + "\n";
  }
  text += "export type " + std::string(name) + " =";
  for (std::size_t at = 0; at < N; ++at) text += std::string(at == 0 ? " '" : " | '") + JsonName(members[at].name) + "'";
  return text + ";\n";
}

template <class Source>
std::string Interface(std::string_view name, std::span<const JsonField<Source>> fields) {
  return "export interface " + std::string(name) + " " + TsObjectType(fields) + "\n";
}

std::string Contract() {
  std::string ts =
      "// The engine's contract with the page, generated when the engine is built by\n"
      "// web/page_side.cpp from web/engine_contract.h and web/page_json.cpp:\n"
      "// change those, never this file.\n\n";
  ts += ConstEnum("EngineEvent", kEngineEvents) + "\n";
  ts += ConstEnum("EngineTextEvent", kEngineTextEvents) + "\n";
  ts += ConstEnum("NameEditKind", kNameEditKinds) + "\n";
  // The names given to these two types must be the strings JsonValue<BoxKind> and
  // JsonValue<MessageIcon> return as their TsType, because the Box interface below refers to them
  // by those strings.
  ts += NameUnion("BoxKind", kBoxKinds) + "\n";
  ts += NameUnion("BoxIcon", kBoxIcons) + "\n";

  ts += ConstEnum("SaveWay", kSaveWays) + "\n";

  ts += "// What the worker's file table answers instead of a result.\nexport const enum FileFailure {\n";
  for (const FileFailure& failure : kFileFailures) {
    ts += "  " + std::string(failure.name) + " = " + std::to_string(failure.value) + ",\n";
  }
  ts += "}\n\n";
  ts += "// The failure that each error of the browser's is, by the error's name;\n"
        "// an error of any other name is FileFailure.BrowserRefused.\n"
        "export const kFileFailureOfError: Readonly<Partial<Record<string, FileFailure>>> = {\n";
  // One row for each browser error: "NotAllowedError SecurityError" gives two rows, both
  // FileFailure.AccessDenied. BrowserRefused has no names and so gets no row. Names must be parted
  // by a single space, or an empty one would be written as a key.
  for (const FileFailure& failure : kFileFailures) {
    std::string_view names = failure.browserErrors;
    while (!names.empty()) {
      const std::size_t space = names.find(' ');
      ts += "  " + std::string(names.substr(0, space)) + ": FileFailure." + std::string(failure.name) + ",\n";
      names = space == std::string_view::npos ? std::string_view() : names.substr(space + 1);
    }
  }
  ts += "};\n\n";

  ts += "// What the editor shows.\n" + Interface<ShownScreen>("Screen", ScreenFields()) + "\n";
  ts += "// A box the engine words in the page's language.\n" +
        Interface<PageBox>("Box", JsonFields(JsonTag<PageBox>{})) + "\n";
  ts += "// What the page's controls take from the editor (filters' labels by text code).\n" +
        Interface<PageRules>("PageRules", JsonFields(JsonTag<PageRules>{})) + "\n";

  // The C library's functions are left out of this type, so the page cannot pass their names to
  // ccall, whose first parameter has it.
  ts += "export type EngineExportName =";
  bool first = true;
#define VELMOR_EXPORT_NAME(name, result, parameters) \
  ts += std::string(first ? " '" : " | '") + #name + "'";  \
  first = false;
  VELMOR_ENGINE_EXPORTS(VELMOR_EXPORT_NAME)
#undef VELMOR_EXPORT_NAME
  ts += ";\n\n";

  ts += "// The engine as the worker calls it.\nexport interface Engine {\n";
// The function's address appears only inside decltype, which is not evaluated, so this program
// needs the declarations of the engine's functions but does not have to link their definitions.
#define VELMOR_EXPORT_METHOD(name, result, parameters) ts += TsMethod(#name, static_cast<decltype(&::name)>(nullptr), #parameters);
  VELMOR_ENGINE_EXPORTS(VELMOR_EXPORT_METHOD)
#undef VELMOR_EXPORT_METHOD
#define VELMOR_LIBRARY_METHOD(name, parameters) ts += TsMethod(#name, static_cast<decltype(&std::name)>(nullptr), #parameters);
  VELMOR_LIBRARY_EXPORTS(VELMOR_LIBRARY_METHOD)
#undef VELMOR_LIBRARY_METHOD
#define VELMOR_RUNTIME_MEMBER(name, type) ts += std::string("  ") + #name + ": " + type + ";\n";
  VELMOR_RUNTIME_METHODS(VELMOR_RUNTIME_MEMBER)
#undef VELMOR_RUNTIME_MEMBER
  return ts + "}\n";
}

std::string ExportedFunctions() {
  std::string list;
// The variable arguments let one macro serve both lists, whose rows have three and two entries.
// The leading underscore is the name Emscripten exports a C function under.
#define VELMOR_EXPORT_LINE(name, ...) list += std::string("_") + #name + "\n";
  VELMOR_ENGINE_EXPORTS(VELMOR_EXPORT_LINE)
  VELMOR_LIBRARY_EXPORTS(VELMOR_EXPORT_LINE)
#undef VELMOR_EXPORT_LINE
  return list;
}

// These are names of Emscripten's JavaScript runtime, not C symbols, so they take no underscore.
std::string RuntimeMethods() {
  std::string list;
#define VELMOR_RUNTIME_LINE(name, type) list += std::string(#name) + "\n";
  VELMOR_RUNTIME_METHODS(VELMOR_RUNTIME_LINE)
#undef VELMOR_RUNTIME_LINE
  return list;
}

// What the page says before its engine has loaded (page_words.json).
std::string PageWords() {
  std::string json = "{\"version\":" + JsonString(std::string_view(VELMOR_VERSION));
  json += ",\"title\":" + JsonString(CaptionText(MessageCaption::ProgramTitle));
  json += ",\"rules\":" + JsonObject(JsonFields(JsonTag<PageRules>{}), EditorPageRules());
  // Both languages are included because the page needs its words before the engine can be asked
  // for them. The first of the closing braces below ends "texts", the second the whole object.
  json += ",\"texts\":{\"en\":" + PageTextsJson(Language::English) + ",\"ja\":" + PageTextsJson(Language::Japanese);
  return json + "}}\n";
}

// Writes `text` to `path` unless it holds it already, so what depends on the
// file is not rebuilt for nothing.
bool Put(const char* path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading through the buffer iterators leaves the stream's state alone, so `in` is false here
    // when the file could not be opened. Without that test, a missing file would count as already
    // holding an empty text. The inner block closes the file before it is opened again for
    // writing.
    if (in && old == text) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so a write that fails only then shows in the state
  // returned below; the destructor would not report it.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace
}  // namespace velmor::web

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: page_side TS_FILE EXPORTED_FUNCTIONS_FILE RUNTIME_METHODS_FILE PAGE_WORDS_FILE\n";
    return 2;
  }
  using namespace velmor::web;
  // Each text is built before its file is opened, so a mismatch found in Contract leaves the files
  // untouched. The first failed write skips the rest, while files written before it stay.
  if (!Put(argv[1], Contract()) || !Put(argv[2], ExportedFunctions()) || !Put(argv[3], RuntimeMethods()) ||
      !Put(argv[4], PageWords())) {
    std::cerr << "page_side: cannot write the page's side of the engine\n";
    return 1;
  }
  return 0;
}
