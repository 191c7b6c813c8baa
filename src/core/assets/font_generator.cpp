/*
 * Builds device font files by drawing each character of a set at size x factor pixels through a
 * GlyphRasterizer, then shrinking it back by block averaging into 4-bit grey bitmaps. RenderGlyph
 * checks the settings, maps the character to its Windows-1251 byte, measures and draws it into a
 * scratch picture, finds the ink box and fills a record and bitmap through InkedGlyph or
 * BlankGlyph. GenerateFont first lays out the header, the range table and zeroed 16-byte records.
 * It then renders the characters in order, filling each record and appending its bitmap at the end
 * of the file. All work happens in a local font, so the caller's font changes only on success.
 */
#include "assets/font_generator.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "assets/windows1251.h"

namespace velk {
namespace {

// Header: 16-bit type, 16-bit size, 32-bit range count.
constexpr size_t kHeaderBytes = 8;
// Range entry: 16-bit first and last code, 32-bit file offset of the range's first record.
constexpr size_t kRangeBytes = 8;
// Record: width, height, x_pos, y_pos, cursor_dist and code as 16-bit fields, then a 32-bit bitmap
// offset.
constexpr size_t kRecordBytes = 16;

constexpr CharacterRange kAllRanges[] = {{32, 126}, {1040, 1103}};
constexpr CharacterRange kLatinRanges[] = {{32, 126}};
constexpr CharacterRange kNumberRanges[] = {{43, 59}};

// The rows and columns of a picture that hold ink.
struct InkBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Little-endian: 0x1234 at offset 0 gives bytes 0x34, 0x12.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(value >> (8 * k));
}

// Division that rounds toward minus infinity: -5 / 4 is -2, so an offset
// keeps pointing at the block its pixel fell in.
int FloorDiv(int value, int divisor) { return value >= 0 ? value / divisor : -((divisor - 1 - value) / divisor); }

// RoundUp(6, 4) is 8, and RoundUp(8, 4) stays 8.
int RoundUp(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

// The character as UTF-8 (the sets stop below U+0800).
std::string Utf8(char32_t character) {
  if (character < 0x80) return std::string(1, static_cast<char>(character));
  // Two-byte form: U+0410 (1040) gives 0xC0 | 0x10 = 0xD0 and 0x80 | 0x10 = 0x90.
  return {static_cast<char>(0xC0 | character >> 6), static_cast<char>(0x80 | (character & 0x3F))};
}

std::string Describe(char32_t character) {
  char code[16];
  // %04X pads to at least four hex digits, so 65 reads U+0041.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return std::string(code) + " '" + Utf8(character) + "'";
}

// Rows are scanned top-down, so the first inked pixel fixes `top` and the last inked row seen
// becomes `bottom`; left and right are widened across all rows. Any non-zero level counts as ink.
std::optional<InkBox> FindInk(const GreyPicture& picture) {
  std::optional<InkBox> box;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) == 0) continue;
      if (!box) box = InkBox{x, y, x, y};
      box->left = std::min(box->left, x);
      box->right = std::max(box->right, x);
      box->bottom = y;
    }
  return box;
}

// The glyph of the space, and of any character that leaves no ink: one blank
// pixel that only advances the pen.
void BlankGlyph(int advance, int factor, GeneratedGlyph& glyph) {
  glyph.record.width = 1;
  glyph.record.height = 1;
  glyph.record.x_pos = 1;
  glyph.record.y_pos = 1;
  // Integer division drops the remainder: an advance of 37 pixels at factor 4 becomes 9 device
  // pixels.
  glyph.record.cursor_dist = static_cast<uint16_t>(advance / factor);
  glyph.bitmap.assign(1, 0);
}

// The ink box with one blank column on its left, placed at (pad_x, pad_y) in
// a black picture of width x height. The padding is black: it is never taken
// from the rendering, whatever ink lies there.
GreyPicture CropPadded(const GreyPicture& picture, const InkBox& ink, int width, int height, int pad_x, int pad_y) {
  GreyPicture box(width, height);
  for (int y = ink.top; y <= ink.bottom; ++y)
    for (int x = ink.left; x <= ink.right; ++x) box.At(pad_x + 1 + x - ink.left, pad_y + y - ink.top) = picture.At(x, y);
  return box;
}

// Each pixel of the result is the integer mean of a factor x factor block.
GreyPicture Reduce(const GreyPicture& picture, int factor) {
  // Sides divide down, so a side that is not a multiple of the factor loses its remainder;
  // InkedGlyph passes multiples only.
  GreyPicture reduced(picture.width / factor, picture.height / factor);
  for (int row = 0; row < reduced.height; ++row)
    for (int col = 0; col < reduced.width; ++col) {
      int sum = 0;
      for (int y = row * factor; y < (row + 1) * factor; ++y)
        for (int x = col * factor; x < (col + 1) * factor; ++x) sum += picture.At(x, y);
      // A 4 x 4 block summing to 2040 gives 127.
      reduced.At(col, row) = static_cast<uint8_t>(sum / (factor * factor));
    }
  return reduced;
}

// Levels 0..255 become nibbles 0..15, two pixels a byte with the left one in
// the high nibble; every row starts on a new byte.
std::vector<uint8_t> Pack(const GreyPicture& picture) {
  // Odd widths round up: width 5 takes 3 bytes a row, and the last low nibble stays 0.
  const size_t stride = (static_cast<size_t>(picture.width) + 1) / 2;
  std::vector<uint8_t> bitmap(stride * static_cast<size_t>(picture.height), 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      // Dividing by 17 maps 255 to 15, 17 to 1 and 16 to 0.
      const int nibble = picture.At(x, y) / 17;
      bitmap[static_cast<size_t>(y) * stride + static_cast<size_t>(x) / 2] |=
          static_cast<uint8_t>(x % 2 == 0 ? nibble << 4 : nibble);
    }
  return bitmap;
}

void InkedGlyph(const GreyPicture& picture, const InkBox& ink, int origin, int advance, int factor,
                GeneratedGlyph& glyph) {
  // One extra column for the inclusive extent and one for the blank column: ink in columns 3..7
  // gives width 6.
  const int width = ink.right - ink.left + 2;
  const int height = ink.bottom - ink.top + 1;
  // Padding to whole blocks centres the glyph: width 6 at factor 4 pads to 8, with pad_x (8 - 6) /
  // 2 = 1.
  const int padded_width = RoundUp(width, factor);
  const int padded_height = RoundUp(height, factor);
  const GreyPicture box = CropPadded(picture, ink, padded_width, padded_height, (padded_width - width) / 2,
                                     (padded_height - height) / 2);
  glyph.record.width = static_cast<uint16_t>(padded_width / factor);
  glyph.record.height = static_cast<uint16_t>(padded_height / factor);
  // The offset counts from the drawing origin and includes the blank column; ink at column 2 with
  // origin 4 gives -3, which FloorDiv at factor 4 makes -1, not 0.
  glyph.record.x_pos = static_cast<int16_t>(FloorDiv(ink.left - origin - 1, factor));
  // y_pos is the ink's top row in the cell, taken from the picture's top.
  glyph.record.y_pos = static_cast<int16_t>(FloorDiv(ink.top, factor));
  glyph.record.cursor_dist = static_cast<uint16_t>(advance / factor);
  glyph.bitmap = Pack(Reduce(box, factor));
}

}  // namespace

bool IsAntiAliasingFactor(int factor) { return std::ranges::find(kAntiAliasingFactors, factor) != std::end(kAntiAliasingFactors); }

std::span<const CharacterRange> CharacterSetRanges(FontCharacterSet set) {
  switch (set) {
    case FontCharacterSet::kAll:
      return kAllRanges;
    case FontCharacterSet::kLatin:
      return kLatinRanges;
    case FontCharacterSet::kNumbers:
      return kNumberRanges;
  }
  // An empty span for a value outside the three enumerators, which gives a file with no ranges.
  return {};
}

bool CheckFontGeneratorSettings(const FontGeneratorSettings& settings, std::string& reason) {
  if (settings.size < 1 || settings.size > kMaxGeneratedFontSize) {
    reason = "the size " + std::to_string(settings.size) + " is not from 1 to " + std::to_string(kMaxGeneratedFontSize);
    return false;
  }
  if (!IsAntiAliasingFactor(settings.factor)) {
    reason = "the anti-aliasing factor " + std::to_string(settings.factor) + " is not one of 1, 2, 4, 6, 8, 10";
    return false;
  }
  return true;
}

bool RenderGlyph(GlyphRasterizer& rasterizer, char32_t character, const FontGeneratorSettings& settings,
                 GeneratedGlyph& glyph, std::string& reason) {
  // Checked here as well as in GenerateFont, because RenderGlyph can be called on its own.
  if (!CheckFontGeneratorSettings(settings, reason)) return false;
  const std::optional<uint8_t> byte = Windows1251Byte(character);
  if (!byte) {
    reason = Describe(character) + " has no Windows-1251 byte";
    return false;
  }
  const int factor = settings.factor;
  // Size 12 at factor 4 draws in a 48-pixel cell.
  const int cell = settings.size * factor;
  const int advance = rasterizer.TextWidth(character, cell);
  // Bounding the advance bounds the scratch picture's width, since the picture is the advance plus
  // 30% of a cell.
  if (advance < 0 || advance > kMaxAdvanceCells * cell) {
    reason = "the advance of " + Describe(character) + " is " + std::to_string(advance) + " pixels, not from 0 to " +
             std::to_string(kMaxAdvanceCells) + " cell heights";
    return false;
  }
  // Cleared because GenerateFont reuses one glyph, so no field or bitmap from the previous
  // character carries over.
  glyph = GeneratedGlyph{};
  glyph.code = GlyphCodeField(*byte);
  // The space is never drawn; it only keeps its advance.
  if (character == U' ') {
    BlankGlyph(advance, factor, glyph);
    return true;
  }
  // The scratch picture leaves room for ink on either side of the advance.
  GreyPicture picture(static_cast<int>(advance + cell * 0.3), cell);
  // The drawing starts 10% of a cell in, so ink left of the origin still lands inside the picture:
  // cell 48 gives origin 4.
  const int origin = static_cast<int>(cell * 0.1);
  rasterizer.Draw(character, cell, origin, picture);
  const std::optional<InkBox> ink = FindInk(picture);
  // A character that draws no ink falls back to the blank glyph, like the space.
  if (ink)
    InkedGlyph(picture, *ink, origin, advance, factor, glyph);
  else
    BlankGlyph(advance, factor, glyph);
  return true;
}

std::vector<std::string> GlyphMemoLines(char32_t character, const GeneratedGlyph& glyph) {
  const GlyphRecord& record = glyph.record;
  return {"Code = " + std::to_string(glyph.code) + "(===" + Utf8(character) + "===)",
          "width = " + std::to_string(record.width),
          "height = " + std::to_string(record.height),
          "x_pos = " + std::to_string(record.x_pos),
          "y_pos = " + std::to_string(record.y_pos),
          "cursor_dist = " + std::to_string(record.cursor_dist)};
}

bool GenerateFont(GlyphRasterizer& rasterizer, const FontGeneratorSettings& settings, GeneratedFont& font,
                  std::string& reason, const GlyphProgress& progress) {
  // Settings are checked before anything is laid out, so a refused font allocates nothing.
  if (!CheckFontGeneratorSettings(settings, reason)) return false;
  const std::span<const CharacterRange> ranges = CharacterSetRanges(settings.set);
  size_t glyph_count = 0;
  // The sum is made in size_t; "All" gives 95 + 64 = 159 glyphs and "Numbers" 17.
  for (const CharacterRange& range : ranges) glyph_count += size_t{range.last} - range.first + 1u;

  GeneratedFont built;
  // For "All": 8 + 2 x 8 = 24, so the records take bytes 24..2567 and the first bitmap starts at
  // 2568.
  const size_t tables_at = kHeaderBytes + kRangeBytes * ranges.size();
  built.bytes.assign(tables_at + kRecordBytes * glyph_count, 0);
  Put16(built.bytes, 0, kFontObjectType);
  Put16(built.bytes, 2, settings.size);
  Put32(built.bytes, 4, static_cast<uint32_t>(ranges.size()));
  size_t record_at = tables_at;
  for (size_t r = 0; r < ranges.size(); ++r) {
    const size_t entry = kHeaderBytes + kRangeBytes * r;
    Put16(built.bytes, entry, ranges[r].first);
    Put16(built.bytes, entry + 2, ranges[r].last);
    // Each range stores the absolute offset of its first record; for "All" the second range's
    // records start at 24 + 95 x 16 = 1544.
    Put32(built.bytes, entry + 4, static_cast<uint32_t>(record_at));
    record_at += kRecordBytes * (size_t{ranges[r].last} - ranges[r].first + 1u);
  }

  // Restarted so that the rendering walks the records in the same order as the range table.
  record_at = tables_at;
  GeneratedGlyph glyph;
  size_t index = 0;
  for (const CharacterRange& range : ranges)
    for (char32_t character = range.first; character <= range.last; ++character, record_at += kRecordBytes) {
      if (!RenderGlyph(rasterizer, character, settings, glyph, reason)) return false;
      // Checked before the bitmap is appended, so the file never grows past the work buffer.
      if (built.bytes.size() + glyph.bitmap.size() > kFontWorkBufferBytes) {
        reason = "the font file does not fit the " + std::to_string(kFontWorkBufferBytes >> 20) + " MiB work buffer";
        return false;
      }
      const GlyphRecord& record = glyph.record;
      Put16(built.bytes, record_at, record.width);
      Put16(built.bytes, record_at + 2, record.height);
      // Negative offsets are stored as 16-bit two's complement.
      Put16(built.bytes, record_at + 4, static_cast<uint16_t>(record.x_pos));
      Put16(built.bytes, record_at + 6, static_cast<uint16_t>(record.y_pos));
      Put16(built.bytes, record_at + 8, record.cursor_dist);
      Put16(built.bytes, record_at + 10, glyph.code);
      // Bitmaps are appended in character order, so the current file size is exactly where this
      // bitmap will start.
      Put32(built.bytes, record_at + 12, static_cast<uint32_t>(built.bytes.size()));
      built.bytes.insert(built.bytes.end(), glyph.bitmap.begin(), glyph.bitmap.end());
      const std::vector<std::string> memo = GlyphMemoLines(character, glyph);
      built.memo.insert(built.memo.end(), memo.begin(), memo.end());
      // Glyph indices start at 0; without a progress callback, the generation runs to the end.
      if (progress && !progress(index++, glyph_count, memo)) {
        reason = "the generation was stopped";
        return false;
      }
    }
  font = std::move(built);
  return true;
}

}  // namespace velk
