// The window's boxes as the user meets them: each message of the table comes
// up owned by the window with its caption, its text (and detail), its
// buttons in their order with the default one focused, and Return and
// Escape give the answers the table says. Read and answered from another
// thread while the box is up, as the user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_view.h"
#include "i18n/message.h"
#include "tests/windows/test_window.h"
#include "win/ui_text.h"

namespace velmor::testing {
namespace {

// What a box showed: its caption, every text in it, its buttons in order,
// the one with the keyboard, and who owns it.
struct SeenBox {
  std::wstring caption;
  std::wstring texts;  // every text, one after the other
  std::vector<std::wstring> buttons;
  std::wstring focused;
  HWND owner = nullptr;
  bool closedByTheKey = false;
};

std::wstring WithoutMnemonics(std::wstring text) {
  std::erase(text, L'&');
  return text;
}

std::wstring TextOfWindow(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return text;
}

// Waits for the box `thread` shows, reads it, then gives the key `key` to
// the control that has the keyboard, as typing it would. A box the key did
// not close is closed, so that the test goes on to fail.
SeenBox ReadAndAnswer(DWORD thread, WPARAM key) {
  SeenBox seen;
  HWND box = nullptr;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (box == nullptr && std::chrono::steady_clock::now() < deadline) {
    EnumThreadWindows(
        thread,
        [](HWND candidate, LPARAM found) {
          wchar_t kind[32] = {};
          GetClassNameW(candidate, kind, 32);
          if (std::wstring(kind) != L"#32770" || !IsWindowVisible(candidate)) return TRUE;
          *reinterpret_cast<HWND*>(found) = candidate;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (box == nullptr) return seen;
  // The box has the keyboard once it is up and active.
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  while (std::chrono::steady_clock::now() < deadline &&
         !(GetGUIThreadInfo(thread, &gui) && gui.hwndFocus != nullptr && IsChild(box, gui.hwndFocus))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (gui.hwndFocus == nullptr) {
    PostMessageW(box, WM_CLOSE, 0, 0);
    return seen;
  }
  seen.caption = TextOfWindow(box);
  seen.owner = GetWindow(box, GW_OWNER);
  seen.focused = WithoutMnemonics(TextOfWindow(gui.hwndFocus));
  struct Into {
    SeenBox* seen;
  } into{&seen};
  EnumChildWindows(
      box,
      [](HWND child, LPARAM found) {
        auto* seen = reinterpret_cast<Into*>(found)->seen;
        if (!IsWindowVisible(child)) return TRUE;
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        const std::wstring text = TextOfWindow(child);
        if (std::wstring(kind) == L"Button") {
          seen->buttons.push_back(WithoutMnemonics(text));
        } else if (!text.empty()) {
          seen->texts += text + L"\n";
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&into));
  PostMessageW(gui.hwndFocus, WM_KEYDOWN, key, 0);
  PostMessageW(gui.hwndFocus, WM_KEYUP, key, 0);
  const auto closing = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (IsWindow(box) && std::chrono::steady_clock::now() < closing) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  seen.closedByTheKey = !IsWindow(box);
  if (!seen.closedByTheKey) {
    PostMessageW(box, WM_CLOSE, 0, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  return seen;
}

// Shows a box through `ask` on this thread while another reads and answers it.
SeenBox WhileAsking(const std::function<void()>& ask, WPARAM key) {
  SeenBox seen;
  const DWORD thread = GetCurrentThreadId();
  std::thread reader([&] { seen = ReadAndAnswer(thread, key); });
  ask();
  reader.join();
  return seen;
}

std::wstring ButtonWords(BoxButton button) {
  return WithoutMnemonics(WideFromUtf8(ButtonText(button, InterfaceLanguage())));
}

std::wstring Contains(const std::wstring& texts, const std::wstring& text) {
  return texts.find(text) != std::wstring::npos ? L"" : L"'" + text + L"' is not among\n" + texts;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Windows of earlier tests, destroyed, asked the thread to quit; a box's
    // own message loop would take that for the program ending and close.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ASSERT_TRUE(window_.Create(SW_SHOWNORMAL));
  }
  TestWindow window_;
};

TEST_F(MessageBoxTest, ATellingBoxShowsItsCaptionTextAndOkOverTheWindow) {
  const Message renamed{MessageCode::Renamed};
  const SeenBox seen = WhileAsking([&] { window_.MainWindow::Tell(renamed); }, VK_ESCAPE);
  EXPECT_TRUE(seen.closedByTheKey) << "Escape";
  EXPECT_EQ(seen.owner, window_.Handle());
  EXPECT_EQ(seen.caption, WideFromUtf8(CaptionText(MessageCaption::Information, InterfaceLanguage())));
  EXPECT_EQ(Contains(seen.texts, WideFromUtf8(TextOf(renamed, InterfaceLanguage()))), L"");
  ASSERT_EQ(seen.buttons.size(), 1u);
  EXPECT_EQ(seen.focused, seen.buttons.front());
}

TEST_F(MessageBoxTest, TheSaveQuestionHasYesNoCancelYesFocusedAndEscapeCancels) {
  const Message question{MessageCode::UnsavedChanges};
  for (const auto& [key, answer] : {std::pair{WPARAM{VK_RETURN}, SaveChoice::Yes}, std::pair{WPARAM{VK_ESCAPE}, SaveChoice::Cancel}}) {
    SCOPED_TRACE(key);
    SaveChoice chosen = SaveChoice::No;
    const SeenBox seen = WhileAsking([&] { chosen = window_.MainWindow::AskSaveChanges(question); }, key);
    EXPECT_TRUE(seen.closedByTheKey);
    EXPECT_EQ(chosen, answer);
    EXPECT_EQ(seen.caption, WideFromUtf8(CaptionText(MessageCaption::Warning, InterfaceLanguage())));
    EXPECT_EQ(Contains(seen.texts, WideFromUtf8(TextOf(question, InterfaceLanguage()))), L"");
    // Windows' own buttons, in Windows' words.
    EXPECT_EQ(seen.buttons.size(), 3u);
    ASSERT_FALSE(seen.buttons.empty());
    EXPECT_EQ(seen.focused, seen.buttons.front());
  }
}

TEST_F(MessageBoxTest, TheChangedFileQuestionNamesItsAnswersWithCancelFocusedAndTheDetailBeneath) {
  const Message question{MessageCode::ReloadChangedFile};
  for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    SCOPED_TRACE(key);
    ChangedFileChoice chosen = ChangedFileChoice::Reload;
    const SeenBox seen = WhileAsking([&] { chosen = window_.AskChangedFile(question); }, key);
    EXPECT_TRUE(seen.closedByTheKey);
    EXPECT_EQ(chosen, ChangedFileChoice::Cancel);
    EXPECT_EQ(seen.caption, WideFromUtf8(CaptionText(MessageCaption::ProgramTitle)));
    EXPECT_EQ(Contains(seen.texts, WideFromUtf8(TextOf(question, InterfaceLanguage()))), L"");
    EXPECT_EQ(Contains(seen.texts, WideFromUtf8(DetailOf(question, InterfaceLanguage()))), L"");
    EXPECT_EQ(seen.buttons, (std::vector<std::wstring>{ButtonWords(BoxButton::Reload), ButtonWords(BoxButton::SaveOver),
                                                       ButtonWords(BoxButton::Cancel)}));
    EXPECT_EQ(seen.focused, ButtonWords(BoxButton::Cancel));
  }
}

}  // namespace
}  // namespace velmor::testing
