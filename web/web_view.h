// The page as the editor's view: every call goes to the worker's script
// (globalThis.velmorPage), which posts it to the page. Questions wait for
// the page's answer: the editor is suspended meanwhile (Asyncify) and the
// worker takes no other event until it is answered.
#pragma once

#include "editor/editor_view.h"

namespace velmor::web {

class WebView : public EditorView {
 public:
  void Show(const Screen& screen) override;
  void Tell(const Message& message) override;
  SaveChoice AskSaveChanges(const Message& question) override;
  bool AskReload(const Message& question) override;
  std::optional<std::filesystem::path> AskForFile(const std::filesystem::path& folder) override;
  void StartCopy(const std::filesystem::path& file) override;
  void OpenAddress(const std::string& address) override;
  bool ShowReadProgress(const std::filesystem::path& file, std::int64_t bytesDone, std::int64_t fileSize) override;
  void EndReadProgress() override;
  void FocusName() override;
  void Close() override;
};

// The screen as the JSON object the page draws.
std::string ScreenJson(const Screen& screen);

}  // namespace velmor::web
