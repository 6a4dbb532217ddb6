// Any bytes as a carrier: locate the record, read its fields with and without
// the forced name length, apply a name, serial and language from the input,
// recompute the checksum and save, all on a carrier held in memory behind the
// file layer's seam. Nothing touches a disk.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/carrier_input.h"
#include "fuzz/fuzz_check.h"
#include "item/item_document.h"
#include "tests/memory_file_calls.h"
#include "item/name_case.h"
#include "item/name_codec.h"
#include "item/record_read.h"
#include "item/record_search.h"
#include "tests/reference_locator.h"
#include "item/serial_text.h"
#include "item/signature_scan.h"

using namespace velmor;

namespace {

using Bytes = std::vector<std::uint8_t>;
using velmor::testing::FirstRecordByHand;

// Feeds the search the way Open does, piece by piece, with the bytes not yet
// "read" poisoned so that looking at them trips AddressSanitizer.
std::int64_t SearchInPieces(const Bytes& carrier, std::size_t piece, SignatureScan scan) {
  const std::size_t size = carrier.size();
  auto buffer = std::make_unique<std::uint8_t[]>(size);
  std::copy(carrier.begin(), carrier.end(), buffer.get());
  ASAN_POISON_MEMORY_REGION(buffer.get(), size);
  RecordSearch search(scan);
  for (std::size_t read = 0; read < size;) {
    const std::size_t next = std::min(size, read + piece);
    ASAN_UNPOISON_MEMORY_REGION(buffer.get() + read, next - read);
    read = next;
    search.Advance(ConstImage(buffer.get(), read), static_cast<std::int64_t>(size));
  }
  return search.Found();
}

// Reads through the smallest buffer, so records across two fills turn up.
std::int64_t ReadInSmallFills(const Bytes& carrier, std::size_t bufferSize) {
  const velmor::testing::MemoryFileCalls file(carrier);
  RecordOnDisk record;
  const ReadOutcome outcome = ReadRecord("memory", file, {}, record, bufferSize);
  if (outcome != ReadOutcome::Found) return -1;
  const ConstImage fromRecord = ConstImage(carrier).subspan(static_cast<std::size_t>(record.recordPos));
  FUZZ_CHECK(record.asRead.size() == static_cast<std::size_t>(RecordWindowSize(
                                         RecordLength(fromRecord), record.recordPos,
                                         static_cast<std::int64_t>(carrier.size()))));
  FUZZ_CHECK(std::equal(record.asRead.begin(), record.asRead.end(), carrier.begin() + record.recordPos));
  return record.recordPos;
}

// The carrier with the document's record bytes in their place.
Bytes ImageOf(const Bytes& carrier, const ItemDocument& doc) {
  Bytes image = carrier;
  std::copy(doc.RecordBytes().begin(), doc.RecordBytes().end(), image.begin() + doc.RecordPos());
  return image;
}

void CheckFields(const ItemDocument& doc, const ItemFields& fields) {
  // 8, 9 or 12 by the item's type and language; 10 or 11 where a short
  // record's checksum lies on the tail's slots (the save's check below).
  FUZZ_CHECK(fields.nameLimit >= 8 && fields.nameLimit <= 12);
  FUZZ_CHECK(fields.name.size() <= static_cast<std::size_t>(fields.nameLimit));
  FUZZ_CHECK(fields.serialShown == !fields.shortHeader);
  // Never offers a name slot that the file is too short to hold.
  if (fields.nameLimit > kHeadSlots) FUZZ_CHECK(doc.RecordPos() + offsets::kNameTailEnd <= doc.FileSize());
}

// Record offsets a save may write: the serial, `count` name slots and,
// when the whole record lies in the image, the checksum.
std::vector<bool> WritableBytes(ConstImage image, std::int64_t r, bool shortHeader, NameForm form, int count) {
  std::vector<bool> writable(image.size(), false);
  const auto allow = [&](std::int64_t at) {
    if (at >= 0 && at < static_cast<std::int64_t>(image.size())) writable[static_cast<std::size_t>(at)] = true;
  };
  if (!shortHeader) {
    allow(r + offsets::kSerial);
    allow(r + offsets::kSerial + 1);
  }
  for (int i = 0; i < count; ++i) {
    const std::int64_t slot = r + NameSlotOffset(NameOffsetOf(shortHeader), form, i);
    allow(slot);
    if (form == NameForm::TwoByte) allow(slot + 1);
  }
  const ConstImage record = image.subspan(static_cast<std::size_t>(r));
  if (RecordFitsImage(record)) {
    const std::int64_t length = RecordLength(record);
    allow(r + length - 2);
    allow(r + length - 1);
  }
  return writable;
}

std::uint16_t ChecksumByHand(ConstImage image, std::int64_t r) {
  const std::int64_t length = RecordLength(image.subspan(static_cast<std::size_t>(r)));
  std::uint32_t sum = 0;
  for (std::int64_t i = 0; i + 2 < length; ++i) sum += image[static_cast<std::size_t>(r + i)];
  return static_cast<std::uint16_t>(sum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::CarrierInput in = fuzz::ParseCarrierInput(data, size);

  const std::int64_t expected = FirstRecordByHand(in.carrier);
  FUZZ_CHECK(FindRecord(in.carrier) == expected);
  // Every way of scanning this processor has, against the plain scan.
  for (const SignatureScanner& scanner : SignatureScanners()) {
    FUZZ_CHECK(SearchInPieces(in.carrier, 1 + 73 * static_cast<std::size_t>(in.flags >> 4), scanner.scan) == expected);
  }

  FUZZ_CHECK(ReadInSmallFills(in.carrier, 512 + (in.flags >> 4)) == expected);

  const velmor::testing::MemoryFileCalls file(in.carrier);
  ItemDocument doc(file);
  const OpenResult opened = doc.Open("memory");
  FUZZ_CHECK((opened == OpenResult::Opened) == (expected >= 0));
  if (opened != OpenResult::Opened) {
    FUZZ_CHECK(doc.FileSize() == 0);
    return 0;
  }
  FUZZ_CHECK(doc.RecordPos() == expected);

  // Both settings of the force option; the last one sets the limits applied.
  const bool force = in.Has(fuzz::CarrierInput::kForceLast);
  CheckFields(doc, doc.GetName(!force));
  const ItemFields fields = doc.GetName(force);
  CheckFields(doc, fields);

  const std::u16string name = in.Has(fuzz::CarrierInput::kUpperCase) ? UpperCaseName(in.name) : in.name;
  const bool english = in.Has(fuzz::CarrierInput::kEnglish);
  const std::int64_t r = doc.RecordPos();
  const Bytes before = ImageOf(in.carrier, doc);
  FUZZ_CHECK(before == in.carrier);
  const int count = fields.form == NameForm::TwoByte && english ? doc.MaxNameLenEnglish() : doc.MaxNameLen();

  // What the serial box's text stores: text that does not parse counts as 0.
  const std::int32_t serial = ParseSerial(in.serial).value_or(0);
  const SaveResult saved = doc.Save(name, serial, english);
  const Bytes afterBytes = file.bytes;
  const ConstImage after = afterBytes;
  FUZZ_CHECK(ImageOf(in.carrier, doc) == afterBytes);
  // A record whose checksum lies on its format byte is never saved.
  const ConstImage beforeRecord = ConstImage(before).subspan(static_cast<std::size_t>(r));
  const bool tooShort = ChecksumLiesOn(beforeRecord, offsets::kFormatByte, 1);
  FUZZ_CHECK((saved == SaveResult::RecordTooShort) == tooShort);
  if (tooShort) {
    FUZZ_CHECK(std::equal(after.begin(), after.end(), before.begin(), before.end()));
    return 0;
  }
  FUZZ_CHECK((saved == SaveResult::Saved) == NameIsLegal(UpperCaseName(name)));
  if (saved == SaveResult::Illegal) {
    FUZZ_CHECK(std::equal(after.begin(), after.end(), before.begin(), before.end()));
    return 0;
  }

  // No name slot a save writes lies under the checksum.
  for (int i = 0; i < count; ++i) {
    FUZZ_CHECK(!ChecksumLiesOn(beforeRecord, NameSlotOffset(NameOffsetOf(fields.shortHeader), fields.form, i),
                               fields.form == NameForm::TwoByte ? 2 : 1));
  }
  const std::vector<bool> writable = WritableBytes(before, r, fields.shortHeader, fields.form, count);
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (!writable[at]) FUZZ_CHECK(after[at] == before[at]);
  }
  const ConstImage afterRecord = after.subspan(static_cast<std::size_t>(r));
  const bool fits = RecordFitsImage(afterRecord);
  const std::int64_t length = RecordLength(afterRecord);
  if (fits) FUZZ_CHECK(ReadU16(after, r + length - 2) == ChecksumByHand(after, r));
  // A second save of the same values in the same session passes the on-disk
  // check and gives the same bytes.
  FUZZ_CHECK(doc.Save(name, serial, english) == SaveResult::Saved);
  FUZZ_CHECK(file.bytes == afterBytes);

  // Reads back as saved: a name left as read keeps its codes; any other is
  // stored upper-cased.
  const bool keptCodes = name == doc.OrigName();
  const std::u16string stored = keptCodes ? name : UpperCaseName(name);
  const ItemFields reread = doc.GetName(force);
  CheckFields(doc, reread);
  std::size_t shown = std::min<std::size_t>({stored.size(), static_cast<std::size_t>(count),
                                             static_cast<std::size_t>(reread.nameLimit)});
  // An edited name's "#" is stored as code 0, which ends it.
  if (!keptCodes) shown = std::min(shown, stored.find(u'#'));
  FUZZ_CHECK(reread.name == stored.substr(0, shown));
  if (!reread.shortHeader) {
    FUZZ_CHECK(reread.serial == static_cast<std::uint16_t>(serial));
  }
  return 0;
}
