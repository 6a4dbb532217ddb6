// velmor-cli when the system says no: standard output or error that cannot
// be written (a script must never take cut output for whole), memory that
// runs out, a limit on file size, a flush that fails. Linux only: /dev/full,
// a full tmpfs, a closed pipe, ulimit, a preloaded library.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/cli_fixture.h"
#include "tests/full_file_system.h"
#include "tests/temp_dir.h"

namespace {

using namespace velmor::clitest;
using velmor::testing::FullFileSystem;
using velmor::testing::ReadBytes;
using velmor::testing::TempDir;

// Runs the tool with standard output (and error, when `errTo` is given) sent
// to a file; a shell does only the redirection.
CliResult RunCliInto(const std::string& outTo, const std::string& errTo, const std::vector<std::string>& args) {
  std::string script = "exec \"$0\" \"$@\" >'" + outTo + "'";
  if (!errTo.empty()) script += " 2>'" + errTo + "'";
  std::vector<std::string> shellArgs{"-c", script, Arg(CliPath())};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  const auto run = velmor::testing::RunProcess("/bin/sh", shellArgs);
  EXPECT_TRUE(run.finished) << run.problem;
  return {run.exitCode, run.out, run.err};
}

Bytes Item(const std::string& name) { return TextItem().TwoByteName(LatinCodes(name), kJapanese).Build(); }

bool NamedXY(const fs::path& file) {
  return RunCli({"show", Arg(file)}).out.rfind("name: XY\n", 0) == 0;
}

// What the output file was, and what each command then must exit with.
struct CutOutputCase {
  std::string label;
  std::vector<std::string> args;  // "FILE" stands for an item file
  bool errToo;                    // standard error to /dev/full as well
  int exitCode;
};

void PrintTo(const CutOutputCase& c, std::ostream* os) { *os << c.label; }

class CliOutputToDevFullTest : public ::testing::TestWithParam<CutOutputCase> {};

TEST_P(CliOutputToDevFullTest, ExitsNonZero) {
  TempDir dir;
  const auto file = dir.Write("item.txt", Item("AB"));
  const auto& c = GetParam();
  auto args = c.args;
  for (auto& arg : args) {
    if (arg == "FILE") arg = Arg(file);
  }
  const auto result = RunCliInto("/dev/full", c.errToo ? "/dev/full" : "", args);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
}

const std::vector<CutOutputCase> kDevFullCases = {
    CutOutputCase{"Show", {"show", "FILE"}, false, 3},
    CutOutputCase{"ShowJson", {"show", "--json", "FILE", "FILE"}, false, 3},
    CutOutputCase{"Help", {"--help"}, false, 3},
    CutOutputCase{"Version", {"--version"}, false, 3},
    // The failure's own status says that something went wrong.
    CutOutputCase{"FailureWithErrorToo", {"show", "missing.txt"}, true, 1},
    CutOutputCase{"UsageWithErrorToo", {"show"}, true, 2},
};

INSTANTIATE_TEST_SUITE_P(DevFull, CliOutputToDevFullTest, ::testing::ValuesIn(kDevFullCases), CaseLabel{});

// The rename is done; only its message is lost, and the status says so.
TEST(CliOutputToDevFull, RenameSavesButExitsThree) {
  TempDir dir;
  const auto file = dir.Write("item.txt", Item("AB"));
  const auto result = RunCliInto("/dev/full", "", {"rename", "--name", "XY", Arg(file)});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(NamedXY(file));
}

// A hundred files' JSON into a tmpfs of one page: the output is cut short
// and the status says so.
TEST(CliOutputToFullDisk, ShowOfManyFilesIsNotTakenForWhole) {
  TempDir dir;
  FullFileSystem disk(dir.path() / "disk", 4096);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::vector<std::string> args{"show", "--json"};
  for (int i = 0; i < 100; ++i) args.push_back(Arg(dir.Write("item" + std::to_string(i) + ".txt", Item("AB"))));
  const auto out = disk.path() / "out.json";

  const auto result = RunCliInto(Arg(out), "", args);
  EXPECT_EQ(result.exitCode, 3) << result.err;
  const auto written = ReadBytes(out);
  EXPECT_GT(written.size(), 0u);
  EXPECT_LE(written.size(), 4096u);
}

TEST(CliOutputToFullDisk, RenameSavesButExitsThree) {
  TempDir dir;
  FullFileSystem disk(dir.path() / "disk", 4096);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  disk.Fill();
  const auto file = dir.Write("item.txt", Item("AB"));

  const auto result = RunCliInto(Arg(disk.path() / "out.txt"), "", {"rename", "--name", "XY", Arg(file)});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_TRUE(NamedXY(file));
}

// Runs the tool with standard output a pipe whose reading end is closed, as
// after `| head -1` has taken its line, and SIGPIPE as a shell leaves it.
// The exit status, or 128 and the signal that ended it, as a shell says.
int RunIntoAClosedPipe(const std::vector<std::string>& args) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  ::close(ends[0]);
  const std::string program = Arg(CliPath());
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(ends[1]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A closed pipe is a failed write like /dev/full: exit status 3, not death
// by SIGPIPE (141); a rename that saved stays saved.
TEST(CliOutputToAClosedPipe, ExitsThreeAndARenameStaysSaved) {
  const struct {
    const char* label;
    std::vector<std::string> args;  // "FILE" stands for an item file
    bool renames;
  } cases[] = {
      {"show", {"show", "FILE"}, false},
      {"show --json", {"show", "--json", "FILE", "FILE"}, false},
      {"rename", {"rename", "--name", "XY", "FILE"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const auto file = dir.Write("item.txt", Item("AB"));
    auto args = c.args;
    for (auto& arg : args) {
      if (arg == "FILE") arg = Arg(file);
    }
    EXPECT_EQ(RunIntoAClosedPipe(args), 3);
    EXPECT_EQ(NamedXY(file), c.renames);
  }
}

// With a limit on file size below the record's end, the kernel once cut the
// write at the limit and ended the tool by SIGXFSZ (exit 153), the record
// half new. The limit is checked first: nothing is written.
TEST(CliFileSizeLimit, ARecordPastTheLimitIsRefusedUnwritten) {
  TempDir dir;
  // The changed span, serial to checksum, runs across the limit at 1024.
  const Bytes original = RecordBuilder().Prefix(824).Length(kLength).SerialValue(9).Format(0x20).TwoByteName(
      LatinCodes("AB"), kJapanese).Build();
  const auto file = dir.Write("item.jpg", original);
  const auto run = velmor::testing::RunProcess(
      "/usr/bin/prlimit", {"--fsize=1024", Arg(CliPath()), "rename", "--name", "XY", "--serial", "7", Arg(file)});
  ASSERT_TRUE(run.finished) << run.problem;
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "The file reaches past the file size limit set for this program (ulimit -f).\n");
  EXPECT_TRUE(SameBytes(ReadBytes(file), original));
}

#if defined(__SANITIZE_ADDRESS__)
#define VELMOR_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMOR_UNDER_ASAN 1
#endif
#endif

// Every limit from enough down to too little for the loader to start the
// tool: it ends with the message and exit status 1 or does its work, never
// aborts; a rename leaves the old record or the new one.
TEST(CliMemoryLimit, EndsWithAMessageNeverAnAbort) {
#ifdef VELMOR_UNDER_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
  TempDir dir;
  // Far into a large file, so reading it takes a full buffer.
  Bytes original(std::size_t{512} << 10, 'x');
  const auto record = Item("AB");
  original.insert(original.end(), record.begin(), record.end());
  const auto file = dir.Write("item.jpg", original);
  int toldNotEnough = 0;
  int worked = 0;
  bool loaderFailed = false;
  for (int limitKb = 10000; limitKb > 0 && !loaderFailed; limitKb -= 200) {
    SCOPED_TRACE(limitKb);
    for (const bool rename : {false, true}) {
      dir.Write("item.jpg", original);
      const std::string command = rename ? "rename --name XY" : "show";
      const auto run = velmor::testing::RunProcess(
          "/bin/sh", {"-c", "ulimit -v " + std::to_string(limitKb) + " && exec \"$0\" " + command + " \"$1\"",
                      Arg(CliPath()), Arg(file)});
      ASSERT_TRUE(run.finished) << run.problem << run.err;
      if (run.exitCode == 127) {  // too little for the loader to start it: the end
        loaderFailed = true;
        continue;
      }
      if (run.exitCode == 1) {
        EXPECT_EQ(run.err, "Not enough memory.\n");
        EXPECT_TRUE(SameBytes(ReadBytes(file), original));
        ++toldNotEnough;
        continue;
      }
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.err, "");
      if (rename) {
        EXPECT_TRUE(NamedXY(file));
      }
      ++worked;
    }
  }
  EXPECT_TRUE(loaderFailed);
  EXPECT_GT(toldNotEnough, 0);
  EXPECT_GT(worked, 0);
#endif
}

// A flush that fails after the write has landed: the file holds the new
// record, and the message says it was written but not confirmed, not that
// nothing was saved.
TEST(CliFailedFlush, SaysTheRecordWasWrittenButNotConfirmed) {
#ifdef VELMOR_UNDER_ASAN
  GTEST_SKIP() << "the address sanitizer's runtime must come before any preloaded library";
#else
  TempDir dir;
  const auto file = dir.Write("item.txt", Item("AB"));
  const auto result =
      RunCli({"rename", "--name", "XY", Arg(file)}, {std::string("LD_PRELOAD=") + VELMOR_FAIL_FLUSH_PRELOAD});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "The new record was written, but the system did not confirm that it reached the disk. Save again to "
            "make sure.\n");
  EXPECT_TRUE(NamedXY(file));
#endif
}

}  // namespace
