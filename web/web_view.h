// The page as the editor's view: every call goes to the worker's script
// (globalThis.velmorPage), which posts it to the page. Questions wait for
// the page's answer: the editor is suspended meanwhile (Asyncify) and the
// worker takes no other event until it is answered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/editor_view.h"
#include "i18n/text_table.h"
#include "web/engine_contract.h"

namespace velmor::web {

class WebView : public EditorView {
 public:
  void Show(const Screen& screen) override;
  void Tell(const Message& message) override;
  SaveChoice AskSaveChanges(const Message& question) override;
  ChangedFileChoice AskChangedFile(const Message& question) override;
  std::optional<std::filesystem::path> AskForFile(const std::filesystem::path& folder) override;
  bool CanReadAgain(const std::filesystem::path& file) override;
  void StartCopy(const std::filesystem::path& file) override;
  void OpenAddress(const std::string& address) override;
  bool ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) override;
  void EndReadProgress() override;
  void OpenPickerList(std::optional<int> entry) override;
  void FocusName() override;
  void Close() override;

  // A file the user gave the page, before the editor reads it: says how its
  // saves will reach it.
  void FileGiven(const std::filesystem::path& file);

  // The page's language: what every later box and progress says it in. A box
  // open now is said again in it.
  void SetLanguage(Language language);

 private:
  struct OpenBox {
    BoxKind kind;
    Message message;
  };
  std::string BoxJson(const OpenBox& box) const;
  int Ask(BoxKind kind, const Message& message);
  BoxButton Answer(BoxKind kind, const Message& message);

  Language language_ = Language::English;
  // The box the page shows while the editor waits on its answer.
  std::optional<OpenBox> openBox_;
  // The file shown last.
  std::filesystem::path shownFile_;
};

}  // namespace velmor::web
