/*
 * Tests WritePayload and ReadPayload, which turn clipboard content into a fixed-size byte payload
 * and back. The payload holds a little-endian count, then 200 slots of 124-byte element records,
 * 200 four-byte data offsets, 200 comments of 1000 bytes, a flag byte and a 36-byte group name. A
 * shared data area follows, where each element's parameter record starts where the one before
 * ended. The tests check every offset against constants written out here, and check that a read
 * returns what was written except the fields a paste sets. They also check that damaged payloads
 * and oversize content are refused whole with a non-empty reason.
 */
#include "editing/clipboard_payload.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/input_references.h"

namespace velk {
namespace {

// The payload's fields at the offsets the format gives, written out here
// rather than taken from the header.
constexpr size_t kCount = 0;
// The offsets follow from one another: 4 + 200 × 124 = 24804, then + 200 × 4 = 25604, then + 200 ×
// 1000 = 225604, then +1 and +36 = 225641. The data area runs from there to the payload's end at
// 229740, which gives it 4099 bytes.
constexpr size_t kRecord0 = 4;
constexpr size_t kDataOffset0 = 24804;
constexpr size_t kComment0 = 25604;
constexpr size_t kFlag = 225604;
constexpr size_t kGroupName = 225605;
constexpr size_t kData = 225641;

// Reads four bytes as a little-endian word; PutU32 writes one the same way.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
// Reads up to the first zero byte, so a field without one runs on into the bytes after it.
std::string TextAt(const std::vector<uint8_t>& bytes, size_t at) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + at));
}
// Gives the IEEE single-precision bit pattern; integers passed in are converted to float first, so
// fields such as the arrow's -120 are checked as floats.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }
// A link is stored as one word, with the row in the low 16 bits and the instance above it, so
// kAdc2 becomes RowOf("ADC") | 2 << 16.
uint32_t LinkWord(Link link) { return link.row | uint32_t{link.instance} << 16; }

const Link kDi3{RowOf("DI"), 3};
const Link kAdc2{RowOf("ADC"), 2};

// One field of a parameter record: its offset, its width (1 or 4 bytes)
// and its value, or a text.
struct Field {
  size_t offset;
  // Holds 4 for a little-endian word or 1 for a single byte. A width of 0 marks a text, compared
  // up to its zero byte.
  int width;
  uint32_t value;
  std::string text = {};
};

// Describes one kind's parameter record: its size in the data area, the params put in, and the
// fields expected at their offsets.
struct KindLayout {
  uint32_t kind;
  size_t size;
  ElementParams params;
  std::vector<Field> fields;
};

// One element of every kind, with the layout of its parameter record.
std::vector<KindLayout> Layouts() {
  // The sizes add up to 776 in this order, and the order fixes the slot each damage case aims at.
  // Negative integers such as -3 and the BAR_T -1 are expected as their two's-complement words.
  return {
      {kKindBarL, 100, BarLParams{"@rpm", 1, 2, 3, 4, 5, 1.5f, -2.5f, kAdc2, 1},
       {{0, 0, 0, "@rpm"}, {64, 4, 1}, {68, 4, 2}, {72, 4, 3}, {76, 4, 4}, {80, 4, 5}, {84, 4, Bits(1.5f)},
        {88, 4, Bits(-2.5f)}, {92, 4, LinkWord(kAdc2)}, {96, 1, 1}}},
      {kKindText, 212, TextParams{2, 6, 7, "Привет"}, {{0, 4, 2}, {4, 4, 6}, {8, 4, 7}, {12, 0, 0, "Привет"}}},
      {kKindDigt, 84, DigtParams{"@speed", 1, 8, 9, kAdc2, 5, 3},
       {{0, 0, 0, "@speed"}, {64, 4, 1}, {68, 4, 8}, {72, 4, 9}, {76, 4, LinkWord(kAdc2)}, {80, 1, 5}, {81, 1, 3}}},
      {kKindImage, 4, ImageParams{11}, {{0, 4, 11}}},
      {kKindPictogram, 8, PictogramParams{12, 13}, {{0, 4, 12}, {4, 4, 13}}},
      {kKindArrow, 100, ArrowParams{"@oil", 14, 15, -120, 120, 0.25f, 100, -3, 4, kAdc2},
       {{0, 0, 0, "@oil"}, {64, 4, 14}, {68, 4, 15}, {72, 4, Bits(-120)}, {76, 4, Bits(120)}, {80, 4, Bits(0.25f)},
        {84, 4, Bits(100)}, {88, 4, static_cast<uint32_t>(-3)}, {92, 4, 4}, {96, 4, LinkWord(kAdc2)}}},
      {kKindRectangle, 20, RectangleParams{50, 60, 2, 3, 4}, {{0, 4, 50}, {4, 4, 60}, {8, 1, 2}, {12, 4, 3}, {16, 4, 4}}},
      {kKindTicks, 28, TicksParams{200, -120, 120, 2, 16, 17, 2, 1},
       {{0, 4, 200}, {4, 4, static_cast<uint32_t>(-120)}, {8, 4, 120}, {12, 4, 2}, {16, 4, 16}, {20, 4, 17},
        {24, 1, 2}, {25, 1, 1}}},
      {kKindBarS, 124, BarSParams{"@fuel", 20, 100, 2, 18, 19, 0.5f, 5, kAdc2, -150, 150, 0},
       {{0, 0, 0, "@fuel"}, {64, 4, 20}, {68, 4, 100}, {72, 1, 2}, {76, 4, 18}, {80, 4, 19}, {84, 4, Bits(0.5f)},
        {88, 4, Bits(5)}, {92, 4, LinkWord(kAdc2)}, {96, 4, Bits(-150)}, {100, 4, Bits(150)}, {104, 4, 0}}},
      {kKindBarT, 96, BarTParams{"@temp", 200, 1, 20, -1, 1, 9, kAdc2, 0},
       {{0, 0, 0, "@temp"}, {64, 4, 200}, {68, 1, 1}, {72, 4, 20}, {76, 4, 0xFFFFFFFF}, {80, 4, Bits(1)},
        {84, 4, Bits(9)}, {88, 4, LinkWord(kAdc2)}, {92, 1, 0}}},
  };
}

// Most fields vary with n, so a mix-up between slots shows. x is negative, y is above 65535 and so
// needs a full word, and the comment is non-ASCII.
Struct_gr_element ElementOf(const KindLayout& layout, int n) {
  Struct_gr_element element;
  element.enable_name = "@door";
  element.enable = kDi3;
  element.page = 2;
  element.kind = layout.kind;
  element.group_number = 5;
  element.x = -7 - n;
  element.y = 300000 + n;
  element.params = layout.params;
  element.comment = "Рамка " + std::to_string(n);
  element.drawn_bounds = {1, 2, 3, 4, 5 + n};
  return element;
}

ClipboardContent GroupOfEveryKind() {
  ClipboardContent content;
  content.group = true;
  content.group_name = "Tacho";
  int n = 0;
  for (const KindLayout& layout : Layouts()) content.elements.push_back(ElementOf(layout, n++));
  return content;
}

TEST(ClipboardPayload, AGroupCopyLaysOutEveryFieldWhereTheFormatSays) {
  const PayloadWrite written = WritePayload(GroupOfEveryKind());
  ASSERT_EQ(written.refusal, "");
  const std::vector<uint8_t>& bytes = written.bytes;
  // The payload has this size whatever it carries; the oversize test expects the same 229740 for
  // every copy that fits.
  ASSERT_EQ(bytes.size(), 229740u);
  EXPECT_EQ(U32(bytes, kCount), 10u);
  EXPECT_EQ(bytes[kFlag], 1);
  EXPECT_EQ(TextAt(bytes, kGroupName), "Tacho");

  size_t data = 0;
  int n = 0;
  for (const KindLayout& layout : Layouts()) {
    SCOPED_TRACE(kElementKeywords[layout.kind]);
    // Record layout: enable name at 0, enable link at 64, page byte at 68, kind at 72, group byte
    // at 76, x and y at 80 and 84. Zero words run up to 104, and five bound words fill the rest up
    // to 124.
    const size_t record = kRecord0 + 124 * static_cast<size_t>(n);
    EXPECT_EQ(TextAt(bytes, record), "@door");
    EXPECT_EQ(U32(bytes, record + 64), LinkWord(kDi3));
    EXPECT_EQ(bytes[record + 68], 2);
    EXPECT_EQ(U32(bytes, record + 72), layout.kind);
    EXPECT_EQ(bytes[record + 76], 5);
    EXPECT_EQ(U32(bytes, record + 80), static_cast<uint32_t>(-7 - n));
    EXPECT_EQ(U32(bytes, record + 84), static_cast<uint32_t>(300000 + n));
    for (size_t empty = 88; empty < 104; empty += 4) EXPECT_EQ(U32(bytes, record + empty), 0u) << empty;
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(U32(bytes, record + 104 + 4 * i), i < 4 ? i + 1 : 5u + n);
    EXPECT_EQ(TextAt(bytes, kComment0 + 1000 * static_cast<size_t>(n)), "Рамка " + std::to_string(n));
    // Each record starts where the one before ended.
    EXPECT_EQ(U32(bytes, kDataOffset0 + 4 * static_cast<size_t>(n)), data);
    for (const Field& field : layout.fields) {
      const size_t at = kData + data + field.offset;
      if (field.width == 0) EXPECT_EQ(TextAt(bytes, at), field.text) << field.offset;
      else if (field.width == 1) EXPECT_EQ(bytes[at], field.value) << field.offset;
      else EXPECT_EQ(U32(bytes, at), field.value) << field.offset;
    }
    data += layout.size;
    ++n;
  }
  EXPECT_EQ(data, 776u);
  // ParamsRecordSize must give each listed kind its size and 0 for every other kind below 16.
  for (uint32_t kind = 0; kind < 16; ++kind) {
    size_t size = 0;
    for (const KindLayout& layout : Layouts())
      if (layout.kind == kind) size = layout.size;
    EXPECT_EQ(ParamsRecordSize(kind), size) << kind;
  }
}

// Shows a single element going to slot 0 with data offset 0. Its first field, 50, sits at the very
// start of the data area, while the flag and group name stay zero.
TEST(ClipboardPayload, OneElementIsSlotZeroWithItsRecordAtTheDataAreasStart) {
  ClipboardContent content;
  content.elements.push_back(ElementOf(Layouts()[6], 0));  // RECTANGLE
  const PayloadWrite written = WritePayload(content);
  ASSERT_EQ(written.refusal, "");
  EXPECT_EQ(U32(written.bytes, kCount), 1u);
  EXPECT_EQ(written.bytes[kFlag], 0);
  EXPECT_EQ(written.bytes[kGroupName], 0);
  EXPECT_EQ(U32(written.bytes, kDataOffset0), 0u);
  EXPECT_EQ(U32(written.bytes, kData), 50u);
  EXPECT_EQ(U32(written.bytes, kRecord0 + 124), 0u);  // slot 1 carries nothing
}

// What a paste takes from a payload: everything but the fields it sets itself.
Struct_gr_element AsCarried(Struct_gr_element element) {
  // ReadPayload returns page 1, no group and empty drawn bounds, although the bounds are written
  // at 104 in each record.
  element.page = 1;
  element.group_number = 0;
  element.group.clear();
  element.drawn_bounds = {};
  return element;
}

TEST(ClipboardPayload, ReadsBackWhatItWrote) {
  const ClipboardContent content = GroupOfEveryKind();
  const PayloadRead read = ReadPayload(WritePayload(content).bytes);
  ASSERT_EQ(read.refusal, "");
  EXPECT_TRUE(read.content.group);
  EXPECT_EQ(read.content.group_name, "Tacho");
  ASSERT_EQ(read.content.elements.size(), content.elements.size());
  for (size_t i = 0; i < content.elements.size(); ++i)
    EXPECT_EQ(read.content.elements[i], AsCarried(content.elements[i])) << i;
}

// After writing, every unused slot, comment and byte past the image's 4-byte record is
// overwritten. The read must still succeed and return only slot 0.
TEST(ClipboardPayload, OneElementsReadLeavesTheUnusedSlotsAlone) {
  ClipboardContent content;
  content.elements.push_back(ElementOf(Layouts()[3], 0));  // IMAGE: 4 bytes of data
  std::vector<uint8_t> bytes = WritePayload(content).bytes;
  // Whatever another program left in the slots and the data past the record.
  for (size_t at = kRecord0 + 124; at < kDataOffset0; ++at) bytes[at] = static_cast<uint8_t>(at * 7);
  for (size_t at = kComment0 + 1000; at < kFlag; ++at) bytes[at] = 'x';
  for (size_t at = kData + 4; at < bytes.size(); ++at) bytes[at] = 0xFF;
  const PayloadRead read = ReadPayload(bytes);
  ASSERT_EQ(read.refusal, "");
  ASSERT_EQ(read.content.elements.size(), 1u);
  EXPECT_EQ(read.content.elements[0], AsCarried(content.elements[0]));
}

// A named change to a valid payload; PrintTo prints the name, so a failing case reports which
// change it was.
struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
};
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }


class DamagedPayloadTest : public testing::TestWithParam<Damage> {};

// Slot helpers for the damage cases. The first gives the start of a slot's record; the second uses
// the slot's stored offset to find its parameter record in the data area.
size_t RecordAt(size_t slot) { return kRecord0 + 124 * slot; }
size_t DataOf(const std::vector<uint8_t>& bytes, size_t slot) { return kData + U32(bytes, kDataOffset0 + 4 * slot); }

// Each damage turns a payload that reads cleanly into one that must be refused with no elements at
// all. For example, RecordOneBytePastTheDataArea sets the offset of slot 9's 96-byte BAR_T record
// to 4099 - 95 = 4004, so the record would end at 4100, one byte past the 4099-byte area.
TEST_P(DamagedPayloadTest, IsRefusedWholeWithAReason) {
  std::vector<uint8_t> bytes = WritePayload(GroupOfEveryKind()).bytes;
  ASSERT_EQ(ReadPayload(bytes).refusal, "");
  GetParam().damage(bytes);
  const PayloadRead read = ReadPayload(bytes);
  // The cases cover a wrong size, a count of 0, 11 or 201 against ten copied slots, and a flag
  // other than 0 or 1. They also cover a flag of 0 with ten elements, a placeholder or group kind
  // in a slot, and an offset that wraps. Further cases are texts without their zero byte, links
  // outside their table or family, style, format or type bytes with no word, and reals that are
  // NaN or infinite.
  EXPECT_NE(read.refusal, "");
  EXPECT_TRUE(read.content.elements.empty());
}

// Slots in the group of every kind: 0 BAR_L, 1 TEXT, 2 DIGT, 6 RECTANGLE, 9 BAR_T.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPayloadTest,
    testing::Values(
        Damage{"OneByteShort", [](auto& b) { b.pop_back(); }},
        Damage{"OneByteLong", [](auto& b) { b.push_back(0); }},
        Damage{"CountZero", [](auto& b) { PutU32(b, kCount, 0); }},
        Damage{"CountPastTheSlots", [](auto& b) { PutU32(b, kCount, 201); }},
        Damage{"CountPastTheCopiedSlots", [](auto& b) { PutU32(b, kCount, 11); }},
        Damage{"FlagNeitherOneNorZero", [](auto& b) { b[kFlag] = 2; }},
        Damage{"OneElementCountingTen", [](auto& b) { b[kFlag] = 0; }},
        Damage{"PlaceholderKind", [](auto& b) { PutU32(b, RecordAt(3) + 72, 4); }},
        Damage{"GroupKind", [](auto& b) { PutU32(b, RecordAt(3) + 72, kKindGroup); }},
        Damage{"RecordOneBytePastTheDataArea", [](auto& b) { PutU32(b, kDataOffset0 + 4 * 9, 4099 - 95); }},
        Damage{"DataOffsetThatWrapsAround", [](auto& b) { PutU32(b, kDataOffset0 + 4 * 4, 0xFFFFFFFC); }},
        Damage{"EnableNameWithoutItsEnd", [](auto& b) { std::fill_n(b.begin() + RecordAt(5), 64, 'A'); }},
        Damage{"CommentWithoutItsEnd", [](auto& b) { std::fill_n(b.begin() + kComment0 + 2000, 1000, 'x'); }},
        Damage{"CommentWithALineBreak", [](auto& b) { b[kComment0 + 1] = '\n'; }},
        Damage{"TextWithoutItsEnd", [](auto& b) { std::fill_n(b.begin() + DataOf(b, 1) + 12, 200, 'x'); }},
        Damage{"InputNameWithoutItsEnd", [](auto& b) { std::fill_n(b.begin() + DataOf(b, 2), 64, 'x'); }},
        Damage{"GroupNameWithoutItsEnd", [](auto& b) { std::fill_n(b.begin() + kGroupName, 36, 'n'); }},
        // Quoted on the script line, where "|" ends a field and "//" starts the comment.
        Damage{"GroupNameWithABar", [](auto& b) { b[kGroupName] = '|'; }},
        Damage{"TextWithTwoSlashes", [](auto& b) { b[DataOf(b, 1) + 12] = '/'; b[DataOf(b, 1) + 13] = '/'; }},
        Damage{"EnableLinkPastTheTable", [](auto& b) { PutU32(b, RecordAt(0) + 64, 66 | 1 << 16); }},
        Damage{"AnalogueLinkAsEnable", [](auto& b) { PutU32(b, RecordAt(0) + 64, LinkWord(kAdc2)); }},
        Damage{"DigitalLinkAsInput", [](auto& b) { PutU32(b, DataOf(b, 2) + 76, LinkWord(kDi3)); }},
        Damage{"InstancePastItsFamily", [](auto& b) { PutU32(b, RecordAt(0) + 64, RowOf("DI") | 8 << 16); }},
        Damage{"EmptyRowWithAnInstance", [](auto& b) { PutU32(b, RecordAt(0) + 64, 5 << 16); }},
        Damage{"StyleWithoutAWord", [](auto& b) { b[DataOf(b, 6) + 8] = 3; }},
        Damage{"FormatWithoutAWord", [](auto& b) { b[DataOf(b, 2) + 80] = 6; }},
        Damage{"BarTTypeWithoutAWord", [](auto& b) { b[DataOf(b, 9) + 68] = 2; }},
        Damage{"RealThatIsNotANumber", [](auto& b) { PutU32(b, DataOf(b, 0) + 84, Bits(std::nanf(""))); }},
        Damage{"RealThatIsInfinite", [](auto& b) { PutU32(b, DataOf(b, 0) + 88, Bits(INFINITY)); }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// Content to write and whether it should fit; a refused write must give a reason and no bytes.
struct Oversize {
  const char* name;
  ClipboardContent content;
  bool fits;
};
void PrintTo(const Oversize& c, std::ostream* out) { *out << c.name; }


// Builds a group of count copies of one kind's element. 200 images fit the 200 slots but 201 do
// not. 19 texts of 212 bytes take 4028 of the 4099-byte data area, while 20 would take 4240.
Oversize Many(const char* name, size_t count, uint32_t kind, bool fits) {
  Oversize c{name, {true, "G", {}}, fits};
  for (const KindLayout& layout : Layouts())
    if (layout.kind == kind) c.content.elements.assign(count, ElementOf(layout, 0));
  return c;
}

// The group of every kind with one change applied before writing.
Oversize Changed(const char* name, bool fits, const std::function<void(ClipboardContent&)>& change) {
  Oversize c{name, GroupOfEveryKind(), fits};
  change(c.content);
  return c;
}

class OversizeTest : public testing::TestWithParam<Oversize> {};

TEST_P(OversizeTest, ACopyBeyondThePayloadsLimitsIsRefused) {
  const PayloadWrite written = WritePayload(GetParam().content);
  if (GetParam().fits) {
    EXPECT_EQ(written.refusal, "");
    EXPECT_EQ(written.bytes.size(), 229740u);
    return;
  }
  EXPECT_NE(written.refusal, "");
  EXPECT_TRUE(written.bytes.empty());
}

// The limits leave room for each text's zero byte. A comment may take 999 of its 1000 bytes and a
// group name 35 of 36. An enable name fails at 64 bytes, and a text fails at 200, the bytes left
// after offset 12 in its 212-byte record. A copy of nothing is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, OversizeTest,
    testing::Values(
        Many("TwoHundredImages", 200, kKindImage, true), Many("TwoHundredAndOneImages", 201, kKindImage, false),
        Many("NineteenTexts", 19, kKindText, true), Many("TwentyTextsPastTheDataArea", 20, kKindText, false),
        Many("NoElements", 0, kKindText, false),
        Changed("CommentOf999Bytes", true, [](auto& c) { c.elements[0].comment.assign(999, 'c'); }),
        Changed("CommentOf1000Bytes", false, [](auto& c) { c.elements[4].comment.assign(1000, 'c'); }),
        Changed("GroupNameOf35Bytes", true, [](auto& c) { c.group_name.assign(35, 'g'); }),
        Changed("GroupNameOf36Bytes", false, [](auto& c) { c.group_name.assign(36, 'g'); }),
        Changed("EnableNameOf64Bytes", false, [](auto& c) { c.elements[2].enable_name.assign(64, 'e'); }),
        Changed("TextOf200Bytes", false, [](auto& c) { std::get<TextParams>(c.elements[1].params).text.assign(200, 't'); }),
        Changed("KindWithoutARecord", false, [](auto& c) {
          // Slot 3 becomes a GROUP element, a kind with no parameter record, so the whole copy is
          // refused.
          c.elements[3].kind = kKindGroup;
          c.elements[3].params = GroupRef{1};
        })),
    [](const testing::TestParamInfo<Oversize>& info) { return info.param.name; });

}  // namespace
}  // namespace velk
