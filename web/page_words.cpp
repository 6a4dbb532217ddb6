// Writes what the page's static HTML says before its engine has loaded, from
// the engine's own sources: its version, its title, the rules of its controls
// and every text in English and Japanese, as one JSON object that
// web/build.mjs puts into index.html. Run at build time, under node.
// Usage: page_words JSON_FILE
#include <fstream>
#include <iostream>
#include <string>

#include "i18n/message.h"
#include "web/json_object.h"
#include "web/page_json.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: page_words JSON_FILE\n";
    return 2;
  }
  using namespace velmor;
  using namespace velmor::web;
  std::string json = "{\"version\":" + JsonString(std::string_view(VELMOR_VERSION));
  json += ",\"title\":" + JsonString(CaptionText(MessageCaption::ProgramTitle));
  json += ",\"rules\":" + JsonObject(JsonFields(JsonTag<PageRules>{}), EditorPageRules());
  json += ",\"texts\":{\"en\":" + PageTextsJson(Language::English) + ",\"ja\":" + PageTextsJson(Language::Japanese);
  json += "}}\n";
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << json;
  out.close();
  if (!out) {
    std::cerr << "page_words: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
