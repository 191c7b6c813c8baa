#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The colour library: the ColourEdit window works on four 8-bit channels and
// hands back one colour word; the ColourStyle window adds it as the next
// palette entry or puts it over the selected one. Removing a colour is not
// offered: elements refer to entries by number.

namespace velk {

struct Project;

struct ColourChannels {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t opacity = 255;
  friend bool operator==(const ColourChannels&, const ColourChannels&) = default;
};

// The word of the four channels: opacity << 24 | blue << 16 | green << 8 | red.
constexpr uint32_t ColourWord(const ColourChannels& channels) {
  return uint32_t{channels.opacity} << 24 | uint32_t{channels.blue} << 16 | uint32_t{channels.green} << 8 |
         channels.red;
}

// A word taken apart: red bits 0-7, green 8-15, blue 16-23, opacity 24-31.
constexpr ColourChannels ColourChannelsOf(uint32_t word) {
  return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
          static_cast<uint8_t>(word >> 24)};
}

// One palette entry and the count as an add or an edit found and left them.
// Entries past the count still hold words (a fresh model's six colours), and
// elements may draw with them, so undo must put the old word back too.
struct PaletteChange {
  size_t index = 0;  // 0-based entry
  uint32_t word_before = 0;
  uint32_t word_after = 0;
  uint32_t count_before = 0;
  uint32_t count_after = 0;
  friend bool operator==(const PaletteChange&, const PaletteChange&) = default;
};

// Why "Add new colour" cannot add now (the palette holds as many colours as it
// can, and the message names that limit), or nothing when it can.
std::optional<std::string> AddColourRefusal(const Project& project);

// Appends `word` as the next entry and counts it; nothing when the palette is full.
std::optional<PaletteChange> AddColour(Project& project, uint32_t word);

// Puts `word` over the 0-based entry `index`; nothing when that entry is
// not one of the declared ones or already holds the word.
std::optional<PaletteChange> EditColour(Project& project, size_t index, uint32_t word);

// The entry and the count as before the change (`after` false) or after it.
void PutPaletteChange(Project& project, const PaletteChange& change, bool after);

}  // namespace velk
