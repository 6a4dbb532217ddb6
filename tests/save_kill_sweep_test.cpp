// A save killed at every point between its calls to the system, in a process
// of its own: the file then holds the old record or the new one, each with a
// valid checksum, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "item/item_document.h"
#include "tests/record_builder.h"
#include "tests/save_in_place_fixture.h"
#include "tests/scripted_file_calls.h"

namespace velmor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ExpectedChecksum;
using testing::ReadBytes;
using testing::SaveInPlaceTest;
using testing::ScriptedCalls;
using testing::StoredU16;

// Opens the carrier, then saves it and is killed before the save's call
// number `killAt`. Exits 0 when the save finished first.
[[noreturn]] void SaveAndDieAt(const std::filesystem::path& path, int killAt) {
  ScriptedCalls calls;
  ItemDocument doc(calls);
  if (doc.Open(path) != OpenResult::Opened) ::_exit(3);
  calls.calls = 0;
  calls.beforeCall = [killAt](int call, const char*) {
    if (call == killAt) ::raise(SIGKILL);
  };
  try {
    doc.Save(u"NEW", 42, false);
  } catch (...) {
    ::_exit(4);
  }
  ::_exit(0);
}

TEST_F(SaveInPlaceTest, ASaveKilledAtAnyPointLeavesTheOldRecordOrTheNewOne) {
  const std::size_t pos = record_.RecordPos();
  const std::size_t length = 0x150;
  bool finished = false;
  for (int killAt = 1; !finished; ++killAt) {
    ASSERT_LT(killAt, 100) << "the save never finished";
    SCOPED_TRACE(killAt);
    dir_.Write("item.jpg", original_);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveAndDieAt(path_, killAt);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const Bytes onDisk = ReadBytes(path_);
    EXPECT_TRUE(onDisk == original_ || onDisk == saved_) << "a record neither old nor new";
    EXPECT_EQ(StoredU16(onDisk, pos + length - 2), ExpectedChecksum(onDisk, pos));
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(onDisk, saved_);
      finished = true;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
  }
}

}  // namespace
}  // namespace velmor
