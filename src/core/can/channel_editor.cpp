/*
 * Turns CAN channel records into the channel editor's grid text and checks what the user types
 * into its fields. CanGridRow fills the 16 columns in kCanGridHeaders order. It reuses the list's
 * HexText, DataTypeWord and TimeoutValueText, so the grid shows values as the written line does.
 * Name checks, number parsing, identifier masking and the Test-box significance are separate
 * helpers, each called for one field.
 */
#include "can/channel_editor.h"

#include <charconv>

#include "model/elements.h"

namespace velk {

// A name the editor lets through must be one the name table takes at Build.
static_assert(kMaxChannelNameBytes == kMaxNameBytes);

// An unnamed entry is shown as keyword.instance, for example "CAN1_CHANNEL.3". The timeout and
// frame-check columns show "OFF" or stay blank when those features are zero, and frame_id_pos is
// shown one lower than it is stored, because a stored 0 means the check is off.
std::array<std::string, 16> CanGridRow(size_t bus, const CanListEntry& entry) {
  const CanChannel& c = entry.record.channel;
  const bool standard = c.format == 1;
  const bool timeout = c.timeout != 0;
  const bool frame_check = c.frame_id_pos != 0;
  std::string name = entry.record.name;
  if (name.empty()) name = std::string(ChannelKeyword(bus)) + "." + std::to_string(entry.instance);
  return {
      std::move(name),
      standard ? "STD" : "EXT",
      HexText(c.id, standard ? 3 : 8),
      c.byte_order == 1 ? "LS First" : "MS First",
      std::to_string(c.start_pos),
      std::string(DataTypeWord(c.data_type)),
      HexText(c.data_mask, 1),
      std::to_string(c.multiplier),
      std::to_string(c.divider),
      std::to_string(c.offset),
      timeout ? std::to_string(c.timeout) : "OFF",
      timeout ? TimeoutValueText(c.timeout_data_value) : "",
      frame_check ? std::to_string(c.frame_id_pos - 1) : "OFF",
      frame_check ? std::to_string(c.frame_id) : "",
      frame_check ? HexText(c.frame_id_mask, 1) : "",
      entry.record.comment,
  };
}

std::string_view ChannelNameLeaveMessage(std::string_view name) {
  // An empty name fails this check but passes ChannelNameOkMessage.
  return name.starts_with('@') ? std::string_view() : kNameNeedsAt;
}

std::string_view ChannelNameOkMessage(std::string_view name) {
  if (name.empty()) return {};
  if (!name.starts_with('@')) return kNameNeedsAt;
  // "@" with one more character (2 bytes) is too short; "@ab" passes this check.
  if (name.size() <= 2) return kNameTooShort;
  if (name.size() > kMaxChannelNameBytes) return kNameTooLong;
  // The line drops blanks, ends at ';' and a comment, and its name ends at '=':
  // such a name would read back as another one, or the line not at all.
  if (name.find_first_of(" \t;=") != std::string_view::npos || name.find("//") != std::string_view::npos)
    return kNameBreaksLine;
  return {};
}

std::optional<EditorNumber> ParseEditorNumber(std::string_view text) {
  // Only a lower-case "0x" selects hex: "0X10" is read as decimal and fails at 'X', and "0x" alone
  // leaves no digits and fails.
  const bool hex = text.starts_with("0x");
  const std::string_view digits = hex ? text.substr(2) : text;
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  // No sign, nothing after the digits, nothing beyond 32 bits.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return EditorNumber{value, hex};
}

uint32_t MaskChannelId(uint32_t id, bool extended) { return id & (extended ? 0x1FFFFFFFu : 0x7FFu); }

std::string ChannelIdText(uint32_t id, bool extended, bool hex) {
  return hex ? HexText(id, extended ? 8 : 3) : std::to_string(id);
}

std::array<int, 8> TestByteSignificance(const CanChannel& channel) {
  std::array<int, 8> significance;
  significance.fill(-1);
  // Data types 0 and 1 read one byte, 2 and 3 read two, and 4 and above read four.
  const int width = channel.data_type >= 4 ? 4 : channel.data_type >= 2 ? 2 : 1;
  for (int i = 0; i < width; ++i) {
    const int byte = channel.start_pos + i;
    // Bytes past the eighth are dropped, so a U32 starting at byte 6 marks only bytes 6 and 7.
    if (byte > 7) break;
    // With LS first (byte_order 1), the start byte has significance 0; with MS first, the order is
    // reversed, so a U16 at byte 2 gives byte 2 significance 1 and byte 3 significance 0.
    significance[static_cast<size_t>(byte)] = channel.byte_order == 1 ? i : width - 1 - i;
  }
  return significance;
}

}  // namespace velk
