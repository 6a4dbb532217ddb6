// One ItemEditor on a RecordingView, with scripted file calls and a clock of
// the test's own, and carriers in a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/item_editor.h"
#include "tests/item_kinds.h"
#include "tests/recording_view.h"
#include "tests/scripted_file_calls.h"
#include "tests/temp_dir.h"

namespace velmor::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline const LinkAddresses kTestLinks{"https://translate.example/", "https://support.example/help"};

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() { view_.editor = &editor_; }

  fs::path Carrier(const RecordBuilder& record, const std::string& name = "item.jpg") {
    return dir_.Write(name, record.Build());
  }
  fs::path LoadCarrier(const RecordBuilder& record, const std::string& name = "item.jpg") {
    const fs::path path = Carrier(record, name);
    editor_.Load(path);
    return path;
  }
  // What the window shows now; the editor's own state must be what it last drew.
  const Screen& Shown() const {
    EXPECT_EQ(view_.drawn, editor_.Current());
    return view_.drawn;
  }
  bool Dirty() const {
    const Screen& screen = Shown();
    EXPECT_EQ(screen.enabled.restore, screen.dirty);
    EXPECT_EQ(screen.enabled.save, screen.dirty);
    return screen.dirty;
  }
  void ExpectEmpty() const {
    const Screen& screen = Shown();
    EXPECT_FALSE(screen.itemShown);
    EXPECT_TRUE(screen.file.empty()) << "the title names no file";
    EXPECT_TRUE(screen.name.empty());
    EXPECT_TRUE(screen.japanese);
    EXPECT_EQ(screen.enabled, Screen::Enabled{});
    EXPECT_EQ(editor_.Document().FileSize(), 0);
  }
  std::vector<MessageCode> ToldCodes() const {
    std::vector<MessageCode> codes;
    for (const Message& message : view_.told) codes.push_back(message.code);
    return codes;
  }

  TempDir dir_;
  ScriptedCalls calls_;
  std::int64_t now_ = 0;
  RecordingView view_;
  ItemEditor editor_{view_, calls_, kTestLinks, [this] { return now_; }};
};

}  // namespace velmor::testing
