// Writes the seed corpora in FOLDER/carrier, FOLDER/name_text and
// FOLDER/romaji: records of every kind the test suite builds, the bundled
// sample picture, names that exercise each branch of the codec, and kana
// names and romaji for the conversions.
//
// Usage: velmor-fuzz-seeds FOLDER   (the repository keeps them in fuzz/corpus)
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/carrier_input.h"
#include "fuzz/name_text_input.h"
#include "fuzz/romaji_fuzz_input.h"
#include "tests/record_builder.h"

namespace fs = std::filesystem;
using velmor::NameForm;
using velmor::fuzz::CarrierInput;
using velmor::fuzz::NameTextInput;
using velmor::fuzz::RomajiFuzzInput;
using velmor::testing::LatinCodes;
using velmor::testing::RecordBuilder;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Creates the folder and its missing parents, then replaces a seed of the same name, so the
// program can be run again over an existing corpus.
void WriteSeed(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  // Binary mode keeps newline bytes from being translated on Windows, which would change the seed.
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Takes the bytes as they are, line ends included. A file that cannot be opened reads as empty.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteCarrierSeeds(const fs::path& folder) {
  const Bytes nine = LatinCodes("ABCDEFGHI");
  const Bytes twelve = LatinCodes("ABCDEFGHIJKL");
  const struct {
    const char* name;
    RecordBuilder record;
  } records[] = {
      {"standard-one-byte", RecordBuilder().OneByteName(nine).SerialValue(0x1234)},
      {"standard-limited-type", RecordBuilder().Type(0x9402).OneByteName(nine)},
      {"two-byte-english", RecordBuilder().Format(0x20).TwoByteName(twelve, 8)},
      {"two-byte-japanese", RecordBuilder().Format(0x20).TwoByteName(LatinCodes("ABC"), 4)},
      {"two-byte-fixed-language", RecordBuilder().Format(0x10).TwoByteName(twelve, 8)},
      {"short-header", RecordBuilder().ShortHeader().Type(0x1402).OneByteName(nine)},
      {"short-header-english", RecordBuilder().ShortHeader().Format(0x20).TwoByteName(twelve, 8)},
      {"tail-past-the-end", RecordBuilder().Prefix(0).Format(0x20).TwoByteName(twelve, 8).ImageEndsAt(300)},
      {"length-past-the-end", RecordBuilder().Length(0xFFFF).ImageEndsAt(400)},
      {"shortest-length", RecordBuilder().Length(0x0100).Format(0x20).TwoByteName(nine, 8)},
      // Its checksum lies on the slots of the 11th character.
      {"checksum-on-the-tail", RecordBuilder().Length(320).Format(0x20).TwoByteName(twelve, 8)},
  };
  // Each record gets the same edit, so the seeds differ in their carrier alone. The flags' high
  // four bits are 0, so the carrier fuzzer searches one byte at a time (1 + 73 * 0) and reads
  // through a 512-byte buffer. The force and English bits are clear too, so the limits come from
  // GetName(false) and a two-byte name is held to MaxNameLen.
  for (const auto& seed : records) {
    CarrierInput input;
    input.flags = CarrierInput::kNameAsCodes;
    input.name = u"NEWNAME";
    input.serial = "$FF";
    input.carrier = seed.record.Build();
    WriteSeed(folder, seed.name, EncodeCarrierInput(input));
  }

  // A signature whose length high byte is 0 comes first and must be passed over.
  CarrierInput nearMiss;
  // The high four bits are 5, and 1 + 73 * 5 = 366; the same 5 makes the read buffer 517 bytes.
  // The low bits are clear and the name is left empty, so this seed also saves an empty name.
  nearMiss.flags = 0x50;  // searched in pieces of 366 bytes
  nearMiss.carrier = RecordBuilder().Prefix(400).OneByteName(nine).Build();
  std::copy_n("TAMAGO", 6, nearMiss.carrier.begin() + 50);
  // The length's high byte lies 74 bytes after the start of the signature, here at 124. It is set
  // outright so that the near miss does not depend on what the builder puts in front of the
  // record.
  nearMiss.carrier[50 + 74] = 0;
  WriteSeed(folder, "after-a-near-miss", EncodeCarrierInput(nearMiss));

  // The name goes in as UTF-16LE, since kNameAsCodes is clear, and the fuzzer upper-cases it to
  // "AB#C" before saving. The "#" is stored as code 0, so at most "AB" reads back.
  CarrierInput sample;
  sample.flags = CarrierInput::kEnglish | CarrierInput::kUpperCase;
  sample.name = u"ab#c";
  sample.serial = "-0x10";
  // The carrier is the last part of the input, so the picture follows the header unchanged: 1 + 1
  // + 8 + 1 + 5 = 16 bytes of header here.
  sample.carrier = ReadFile(VELMOR_SAMPLE_PATH);
  WriteSeed(folder, "sample-item-jpg", EncodeCarrierInput(sample));
}

// The values follow the field order of NameTextInput: form, short header, text as codes, count,
// language byte, image size, text. The kana name has 13 characters for 12 slots, so its last one
// is dropped. An image of 99 bytes leaves five from the name offset 94, too few for the nine
// characters given.
void WriteNameTextSeeds(const fs::path& folder) {
  const struct {
    const char* name;
    NameTextInput input;
  } seeds[] = {
      {"one-byte-latin", {NameForm::OneByte, false, true, 9, 0, 400, u"VELMOR"}},
      {"two-byte-kana-twelve", {NameForm::TwoByte, false, true, 12, 4, 400, u"たまごっちのなまえはながい"}},
      {"two-byte-short-header", {NameForm::TwoByte, true, true, 9, 8, 400, u"AB"}},
      {"hash-ends-the-name", {NameForm::OneByte, false, true, 9, 0, 400, u"AB#CD"}},
      {"tail-cut-by-the-end", {NameForm::TwoByte, false, true, 12, 8, 318, u"ABCDEFGHIJKL"}},
      {"image-ends-inside-the-name", {NameForm::OneByte, false, true, 9, 0, 99, u"ABCDEFGHI"}},
      {"utf16-outside-the-table", {NameForm::OneByte, false, false, 9, 0, 400, u"A\u00e9\U0001F600"}},
  };
  for (const auto& seed : seeds) WriteSeed(folder, seed.name, EncodeNameTextInput(seed.input));
}

// The number is where the text is cut for composing in two calls, counted in UTF-16 units and at
// most the text's length. Cutting "tamagotchi" at 7 gives "tamagot" and "chi", so the consonants
// before the last vowel are split between the calls.
void WriteRomajiSeeds(const fs::path& folder) {
  const struct {
    const char* name;
    RomajiFuzzInput input;
  } seeds[] = {
      {"name-tamagotchi", {RomajiFuzzInput::kCodes, 3, u"たまごっち"}},
      {"name-katakana-digraphs", {RomajiFuzzInput::kCodes, 2, u"キャップ・ファン"}},
      {"name-n-and-small-tsu", {RomajiFuzzInput::kCodes, 4, u"きんえんっあんなっー"}},
      {"name-with-latin", {RomajiFuzzInput::kCodes, 1, u"Aぁケーキ1"}},
      {"typed-tamagotchi", {RomajiFuzzInput::kTyped, 7, u"tamagotchi"}},
      {"typed-every-rule-kind", {RomajiFuzzInput::kTyped, 9, u"kin'enkyappushatyajazyafafoxtsultuxyannqvke-kiTAMA"}},
      {"utf16-outside-the-table", {RomajiFuzzInput::kUtf16, 2, u"nゎヴ😀'"}},
  };
  for (const auto& seed : seeds) WriteSeed(folder, seed.name, EncodeRomajiFuzzInput(seed.input));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmor-fuzz-seeds FOLDER\n";
    return 2;
  }
  // Each fuzzer reads its own input layout, so the three corpora stay in separate folders.
  WriteCarrierSeeds(fs::path(argv[1]) / "carrier");
  WriteNameTextSeeds(fs::path(argv[1]) / "name_text");
  WriteRomajiSeeds(fs::path(argv[1]) / "romaji");
  return 0;
}
