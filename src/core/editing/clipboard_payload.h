#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/elements.h"

// The clipboard's payload, Type_grClipboard: copied elements as one block of
// 229 740 bytes under the private format "KVX_GR_FORMAT", every integer
// little-endian.
//
//   offset   size          field
//   0        4             count: elements carried, 1..200
//   4        200 x 124     element records, slot i at 4 + 124 i
//   24 804   200 x 4       data offset of slot i's parameter record in the data area
//   25 604   200 x 1000    comment of slot i, NUL-terminated
//   225 604  1             1 for a group copy, 0 for one element
//   225 605  36            group name, NUL-terminated (group copies)
//   225 641  4 099         data area: the slots' parameter records back to back
//
// An element record: ENABLE name (64, NUL-terminated) at 0, ENABLE link at
// 64, PAGE at 68, kind at 72, group number at 76, X at 80, Y at 84, the
// parameter record's and the drawing routine's links at 88 and 92 and the
// GROUP text and comment at 96 and 100 (all four empty in a payload), the
// drawn bounds (5 x 32 bits) at 104. A link is this program's own four
// bytes: the row of the table of input references, then the instance, 16
// bits each; together with the ENABLE and INPUT names, which Build relinks
// through, it means the same slot in any project. Texts are UTF-8, as the
// model keeps them.
//
// Parameter record sizes: BAR_L 100, TEXT 212, DIGT 84, IMAGE 4, PICTOGRAM
// 8, ARROW 100, RECTANGLE 20, TICKS 28, BAR_S 124, BAR_T 96 bytes, each laid
// out field by field in the model's order on natural alignment (BAR_S's last
// 16 bytes are reserved and written as zeros).

namespace velk {

inline constexpr std::string_view kClipboardFormat = "KVX_GR_FORMAT";

inline constexpr size_t kPayloadSize = 229740;
inline constexpr size_t kPayloadSlots = 200;
inline constexpr size_t kElementRecordSize = 124;
inline constexpr size_t kCommentSlotSize = 1000;
inline constexpr size_t kGroupNameSlotSize = 36;
inline constexpr size_t kDataAreaSize = 4099;

inline constexpr size_t kCountOffset = 0;
inline constexpr size_t kRecordsOffset = 4;
inline constexpr size_t kDataOffsetsOffset = kRecordsOffset + kPayloadSlots * kElementRecordSize;
inline constexpr size_t kCommentsOffset = kDataOffsetsOffset + kPayloadSlots * 4;
inline constexpr size_t kGroupFlagOffset = kCommentsOffset + kPayloadSlots * kCommentSlotSize;
inline constexpr size_t kGroupNameOffset = kGroupFlagOffset + 1;
inline constexpr size_t kDataAreaOffset = kGroupNameOffset + kGroupNameSlotSize;
static_assert(kDataAreaOffset + kDataAreaSize == kPayloadSize);

// The size of a kind's parameter record in the data area; 0 for a kind that
// has none (GROUP, the placeholders, unknown codes).
size_t ParamsRecordSize(uint32_t kind);

// What a payload carries: one element, or a group's name and members.
struct ClipboardContent {
  bool group = false;
  std::string group_name;
  std::vector<Struct_gr_element> elements;
};

// The payload of `content`, or why it does not fit one: more than 200
// elements or none, parameter records past the data area's 4 099 bytes, a
// comment over 999 bytes, a group name over 35, a name or TEXT over its
// field. `bytes` is empty when refused.
struct PayloadWrite {
  std::vector<uint8_t> bytes;
  std::string refusal;
};
PayloadWrite WritePayload(const ClipboardContent& content);

// The content of a payload, checked whole before anything is taken: the
// block's size, the count (1..200, exactly 1 for one element), the group
// flag, every kind known and its record inside the data area, every text
// NUL-terminated within its slot and free of line breaks, every link empty
// or naming a slot of its kind, every enumerated field one of its words and
// every real finite. `refusal` says why a block is not taken; then
// `elements` is empty. The elements come with their parameter records,
// ENABLE and INPUT names and links, X, Y and comment; PAGE, group number,
// GROUP text and drawn bounds are the paste's to set.
struct PayloadRead {
  ClipboardContent content;
  std::string refusal;
};
PayloadRead ReadPayload(std::span<const uint8_t> block);

}  // namespace velk
