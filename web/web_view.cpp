#include "web/web_view.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "editor/differing_part.h"
#include "editor/title_and_filters.h"
#include "web/json_text.h"

namespace velmor::web {

namespace {

EM_JS(void, velmor_page_reword, (const char* json), { globalThis.velmorPage.reword(UTF8ToString(json)); });
EM_JS(void, velmor_page_show, (const char* json), { globalThis.velmorPage.show(UTF8ToString(json)); });
// The answer's place among the box's buttons.
EM_ASYNC_JS(int, velmor_page_ask, (const char* json), {
  return await globalThis.velmorPage.ask(UTF8ToString(json));
});
// The chosen file's path in memory the caller frees, or 0.
EM_ASYNC_JS(char*, velmor_page_ask_for_file, (), {
  const path = await globalThis.velmorPage.askForFile();
  if (!path) return 0;
  const size = lengthBytesUTF8(path) + 1;
  const memory = _malloc(size);
  stringToUTF8(path, memory, size);
  return memory;
});
EM_JS(void, velmor_page_open_address, (const char* address), {
  globalThis.velmorPage.openAddress(UTF8ToString(address));
});
// Lets the page's events in (Cancel among them): false once cancelled.
EM_ASYNC_JS(int, velmor_page_progress, (const char* text, const char* cancel, double done, double size), {
  return await globalThis.velmorPage.progress(UTF8ToString(text), UTF8ToString(cancel), done, size);
});
EM_JS(void, velmor_page_end_progress, (), { globalThis.velmorPage.endProgress(); });
EM_JS(void, velmor_page_focus_name, (), { globalThis.velmorPage.focusName(); });

std::string Bool(bool value) { return value ? "true" : "false"; }

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return "error";
    case MessageIcon::Information:
      return "information";
    case MessageIcon::Warning:
      return "warning";
  }
  return "error";
}

}  // namespace

std::string ScreenJson(const Screen& screen, std::u16string_view boxText) {
  const Screen::Enabled& on = screen.enabled;
  std::string json = "{";
  json += "\"itemShown\":" + Bool(screen.itemShown);
  json += ",\"file\":" + JsonString(std::string_view(screen.file.filename().string()));
  json += ",\"name\":" + JsonString(screen.name);
  json += ",\"nameLimit\":" + std::to_string(screen.nameLimit);
  json += ",\"nameMaxLength\":" + std::to_string(screen.nameMaxLength);
  json += ",\"nameCaret\":" + (screen.nameCaret ? std::to_string(*screen.nameCaret) : std::string("null"));
  if (screen.nameCaret && boxText != screen.name) {
    const DifferingPart part = FindDifferingPart(boxText, screen.name);
    json += ",\"nameEdit\":{\"start\":" + std::to_string(part.start) + ",\"removed\":" + std::to_string(part.removed) +
            ",\"inserted\":" + JsonString(part.inserted) + "}";
  } else {
    json += ",\"nameEdit\":null";
  }
  json += ",\"reading\":" + JsonString(screen.reading);
  json += ",\"romajiInput\":" + Bool(screen.romajiInput);
  json += ",\"picked\":" + JsonString(screen.picked);
  json += ",\"serialShown\":" + Bool(screen.serialShown);
  json += ",\"serial\":" + JsonString(screen.serial);
  json += ",\"japanese\":" + Bool(screen.japanese);
  json += ",\"forceMaxNameLength\":" + Bool(screen.forceMaxNameLength);
  json += ",\"dirty\":" + Bool(screen.dirty);
  json += ",\"enabled\":{\"name\":" + Bool(on.name) + ",\"serial\":" + Bool(on.serial) +
          ",\"picker\":" + Bool(on.picker) + ",\"translate\":" + Bool(on.translate) +
          ",\"restore\":" + Bool(on.restore) + ",\"save\":" + Bool(on.save) + ",\"language\":" + Bool(on.language) +
          "}";
  json += ",\"title\":" + JsonString(WindowTitle(screen.file.filename().u16string(), screen.dirty));
  return json + "}";
}

void WebView::Show(const Screen& screen) {
  velmor_page_show(ScreenJson(screen, boxText_).c_str());
  boxText_ = screen.name;
}

// A box's content as the page shows it, in the page's language: its text,
// detail, caption and buttons, the mnemonics marked "&" as in the windows;
// which button has the focus and which one Escape answers, by place.
std::string WebView::BoxJson(const OpenBox& box) const {
  const MessageEntry& entry = EntryOf(box.message.code);
  std::string answers = "[";
  for (const BoxButton button : entry.buttons.buttons) {
    if (answers.size() > 1) answers += ',';
    answers += JsonString(ButtonText(button, language_));
  }
  answers += ']';
  std::string json = "{\"kind\":" + JsonString(std::string_view(box.kind));
  json += ",\"text\":" + JsonString(std::string_view(TextOf(box.message, language_)));
  json += ",\"detail\":" + JsonString(DetailOf(box.message, language_));
  json += ",\"caption\":" + JsonString(CaptionText(entry.caption, language_));
  json += ",\"answers\":" + answers;
  json += ",\"focused\":" + std::to_string(entry.buttons.PositionOf(entry.buttons.byDefault));
  json += ",\"dismissed\":" + std::to_string(entry.buttons.PositionOf(entry.buttons.onEscape));
  json += ",\"icon\":\"";
  json += IconName(entry.icon);
  return json + "\"}";
}

// The answer's place among the box's buttons.
int WebView::Ask(const char* kind, const Message& message) {
  openBox_ = OpenBox{kind, message};
  const int answer = velmor_page_ask(BoxJson(*openBox_).c_str());
  openBox_.reset();
  return answer;
}

void WebView::SetLanguage(Language language) {
  language_ = language;
  if (openBox_) velmor_page_reword(BoxJson(*openBox_).c_str());
}

// The button the page answered with, by its place; any other answer is the box's Escape answer.
BoxButton WebView::Answer(const char* kind, const Message& message) {
  const BoxButtons& buttons = ButtonsOf(message.code);
  const int answer = Ask(kind, message);
  if (answer < 0 || answer >= static_cast<int>(buttons.buttons.size())) return buttons.onEscape;
  return buttons.buttons[static_cast<std::size_t>(answer)];
}

void WebView::Tell(const Message& message) { Ask("tell", message); }

SaveChoice WebView::AskSaveChanges(const Message& question) { return SaveChoiceOf(Answer("saveChanges", question)); }

ChangedFileChoice WebView::AskChangedFile(const Message& question) {
  return ChangedFileChoiceOf(Answer("changedFile", question));
}

std::optional<std::filesystem::path> WebView::AskForFile(const std::filesystem::path&) {
  // The browser's picker starts where it likes: a page sees no folders.
  const std::unique_ptr<char, decltype(&std::free)> chosen(velmor_page_ask_for_file(), &std::free);
  if (!chosen) return std::nullopt;
  return std::filesystem::path(chosen.get());
}

// The page sends only the first of several files dropped: a new tab could not
// be handed the others.
void WebView::StartCopy(const std::filesystem::path&) {}

void WebView::OpenAddress(const std::string& address) { velmor_page_open_address(address.c_str()); }

bool WebView::ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) {
  std::string text(TextOf(TextCode::Opening, language_));
  if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, file.filename().string());
  return velmor_page_progress(text.c_str(), std::string(TextOf(TextCode::Cancel, language_)).c_str(),
                              static_cast<double>(bytesDone), static_cast<double>(fileSize)) != 0;
}

void WebView::EndReadProgress() { velmor_page_end_progress(); }

// The page's picker has no box to type into, so the editor never asks to drop its list down.
void WebView::OpenPickerList(std::optional<int>) {}

void WebView::FocusName() { velmor_page_focus_name(); }

// A page is closed by its tab; the editor never closes it.
void WebView::Close() {}

}  // namespace velmor::web
