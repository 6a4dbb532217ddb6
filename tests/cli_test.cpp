// End-to-end tests of the built velmor-cli: output, exit codes and the bytes
// it leaves in the carrier file. Every file lives in the test's own TempDir.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cli_fixture.h"
#include "tests/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include "tests/lock_holder.h"
#endif

namespace {

using namespace velmor::clitest;
using velmor::testing::FilesIn;
using velmor::testing::ReadBytes;
using velmor::testing::TempDir;

// ---------------------------------------------------------------------------
// The sample picture

class CliSampleTest : public ::testing::Test {
 protected:
  fs::path CopySample(const fs::path& target) {
    fs::create_directories(target.parent_path());
    fs::copy_file(BuildPath(VELMOR_SAMPLE_PATH), target);
    return target;
  }
  TempDir dir_;
};

TEST_F(CliSampleTest, ShowsTheSampleItem) {
  const auto file = CopySample(dir_.path() / "sample-item.jpg");
  const auto before = ReadBytes(file);
  ASSERT_GT(before.size(), 2u);
  EXPECT_EQ(before[0], 0xFF);  // still a JPEG picture
  EXPECT_EQ(before[1], 0xD8);

  const auto result = RunCli({"show", Arg(file)});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, Lines({"name: たまごっち", "reading: tamagotchi", "serial: 1234", "language: japanese",
                               "language-selectable: yes", "name-limit: 9", "variant: standard", "form: two-byte"}));
  EXPECT_TRUE(SameBytes(ReadBytes(file), before));
}

// Scripts pass paths with blanks and non-ASCII names, and may run in the C
// locale; the tool must still take its arguments as UTF-8.
TEST_F(CliSampleTest, RenamesThroughPathWithSpacesAndKanaInTheCLocale) {
  const auto folder = dir_.path() / Utf8Path("my items");
  const auto file = CopySample(folder / Utf8Path("たまご sample.jpg"));
#ifdef _WIN32
  // Windows keeps no permission bits; what a save must keep is the file's attributes.
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_ARCHIVE));
  const DWORD attributes = GetFileAttributesW(file.c_str());
#else
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
  const auto before = ReadBytes(file);
  const std::vector<std::string> cLocale{"LC_ALL=C", "LANG=C"};

  const auto renamed = RunCli({"rename", "--name", "ひよこ", Arg(file)}, cLocale);
  EXPECT_EQ(renamed.exitCode, 0);
  EXPECT_EQ(renamed.err, "");
  EXPECT_EQ(renamed.out, "Item renamed successfully.\n");

  // Only the name slots (Japanese, 9 slots) and the checksum may change; the
  // record sits in the comment segment right after the JPEG's first marker.
  RecordImage expected(before, 6, 94, true);
  expected.Name(9, kJapanese, {27, 38, 10}).Seal();  // ひ よ こ
  EXPECT_TRUE(SameBytes(ReadBytes(file), expected.bytes));

  // The save leaves nothing beside the file and keeps its permissions.
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{Arg(file.filename())});
#ifdef _WIN32
  EXPECT_EQ(GetFileAttributesW(file.c_str()), attributes);
#else
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif

  const auto shown = RunCli({"show", Arg(file)}, cLocale);
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_EQ(shown.err, "");
  EXPECT_EQ(shown.out, Lines({"name: ひよこ", "reading: hiyoko", "serial: 1234", "language: japanese",
                              "language-selectable: yes", "name-limit: 9", "variant: standard", "form: two-byte"}));
}

// ---------------------------------------------------------------------------
// show

struct ShowCase {
  std::string label;
  RecordBuilder record;
  std::vector<std::string> flags;
  std::vector<std::string> expected;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.label; }

class CliShowTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(CliShowTest, PrintsTheEightFields) {
  const auto& param = GetParam();
  const Bytes carrier = param.record.Build();
  TempDir dir;
  const auto file = dir.Write("item.txt", carrier);

  auto args = std::vector<std::string>{"show"};
  args.insert(args.end(), param.flags.begin(), param.flags.end());
  args.push_back(Arg(file));
  const auto result = RunCli(args);

  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, Lines(param.expected));
  EXPECT_TRUE(SameBytes(ReadBytes(file), carrier));
}

const Bytes kNineKana{1, 2, 3, 4, 5, 6, 7, 8, 9};  // あいうえおかきくけ

const std::vector<ShowCase> kShowCases = {
    // Serial bytes hold 12 34 but this variant has no serial; item type
    // 14 02 limits the name to 8 of its 9 characters.
    ShowCase{"ShortHeaderOneByteLimitedType",
             TextItem().ShortHeader().Type(0x1402).Format(0x05).OneByteName(kNineKana),
             {},
             {"name: あいうえおかきく", "reading: aiueokakiku", "serial: none", "language: japanese",
              "language-selectable: no", "name-limit: 8", "variant: short-header", "form: one-byte"}},
    // The language sits at offset 94, the second character's language
    // byte in this variant, not the first's.
    ShowCase{"ShortHeaderLanguageFromSecondSlot",
             TextItem().ShortHeader().TwoByteName(LatinCodes("AB"), kJapanese).Set(94, kEnglish),
             {},
             {"name: AB", "reading: AB", "serial: none", "language: english", "language-selectable: yes",
              "name-limit: 12", "variant: short-header", "form: two-byte"}},
    ShowCase{"LimitedTypeJapanese",
             TextItem().Type(0x9402).TwoByteName(LatinCodes("ABCDEFGHI"), kJapanese),
             {},
             {"name: ABCDEFGH", "reading: ABCDEFGH", "serial: 4660", "language: japanese", "language-selectable: yes",
              "name-limit: 8", "variant: standard", "form: two-byte"}},
    ShowCase{"LimitedTypeJapaneseForced",
             TextItem().Type(0x9402).TwoByteName(LatinCodes("ABCDEFGHI"), kJapanese),
             {"--force-max-name-length"},
             {"name: ABCDEFGHI", "reading: ABCDEFGHI", "serial: 4660", "language: japanese", "language-selectable: yes",
              "name-limit: 9", "variant: standard", "form: two-byte"}},
    ShowCase{"LimitedTypeEnglishIgnoresForce",
             TextItem().Type(0x9402).TwoByteName(LatinCodes("ABCDEFGHIJKL"), kEnglish),
             {"--force-max-name-length"},
             {"name: ABCDEFGHI", "reading: ABCDEFGHI", "serial: 4660", "language: english", "language-selectable: yes",
              "name-limit: 9", "variant: standard", "form: two-byte"}},
    ShowCase{"EnglishNameRunsIntoTheTail",
             TextItem().TwoByteName(LatinCodes("ABCDEFGHIJKL"), kEnglish),
             {},
             {"name: ABCDEFGHIJKL", "reading: ABCDEFGHIJKL", "serial: 4660", "language: english",
              "language-selectable: yes", "name-limit: 12", "variant: standard", "form: two-byte"}},
    // Formats 0x10-0x1F are always Japanese, whatever byte 94 says.
    ShowCase{"FixedJapaneseFormat",
             TextItem().Format(0x15).TwoByteName(LatinCodes("AB"), kEnglish),
             {},
             {"name: AB", "reading: AB", "serial: 4660", "language: japanese", "language-selectable: no",
              "name-limit: 9", "variant: standard", "form: two-byte"}},
    // Symbols, a space, lower-case i, a code that shows as "#", katakana,
    // and a serial with its top bit set.
    ShowCase{"SymbolsKatakanaAndHighSerial",
             TextItem().SerialValue(0xFFFF).Format(0x0F).OneByteName(
                 {0x5F, 0x6C, 0xFA, 0xC8, 0x51, 0x61, 0x77, 0xAE}),
             {},
             {"name: ⬤ i#ー♥アガ", "reading: ⬤ i#-♥aga", "serial: 65535", "language: japanese",
              "language-selectable: no", "name-limit: 9", "variant: standard", "form: one-byte"}}};

INSTANTIATE_TEST_SUITE_P(Records, CliShowTest, ::testing::ValuesIn(kShowCases), CaseLabel{});

// ---------------------------------------------------------------------------
// rename

struct RenameCase {
  std::string label;
  RecordBuilder record;
  std::vector<std::string> args;             // FILE is appended
  std::function<void(RecordImage&)> expect;  // turns the original into the result; sealed afterwards
  bool serialBytesOpen = false;              // whether 90-91 are written is not fixed here
  std::string err = "";                      // standard error: a name cut to the item's limit
};

void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.label; }

class CliRenameTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(CliRenameTest, WritesExactlyTheExpectedBytes) {
  const auto& param = GetParam();
  RecordImage expected = param.record.Image();
  TempDir dir;
  const auto file = dir.Write("item.txt", expected.bytes);

  auto args = std::vector<std::string>{"rename"};
  args.insert(args.end(), param.args.begin(), param.args.end());
  args.push_back(Arg(file));
  const auto result = RunCli(args);

  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, param.err);
  EXPECT_EQ(result.out, "Item renamed successfully.\n");

  const auto written = ReadBytes(file);
  param.expect(expected);
  if (param.serialBytesOpen && written.size() == expected.bytes.size()) {
    expected.Put(90, {written[expected.RecordPos() + 90], written[expected.RecordPos() + 91]});
  }
  expected.Seal();
  EXPECT_TRUE(SameBytes(written, expected.bytes));
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"item.txt"});
}

// Bytes in the name's tail at 316, for records whose name does not reach it.
const Bytes kTail{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

// Original and expected of one serial text on an otherwise untouched record.
RenameCase SerialCase(const std::string& label, const std::string& text, std::uint16_t stored) {
  return RenameCase{label, TextItem().TwoByteName(LatinCodes("AB"), kJapanese), {"--serial", text},
                    [stored](RecordImage& c) { c.Serial(stored); }};
}

// Twelve English characters into a record of length `length`, whose
// checksum leaves room for `slots` of them.
RenameCase ShortRecordCase(std::uint16_t length, std::size_t slots) {
  const std::string twelve(12, 'Z');
  return RenameCase{"ChecksumOnTheNameTailLength" + std::to_string(length),
                    TextItem().Length(length).TwoByteName(LatinCodes("AB"), kJapanese),
                    {"--name", twelve, "--language", "english"},
                    [slots, twelve](RecordImage& c) { c.Name(slots, kEnglish, LatinCodes(twelve)); },
                    false,
                    "The name was cut to " + std::to_string(slots) + " characters: " + twelve.substr(0, slots) +
                        ".\n"};
}

const std::vector<RenameCase> kRenameCases = {
    // Japanese to English: 12 slots with language byte 8, the tail
    // cleared, the name upper-cased, "$FF" stored as 00 FF.
    RenameCase{"NameSerialAndLanguage",
               TextItem().TwoByteName({16, 31, 60}, kJapanese).Set(316, kTail),
               {"--name", "ab", "--serial", "$FF", "--language", "english"},
               [](RecordImage& c) { c.Name(12, kEnglish, LatinCodes("AB")).Serial(0x00FF); }},
    RenameCase{"EnglishNameTruncatedToTwelve",
               TextItem().TwoByteName(LatinCodes("XY"), kEnglish).Set(316, kTail),
               {"--name", "ABCDEFGHIJKLM"},
               [](RecordImage& c) { c.Name(12, kEnglish, LatinCodes("ABCDEFGHIJKL")); },
               false,
               "The name was cut to 12 characters: ABCDEFGHIJKL.\n"},
    RenameCase{"JapaneseNameCutToNine",
               TextItem().TwoByteName(LatinCodes("XY"), kJapanese),
               {"--name", "abcdefghij"},
               [](RecordImage& c) { c.Name(9, kJapanese, LatinCodes("ABCDEFGHI")); },
               false,
               "The name was cut to 9 characters: ABCDEFGHI.\n"},
    // Exactly the limit is not cut.
    RenameCase{"JapaneseNameOfNine",
               TextItem().TwoByteName(LatinCodes("XY"), kJapanese),
               {"--name", "ABCDEFGHI"},
               [](RecordImage& c) { c.Name(9, kJapanese, LatinCodes("ABCDEFGHI")); }},
    // Back to Japanese the name keeps 9 slots, and the cut is said; the
    // tail is not a Japanese slot and stays as it was.
    RenameCase{"EnglishToJapaneseLeavesTheTail",
               TextItem().TwoByteName(LatinCodes("ABCDEFGHIJKL"), kEnglish),
               {"--language", "japanese"},
               [](RecordImage& c) { c.Name(9, kJapanese, LatinCodes("ABCDEFGHI")); },
               false,
               "The name was cut to 9 characters: ABCDEFGHI.\n"},
    // A fixed-Japanese record is written with language byte 4 even when
    // its slots held 8.
    RenameCase{"FixedFormatWritesJapaneseByte",
               TextItem().Format(0x15).TwoByteName(LatinCodes("AB"), kEnglish),
               {},
               [](RecordImage& c) { c.Name(9, kJapanese, LatinCodes("AB")); }},
    // Item type 94 02 keeps a Japanese name to 8 slots unless forced;
    // slot 9 (at 110) holds a marker that only the forced save overwrites.
    RenameCase{"LimitedTypeWritesEightSlots",
               TextItem().Type(0x9402).TwoByteName(LatinCodes("XY"), kJapanese).Set(110, {0x77, 0x77}),
               {"--name", "ABCDEFGHI"},
               [](RecordImage& c) { c.Name(8, kJapanese, LatinCodes("ABCDEFGH")); },
               false,
               "The name was cut to 8 characters: ABCDEFGH.\n"},
    RenameCase{"LimitedTypeForcedWritesNineSlots",
               TextItem().Type(0x9402).TwoByteName(LatinCodes("XY"), kJapanese).Set(110, {0x77, 0x77}),
               {"--force-max-name-length", "--name", "ABCDEFGHI"},
               [](RecordImage& c) { c.Name(9, kJapanese, LatinCodes("ABCDEFGHI")); }},
    // Lower-case i is upper-cased to I (not kept as code 250); "_" and
    // "<" keep their own codes; the language a one-byte record already
    // has may be named.
    RenameCase{"OneByteUpperCasesAndKeepsSymbols",
               TextItem().Format(0x00).OneByteName({1, 2, 3}),
               {"--name", "i_<", "--language", "japanese"},
               [](RecordImage& c) { c.Name(9, 0, {0xE8, 0xFB, 0xFF}); }},
    // "#" is code 0: written as such, so it ends the name as stored, which is said.
    RenameCase{"HashIsStoredAsZero",
               TextItem().Format(0x00).OneByteName({1, 2, 3}),
               {"--name", "A#B"},
               [](RecordImage& c) { c.Name(9, 0, {0xE0, 0x00, 0xE1}); },
               false,
               "The name was cut to 1 character: A.\n"},
    // "?" and "*" are wildcards to the Windows C runtime; quoted, "?" stays a character.
    RenameCase{"QuestionMarkIsACharacter",
               TextItem().TwoByteName(LatinCodes("AB"), kJapanese),
               {"--name", "A?"},
               [](RecordImage& c) { c.Name(9, kJapanese, {0xE0, 93}); }},
    RenameCase{"KatakanaAndVoicedKana",
               TextItem().TwoByteName(LatinCodes("AB"), kJapanese),
               {"--name", "ガっぱ・ソ"},
               [](RecordImage& c) { c.Name(9, kJapanese, {0xAE, 52, 76, 91, 133}); }},
    // A name typed in romaji is stored as the kana it composes, in katakana
    // when asked.
    RenameCase{"RomajiName",
               TextItem().TwoByteName(LatinCodes("AB"), kJapanese),
               {"--name-romaji", "kyappu"},
               [](RecordImage& c) { c.Name(9, kJapanese, {7, 53, 52, 78}); }},  // きゃっぷ
    RenameCase{"RomajiNameInKatakana",
               TextItem().TwoByteName(LatinCodes("AB"), kJapanese),
               {"--name-romaji", "tamagotchi", "--katakana"},
               [](RecordImage& c) { c.Name(9, kJapanese, {134, 149, 178, 170, 135}); }},  // タマゴッチ
    // Capitals stay, "-" is ー, n before a consonant is ん, and a letter that
    // makes no kana is upper-cased as in any name.
    RenameCase{"RomajiKeepsCapitalsAndUpperCasesLeftOverLetters",
               TextItem().TwoByteName(LatinCodes("AB"), kJapanese),
               {"--name-romaji", "Tama-chanv"},
               [](RecordImage& c) { c.Name(9, kJapanese, {243, 1, 31, 81, 17, 53, 46, 245}); }},  // Tあまーちゃん V
    RenameCase{"ShortHeaderWritesAtOffset92",
               TextItem().ShortHeader().Format(0x00).OneByteName({1, 2, 3}),
               {"--name", "ab"},
               [](RecordImage& c) { c.Name(9, 0, LatinCodes("AB")); },
               true},
    // Nothing asked for: only a stale checksum is put right.
    RenameCase{"NoOptionsFixesTheChecksum",
               TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Set(kLength - 2, {0xBE, 0xEF}).WrongChecksum(),
               {},
               [](RecordImage&) {}},
    // Records shorter than their own fields: the checksum of L = 317 to 323
    // lies on the slot of the 10th, 11th or 12th character. The name stops
    // before it, and the checksum is written where the length puts it.
    ShortRecordCase(317, 9), ShortRecordCase(318, 9), ShortRecordCase(319, 9), ShortRecordCase(320, 10),
    ShortRecordCase(321, 10), ShortRecordCase(322, 11), ShortRecordCase(323, 11),
    SerialCase("SerialLeadingBlank", " 42", 42), SerialCase("SerialDollarLowerHex", "$ff", 0xFF),
    SerialCase("SerialZeroX", "0x1F", 0x1F), SerialCase("SerialBareX", "X10", 0x10),
    SerialCase("SerialLargest", "65535", 0xFFFF), SerialCase("SerialLargestHex", "$FFFF", 0xFFFF),
    SerialCase("SerialZero", "0", 0)};

INSTANTIATE_TEST_SUITE_P(Records, CliRenameTest, ::testing::ValuesIn(kRenameCases), CaseLabel{});

// A serial outside 16 bits was once stored wrapped (70000 as 4464) and
// reported as saved.
TEST(CliSerialText, ASerialOutsideSixteenBitsIsRefusedAndTheFileLeftAlone) {
  TempDir dir;
  const auto original = TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Build();
  const auto file = dir.Write("item.txt", original);
  for (const std::string text : {"65536", "70000", "-1", "$10000", "2147483647"}) {
    SCOPED_TRACE(text);
    const auto result = RunCli({"rename", "--serial", text, Arg(file)});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("--serial must be between 0 and 65535, not '" + text + "'"), std::string::npos)
        << result.err;
    EXPECT_TRUE(SameBytes(ReadBytes(file), original));
  }
}

// A serial that does not parse was once stored as 0 and reported as saved.
// Now it is bad usage, refused before the file is touched, and the message
// names the text so the slip can be found in a script.
TEST(CliSerialText, TextThatIsNotASerialIsRefusedAndTheFileLeftAlone) {
  TempDir dir;
  const auto original = TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Build();
  const auto file = dir.Write("item.txt", original);
  for (const std::string text : {"12a", "", " ", "abc", "0x", "$", "x1g", "1 2", "--3", "4294967296"}) {
    SCOPED_TRACE("'" + text + "'");
    for (const auto& args : {std::vector<std::string>{"rename", "--serial", text, Arg(file)},
                             std::vector<std::string>{"rename", "--serial", text, "--name", "XY", Arg(file)}}) {
      const auto result = RunCli(args);
      EXPECT_EQ(result.exitCode, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err.rfind("usage: velmor-cli", 0), 0u) << result.err;
      EXPECT_NE(result.err.find("--serial takes a decimal number, or a hexadecimal one after $, x or 0x, not '" +
                                text + "'"),
                std::string::npos)
          << result.err;
      EXPECT_TRUE(SameBytes(ReadBytes(file), original));
    }
  }
}

// ---------------------------------------------------------------------------
// Failures that leave the file alone

struct FailureCase {
  std::string label;
  std::function<Bytes()> content;
  std::vector<std::string> args;  // FILE is appended
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class CliFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailureTest, ReportsOneLineAndLeavesTheFile) {
  const auto& param = GetParam();
  TempDir dir;
  const auto original = param.content();
  const auto file = dir.Write("item.jpg", original);

  auto args = param.args;
  args.push_back(Arg(file));
  const auto result = RunCli(args);

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, param.message + "\n");
  EXPECT_TRUE(SameBytes(ReadBytes(file), original));
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"item.jpg"});
}

Bytes TwoByteRecord() { return TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Build(); }
Bytes TextOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

const std::string kIllegal = "Item name contains illegal characters.";
const std::string kFixedLanguage = "The language of this item cannot be changed.";
const std::string kNotAnItem = "File is not a Tamago file.";
const std::string kTooShort =
    "This item cannot be saved: its record is too short, and its checksum would overwrite the item's format.";

const std::vector<FailureCase> kFailureCases = {
    FailureCase{"IllegalCharacter", TwoByteRecord, {"rename", "--name", "a%"}, kIllegal},
    // Characters past the name limit are checked too.
    FailureCase{"IllegalBeyondTheLimit", TwoByteRecord, {"rename", "--name", "ABCDEFGHIJKL%"}, kIllegal},
    FailureCase{"IllegalOutsideTheBasicPlane", TwoByteRecord, {"rename", "--name", "A😀"}, kIllegal},
    FailureCase{"IllegalKanaNotInTheTable", TwoByteRecord, {"rename", "--name", "ヴ"}, kIllegal},
    // An apostrophe that ends no n is kept, and is no character of the set.
    FailureCase{"RomajiWithAStrayApostrophe", TwoByteRecord, {"rename", "--name-romaji", "a'b"}, kIllegal},
    FailureCase{"IllegalNameWithOtherChanges",
                TwoByteRecord,
                {"rename", "--serial", "7", "--language", "english", "--name", "A%"},
                kIllegal},
    FailureCase{"LanguageOfOneByteRecord",
                [] { return TextItem().Format(0x00).OneByteName({1, 2}).Build(); },
                {"rename", "--language", "english"},
                kFixedLanguage},
    FailureCase{"LanguageOfFixedJapaneseRecord",
                [] { return TextItem().Format(0x1F).TwoByteName({1, 2}, kJapanese).Build(); },
                {"rename", "--name", "AB", "--language", "english"},
                kFixedLanguage},
    FailureCase{"ShowPlainText", [] { return TextOf(std::string(600, 'x')); }, {"show"}, kNotAnItem},
    FailureCase{
        "RenamePlainText", [] { return TextOf(std::string(600, 'x')); }, {"rename", "--name", "AB"}, kNotAnItem},
    FailureCase{"EmptyFile", [] { return Bytes{}; }, {"show"}, kNotAnItem},
    // L = 256 and 257 put the checksum on the format byte: writing it would
    // turn the item into another form (a one-byte item, for one).
    FailureCase{"ChecksumOnTheFormatByteLength256",
                [] { return TextItem().Length(256).TwoByteName(LatinCodes("AB"), kJapanese).Build(); },
                {"rename", "--name", "ア"},
                kTooShort},
    FailureCase{"ChecksumOnTheFormatByteLength257",
                [] { return TextItem().Length(257).TwoByteName(LatinCodes("AB"), kJapanese).Build(); },
                {"rename", "--serial", "7"},
                kTooShort},
    // A signature whose length high byte is 0 is not a record.
    FailureCase{"SignatureWithoutLength",
                [] { return TextItem().TwoByteName(LatinCodes("AB"), kJapanese).Set(74, 0).Build(); },
                {"rename", "--name", "AB"},
                kNotAnItem}};

INSTANTIATE_TEST_SUITE_P(Files, CliFailureTest, ::testing::ValuesIn(kFailureCases), CaseLabel{});

TEST(CliFileErrors, MissingFileIsReportedAndNotCreated) {
  TempDir dir;
  const auto missing = dir.path() / "no-such-item.jpg";
  for (const auto& args : {std::vector<std::string>{"show", Arg(missing)},
                           std::vector<std::string>{"rename", "--name", "AB", Arg(missing)}}) {
    SCOPED_TRACE(args.front());
    const auto result = RunCli(args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "File not found.\n");
    EXPECT_FALSE(fs::exists(missing));
  }
}

// A file the user may not write: read-only on Windows; on POSIX systems one
// owned by root, renamed by another user (no chmod, which root would ignore).
TEST(CliFileErrors, FileTheUserMayNotWriteIsRefusedAndLeftAsItWas) {
  TempDir dir;
  const auto original = TwoByteRecord();
  const auto file = dir.Write("item.txt", original);
  const std::vector<std::string> rename{"rename", "--name", "XY", Arg(file)};
#ifdef _WIN32
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  const auto result = RunCli(rename);
  EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);  // so the folder can go
#else
  const fs::path setpriv = "/usr/bin/setpriv";
  if (::geteuid() != 0 || !fs::exists(setpriv)) {
    GTEST_SKIP() << "needs root and setpriv to run velmor-cli as another user";
  }
  std::vector<std::string> asNobody{"--reuid=65534", "--regid=65534", "--clear-groups", CliPath().string()};
  asNobody.insert(asNobody.end(), rename.begin(), rename.end());
  const auto run = velmor::testing::RunProcess(setpriv, asNobody);
  ASSERT_TRUE(run.finished) << run.problem;
  const CliResult result{run.exitCode, run.out, run.err};
#endif
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "File access denied.\n");
  EXPECT_TRUE(SameBytes(ReadBytes(file), original));
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"item.txt"});
}

#ifdef _WIN32
// Another program holds the file: open without sharing writes, or with the
// whole file locked. The rename is refused and the file left as it was.
TEST(CliFileErrors, FileHeldByAnotherProgramIsRefusedAndLeftAsItWas) {
  struct Holder {
    const char* label;
    DWORD access;
    DWORD share;
    bool lock;
  };
  for (const Holder holder : {Holder{"no write sharing", GENERIC_READ, FILE_SHARE_READ, false},
                              Holder{"locked", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true}}) {
    SCOPED_TRACE(holder.label);
    TempDir dir;
    const auto original = TwoByteRecord();
    const auto file = dir.Write("item.txt", original);
    const HANDLE held = CreateFileW(file.c_str(), holder.access, holder.share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    OVERLAPPED whole{};
    if (holder.lock) {
      ASSERT_TRUE(LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole));
    }
    const auto result = RunCli({"rename", "--name", "XY", Arg(file)});
    if (holder.lock) UnlockFileEx(held, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(held);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "The file is in use by another program.\n");
    EXPECT_TRUE(SameBytes(ReadBytes(file), original));
  }
}
#endif

// The working folder of the test, and so of the velmor-cli it starts, for a
// while: relative FILEs and patterns are looked up there.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  fs::path previous_;
};

#ifdef _WIN32
// PowerShell passes AB? to the program bare. Only FILE operands are patterns;
// a C runtime that expanded every argument turned the name into "ABC", the
// file beside it.
TEST(CliWindowsArguments, WildcardsInANameAreCharacters) {
  TempDir dir;
  const auto original = TwoByteRecord();
  dir.Write("ABC", TextOf("a file whose name AB? matches"));
  dir.Write("x.jpg", original);
  const WorkingFolder inDir(dir.path());

  const auto renamed = RunCli({"rename", "--name", "AB?", "x.jpg"});
  EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
  EXPECT_EQ(renamed.err, "");
  const auto shown = RunCli({"show", "x.jpg"});
  EXPECT_EQ(shown.out.rfind("name: AB?\n", 0), 0u) << shown.out;
  EXPECT_EQ(ReadBytes(dir.path() / "ABC"), TextOf("a file whose name AB? matches"));
}

// Windows shells leave * and ? to the program: it expands them in the last
// component of a FILE, in name order with case ignored, keeping the folder as
// typed; a pattern that matches nothing stays as typed, so the error names it.
TEST(CliWindowsArguments, FileOperandsAreExpandedByTheProgram) {
  TempDir dir;
  const auto record = TwoByteRecord();
  for (const char* name : {"b.txt", "c.TXT", "A.txt", "a.jpg"}) dir.Write(name, record);
  fs::create_directory(dir.path() / "sub.d");
  dir.Write("sub.d/inner.txt", record);
  const WorkingFolder inDir(dir.path());

  const auto several = RunCli({"show", "*.txt"});
  EXPECT_EQ(several.exitCode, 0) << several.err;
  std::vector<std::string> heads;
  for (std::size_t at = 0; (at = several.out.find("file: ", at)) != std::string::npos; at += 6) {
    heads.push_back(several.out.substr(at + 6, several.out.find('\n', at) - at - 6));
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"A.txt", "b.txt", "c.TXT"})) << several.out;

  const auto inFolder = RunCli({"show", "--json", "sub.?\\*", Arg(dir.path()) + "\\?.jpg"});
  EXPECT_EQ(inFolder.exitCode, 1);
  EXPECT_NE(inFolder.out.find("{\"file\":\"sub.?\\\\*\",\"error\":\"File not found.\"}"), std::string::npos)
      << inFolder.out;
  const std::string expanded = nlohmann::json(Arg(dir.path()) + "\\a.jpg").dump();
  EXPECT_NE(inFolder.out.find(expanded + ",\"name\":\"AB\""), std::string::npos) << inFolder.out;

  const auto one = RunCli({"show", "sub.d\\*"});
  EXPECT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out.rfind("name: AB\n", 0), 0u) << one.out;

  const auto none = RunCli({"show", "A.txt", "none*.jpg"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "none*.jpg: File not found.\n");

  // A rename still takes one file: a pattern matching several is bad usage.
  const auto renameMany = RunCli({"rename", "--name", "XY", "*.txt"});
  EXPECT_EQ(renameMany.exitCode, 2);
  EXPECT_TRUE(SameBytes(ReadBytes(dir.path() / "b.txt"), record));
}

// Device names are devices in every folder, whatever their case and
// extension: CON once opened the console and said "I/O error 6.". They are
// refused unopened.
TEST(CliWindowsArguments, DeviceNamesAreRefusedUnopened) {
  TempDir dir;
  const WorkingFolder inDir(dir.path());
  for (const std::string& name : std::vector<std::string>{"CON", "nul", "NUL.txt", "Con.tar.gz", "aux .jpg", "PRN",
                                                          "Com1.jpg", "LPT9", "conout$",
                                                          Arg(dir.path() / "sub" / "Nul.JPG")}) {
    for (const std::string command : {"show", "rename"}) {
      SCOPED_TRACE(command + " " + name);
      const auto result = RunCli({command, name});
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, "The path is not a regular file.\n");
    }
  }
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

// Options are -x and --long only, so /json is a FILE, not a Windows-style
// option; and "--" ends them, so a root-relative \path after it is a FILE.
// (A path that starts with "/" cannot be opened in a test: wine reads it as
// a path of its host system.)
TEST(CliWindowsArguments, OnlyDashOptionsAndAFileAfterDoubleDash) {
  TempDir dir;
  const auto file = dir.Write("item.txt", TwoByteRecord());
  const WorkingFolder inDir(dir.path());  // on the drive of the file
  const std::string full = Arg(file);
  ASSERT_EQ(full.substr(1, 2), ":\\") << full;
  const std::string rootRelative = full.substr(2);

  for (const auto& args : {std::vector<std::string>{"show", "--", rootRelative},
                           std::vector<std::string>{"show", rootRelative}}) {
    SCOPED_TRACE(args.back());
    const auto result = RunCli(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.rfind("name: AB\n", 0), 0u) << result.out;
  }
  const auto slashOption = RunCli({"show", "/json", "item.txt"});
  EXPECT_EQ(slashOption.exitCode, 1);
  EXPECT_EQ(slashOption.err, "/json: File not found.\n");
}
#endif

// One object a line, for readers that also end a line at NEL, U+2028 and
// U+2029 (Python's splitlines): a file name holding them stays on its line.
TEST(CliJson, AFileNameWithUnicodeLineBreaksStaysOnOneLine) {
  TempDir dir;
  const std::string name = "a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9" ".txt";
  const auto file = dir.path() / Utf8Path(name);
  {
    const auto written = dir.Write("plain.txt", TwoByteRecord());
    fs::rename(written, file);
  }
  const auto result = RunCli({"show", "--json", Arg(file)});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1);
  for (const char* escape : {"\\u0085", "\\u2028", "\\u2029"}) {
    EXPECT_NE(result.out.find(escape), std::string::npos) << escape << " in " << result.out;
  }
  EXPECT_EQ(nlohmann::json::parse(result.out).at("file"), Arg(file));
}

// After "--" every argument is a FILE, even one that looks like an option.
TEST(CliArguments, DoubleDashEndsTheOptions) {
  TempDir dir;
  const auto record = TwoByteRecord();
  const auto dash = dir.Write("-x.txt", record);
  const WorkingFolder inDir(dir.path());

  const auto shown = RunCli({"show", "--", "-x.txt", "--json"});
  EXPECT_EQ(shown.exitCode, 1);
  EXPECT_EQ(shown.out.rfind("file: -x.txt\nname: AB\n", 0), 0u) << shown.out;
  EXPECT_EQ(shown.err, "--json: File not found.\n");

  const auto renamed = RunCli({"rename", "--name", "XY", "--", "-x.txt"});
  EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
  EXPECT_EQ(RunCli({"show", "--", "-x.txt"}).out.rfind("name: XY\n", 0), 0u);
}

// After the command every word is a FILE whatever its name: "show" and
// "rename" included; only "--" and options are special.
struct OperandCase {
  std::string label;
  std::vector<std::string> args;      // each run in a folder of the kOddNames items
  std::vector<std::string> renamed;   // rename: the file that must now be named XY
  std::vector<std::string> shown;     // show --json: the files of its lines, in order
};

void PrintTo(const OperandCase& c, std::ostream* os) { *os << c.label; }

const std::vector<std::string> kOddNames{"a", "z", "show", "rename", "-", "--name", "--json"};

class CliOperandTest : public ::testing::TestWithParam<OperandCase> {};

TEST_P(CliOperandTest, EveryFileIsTakenAsAFile) {
  TempDir dir;
  for (const auto& name : kOddNames) dir.Write(name, TwoByteRecord());
  const WorkingFolder inDir(dir.path());
  const auto& c = GetParam();

  const auto result = RunCli(c.args);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::vector<std::string> shown;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    if (!c.shown.empty()) {
      const auto object = nlohmann::json::parse(line);
      shown.push_back(object.at("file"));
      EXPECT_EQ(object.value("name", ""), "AB") << line;
    }
  }
  EXPECT_EQ(shown, c.shown) << result.out;
  for (const auto& name : kOddNames) {
    const bool renamed = std::find(c.renamed.begin(), c.renamed.end(), name) != c.renamed.end();
    const auto after = RunCli({"show", "--json", "--", name});
    EXPECT_NE(after.out.find(renamed ? "\"name\":\"XY\"" : "\"name\":\"AB\""), std::string::npos)
        << name << ": " << after.out;
  }
}

// Every item of the folder in name order, as a shell's "--" * gives them.
std::vector<std::string> SortedOddNames() {
  auto names = kOddNames;
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ShowEveryOddName() {
  std::vector<std::string> args{"show", "--json", "--"};
  for (const auto& name : SortedOddNames()) args.push_back(name);
  return args;
}

const std::vector<OperandCase> kOperandCases = {
    OperandCase{"CommandNamesBetweenFiles", {"show", "--json", "a", "rename", "z"}, {}, {"a", "rename", "z"}},
    OperandCase{"CommandNameFirst", {"show", "--json", "show", "a", "show"}, {}, {"show", "a", "show"}},
    OperandCase{"Dash", {"show", "--json", "-", "a"}, {}, {"-", "a"}},
    OperandCase{"OptionNamesAfterDoubleDash", {"show", "--json", "--", "--name", "--json", "-"}, {},
                {"--name", "--json", "-"}},
    OperandCase{"FolderOfOddNames", ShowEveryOddName(), {}, SortedOddNames()},
#ifdef _WIN32
    // No shell expands * on Windows: the program does, and every match is a FILE.
    OperandCase{"FolderByWildcard", {"show", "--json", "*"}, {}, SortedOddNames()},
#endif
    OperandCase{"RenameAFileNamedRename", {"rename", "--name", "XY", "rename"}, {"rename"}, {}},
    OperandCase{"RenameAFileNamedShow", {"rename", "show", "--name", "XY"}, {"show"}, {}},
    OperandCase{"RenameAFileNamedDash", {"rename", "--name", "XY", "-"}, {"-"}, {}},
    OperandCase{"RenameAnOptionNameAfterDoubleDash", {"rename", "--name", "XY", "--", "--name"}, {"--name"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Operands, CliOperandTest, ::testing::ValuesIn(kOperandCases), CaseLabel{});

#ifndef _WIN32
// Another program's lockf lock: rename waits for it, then gives up and
// leaves the file as it was; a lock let go within the wait lets it through.
TEST(CliFileErrors, FileLockedByAnotherProgramIsWaitedFor) {
  TempDir dir;
  const auto original = TwoByteRecord();
  const auto file = dir.Write("item.txt", original);
  {
    const velmor::testing::LockHolder holder(file, 60'000);
    ASSERT_TRUE(holder.Locked());
    const auto refused = RunCli({"rename", "--name", "XY", Arg(file)});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "The file is in use by another program.\n");
    EXPECT_TRUE(SameBytes(ReadBytes(file), original));
  }
  const velmor::testing::LockHolder brief(file, 300);
  ASSERT_TRUE(brief.Locked());
  const auto renamed = RunCli({"rename", "--name", "XY", Arg(file)});
  EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
  EXPECT_EQ(RunCli({"show", Arg(file)}).out.rfind("name: XY\n", 0), 0u);
}
#endif

#ifndef _WIN32
// Paths the system cannot follow get a text of their own, not a number.
TEST(CliFileErrors, PathsTheSystemCannotFollowAreNamedClearly) {
  TempDir dir;
  fs::create_symlink("loop-b", dir.path() / "loop-a");
  fs::create_symlink("loop-a", dir.path() / "loop-b");
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {Arg(dir.path() / "loop-a"), "Too many levels of symbolic links.\n"},
      {Arg(dir.path() / std::string(300, 'x')), "The path is too long.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto result = RunCli({"show", c.path});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.message);
  }
}
#endif

TEST(CliFileErrors, FolderIsRefusedAsAFolder) {
  TempDir dir;
  const auto folder = dir.path() / "folder.jpg";
  fs::create_directory(folder);
  for (const auto& args : {std::vector<std::string>{"show", Arg(folder)},
                           std::vector<std::string>{"rename", "--name", "AB", Arg(folder)}}) {
    SCOPED_TRACE(args.front());
    const auto result = RunCli(args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "The path is a folder, not a file.\n");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
  }
}

// ---------------------------------------------------------------------------
// Usage

struct UsageCase {
  std::string label;
  std::vector<std::string> args;  // "FILE" stands for a valid item file
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.label; }

class CliUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsageTest, PrintsOneUsageLineAndExitsTwo) {
  TempDir dir;
  const auto original = TwoByteRecord();
  const auto file = dir.Write("item.txt", original);
  auto args = GetParam().args;
  std::replace(args.begin(), args.end(), std::string("FILE"), Arg(file));

  const auto result = RunCli(args);

  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("usage: velmor-cli", 0), 0u) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(result.err.back(), '\n');
  EXPECT_TRUE(SameBytes(ReadBytes(file), original));
}

const std::vector<UsageCase> kUsageCases = {UsageCase{"NoArguments", {}},
                                            UsageCase{"NoCommand", {"FILE"}},
                                            UsageCase{"UnknownCommand", {"explode", "FILE"}},
                                            UsageCase{"ShowWithoutFile", {"show"}},
                                            UsageCase{"RenameWithoutFile", {"rename", "--name", "AB"}},
                                            UsageCase{"UnknownOption", {"show", "--frobnicate", "FILE"}},
                                            UsageCase{"UnknownLanguage", {"rename", "--language", "french", "FILE"}},
                                            UsageCase{"OptionWithoutValue", {"rename", "FILE", "--serial"}}};

INSTANTIATE_TEST_SUITE_P(Arguments, CliUsageTest, ::testing::ValuesIn(kUsageCases), CaseLabel{});

// Two names at once, --katakana with no romaji to turn, a rename option on show.
const std::vector<UsageCase> kRomajiUsageCases = {
    UsageCase{"NameAndNameRomaji", {"rename", "--name", "AB", "--name-romaji", "ab", "FILE"}},
    UsageCase{"KatakanaWithoutRomaji", {"rename", "--katakana", "--name", "AB", "FILE"}},
    UsageCase{"RomajiOnShow", {"show", "--name-romaji", "ab", "FILE"}}};

INSTANTIATE_TEST_SUITE_P(RomajiArguments, CliUsageTest, ::testing::ValuesIn(kRomajiUsageCases), CaseLabel{});

TEST(CliInfo, HelpNamesBothCommands) {
  std::vector<std::vector<std::string>> asks = {{"--help"}, {"show", "-h"}};
#ifdef _WIN32
  // As Windows' own tools are asked; no Windows file name holds a "?".
  asks.push_back({"/?"});
  asks.push_back({"rename", "/?", "--name", "AB"});
#endif
  for (const auto& ask : asks) {
    SCOPED_TRACE(ask.front() + " " + ask.back());
    const auto result = RunCli(ask);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("show"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("rename"), std::string::npos) << result.out;
  }
}

TEST(CliInfo, VersionIsTheProjectVersion) {
  const auto result = RunCli({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("1.0.2.0"), std::string::npos) << result.out;
}

}  // namespace
