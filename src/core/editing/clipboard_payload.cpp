/*
 * Converts copied elements to and from the clipboard's fixed-size little-endian block.
 * WritePayload checks the element count, the group name's length and the summed parameter sizes
 * before it writes anything. It then fills a zeroed block with the count, group flag and name, and
 * for each slot writes its comment, element record, data offset and parameter record; an
 * overloaded Write, chosen by std::visit on the params variant, writes the parameter record.
 * ReadPayload checks the block's size, count and flag, then reads each slot through Fields, which
 * keeps only the first impossible field it sees. ParamsRecordSize decides each slot's share of the
 * data area in both directions.
 */
#include "editing/clipboard_payload.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "editing/enable_input_names.h"
#include "editing/field_rules.h"
#include "model/input_references.h"

namespace velk {
namespace {

// Offsets inside an element record.
constexpr size_t kEnableName = 0;
constexpr size_t kEnable = 64;
constexpr size_t kPage = 68;
constexpr size_t kKind = 72;
constexpr size_t kGroupNumber = 76;
constexpr size_t kX = 80;
constexpr size_t kY = 84;
// With the five 32-bit bounds the header lists, 104 + 5 × 4 ends exactly at the record's 124
// bytes.
constexpr size_t kBounds = 104;
// A slot is one byte longer than its longest text, leaving room for the NUL. Out::Text refuses any
// text whose size reaches the slot.
constexpr size_t kNameSlot = kMaxNameBytes + 1;
constexpr size_t kTextSlot = kMaxTextBytes + 1;
// One byte of the 36-byte slot is kept for the NUL, so at most 35 bytes of name are copied.
// WritePayload checks this first, so its later unchecked write of the name cannot fail.
constexpr size_t kMaxCopiedGroupName = kGroupNameSlotSize - 1;

// Little-endian fields of a fixed-size record. The record is a span of its
// own size, and every offset below is a constant inside it.
class Out {
 public:
  explicit Out(std::span<uint8_t> bytes) : bytes_(bytes) {}
  void U8(size_t at, uint8_t value) { bytes_[at] = value; }
  void U32(size_t at, uint32_t value) {
    // The least significant byte goes first: 0x11223344 is stored as 44 33 22 11.
    for (size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  void I32(size_t at, int32_t value) { U32(at, static_cast<uint32_t>(value)); }
  void Real(size_t at, float value) { U32(at, std::bit_cast<uint32_t>(value)); }
  // The row fills the low 16 bits and the instance the high 16; row 3, instance 2 becomes
  // 0x00020003. In::LinkAt splits the word the same way.
  void LinkAt(size_t at, Link link) { U32(at, link.row | uint32_t{link.instance} << 16); }
  // False when the text and its NUL do not fit the slot.
  bool Text(size_t at, size_t slot, std::string_view text) {
    // With a 64-byte slot, a 63-byte text fits with its NUL at byte 63, and a 64-byte text is
    // refused. No NUL is written here: the terminator is the zero already in the block, which
    // WritePayload allocates zero-filled.
    if (text.size() >= slot) return false;
    std::copy(text.begin(), text.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }

 private:
  std::span<uint8_t> bytes_;
};

class In {
 public:
  explicit In(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint8_t U8(size_t at) const { return bytes_[at]; }
  uint32_t U32(size_t at) const {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes_[at + i]} << (8 * i);
    return value;
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  float Real(size_t at) const { return std::bit_cast<float>(U32(at)); }
  Link LinkAt(size_t at) const {
    const uint32_t word = U32(at);
    return {static_cast<uint16_t>(word & 0xFFFF), static_cast<uint16_t>(word >> 16)};
  }
  // The text before the first NUL of the slot; nothing when the slot has no NUL.
  std::optional<std::string> Text(size_t at, size_t slot) const {
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(at);
    // The search stops at the slot's end, so a text never runs into the next field.
    const auto end = std::find(begin, begin + static_cast<std::ptrdiff_t>(slot), uint8_t{0});
    if (end == begin + static_cast<std::ptrdiff_t>(slot)) return std::nullopt;
    return std::string(begin, end);
  }

 private:
  std::span<const uint8_t> bytes_;
};

// Parameter records, field by field in the model's order. Each writer says
// whether its texts fit.
bool Write(Out& out, const RectangleParams& p) {
  out.I32(0, p.w);
  out.I32(4, p.h);
  // The style takes one byte. Bytes 9 to 11 stay zero, so the next 32-bit field starts aligned at
  // 12.
  out.U8(8, p.style);
  out.I32(12, p.colour1);
  out.I32(16, p.colour2);
  return true;
}

bool Write(Out& out, const PictogramParams& p) {
  out.I32(0, p.image);
  out.I32(4, p.colour);
  return true;
}

bool Write(Out& out, const ImageParams& p) {
  out.I32(0, p.image);
  return true;
}

bool Write(Out& out, const TextParams& p) {
  out.I32(0, p.alignment);
  out.I32(4, p.colour);
  out.I32(8, p.font);
  // The text is written last, after the numbers. A false result makes WritePayload refuse the
  // whole copy.
  return out.Text(12, kTextSlot, p.text);
}

bool Write(Out& out, const DigtParams& p) {
  // The INPUT name fills the first 64 bytes, as the ENABLE name does in an element record, so the
  // numbers start at 64.
  out.I32(64, p.alignment);
  out.I32(68, p.colour);
  out.I32(72, p.font);
  out.LinkAt(76, p.input);
  out.U8(80, p.format);
  // Format and dps are single bytes at 80 and 81; bytes 82 and 83 pad the record to its 84 bytes.
  out.U8(81, p.dps);
  return out.Text(0, kNameSlot, p.input_name);
}

bool Write(Out& out, const BarLParams& p) {
  out.I32(64, p.type);
  out.I32(68, p.image1);
  out.I32(72, p.image2);
  out.I32(76, p.colour1);
  out.I32(80, p.colour2);
  out.Real(84, p.first_input);
  out.Real(88, p.last_input);
  out.LinkAt(92, p.input);
  out.U8(96, p.recolour);
  return out.Text(0, kNameSlot, p.input_name);
}

bool Write(Out& out, const BarSParams& p) {
  out.I32(64, p.w);
  out.I32(68, p.h);
  out.U8(72, p.type);
  out.I32(76, p.colour1);
  out.I32(80, p.colour2);
  out.Real(84, p.first_input);
  out.Real(88, p.last_input);
  out.LinkAt(92, p.input);
  out.Real(96, p.first_angle);
  out.Real(100, p.last_angle);
  // The spare word ends at 108. The rest of the 124-byte record stays zero from the block.
  out.U32(104, p.spare);
  return out.Text(0, kNameSlot, p.input_name);
}

bool Write(Out& out, const BarTParams& p) {
  out.I32(64, p.length);
  out.U8(68, p.type);
  out.I32(72, p.image);
  out.I32(76, p.colour);
  out.Real(80, p.first_input);
  out.Real(84, p.last_input);
  out.LinkAt(88, p.input);
  out.U8(92, p.recolour);
  return out.Text(0, kNameSlot, p.input_name);
}

bool Write(Out& out, const ArrowParams& p) {
  out.I32(64, p.image);
  out.I32(68, p.colour);
  out.Real(72, p.first_angle);
  out.Real(76, p.last_angle);
  out.Real(80, p.first_input);
  out.Real(84, p.last_input);
  out.I32(88, p.xc);
  out.I32(92, p.yc);
  out.LinkAt(96, p.input);
  return out.Text(0, kNameSlot, p.input_name);
}

bool Write(Out& out, const TicksParams& p) {
  out.I32(0, p.yc);
  out.I32(4, p.first_value);
  out.I32(8, p.last_value);
  out.I32(12, p.divider);
  out.I32(16, p.image);
  out.I32(20, p.colour);
  out.U8(24, p.type);
  out.U8(25, p.recolour);
  return true;
}

// A variant alternative with no parameter record makes the visit report no fit, so WritePayload
// refuses the copy.
bool Write(Out&, const std::monostate&) { return false; }
bool Write(Out&, const GroupRef&) { return false; }

// Whether a link of a payload is empty or names a slot of `kind`.
bool LinkOfKind(Link link, ValueKind kind) {
  // An empty link is accepted only when its instance is also 0.
  if (link.Empty()) return link.instance == 0;
  const InputReference* reference = ReferenceOfRow(link.row);
  // Instances count from 1: for a reference of count 4, instances 1 to 4 pass, while 0 and 5 fail.
  // A row with no reference fails too.
  return reference && reference->kind == kind && link.instance >= 1 && link.instance <= reference->count;
}

// Reads the fields of one record, noting the first that no script could
// have made: a text without its NUL or with a line break, a link that names
// no slot of its kind, an enumerated value without a word, a real that is
// not finite.
class Fields {
 public:
  explicit Fields(std::span<const uint8_t> record) : in_(record) {}

  int32_t I32(size_t at) const { return in_.I32(at); }
  // Checks an enumerated field. With `words` 3, the values 0, 1 and 2 pass, and -1 or 3 are noted.
  int32_t Word(size_t at, int32_t words) {
    const int32_t value = in_.I32(at);
    if (value < 0 || value >= words) Note("a value outside its list");
    return value;
  }
  uint8_t U8(size_t at) const { return in_.U8(at); }
  uint8_t ByteWord(size_t at, int words) {
    const uint8_t value = in_.U8(at);
    if (value >= words) Note("a value outside its list");
    return value;
  }
  uint32_t U32(size_t at) const { return in_.U32(at); }
  float Real(size_t at) {
    const float value = in_.Real(at);
    if (!std::isfinite(value)) Note("a real that is not finite");
    return value;
  }
  Link Analogue(size_t at) { return Checked(in_.LinkAt(at), ValueKind::Analogue); }
  Link Digital(size_t at) { return Checked(in_.LinkAt(at), ValueKind::Digital); }
  std::string Text(size_t at, size_t slot) {
    std::optional<std::string> text = in_.Text(at, slot);
    if (!text) Note("a text without its end");
    else if (text->find_first_of("\r\n") != std::string::npos) Note("a text with a line break");
    // A text without its NUL becomes empty here, but the problem is already noted, so ReadSlot
    // refuses the slot anyway.
    return text.value_or(std::string());
  }
  // A text the script writes in quotes (TEXT, a group's name): what its line
  // would lose or misread is refused too.
  std::string QuotedText(size_t at, size_t slot) {
    std::string text = Text(at, slot);
    // FitLine gets the text with its own length as the limits. Any change to its result means a
    // quoted script line could not carry the text unchanged.
    if (FitLine(text, text.size(), text.size(), LineKind::kQuotedText).text != text)
      Note("a text with \"|\", \"//\" or a tab");
    return text;
  }
  // The first field that no element can have, empty when there is none.
  const std::string& problem() const { return problem_; }

 private:
  Link Checked(Link link, ValueKind kind) {
    if (!LinkOfKind(link, kind)) Note("a link to no input of its kind");
    return link;
  }
  void Note(const char* problem) {
    // Only the first problem is kept; later ones are ignored, so the reported reason is the
    // earliest field read.
    if (problem_.empty()) problem_ = problem;
  }

  In in_;
  std::string problem_;
};

// The fields are read inside braced initialisers, which evaluate left to right. So the first
// problem noted is the leftmost bad field in the model's order.
ElementParams ReadParams(uint32_t kind, Fields& f) {
  switch (kind) {
    case kKindRectangle: return RectangleParams{f.I32(0), f.I32(4), f.ByteWord(8, 3), f.I32(12), f.I32(16)};
    case kKindPictogram: return PictogramParams{f.I32(0), f.I32(4)};
    case kKindImage: return ImageParams{f.I32(0)};
    case kKindText: return TextParams{f.Word(0, 3), f.I32(4), f.I32(8), f.QuotedText(12, kTextSlot)};
    case kKindDigt:
      return DigtParams{f.Text(0, kNameSlot), f.Word(64, 3), f.I32(68), f.I32(72), f.Analogue(76),
                        f.ByteWord(80, 6),    f.U8(81)};
    case kKindBarL:
      return BarLParams{f.Text(0, kNameSlot), f.Word(64, 2), f.I32(68), f.I32(72),        f.I32(76),
                        f.I32(80),            f.Real(84),    f.Real(88), f.Analogue(92), f.ByteWord(96, 2)};
    case kKindBarS:
      return BarSParams{f.Text(0, kNameSlot), f.I32(64),     f.I32(68),   f.ByteWord(72, 3), f.I32(76), f.I32(80),
                        f.Real(84),           f.Real(88),    f.Analogue(92), f.Real(96),     f.Real(100), f.U32(104)};
    case kKindBarT:
      return BarTParams{f.Text(0, kNameSlot), f.I32(64), f.ByteWord(68, 2), f.I32(72),        f.I32(76),
                        f.Real(80),           f.Real(84), f.Analogue(88),   f.ByteWord(92, 2)};
    case kKindArrow:
      return ArrowParams{f.Text(0, kNameSlot), f.I32(64), f.I32(68), f.Real(72),     f.Real(76),
                         f.Real(80),           f.Real(84), f.I32(88), f.I32(92), f.Analogue(96)};
    case kKindTicks:
      // Only the type byte is range-checked; recolour is read as it is.
      return TicksParams{f.I32(0), f.I32(4), f.I32(8), f.I32(12), f.I32(16), f.I32(20), f.ByteWord(24, 3), f.U8(25)};
    // ReadSlot reaches this switch only for kinds with a nonzero record size, and those are the
    // same ten kinds handled above.
    default: return std::monostate{};
  }
}

// Slots count from 1 for the user: slot 0 gives "Element 1 of the copy …".
std::string Numbered(size_t slot, std::string_view what) {
  return "Element " + std::to_string(slot + 1) + " of the copy " + std::string(what) + ".";
}

// Slot `slot` of a payload as an element, or why it is not one.
std::string ReadSlot(const In& payload, std::span<const uint8_t> block, size_t slot, Struct_gr_element& element) {
  // Slot 2, for example, starts at 4 + 2 × 124 = 252.
  const size_t record_at = kRecordsOffset + slot * kElementRecordSize;
  Fields record(block.subspan(record_at, kElementRecordSize));
  element.kind = static_cast<uint32_t>(record.I32(kKind));
  const size_t size = ParamsRecordSize(element.kind);
  // An unknown kind has no record size, so the slot is refused before any other field is read.
  if (size == 0) return Numbered(slot, "is of a kind this program does not know");
  const uint32_t data = payload.U32(kDataOffsetsOffset + slot * 4);
  // This form avoids overflow when adding data and size. With data 4000 and a BAR_S record of 124
  // bytes, 4099 − 4000 = 99 < 124, so the slot is refused.
  if (data > kDataAreaSize || size > kDataAreaSize - data) return Numbered(slot, "has its parameters outside the data area");
  // PAGE, the group number and the drawn bounds are not read; the paste sets them.
  element.enable_name = record.Text(kEnableName, kNameSlot);
  element.enable = record.Digital(kEnable);
  element.x = record.I32(kX);
  element.y = record.I32(kY);
  Fields params(block.subspan(kDataAreaOffset + data, size));
  element.params = ReadParams(element.kind, params);
  Fields comment(block.subspan(kCommentsOffset + slot * kCommentSlotSize, kCommentSlotSize));
  element.comment = comment.Text(0, kCommentSlotSize);
  // All three regions are read before any check. A record problem is reported before a parameter
  // problem, and a parameter problem before a comment problem.
  for (const Fields* fields : {&record, &params, &comment})
    if (!fields->problem().empty()) return Numbered(slot, "has " + fields->problem());
  return {};
}

PayloadRead Refused(std::string reason) { return {{}, std::move(reason)}; }

}  // namespace

// These sizes must match the offsets used by Write and ReadParams. For example, BAR_S fields end
// at 108 inside its 124 bytes.
size_t ParamsRecordSize(uint32_t kind) {
  switch (kind) {
    case kKindBarL: return 100;
    case kKindText: return 212;
    case kKindDigt: return 84;
    case kKindImage: return 4;
    case kKindPictogram: return 8;
    case kKindArrow: return 100;
    case kKindRectangle: return 20;
    case kKindTicks: return 28;
    case kKindBarS: return 124;
    case kKindBarT: return 96;
    default: return 0;
  }
}

PayloadWrite WritePayload(const ClipboardContent& content) {
  const size_t count = content.elements.size();
  if (count == 0) return {{}, "There is nothing to copy: the group has no elements."};
  if (count > kPayloadSlots)
    return {{}, "A copy holds at most 200 elements; this group has " + std::to_string(count) + "."};
  if (content.group_name.size() > kMaxCopiedGroupName)
    return {{}, "A group name of more than 35 bytes cannot be copied."};
  // This first pass sums the record sizes before any byte is written. So a kind without a record,
  // or too much data, is refused with nothing half-built.
  size_t data = 0;
  for (const Struct_gr_element& element : content.elements) {
    const size_t size = ParamsRecordSize(element.kind);
    if (size == 0) return {{}, std::string(kStrangeElement)};
    data += size;
  }
  // Forty BAR_L records take 4000 bytes and fit; forty-one take 4100 and are refused.
  if (data > kDataAreaSize)
    return {{}, "The copied elements' parameters take " + std::to_string(data) + " bytes; a copy holds 4099."};

  // The zero fill supplies every NUL, the padding, BAR_S's reserved bytes and the empty links and
  // texts at 88 to 100 of each element record.
  std::vector<uint8_t> bytes(kPayloadSize, 0);
  Out payload(bytes);
  payload.U32(kCountOffset, static_cast<uint32_t>(count));
  payload.U8(kGroupFlagOffset, content.group ? 1 : 0);
  payload.Text(kGroupNameOffset, kGroupNameSlotSize, content.group_name);
  const std::span<uint8_t> block(bytes);
  // `data` is reused as the running offset into the data area.
  data = 0;
  for (size_t slot = 0; slot < count; ++slot) {
    const Struct_gr_element& element = content.elements[slot];
    if (!payload.Text(kCommentsOffset + slot * kCommentSlotSize, kCommentSlotSize, element.comment))
      return {{}, "A comment of more than 999 bytes cannot be copied."};
    Out record(block.subspan(kRecordsOffset + slot * kElementRecordSize, kElementRecordSize));
    record.LinkAt(kEnable, element.enable);
    record.U8(kPage, element.page);
    record.U32(kKind, element.kind);
    record.U8(kGroupNumber, element.group_number);
    record.I32(kX, element.x);
    record.I32(kY, element.y);
    for (size_t i = 0; i < element.drawn_bounds.size(); ++i) record.I32(kBounds + 4 * i, element.drawn_bounds[i]);
    // Each slot's offset is the sum of the sizes before it: a RECTANGLE followed by a TEXT gets
    // offsets 0 and 20.
    payload.U32(kDataOffsetsOffset + slot * 4, static_cast<uint32_t>(data));
    const size_t size = ParamsRecordSize(element.kind);
    // The first pass bounds the total, so this subspan stays inside the data area.
    Out params(block.subspan(kDataAreaOffset + data, size));
    const bool fits = std::visit([&](const auto& p) { return Write(params, p); }, element.params);
    // The ENABLE name is written after the parameters. A refusal here returns no bytes, so the
    // partly written block is dropped.
    if (!fits || !record.Text(kEnableName, kNameSlot, element.enable_name))
      return {{}, "A copied element has a name or text longer than its field."};
    data += size;
  }
  return {std::move(bytes), {}};
}

PayloadRead ReadPayload(std::span<const uint8_t> block) {
  if (block.size() != kPayloadSize)
    return Refused("The clipboard holds " + std::to_string(block.size()) +
                   " bytes, not a copy of elements (229740 bytes).");
  const In payload(block);
  const uint32_t count = payload.U32(kCountOffset);
  const uint8_t flag = payload.U8(kGroupFlagOffset);
  // The count is checked before any slot is read, because it bounds the slot loop.
  if (count < 1 || count > kPayloadSlots)
    return Refused("The copy counts " + std::to_string(count) + " elements; a copy holds 1 to 200.");
  if (flag > 1) return Refused("The copy is neither one element nor a group.");
  // A single-element copy must count exactly 1.
  if (flag == 0 && count != 1) return Refused("A copy of one element counts " + std::to_string(count) + ".");
  PayloadRead read;
  read.content.group = flag == 1;
  if (read.content.group) {
    // The group name goes through the same quoted-text check as TEXT. Its slot's problem is
    // reported alone.
    Fields name(block.subspan(kGroupNameOffset, kGroupNameSlotSize));
    read.content.group_name = name.QuotedText(0, kGroupNameSlotSize);
    if (!name.problem().empty()) return Refused("The copied group's name is " + name.problem() + ".");
  }
  // The elements are sized before reading. On a refusal, Refused returns empty content, so slots
  // already read are discarded.
  read.content.elements.resize(count);
  for (size_t slot = 0; slot < count; ++slot)
    if (std::string reason = ReadSlot(payload, block, slot, read.content.elements[slot]); !reason.empty())
      return Refused(std::move(reason));
  return read;
}

}  // namespace velk
