// velmor-cli show over several files, as text and as JSON, and FILE
// arguments taken as the exact bytes given.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli_fixture.h"
#include "tests/temp_dir.h"

namespace {

using namespace velmor::clitest;
using velmor::testing::ReadBytes;
using velmor::testing::TempDir;

// What show prints for a TextItem named AB with language byte 4: serial 4660 is the builder's
// 0x1234, and format 0x20 makes the language selectable. There is no "file:" line here, because a
// single file is shown without one; tests with several files add it themselves.
const std::vector<std::string> kAbLines{
    "name: AB",      "reading: AB",       "serial: 4660",  "language: japanese", "language-selectable: yes",
    "name-limit: 9", "variant: standard", "form: two-byte"};

// Three items, a file without one and a missing file, in a folder of their own.
class CliBatchTest : public ::testing::Test {
 protected:
  // Each Write puts a carrier on disk and its path is kept as an argument string. Codes 16, 31, 60
  // are た, ま, ご, so the kana item has a Japanese name inside and out. The last path is never
  // written, so opening it must fail.
  CliBatchTest()
      : ab_(Arg(dir_.Write("ab.txt", TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Build()))),
        shortHeader_(Arg(dir_.Write("short.txt", TextItem().ShortHeader().Format(0x00).OneByteName({1, 2}).Build()))),
        kana_(Arg(dir_.Write("たまご.jpg", TextItem().TwoByteName({16, 31, 60}, kJapanese).Build()))),
        plain_(Arg(dir_.Write("plain.txt", Bytes(600, 'x')))),
        missing_(Arg(dir_.path() / "missing.jpg")) {}

  // Must stay declared before the strings: members are initialized in declaration order, and the
  // constructor writes into this folder to make them.
  TempDir dir_;
  std::string ab_, shortHeader_, kana_, plain_, missing_;
};

TEST_F(CliBatchTest, OneFileIsShownAsItAlwaysWas) {
  const auto result = RunCli({"show", ab_});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, Lines(kAbLines));
  EXPECT_EQ(result.err, "");

  // With one FILE the error stands alone too, without the path prefix that a batch adds.
  const auto failed = RunCli({"show", plain_});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "File is not a Tamago file.\n");
}

TEST_F(CliBatchTest, SeveralFilesAreHeadedByTheirPathAndFailuresDoNotStopTheRest) {
  const auto before = ReadBytes(ab_);
  // Good and bad files alternate, and ab_ comes twice, so stopping at a failure or merging
  // duplicates would show.
  const auto result = RunCli({"show", ab_, missing_, kana_, plain_, ab_});
  EXPECT_EQ(result.exitCode, 1);
  // A batch block is the path line, the eight fields and a blank line, which also follows the last
  // block.
  std::vector<std::string> ab{"file: " + ab_};
  ab.insert(ab.end(), kAbLines.begin(), kAbLines.end());
  ab.push_back("");
  const std::vector<std::string> kana{
      "file: " + kana_,           "name: たまご",  "reading: tamago",   "serial: 4660",   "language: japanese",
      "language-selectable: yes", "name-limit: 9", "variant: standard", "form: two-byte", ""};
  // Standard output holds only the items, in argument order; both failures go to standard error,
  // each prefixed with its path.
  EXPECT_EQ(result.out, Lines(ab) + Lines(kana) + Lines(ab));
  EXPECT_EQ(result.err, missing_ + ": File not found.\n" + plain_ + ": File is not a Tamago file.\n");
  EXPECT_TRUE(SameBytes(ReadBytes(ab_), before));
}

TEST_F(CliBatchTest, ExitsZeroWhenEveryFileIsAnItem) {
  const auto result = RunCli({"show", "--force-max-name-length", ab_, shortHeader_});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  // rfind with position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(result.out.rfind("file: " + ab_ + "\n", 0), 0u) << result.out;
  // The leading newline proves that the second block starts on a line of its own. A short-header
  // item has no serial, hence "none".
  EXPECT_NE(result.out.find("\nfile: " + shortHeader_ + "\nname: あい\nreading: ai\nserial: none\n"), std::string::npos)
      << result.out;
}

// Parses each output line by itself. A blank or broken line makes parse throw and fails the test,
// so this also checks that no object spans lines.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> objects;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  return objects;
}

TEST_F(CliBatchTest, JsonGivesOneObjectALineWithTypedValuesAndErrors) {
  const auto result = RunCli({"show", "--json", ab_, shortHeader_, missing_, kana_, plain_});
  EXPECT_EQ(result.exitCode, 1);
  // With --json a failure becomes an object on standard output, in its file's place; only the exit
  // code still tells it apart from success.
  EXPECT_EQ(result.err, "");
  const auto objects = JsonLines(result.out);
  // An assertion, not an expectation, because the lines below index up to objects[4].
  ASSERT_EQ(objects.size(), 5u) << result.out;
  using Json = nlohmann::json;
  EXPECT_EQ(objects[0], Json({{"file", ab_}, {"name", "AB"}, {"reading", "AB"}, {"serial", 4660},
                              {"language", "japanese"}, {"language-selectable", true}, {"name-limit", 9},
                              {"variant", "standard"}, {"form", "two-byte"}}));
  // Where the text form says "none" and "no", JSON gives null and false.
  EXPECT_EQ(objects[1], Json({{"file", shortHeader_}, {"name", "あい"}, {"reading", "ai"}, {"serial", nullptr},
                              {"language", "japanese"}, {"language-selectable", false}, {"name-limit", 9},
                              {"variant", "short-header"}, {"form", "one-byte"}}));
  EXPECT_EQ(objects[2], Json({{"file", missing_}, {"error", "File not found."}}));
  EXPECT_EQ(objects[3]["file"], kana_);
  EXPECT_EQ(objects[3]["name"], "たまご");
  EXPECT_EQ(objects[3]["reading"], "tamago");
  EXPECT_EQ(objects[4], Json({{"file", plain_}, {"error", "File is not a Tamago file."}}));
  // The keys come in the order of the text lines.
  EXPECT_EQ(result.out.rfind("{\"file\":", 0), 0u);
  // Comparing parsed objects ignores key order, so the order is checked in the raw text.
  EXPECT_NE(result.out.find("\"name\":\"AB\",\"reading\":\"AB\",\"serial\":4660,\"language\":"), std::string::npos);
}

TEST_F(CliBatchTest, JsonOfAllGoodFilesExitsZero) {
  // Here the option follows the FILE, and a single file still gives an object.
  const auto result = RunCli({"show", ab_, "--json"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(JsonLines(result.out).size(), 1u);
}

TEST_F(CliBatchTest, JsonAndRenameDoNotMix) {
  const auto before = ReadBytes(ab_);
  const auto result = RunCli({"rename", "--json", "--name", "XY", ab_});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err.rfind("usage: velmor-cli", 0), 0u) << result.err;
  EXPECT_TRUE(SameBytes(ReadBytes(ab_), before));
}

#ifndef _WIN32
// A file name is the bytes given, whatever their encoding: "caf\xE9" must
// not turn into "caf\uFFFD" and reach a file of that name instead.
TEST(CliFileNames, NameThatIsNotUtf8ReachesExactlyThatFile) {
  TempDir dir;
  const std::string latin1 = Arg(dir.path()) + "/caf\xE9.txt";
  const auto good = TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Build();
  dir.Write("caf\xE9.txt", good);
  // The decoy: EF BF BD is U+FFFD in UTF-8, the name a lossy conversion of the E9 byte would
  // produce. If the tool opened it, the name shown would be ZZ instead of AB.
  dir.Write("caf\xEF\xBF\xBD.txt", TextItem().TwoByteName(LatinCodes("ZZ"), kJapanese).Build());

  const auto text = RunCli({"show", latin1});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_EQ(text.out, Lines(kAbLines));

  // The path is given twice only to get the "file:" line, where the stray byte appears as the four
  // characters \xe9.
  const auto batch = RunCli({"show", latin1, latin1});
  EXPECT_EQ(batch.out.rfind("file: " + Arg(dir.path()) + "/caf\\xe9.txt\nname: AB\n", 0), 0u) << batch.out;

  // JSON text cannot carry the raw byte, so it appears as the lone surrogate 0xDC00 + 0xE9 =
  // 0xDCE9. The raw output is searched because a strict parser rejects such a surrogate.
  const auto json = RunCli({"show", "--json", latin1});
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_NE(json.out.find("caf\\udce9.txt\",\"name\":\"AB\""), std::string::npos) << json.out;

  const auto renamed = RunCli({"rename", "--name", "CD", latin1});
  EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
  EXPECT_EQ(RunCli({"show", latin1}).out.rfind("name: CD\n", 0), 0u);
  // The rename must have reached only the E9 file; the decoy keeps its name.
  EXPECT_EQ(RunCli({"show", Arg(dir.path()) + "/caf\xEF\xBF\xBD.txt"}).out.rfind("name: ZZ\n", 0), 0u);
}

// A file name may hold any byte but "/" and NUL. Printed raw, a newline in it
// forges a field of its own and an ESC drives the terminal; escaped, each
// path stays on its one line. JSON escapes them its own way, as before.
TEST(CliFileNames, ControlCharactersInPathsAreEscapedInTextOutput) {
  TempDir dir;
  const std::string folder = Arg(dir.path());
  dir.Write("x\nname: HACKED", TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Build());
  const std::string forged = folder + "/x\nname: HACKED";
  // ESC starts a terminal sequence, and 9B is its single-byte form as well as invalid UTF-8 on its
  // own.
  const std::string missing = folder + "/\x1b[31mred\x9b.jpg";

  const auto result = RunCli({"show", forged, missing, forged});
  EXPECT_EQ(result.exitCode, 1);
  // The newline is expected as a backslash and an n, so the forged field stays inside the path
  // line.
  std::vector<std::string> shown{"file: " + folder + "/x\\nname: HACKED"};
  shown.insert(shown.end(), kAbLines.begin(), kAbLines.end());
  shown.push_back("");
  EXPECT_EQ(result.out, Lines(shown) + Lines(shown));
  EXPECT_EQ(result.err, folder + "/\\x1b[31mred\\x9b.jpg: File not found.\n");

  const auto json = RunCli({"show", "--json", forged});
  EXPECT_EQ(json.out.rfind("{\"file\":\"" + folder + "/x\\nname: HACKED\",\"name\":\"AB\",", 0), 0u) << json.out;

  // A usage line quotes the argument it refuses, escaped the same way.
  const auto usage = RunCli({"rename", "--serial", "\x1b[2J1", forged});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(usage.err.find("not '\\x1b[2J1'"), std::string::npos) << usage.err;
  // Finding the escaped form does not rule out a second, raw copy, so the whole message is
  // searched for ESC.
  EXPECT_EQ(usage.err.find('\x1b'), std::string::npos) << usage.err;
}

// Windows passes the name as UTF-16, so only here can --name carry bytes
// that are not UTF-8; they name no character of the toy's set.
TEST(CliFileNames, NameTextThatIsNotUtf8IsIllegal) {
  TempDir dir;
  const auto original = TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Build();
  const auto file = dir.Write("item.txt", original);
  // In turn: a byte UTF-8 never uses, a lead byte without its continuation, an overlong form of
  // U+0001, the encoded surrogate U+D800, and Latin-1 letters around a plain t.
  for (const std::string name : {"A\xFF", "\xC3", "\xC0\x81", "\xED\xA0\x80", "\xE9t\xE9"}) {
    SCOPED_TRACE(name);
    const auto result = RunCli({"rename", "--name", name, Arg(file)});
    // Status 1, not 2: the command line is well formed, and it is the name that is refused, before
    // anything is written.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Item name contains illegal characters.\n");
    EXPECT_TRUE(SameBytes(ReadBytes(file), original));
  }
}
#endif

}  // namespace
