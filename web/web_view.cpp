#include "web/web_view.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "web/file_layer_web.h"
#include "web/page_json.h"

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
EM_JS(void, velmor_page_list_further, (const char* path), { globalThis.velmorPage.listFurther(UTF8ToString(path)); });
EM_JS(void, velmor_page_close, (), { globalThis.velmorPage.close(); });

// A file the browser gave with a handle is written in place; one it gave
// without (a file input, a drop or a share on most browsers) cannot be, and
// its save is a renamed copy offered as a download. A file keeps the handle
// it was given with, or none, for as long as the page runs.
SaveWay SaveWayOf(const std::filesystem::path& file) {
  return HasWritableHandle(file) ? SaveWay::InPlace : SaveWay::AsDownload;
}

}  // namespace

void WebView::Show(const Screen& screen) {
  velmor_page_show(ScreenJson(screen).c_str());
  shownFile_ = screen.file;
}

// A box's content as the page shows it, in the page's language: its text,
// detail, caption and buttons, the mnemonics marked "&" as in the windows;
// which button has the focus and which one Escape answers, by place.
std::string WebView::BoxJson(const OpenBox& box) const {
  const MessageEntry& entry = EntryOf(box.message.code);
  PageBox shown;
  shown.kind = box.kind;
  shown.text = TextOf(box.message, language_);
  shown.detail = DetailOf(box.message, language_);
  shown.caption = CaptionText(entry.caption, language_);
  for (const BoxButton button : entry.buttons.buttons) shown.answers.emplace_back(ButtonText(button, language_));
  shown.focused = entry.buttons.PositionOf(entry.buttons.byDefault);
  shown.dismissed = entry.buttons.PositionOf(entry.buttons.onEscape);
  shown.icon = entry.icon;
  return JsonObject(JsonFields(JsonTag<PageBox>{}), shown);
}

// The answer's place among the box's buttons.
int WebView::Ask(BoxKind kind, const Message& message) {
  openBox_ = OpenBox{kind, message};
  const int answer = velmor_page_ask(BoxJson(*openBox_).c_str());
  openBox_.reset();
  return answer;
}

void WebView::SetLanguage(Language language) {
  language_ = language;
  // The buttons keep their order in both languages, so the place the page answers with means the
  // same choice after the rewording.
  if (openBox_) velmor_page_reword(BoxJson(*openBox_).c_str());
}

// The button the page answered with, by its place; any other answer is the box's Escape answer.
BoxButton WebView::Answer(BoxKind kind, const Message& message) {
  const BoxButtons& buttons = ButtonsOf(message.code);
  const int answer = Ask(kind, message);
  if (answer < 0 || answer >= static_cast<int>(buttons.buttons.size())) return buttons.onEscape;
  return buttons.buttons[static_cast<std::size_t>(answer)];
}

// A save of a file this view could only offer as a download is not said as
// done to the file: the user is told where the renamed copy went.
void WebView::Tell(const Message& message) {
  if (message.code == MessageCode::Renamed && SaveWayOf(shownFile_) == SaveWay::AsDownload) {
    Message offered = message;
    offered.code = MessageCode::RenamedAsDownload;
    offered.file = shownFile_.filename().string();
    Ask(BoxKind::Tell, offered);
    return;
  }
  Ask(BoxKind::Tell, message);
}

SaveChoice WebView::AskSaveChanges(const Message& question) {
  return SaveChoiceOf(Answer(BoxKind::SaveChanges, question));
}

ChangedFileChoice WebView::AskChangedFile(const Message& question) {
  return ChangedFileChoiceOf(Answer(BoxKind::ChangedFile, question));
}

std::optional<std::filesystem::path> WebView::AskForFile(const std::filesystem::path&) {
  // The browser's picker starts where it likes: a page sees no folders.
  const std::unique_ptr<char, decltype(&std::free)> chosen(velmor_page_ask_for_file(), &std::free);
  if (!chosen) return std::nullopt;
  const std::filesystem::path file(chosen.get());
  FileGiven(file);
  return file;
}

// Only a handle gives the file as it is now; a File without one is the file
// as it was given, and the user picks it again.
bool WebView::CanReadAgain(const std::filesystem::path& file) { return HasWritableHandle(file); }

void WebView::FileGiven(const std::filesystem::path& file) { SaveFileBy(file, SaveWayOf(file)); }

// A page cannot start another of itself with a file: each further file of a
// drop, paste or share is listed on the page instead, to be opened from there.
void WebView::StartCopy(const std::filesystem::path& file) { velmor_page_list_further(file.c_str()); }

void WebView::OpenAddress(const std::string& address) { velmor_page_open_address(address.c_str()); }

bool WebView::ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) {
  std::string text(TextOf(TextCode::Opening, language_));
  // Replaces the two characters of the first %1 with the file's name; a text without the mark is
  // shown as it is.
  if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, file.filename().string());
  // The counts cross as doubles, the script's own number type, which is exact for whole numbers up
  // to 2 to the 53rd. A result of 0 means cancelled and becomes false, which the editor must heed
  // to stop reading.
  return velmor_page_progress(text.c_str(), std::string(TextOf(TextCode::Cancel, language_)).c_str(),
                              static_cast<double>(bytesDone), static_cast<double>(fileSize)) != 0;
}

void WebView::EndReadProgress() { velmor_page_end_progress(); }

// The page's picker has no box to type into, so the editor never asks to drop its list down.
void WebView::OpenPickerList(std::optional<int>) {}

void WebView::FocusName() { velmor_page_focus_name(); }

// The page asked to go (a reload for a new version), and the editor lets it.
void WebView::Close() { velmor_page_close(); }

}  // namespace velmor::web
