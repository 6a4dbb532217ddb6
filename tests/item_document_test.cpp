/*
 * Runs ItemDocument on real files in a temporary folder: a test builds a carrier with
 * RecordBuilder, opens it, reads or saves, and compares bytes. Saves are checked from two sides,
 * the bytes on disk and ImageOf, which lays the document's own record bytes over them, so a save
 * that updates one side alone fails. The wanted bytes come from ExpectedImage, built from the same
 * builder. Order matters between GetName and Save: the force flag given to GetName sets the limit
 * the next Save cuts to, and GetName moves the baseline that OrigName, OrigSerial and OrigJapanese
 * report.
 */
#include "item/item_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "item/file_error.h"
#include "tests/record_builder.h"
#include "tests/scripted_file_calls.h"
#include "tests/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testing::LatinCodes;
using testing::ExpectFileError;
using testing::FilesIn;
using testing::ReadBytes;
using testing::ScriptedCalls;
using testing::RecordBuilder;
using testing::TempDir;

const Bytes kTamago = {0x10, 0x1F, 0x3C};  // た ま ご

// The file as the document sees it: the bytes on disk with its record bytes,
// and so the values applied so far, in their place.
Bytes ImageOf(const ItemDocument& doc) {
  // The file is read again at each call, so after a save this compares what reached the disk. The
  // copy below checks no bounds: it relies on the record bytes, counted from RecordPos, ending
  // inside the file, which also has to hold when the length field promises more than the file has.
  Bytes image = ReadBytes(doc.FilePath());
  const ConstImage record = doc.RecordBytes();
  std::copy(record.begin(), record.end(), image.begin() + doc.RecordPos());
  return image;
}

// What a name and serial applied to the record must leave: `count` slots in
// the record's own form, the serial when the variant has one, the checksum.
struct Applied {
  // Slots, not characters: {9, kTamago, 0, 0x00FF} covers nine slots with three codes, so what
  // follows a short name is compared too.
  int count = 9;
  Bytes codes;
  // 0 in the one-byte cases; in two-byte records 4 stands with Japanese and 8 with English.
  std::uint8_t language = 0;
  // Left empty for short-header records, where the serial bytes must stay as built whatever serial
  // was passed to Save.
  std::optional<std::uint16_t> serial;
};

// Starts from the record as it was built, carrier bytes included, and changes just what a save may
// change, so a stray write elsewhere shows up as a difference. Seal goes last because the checksum
// has to match the name and serial already put in place.
Bytes ExpectedImage(const RecordBuilder& record, const Applied& a) {
  testing::RecordImage image = record.Image();
  image.Name(static_cast<std::size_t>(a.count), a.language, a.codes);
  if (a.serial) image.Serial(*a.serial);
  return image.Seal().bytes;
}

// The test framework makes a new fixture for each test, so files written by one test are not in
// the folder of another.
class ItemDocumentTest : public ::testing::Test {
 protected:
  // Writes the built carrier and opens it; the test stops if it does not open.
  fs::path OpenCarrier(ItemDocument& doc, const RecordBuilder& record, const std::string& name = "item.jpg") {
    // Rows of a table that keep the default name write to the same path one after the other; a
    // test that needs two files at once has to pass a name.
    const auto path = dir_.Write(name, record.Build());
    EXPECT_EQ(doc.Open(path), OpenResult::Opened);
    return path;
  }

  TempDir dir_;
};

TEST_F(ItemDocumentTest, OpenKeepsTheRecordsBytesAndFindsTheRecord) {
  RecordBuilder record;
  record.Prefix(123).Suffix(456).WrongChecksum();  // the checksum is not verified on open
  const Bytes bytes = record.Build();
  const auto path = dir_.Write("picture.jpg", bytes);
  ItemDocument doc;
  ASSERT_EQ(doc.Open(path), OpenResult::Opened);
  EXPECT_EQ(doc.FilePath(), path);
  EXPECT_EQ(doc.FileSize(), static_cast<std::int64_t>(bytes.size()));
  // 123 carrier bytes come first, so the record starts at offset 123, while FileSize above counts
  // the carrier on both sides as well.
  EXPECT_EQ(doc.RecordPos(), 123);
  // The record is 0x150 bytes, more than the 322 the name tail needs.
  EXPECT_EQ(Bytes(doc.RecordBytes().begin(), doc.RecordBytes().end()),
            Bytes(bytes.begin() + 123, bytes.begin() + 123 + 0x150));
}

TEST_F(ItemDocumentTest, OpenFindsTheRecordWhereverTheReadIsCutIntoPieces) {
  // Big files are searched piece by piece as they are read; a record whose
  // signature or length byte lies across the edge between two pieces (they
  // meet at every MiB mark) must be found as if the file were read at once.
  const std::size_t mib = 1u << 20;
  // The signature starts the record and the length high byte is its byte 74. With mib - 75 that
  // byte is the last of the first piece, with mib - 74 the first of the second; mib - 3 splits the
  // six signature bytes three and three. The next two start on the edge and just past it, and 2 *
  // mib - 40 puts the second edge between signature and length byte.
  for (std::size_t prefix : {mib - 75, mib - 74, mib - 3, mib, mib + 1, 2 * mib - 40}) {
    SCOPED_TRACE(prefix);
    RecordBuilder record;
    record.Prefix(prefix).Suffix(mib / 2).OneByteName(LatinCodes("EDGE"));
    Bytes bytes = record.Build();
    // A signature whose length high byte is 0 just before, which must be passed over.
    std::memcpy(bytes.data() + prefix - 200, "TAMAGO", 6);
    // This byte lies 126 bytes before the real record, so zeroing it spoils the decoy and leaves
    // the record as built.
    bytes[prefix - 200 + 74] = 0;
    const auto path = dir_.Write("big.jpg", bytes);
    ItemDocument doc;
    ASSERT_EQ(doc.Open(path), OpenResult::Opened);
    EXPECT_EQ(doc.RecordPos(), static_cast<std::int64_t>(prefix));
    // GetName has not been called here: Open itself reads the fields and sets the baseline.
    EXPECT_EQ(doc.OrigName(), u"EDGE");
  }
}

// One record and what reading it must give. In these rows limit equals maxNameLenEnglish when the
// record reads as English and maxNameLen when it reads as Japanese; the two maxima are held apart
// because a later save may choose either language.
struct ReadCase {
  const char* name;
  RecordBuilder record;
  bool force;
  std::u16string text;
  bool serialShown;
  std::int32_t serial;
  bool japanese;
  bool selectable;
  int limit;
  bool shortHeader;
  NameForm form;
  int maxNameLen;
  int maxNameLenEnglish;
  std::int32_t origSerial;
};

// The expected text is cut to the limit: twelve stored letters read as Japanese come back as nine.
// Rows are best read in pairs, such as 94 02, which gives eight letters with force off and nine
// with it on, against short header 14 02, which stays at eight either way.
TEST_F(ItemDocumentTest, GetNameReadsFieldsAndLimitsForEachKindOfRecord) {
  const Bytes nine = LatinCodes("ABCDEFGHI");
  const Bytes twelve = LatinCodes("ABCDEFGHIJKL");
  const std::u16string n8 = u"ABCDEFGH", n9 = u"ABCDEFGHI", n12 = u"ABCDEFGHIJKL";
  // In the last two rows Set(92, ...) comes after TwoByteName and overwrites the first character's
  // language byte alone. With 4 there and 8 in the rest the record still reads as English with
  // twelve letters; with 8 there and 4 in the rest it reads as Japanese with nine.
  const ReadCase cases[] = {
      {"standard, one-byte", RecordBuilder().OneByteName(nine).SerialValue(0x1234), false,
       n9, true, 4660, true, false, 9, false, NameForm::OneByte, 9, 12, 4660},
      {"format 0x0F is still one-byte", RecordBuilder().Format(0x0F).OneByteName(nine), false,
       n9, true, 0, true, false, 9, false, NameForm::OneByte, 9, 12, 0},
      {"serial reads unsigned", RecordBuilder().OneByteName(nine).SerialValue(0xFFFF), false,
       n9, true, 65535, true, false, 9, false, NameForm::OneByte, 9, 12, 65535},
      {"standard 94 02, force off", RecordBuilder().Type(0x9402).OneByteName(nine), false,
       n8, true, 0, true, false, 8, false, NameForm::OneByte, 8, 9, 0},
      {"standard 94 02, force on", RecordBuilder().Type(0x9402).OneByteName(nine), true,
       n9, true, 0, true, false, 9, false, NameForm::OneByte, 9, 9, 0},
      {"standard, English", RecordBuilder().Format(0x20).TwoByteName(twelve, 8), false,
       n12, true, 0, false, true, 12, false, NameForm::TwoByte, 9, 12, 0},
      {"standard, selectable, Japanese", RecordBuilder().Format(0x20).TwoByteName(twelve, 4), false,
       n9, true, 0, true, true, 9, false, NameForm::TwoByte, 9, 12, 0},
      {"standard 94 02, English", RecordBuilder().Type(0x9402).Format(0xFF).TwoByteName(twelve, 8), false,
       n9, true, 0, false, true, 9, false, NameForm::TwoByte, 8, 9, 0},
      {"format 0x1F is Japanese whatever byte 94 says", RecordBuilder().Format(0x1F).TwoByteName(twelve, 8), false,
       n9, true, 0, true, false, 9, false, NameForm::TwoByte, 9, 12, 0},
      {"format 0x10 is two-byte", RecordBuilder().Format(0x10).TwoByteName(twelve, 4), false,
       n9, true, 0, true, false, 9, false, NameForm::TwoByte, 9, 12, 0},
      {"short header 14 02", RecordBuilder().ShortHeader().Type(0x1402).OneByteName(nine).SerialValue(0x1234), false,
       n8, false, 0, true, false, 8, true, NameForm::OneByte, 8, 12, 0},
      {"short header 14 02 ignores force", RecordBuilder().ShortHeader().Type(0x1402).OneByteName(nine), true,
       n8, false, 0, true, false, 8, true, NameForm::OneByte, 8, 12, 0},
      {"short header, other type", RecordBuilder().ShortHeader().Type(0x9402).OneByteName(nine), false,
       n9, false, 0, true, false, 9, true, NameForm::OneByte, 9, 12, 0},
      {"short header, English from the second character",
       RecordBuilder().ShortHeader().Format(0x20).TwoByteName(twelve, 8).Set(92, 4), false,
       n12, false, 0, false, true, 12, true, NameForm::TwoByte, 9, 12, 0},
      {"short header, the first character's language byte does not count",
       RecordBuilder().ShortHeader().Format(0x20).TwoByteName(twelve, 4).Set(92, 8), false,
       n9, false, 0, true, true, 9, true, NameForm::TwoByte, 9, 12, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ItemDocument doc;
    OpenCarrier(doc, c.record);
    // Has to come before the getters below, since the force flag changes what MaxNameLen answers:
    // 8 or 9 for type 94 02.
    const ItemFields fields = doc.GetName(c.force);
    EXPECT_EQ(fields.name, c.text);
    EXPECT_EQ(fields.serialShown, c.serialShown);
    EXPECT_EQ(fields.serial, c.serial);
    EXPECT_EQ(fields.japanese, c.japanese);
    EXPECT_EQ(fields.languageSelectable, c.selectable);
    EXPECT_EQ(fields.nameLimit, c.limit);
    EXPECT_EQ(fields.shortHeader, c.shortHeader);
    EXPECT_EQ(fields.form, c.form);
    EXPECT_EQ(doc.MaxNameLen(), c.maxNameLen);
    EXPECT_EQ(doc.MaxNameLenEnglish(), c.maxNameLenEnglish);
    // The baseline equals the fields just returned because GetName moves it, even when force has
    // lengthened the name.
    EXPECT_EQ(doc.OrigName(), c.text);
    EXPECT_EQ(doc.OrigSerial(), c.origSerial);
    EXPECT_EQ(doc.OrigJapanese(), c.japanese);
  }
}

TEST_F(ItemDocumentTest, AFailedOpenLeavesTheDocumentEmpty) {
  fs::create_directory(dir_.path() / "folder.jpg");
  const auto noRecord = dir_.Write("notes.txt", Bytes(2000, 'x'));
  Bytes tooShort = RecordBuilder().Prefix(0).Build();
  tooShort.resize(256);  // a whole signature and length, but under 257 bytes
  const auto shortFile = dir_.Write("short.jpg", tooShort);

  const struct {
    const char* name;
    fs::path path;
    std::optional<FileErrorCode> error;  // none: NotAnItemFile
  } cases[] = {
      {"missing file", dir_.path() / "missing.jpg", FileErrorCode::NotFound},
      {"a folder", dir_.path() / "folder.jpg", FileErrorCode::IsAFolder},
      {"no record", noRecord, std::nullopt},
      {"256 bytes", shortFile, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ItemDocument doc;
    // The document first holds an English item with a name and serial 7, so the emptied values
    // checked below differ from the ones held before. The assertion that follows makes sure of it
    // for the language, whose empty value is Japanese.
    const auto previous = OpenCarrier(doc, RecordBuilder().Format(0x20).TwoByteName(LatinCodes("AB"), 8).SerialValue(7));
    ASSERT_FALSE(doc.OrigJapanese());
    if (c.error) {
      ExpectFileError([&] { doc.Open(c.path); }, *c.error);
    } else {
      EXPECT_EQ(doc.Open(c.path), OpenResult::NotAnItemFile);
    }
    EXPECT_EQ(doc.FileSize(), 0);
    EXPECT_TRUE(doc.RecordBytes().empty());
    // The path is the one thing kept: it still names the last file that opened, not the one that
    // failed.
    EXPECT_EQ(doc.FilePath(), previous);
    EXPECT_EQ(doc.OrigName(), u"");
    EXPECT_EQ(doc.OrigSerial(), 0);
    EXPECT_TRUE(doc.OrigJapanese());
    // Toggling "force max name length" on an empty document must read nothing.
    doc.GetName(true);
    EXPECT_EQ(doc.FileSize(), 0);
    EXPECT_EQ(doc.OrigName(), u"");
  }
}

TEST_F(ItemDocumentTest, ARecordLongerThanTheFileOpensAndSavesWithoutItsChecksum) {
  // The length field promises 0x150 bytes; the file stops one byte short, so
  // the checksum bytes do not exist and must be neither read nor written.
  RecordBuilder record;
  // 0x0150 is 336 and the image ends at 335, so the missing byte is the last one the length field
  // counts.
  record.Length(0x0150).ImageEndsAt(0x014F).Format(0x20).TwoByteName(LatinCodes("AB"), 4).SerialValue(7);
  const Bytes original = record.Build();
  ItemDocument doc;
  const auto path = OpenCarrier(doc, record);
  const ItemFields fields = doc.GetName(false);
  EXPECT_EQ(fields.name, u"AB");
  EXPECT_EQ(fields.serial, 7);
  EXPECT_EQ(fields.nameLimit, 9);

  // 258 is 0x0102, which differs from the stored 7 in both bytes, so the high and the low byte are
  // each seen to be written.
  ASSERT_EQ(doc.Save(u"CD", 258, false), SaveResult::Saved);
  Bytes expected = original;
  const std::size_t pos = record.RecordPos();
  // A two-byte slot is a language byte followed by a code, so the first two codes sit at 95 and
  // 97. The language byte is 4 before and after, which leaves these two codes and the two serial
  // bytes as the whole difference.
  expected[pos + 94 + 1] = 0xE2;
  expected[pos + 94 + 3] = 0xE3;
  expected[pos + 90] = 0x01;
  expected[pos + 91] = 0x02;
  EXPECT_EQ(ImageOf(doc), expected);
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(ItemDocumentTest, ANameTailPastTheEndOfTheFileIsNeverTouched) {
  // English two-byte records whose length stops short of the tail at 316-321,
  // with the file ending where the record does.
  for (std::uint16_t length : {std::uint16_t{300}, std::uint16_t{318}}) {
    // 300 ends before the tail begins; 318 takes in just its first two bytes, 316 and 317, and so
    // tests that a partly present tail counts as absent.
    SCOPED_TRACE(length);
    RecordBuilder record;
    record.Length(length).ImageEndsAt(length).Format(0x20).TwoByteName(LatinCodes("ABCDEFGHI"), 8);
    ItemDocument doc;
    const auto path = OpenCarrier(doc, record);
    const ItemFields fields = doc.GetName(false);
    // Nine instead of the usual twelve: the tail holds the last three two-byte slots, and without
    // it there is no room for them.
    EXPECT_EQ(doc.MaxNameLenEnglish(), 9);
    EXPECT_EQ(fields.nameLimit, 9);
    EXPECT_EQ(fields.name, u"ABCDEFGHI");

    // Twelve letters go in and nine are stored, which keeps the write clear of bytes the record
    // does not have.
    ASSERT_EQ(doc.Save(u"ZYXWVUTSRQPO", 5, true), SaveResult::Saved);
    const Bytes expected = ExpectedImage(record, {9, LatinCodes("ZYXWVUTSR"), 8, std::uint16_t{5}});
    EXPECT_EQ(ImageOf(doc), expected);
    EXPECT_EQ(ReadBytes(path), expected);
  }
}

struct SaveCase {
  const char* name;
  RecordBuilder record;
  // Passed to GetName ahead of the save, since Save takes no such flag itself.
  bool force;
  std::u16string text;
  std::int32_t serial;
  bool english;
  Applied applied;
};

// The texts are often longer than the slots on purpose: ZYXWVUTSR is nine letters and a 94 02
// record without force keeps ZYXWVUTS, while the twelve letters saved to 14 02 in Japanese keep
// ABCDEFGH. Cutting is thus part of a successful save, not a reason to refuse it.
TEST_F(ItemDocumentTest, SaveWritesTheSlotsOfTheChosenLanguage) {
  const Bytes twelve = LatinCodes("ABCDEFGHIJKL");
  const SaveCase cases[] = {
      {"standard, one-byte", RecordBuilder().OneByteName(LatinCodes("ABC")).SerialValue(0x1111), false,
       u"たまご", 255, false, {9, kTamago, 0, 0x00FF}},
      {"94 02 force off stores eight", RecordBuilder().Type(0x9402).OneByteName(LatinCodes("ABC")), false,
       u"ZYXWVUTSR", 1, false, {8, LatinCodes("ZYXWVUTS"), 0, 0x0001}},
      {"94 02 force on stores nine", RecordBuilder().Type(0x9402).OneByteName(LatinCodes("ABC")), true,
       u"ZYXWVUTSR", 1, false, {9, LatinCodes("ZYXWVUTSR"), 0, 0x0001}},
      {"English stores twelve with language 8", RecordBuilder().Format(0x20).TwoByteName(LatinCodes("ABC"), 4),
       false, u"ABCDEFGHIJKLM", 0, true, {12, twelve, 8, 0}},
      {"Japanese stores nine with language 4, tail left as it was",
       RecordBuilder().Format(0x20).TwoByteName(twelve, 8), false, u"たま", 0, false,
       {9, {0x10, 0x1F}, 4, 0}},
      {"94 02 English stores nine", RecordBuilder().Type(0x9402).Format(0x20).TwoByteName(twelve, 8), false,
       u"ZYXWVUTSRQPO", 0, true, {9, LatinCodes("ZYXWVUTSR"), 8, 0}},
      {"format 0x1F is written with language 4", RecordBuilder().Format(0x1F).TwoByteName(twelve, 8), false,
       u"AB", 0, false, {9, LatinCodes("AB"), 4, 0}},
      {"short header: name at 92, no serial written",
       RecordBuilder().ShortHeader().OneByteName(LatinCodes("ABC")).SerialValue(0x1234), false, u"Z", 42, false,
       {9, LatinCodes("Z"), 0, std::nullopt}},
      {"short header 14 02 English stores twelve",
       RecordBuilder().ShortHeader().Type(0x1402).Format(0x20).TwoByteName(LatinCodes("AB"), 4), false,
       u"ABCDEFGHIJKL", 9, true, {12, twelve, 8, std::nullopt}},
      {"short header 14 02 Japanese stores eight",
       RecordBuilder().ShortHeader().Type(0x1402).Format(0x20).TwoByteName(twelve, 8), false, u"ABCDEFGHIJKL", 9,
       false, {8, LatinCodes("ABCDEFGH"), 4, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ItemDocument doc;
    const auto path = OpenCarrier(doc, c.record);
    // Sets the limit for the save below. Without this call the row with force on would store eight
    // letters instead of nine.
    doc.GetName(c.force);
    ASSERT_EQ(doc.Save(c.text, c.serial, c.english), SaveResult::Saved);
    const Bytes expected = ExpectedImage(c.record, c.applied);
    EXPECT_EQ(ImageOf(doc), expected);
    EXPECT_EQ(ReadBytes(path), expected);
  }
}

TEST_F(ItemDocumentTest, SaveStoresTheLowSixteenBitsOfTheSerial) {
  // 70000 is 65536 + 4464, so 4464 (0x1170) is kept; -1 keeps sixteen set bits and reads back as
  // 65535, because reading is unsigned.
  const struct {
    std::int32_t serial;
    std::uint16_t stored;
    std::int32_t readBack;
  } cases[] = {
      {0, 0x0000, 0},         {42, 0x002A, 42},     {0x1234, 0x1234, 4660}, {65535, 0xFFFF, 65535},
      {65536, 0x0000, 0},     {70000, 0x1170, 4464}, {-1, 0xFFFF, 65535},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    RecordBuilder record;
    // 0x5555 is none of the stored values in the table, so a serial left unwritten cannot pass for
    // a right one.
    record.OneByteName(LatinCodes("AB")).SerialValue(0x5555);
    ItemDocument doc;
    OpenCarrier(doc, record);
    ASSERT_EQ(doc.Save(u"AB", c.serial, false), SaveResult::Saved);
    EXPECT_EQ(ImageOf(doc), ExpectedImage(record, {9, LatinCodes("AB"), 0, c.stored}));
    EXPECT_EQ(doc.GetName(false).serial, c.readBack);
  }
}

TEST_F(ItemDocumentTest, AnIllegalNameChangesNothing) {
  RecordBuilder record;
  record.Format(0x20).TwoByteName(LatinCodes("ABC"), 8).SerialValue(0x1234);
  ItemDocument doc;
  const auto path = OpenCarrier(doc, record);
  const Bytes before = ImageOf(doc);
  // The third text has its illegal character in place 27, far past the twelve that would be
  // stored: the whole text is checked before it is cut.
  for (const std::u16string text : {u"AB~", u"\u00C9", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ\u3000"}) {
    SCOPED_TRACE(::testing::PrintToString(text));
    // Serial 99 is legal, so this also shows that a refused name keeps the rest of the save from
    // happening.
    EXPECT_EQ(doc.Save(text, 99, true), SaveResult::Illegal);
    EXPECT_EQ(ImageOf(doc), before);
    EXPECT_EQ(ReadBytes(path), before);
  }
}

TEST_F(ItemDocumentTest, SaveUpperCasesAndPatchesTheRecord) {
  RecordBuilder record;
  record.Prefix(300).Suffix(200).OneByteName(LatinCodes("XYZ")).SerialValue(3).WrongChecksum();
  ItemDocument doc;
  const auto path = OpenCarrier(doc, record);
  ASSERT_EQ(doc.Save(u"ab", 16, false), SaveResult::Saved);
  // Carrier bytes around the record come back exactly; the checksum is put right.
  const Bytes expected = ExpectedImage(record, {9, LatinCodes("AB"), 0, 16});
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(ImageOf(doc), expected);
  // No helper or temporary file is left beside the item after the save.
  EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"item.jpg"});
}

TEST_F(ItemDocumentTest, SaveStoresALowerCaseIAsI) {
  // Lower-case i has a code of its own (250); Save turns it into I (232) first.
  RecordBuilder record;
  record.OneByteName(LatinCodes("AB"));
  ItemDocument doc;
  const auto path = OpenCarrier(doc, record);
  ASSERT_EQ(doc.Save(u"i", 0, false), SaveResult::Saved);
  EXPECT_EQ(static_cast<int>(ReadBytes(path)[record.RecordPos() + 94]), 0xE8);
}

TEST_F(ItemDocumentTest, SaveDoesNotMoveTheBaseline) {
  RecordBuilder record;
  record.Format(0x20).TwoByteName(LatinCodes("ENGLISH"), 8).SerialValue(321);
  ItemDocument doc;
  const auto path = OpenCarrier(doc, record);
  ASSERT_EQ(doc.Save(u"にほん", 99, false), SaveResult::Saved);
  // The name, serial and language read at open stay the baseline although the file now holds
  // others, so a caller that wants the saved values must read again.
  EXPECT_EQ(doc.OrigName(), u"ENGLISH");
  EXPECT_EQ(doc.OrigSerial(), 321);
  EXPECT_FALSE(doc.OrigJapanese());
  EXPECT_EQ(doc.FilePath(), path);

  // Reading the fields again is what moves it: the file holds the saved values.
  const ItemFields fields = doc.GetName(false);
  EXPECT_EQ(fields.name, u"にほん");
  EXPECT_EQ(fields.serial, 99);
  EXPECT_TRUE(fields.japanese);
  EXPECT_EQ(doc.OrigName(), u"にほん");
}

TEST_F(ItemDocumentTest, AnUnchangedNameKeepsTheCodesItWasReadWith) {
  // Code 200 shows as "#" and code 250 as "i"; encoding their text again
  // would give 0 (ending the name) and "I". A save that leaves the name as
  // read must leave those codes as they are.
  const Bytes codes = {0xE0, 200, 0xFA, 0xE1, 254};  // A # i B #
  // Codes 200 and 254 both show as #, so the codes cannot be worked out from the text; they have
  // to be kept from the reading.
  const std::u16string shown = u"A#iB#";
  const struct {
    const char* what;
    RecordBuilder record;
    bool english;  // the language saved
    Applied applied;
  } cases[] = {
      {"one-byte, serial only", RecordBuilder().OneByteName(codes).SerialValue(5), false,
       {9, codes, 0, 77}},
      {"two-byte Japanese, serial only", RecordBuilder().Format(0x20).TwoByteName(codes, 4), false,
       {9, codes, 4, 77}},
      {"language only: the same codes with byte 8 and twelve slots",
       RecordBuilder().Format(0x20).TwoByteName(codes, 4), true, {12, codes, 8, 77}},
      {"language only, English to Japanese", RecordBuilder().Format(0x20).TwoByteName(codes, 8), false,
       {12, codes, 4, 77}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ItemDocument doc;
    const auto path = OpenCarrier(doc, c.record);
    // Keeping the codes depends on the saved text being equal to the text read, so this has to
    // hold before the save means anything.
    ASSERT_EQ(doc.OrigName(), shown);
    Applied applied = c.applied;
    // A Japanese save fills nine slots, so the 12 in the last row becomes 9 here and the three
    // tail slots are expected as built.
    if (!c.english && c.applied.language == 4) applied.count = 9;
    const Bytes expected = ExpectedImage(c.record, applied);
    ASSERT_EQ(doc.Save(shown, 77, c.english), SaveResult::Saved);
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(ImageOf(doc), expected);
  }
}

TEST_F(ItemDocumentTest, AnEditedNameIsEncodedFromItsText) {
  // Once the text differs from the one read, "#" is code 0 and "i" becomes "I".
  RecordBuilder record;
  record.OneByteName({0xE0, 200, 0xFA, 0xE1}).SerialValue(5);
  ItemDocument doc;
  const auto path = OpenCarrier(doc, record);
  // One changed letter is enough to encode the whole name anew: the untouched second and third
  // characters go from 200 to 0 and from 0xFA to 0xE8.
  ASSERT_EQ(doc.Save(u"A#iC", 5, false), SaveResult::Saved);
  EXPECT_EQ(ReadBytes(path), ExpectedImage(record, {9, {0xE0, 0x00, 0xE8, 0xE2}, 0, 5}));
}

TEST_F(ItemDocumentTest, ReleaseDropsTheImage) {
  ItemDocument doc;
  doc.Release();  // nothing held yet
  OpenCarrier(doc, RecordBuilder().OneByteName(LatinCodes("AB")));
  doc.Release();
  EXPECT_EQ(doc.FileSize(), 0);
  EXPECT_TRUE(doc.RecordBytes().empty());
  // A second release in a row must be as harmless as the one on a document that held nothing.
  doc.Release();
  EXPECT_EQ(doc.FileSize(), 0);
}

}  // namespace
}  // namespace velmor
