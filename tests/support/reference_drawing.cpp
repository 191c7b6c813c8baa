/*
 * Draws one page of a project into a frame buffer the slow, direct way, as a reference for tests.
 * ReferenceDrawPage sets the PAGE input, walks the page's elements from last to first and skips
 * those whose ENABLE is off. Element sends each remaining element to the routine for its kind.
 * Each routine looks up its palette colours, slot images and fonts, and draws nothing when any
 * lookup fails or its input range is empty. Every pixel goes through Put to PutPixel, except
 * library pictures, which Compose blends itself; Arrow and TICKS type 2 use ReferenceRotate.
 */
#include "support/reference_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "assets/device_font.h"
#include "emulation/draw_arithmetic.h"
#include "emulation/draw_arrow.h"
#include "emulation/draw_rectangle.h"
#include "emulation/draw_text_elements.h"
#include "emulation/element_sources.h"
#include "emulation/fast_atan2.h"
#include "emulation/put_pixel.h"
#include "model/input_references.h"
#include "model/project.h"
#include "script/numbers.h"

namespace velk::test {
namespace {

// ---------------------------------------------------------------- pixels

// Positions are worked out in 64 bits; PutPixel takes int, and a position
// beyond int is off the screen anyway.
void Put(FrameBuffer& frame, int64_t x, int64_t y, uint32_t colour) {
  // Round-tripping through int rejects any position int cannot hold: for example, x = 2^31 comes
  // back as a different value, so that pixel is skipped.
  if (x != static_cast<int>(x) || y != static_cast<int>(y)) return;
  PutPixel(frame, static_cast<int>(x), static_cast<int>(y), colour);
}

// The factor a colour's alpha scales by: A / 255 rounded to single
// precision, the factor of PutPixel's blend.
float AlphaFactor(uint32_t colour) { return static_cast<float>(colour >> 24) / 255.0f; }

// A picture pixel composited over the frame with its own alpha: each channel
// the source over the stored byte in 8-bit integers, rounded to nearest. The
// picture is no colour word, so this is its one store besides PutPixel; it
// clips to the screen as PutPixel does.
void Compose(FrameBuffer& frame, int64_t x, int64_t y, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  // Pixels off the screen and fully transparent pixels leave the frame untouched.
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight || alpha == 0) return;
  uint32_t& stored = frame.Row(static_cast<int>(y))[x];
  const auto over = [alpha](uint32_t source, uint32_t target) {
    // Integer blend with +127 before dividing: source 255 over target 0 at alpha 128 gives (32640
    // + 127) / 255 = 128.
    return (source * alpha + target * (255u - alpha) + 127u) / 255u;
  };
  // The stored pixel always comes out opaque, whatever alpha it had before.
  stored = 0xFF000000u | over(red, stored >> 16 & 0xFFu) << 16 | over(green, stored >> 8 & 0xFFu) << 8 |
           over(blue, stored & 0xFFu);
}

// ---------------------------------------------------------------- images

// A device image read from its header: type 5, width in bits 10-20, height in
// bits 21-31, then width x height colour words. Anything else reads as no
// image (null pixels).
struct Image {
  int width = 0;
  int height = 0;
  // Points into the device image's words just past the header, so that device image must outlive
  // this view.
  const uint32_t* pixels = nullptr;

  // No bounds check: callers keep col below width and row below height.
  uint32_t At(int col, int row) const { return pixels[static_cast<size_t>(row) * width + col]; }
};

Image Read(const DeviceImage* image) {
  if (!image || image->size == 0 || !image->words) return {};
  const uint32_t header = image->words[0];
  if ((header & 0xFu) != 5) return {};
  // Width and height each take 11 bits, so each is 0..2047.
  const int width = static_cast<int>(header >> 10 & 0x7FFu);
  const int height = static_cast<int>(header >> 21);
  // size is at least 1 here, so size - 1 cannot wrap. A 3 x 2 image needs at least 7 words, the
  // header plus 6 pixels.
  if (image->size - 1 < static_cast<size_t>(width) * static_cast<size_t>(height)) return {};
  return {width, height, image->words.get() + 1};
}

// Image pixels first_col <= col < end_col, first_row <= row < end_row (and
// inside the image) land at (x + col - first_col, y + row - first_row); empty
// pixels (alpha 0) are never drawn.
void Stamp(FrameBuffer& frame, const Image& image, int64_t x, int64_t y, int64_t first_col, int64_t end_col,
           int64_t first_row, int64_t end_row) {
  // The whole image is visited and the window test skips outside pixels, so a window past the
  // image's edges is harmless.
  for (int row = 0; row < image.height; ++row)
    for (int col = 0; col < image.width; ++col) {
      if (col < first_col || col >= end_col || row < first_row || row >= end_row) continue;
      const uint32_t pixel = image.At(col, row);
      // A pixel at or below 0x00FFFFFF has alpha 0.
      if (pixel <= 0x00FFFFFFu) continue;
      Put(frame, x + col - first_col, y + row - first_row, pixel);
    }
}

// Every non-empty pixel in the colour's RGB, alpha trunc(pixel alpha x f).
void StampRecoloured(FrameBuffer& frame, const Image& image, int64_t x, int64_t y, uint32_t colour) {
  // With colour alpha 128, f is about 0.502, so a pixel of alpha 200 is stored with alpha
  // trunc(100.39) = 100.
  const float f = AlphaFactor(colour);
  for (int row = 0; row < image.height; ++row)
    for (int col = 0; col < image.width; ++col) {
      const uint32_t pixel_alpha = image.At(col, row) >> 24;
      if (pixel_alpha == 0) continue;
      const auto alpha = static_cast<uint32_t>(static_cast<float>(pixel_alpha) * f);
      Put(frame, x + col, y + row, alpha << 24 | (colour & 0x00FFFFFFu));
    }
}

// The picture of the library entry whose device image is `image` (the first
// 100 entries searched, entry 1 when none matches), composited at (x, y).
void StampPicture(FrameBuffer& frame, const Project& project, const DeviceImage* image, int64_t x, int64_t y) {
  // The device image is only checked for being readable; the pixels drawn come from the matching
  // library entry's Picture, which has separate RGB and alpha arrays.
  if (!Read(image).pixels) return;
  const std::vector<ImageEntry>& entries = project.images.entries;
  if (entries.empty()) return;
  // Falls back to the first entry when no entry within the first 100 holds this device image.
  const Picture* picture = &entries[0].picture;
  for (size_t k = 0; k < entries.size() && k < 100; ++k)
    if (entries[k].device.get() == image) {
      picture = &entries[k].picture;
      break;
    }
  const auto count =
      static_cast<size_t>(std::max(picture->width, 0)) * static_cast<size_t>(std::max(picture->height, 0));
  // A picture with no pixels, or with RGB or alpha arrays too short for width x height, draws
  // nothing.
  if (count == 0 || picture->rgb.size() < count * 3 || picture->alpha.size() < count) return;
  for (int row = 0; row < picture->height; ++row)
    for (int col = 0; col < picture->width; ++col) {
      const size_t at = static_cast<size_t>(row) * static_cast<size_t>(picture->width) + static_cast<size_t>(col);
      Compose(frame, x + col, y + row, picture->rgb[at * 3], picture->rgb[at * 3 + 1], picture->rgb[at * 3 + 2],
              picture->alpha[at]);
    }
}

// A zero or negative width or height draws nothing; each pixel is clipped by Put.
void Fill(FrameBuffer& frame, int64_t x, int64_t y, int64_t width, int64_t height, uint32_t colour) {
  for (int64_t row = 0; row < height; ++row)
    for (int64_t col = 0; col < width; ++col) Put(frame, x + col, y + row, colour);
}

// ---------------------------------------------------------------- rotation

// A turned corner as a 16-bit vertex, cut toward zero; false when it does not
// fit (or is NaN).
bool ToInt16(float value, int16_t& out) {
  // The test is written so that NaN fails it too; any value in (-32769, 32768) truncates to a
  // 16-bit value.
  if (!(value > -32769.0f && value < 32768.0f)) return false;
  out = static_cast<int16_t>(static_cast<int32_t>(value));
  return true;
}

// Adapts an Image to ReferenceRotate with the screen as the target area; an unreadable image draws
// nothing.
void RotateFrom(FrameBuffer& frame, const Image& image, int px, int py, int64_t dx, int64_t dy, float angle,
                bool recolour, uint32_t colour) {
  if (!image.pixels) return;
  ReferenceRotate(frame, image.width, image.height, image.pixels, px, py, dx, dy, angle, kScreenWidth, kScreenHeight,
                  recolour, colour);
}

// ---------------------------------------------------------------- text

// A code's glyph and pen advance; digits advance by the widest of the ten
// digit records of their glyph table and are centred in that cell.
struct Placed {
  bool found = false;
  GlyphRecord glyph;
  int advance = 0;
  // Horizontal offset that centres a digit's glyph in its widened cell; it is 0 for every other
  // code.
  int shift = 0;
};

Placed Place(const DeviceFont& font, int32_t code) {
  Placed placed;
  // Codes of zero or below are never found, which covers the negative codes Codes gives stray high
  // bytes.
  if (code <= 0) return placed;
  const FontRange* range = nullptr;
  // The first range that contains the code wins.
  for (const FontRange& candidate : font.Ranges())
    if (candidate.first <= code && code <= candidate.last) {
      range = &candidate;
      break;
    }
  if (!range) return placed;
  placed.found = true;
  placed.glyph = font.Glyph(*range, code);
  placed.advance = placed.glyph.cursor_dist;
  if (code >= '0' && code <= '9') {
    int widest = 0;
    for (int32_t digit = '0'; digit <= '9'; ++digit) widest = std::max<int>(widest, font.Glyph(*range, digit).width);
    placed.advance = widest;
    // With a widest digit of 9 and a glyph 6 wide, shift = 3 >> 1 = 1.
    placed.shift = (widest - placed.glyph.width) >> 1;
  }
  return placed;
}

// The codes of UTF-8 text up to its first zero byte: two-byte sequences
// decoded, any other byte its own code as a signed 8-bit number.
std::vector<int32_t> Codes(std::string_view text) {
  // Without a zero byte, find returns npos and the text is kept whole.
  text = text.substr(0, text.find('\0'));
  std::vector<int32_t> codes;
  for (size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<uint8_t>(text[k]);
    if ((byte & 0xE0u) == 0xC0u && k + 1 < text.size() && (static_cast<uint8_t>(text[k + 1]) & 0xC0u) == 0x80u) {
      // For example, the bytes C3 A9 decode to (0x03 << 6) + 0x29 = 233.
      codes.push_back(static_cast<int32_t>((byte & 0x1Fu) << 6) + (static_cast<uint8_t>(text[k + 1]) & 0x3F));
      ++k;
      continue;
    }
    // A lone high byte such as 0xE2 becomes -30, which Place then rejects.
    codes.push_back(static_cast<int8_t>(byte));
  }
  return codes;
}

// Uses the same Place as the drawing loop, so unfound codes add 0 here and the alignment matches
// the pen's real travel.
int64_t TextWidth(const DeviceFont& font, std::string_view text) {
  int64_t width = 0;
  for (int32_t code : Codes(text)) width += Place(font, code).advance;
  return width;
}

void Glyph(FrameBuffer& frame, const DeviceFont& font, const Placed& placed, int64_t pen, int64_t top,
           uint32_t colour) {
  const GlyphRecord& glyph = placed.glyph;
  const float a = AlphaFactor(colour);
  const uint8_t* bitmap = font.Bitmap(glyph);
  // Glyph bitmaps hold 4 bits per pixel, two pixels to a byte, with rows rounded up to whole
  // bytes: a glyph 5 wide has a stride of 3.
  const int stride = (glyph.width + 1) / 2;
  for (int row = 0; row < glyph.height; ++row)
    for (int col = 0; col < glyph.width; ++col) {
      const uint8_t byte = bitmap[row * stride + col / 2];
      // The even column is the high nibble and the odd column the low nibble.
      const uint32_t level = col % 2 == 0 ? byte >> 4 : byte & 0xFu;
      // Level 15 maps straight to 255 x alpha; any other level is scaled by 17 onto 0..255, so
      // level 8 at full alpha gives 136.
      const uint32_t coverage = level == 15 ? static_cast<uint32_t>(255.0f * a)
                                            : std::min(255u, static_cast<uint32_t>(static_cast<float>(level * 17) * a));
      if (coverage == 0) continue;
      // The pen, the glyph's own offsets and the digit shift together give the pixel's place.
      Put(frame, pen + col + glyph.x_pos + placed.shift, top + row + glyph.y_pos,
          coverage << 24 | (colour & 0x00FFFFFFu));
    }
}

// Text in a font with the pen starting at X moved by the alignment: R (and
// any unknown alignment) runs right of X, L ends at X, C is centred on X.
void AlignedText(FrameBuffer& frame, const Project& project, const Struct_gr_element& element, std::string_view text,
                 int32_t alignment, int32_t font_number, int32_t colour_number) {
  const DeviceFont* font = SlotFont(project, font_number);
  const uint32_t* colour = PaletteColour(project, colour_number);
  if (!font || !colour) return;
  // Fonts of any other object type, or with a Size above 200, draw nothing.
  if (font->ObjectType() != 4 || font->Size() > 200) return;
  const int64_t width = TextWidth(*font, text);
  int64_t pen = element.x;
  if (alignment == 1) pen -= width;
  // Integer halving: a width of 11 moves the pen 5 to the left.
  if (alignment == 2) pen -= width / 2;
  for (int32_t code : Codes(text)) {
    const Placed placed = Place(*font, code);
    // A code with no glyph neither draws nor advances the pen, just as TextWidth counted it.
    if (!placed.found) continue;
    Glyph(frame, *font, placed, pen, element.y, *colour);
    pen += placed.advance;
  }
}

// ---------------------------------------------------------------- elements

void Rectangle(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const RectangleParams& p) {
  const uint32_t* c1 = PaletteColour(project, p.colour1);
  if (!c1) return;
  // Style 0 is a solid fill in colour 1; the second colour is looked up only for the shaded
  // styles.
  if (p.style == 0) {
    Fill(frame, e.x, e.y, p.w, p.h, *c1);
    return;
  }
  const uint32_t* c2 = PaletteColour(project, p.colour2);
  if (!c2) return;
  // Style 1 shades row by row down the height, style 2 column by column across the width; any
  // other style draws nothing.
  if (p.style == 1)
    for (int64_t row = 0; row < p.h; ++row) Fill(frame, e.x, e.y + row, p.w, 1, ShadeColour(*c1, *c2, row, p.h));
  if (p.style == 2)
    for (int64_t col = 0; col < p.w; ++col) Fill(frame, e.x + col, e.y, 1, p.h, ShadeColour(*c1, *c2, col, p.w));
}

void ImageElement(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const ImageParams& p) {
  const DeviceImage* image = SlotImage(project, p.image);
  // Images are drawn from the library picture, composited with its own alpha.
  if (image) StampPicture(frame, project, image, e.x, e.y);
}

void Pictogram(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const PictogramParams& p) {
  const DeviceImage* image = SlotImage(project, p.image);
  const uint32_t* colour = PaletteColour(project, p.colour);
  if (image && colour) StampRecoloured(frame, Read(image), e.x, e.y, *colour);
}

void Text(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const TextParams& p) {
  AlignedText(frame, project, e, p.text, p.alignment, p.font, p.colour);
}

void Digt(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const DigtParams& p) {
  std::string text;
  // When CurrentDigtText yields no text, nothing is drawn.
  if (CurrentDigtText(project, p, text)) AlignedText(frame, project, e, text, p.alignment, p.font, p.colour);
}

void Arrow(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const ArrowParams& p) {
  const float* value = project.Analogue(p.input);
  const DeviceImage* image = SlotImage(project, p.image);
  // Equal FIRST and LAST inputs give an empty range, so nothing is drawn.
  if (!value || !image || p.last_input == p.first_input) return;
  // The image turns about its pixel (XC, YC), and that pixel lands at the element's position.
  RotateFrom(frame, Read(image), p.xc, p.yc, e.x, e.y, WithinOneTurn(ArrowAngle(p, *value)), false, 0);
}

void Ticks(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const TicksParams& p) {
  const DeviceImage* device = SlotImage(project, p.image);
  const Image image = Read(device);
  const int divider = p.divider & 0xFF;  // the field is a byte on the display
  // A divider of 0 would make the step a division by zero.
  if (!image.pixels || divider == 0) return;
  // Only RECOLOUR equal to 1 recolours; then a missing palette colour draws nothing.
  const uint32_t* colour = p.recolour == 1 ? PaletteColour(project, p.colour) : nullptr;
  if (p.recolour == 1 && !colour) return;
  // The difference is taken in 64 bits so that extreme 32-bit FIRST and LAST values cannot
  // overflow. FIRST 0, LAST 100 and divider 4 give a step of 25 and five ticks, at 0, 25, 50, 75
  // and 100.
  const float step = static_cast<float>(int64_t{p.last_value} - p.first_value) / static_cast<float>(divider);
  const int half_width = image.width / 2;
  const int half_height = image.height / 2;
  if (p.type > 2) return;
  for (int i = 0; i <= divider; ++i) {
    const float offset = static_cast<float>(i) * step;
    if (p.type == 2) {
      // Type 2 turns the image about its horizontal middle and row YC by FIRST plus the tick's
      // offset, in degrees.
      const float angle = WithinOneTurn(offset + static_cast<float>(p.first_value));
      RotateFrom(frame, image, half_width, p.yc, e.x, e.y, angle, colour != nullptr, colour ? *colour : 0);
      continue;
    }
    // Type 0 spaces the ticks along X starting half an image left of X; type 1 spaces them along Y
    // starting half an image above Y.
    const int64_t x = p.type == 0 ? CutToInteger(offset + static_cast<float>(int64_t{e.x} - half_width)) : e.x;
    const int64_t y = p.type == 1 ? CutToInteger(offset + static_cast<float>(int64_t{e.y} - half_height)) : e.y;
    if (colour) StampRecoloured(frame, image, x, y, *colour);
    else StampPicture(frame, project, device, x, y);
  }
}

// The filled pixels of a straight bar of `size`: the value held in the range
// (NaN as FIRST), its distance o from FIRST, n = trunc(size / |LAST - FIRST|
// x o), within 0..size.
int64_t Filled(int32_t size, float value, float first, float last) {
  // Callers make sure LAST differs from FIRST, since the span is a divisor below.
  const float held = std::isnan(value) ? first : std::clamp(value, std::min(first, last), std::max(first, last));
  const float o = std::fabs(held - first);
  // With size 100, FIRST 0, LAST 50 and value 20, n = 100 / 50 x 20 = 40.
  const int32_t n = CutToInteger(static_cast<float>(size) / std::fabs(last - first) * o);
  // A negative size clamps to 0 filled pixels.
  return std::clamp(n, 0, std::max(size, 0));
}

void BarL(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const BarLParams& p) {
  const float* value = project.Analogue(p.input);
  const DeviceImage* empty = SlotImage(project, p.image1);
  const DeviceImage* full = SlotImage(project, p.image2);
  if (!value || !empty || !full || p.last_input == p.first_input) return;
  const Image bar = Read(empty);
  const Image fill = Read(full);
  // Type 0 fills from the left: fill columns 0..n land at X, and the empty image's columns from n
  // onward land at X + n.
  if (p.type == 0) {
    const int64_t n = Filled(bar.width, *value, p.first_input, p.last_input);
    Stamp(frame, bar, e.x + n, e.y, n, bar.width, 0, bar.height);
    Stamp(frame, fill, e.x, e.y, 0, n, 0, fill.height);
  } else if (p.type == 1) {
    // Type 1 fills from the bottom: with height 40 and n = 10, cut is 30, so the empty image
    // covers rows 0-29 and the fill image rows 30-39.
    const int64_t cut = bar.height - Filled(bar.height, *value, p.first_input, p.last_input);
    Stamp(frame, bar, e.x, e.y, 0, bar.width, 0, cut);
    Stamp(frame, fill, e.x, e.y + cut, 0, fill.width, cut, bar.height);
  }
}

// Whether a ring angle lies on the arc from `start` to `end`, either end
// allowed past +-180 degrees.
bool OnArc(float start, float end, float angle) {
  // The bounds are strict. With start 90 and end 200, an angle of -170 is on the arc because it is
  // below 200 - 360 = -160.
  return (start < angle && angle < end) || (end > 180.0f && angle < end - 360.0f) ||
         (start < -180.0f && angle > start + 360.0f);
}

// The ring of BAR_S TYPE C: the whole 2R x 2R mask about (X, Y).
void Ring(FrameBuffer& frame, const Struct_gr_element& e, const BarSParams& p, float value, uint32_t colour1,
          uint32_t colour2) {
  // H is the ring's outer radius and W its thickness; the mask spans 2H x 2H centred on (X, Y).
  const int64_t r = p.h;
  const int64_t t = p.w;
  // Distances from full_from to full_to are fully covered, and the pixel at each edge fades. With
  // r 10 and t 3, distance 9.5 gets coverage 127 and distance 7.25 gets 63.
  const auto full_from = static_cast<float>(r - t + 1);
  const auto full_to = static_cast<float>(r - 1);
  const auto outer = static_cast<float>(r);
  const auto inner = static_cast<float>(r - t);
  // k is degrees per input unit; o is the value's distance from FIRST, measured in the direction
  // the range runs.
  const float k = (p.last_angle - p.first_angle) / std::fabs(p.last_input - p.first_input);
  const float o = p.first_input >= p.last_input ? p.first_input - value : value - p.first_input;
  const float value_angle = k * o + p.first_angle;
  const bool rising = p.first_input < p.last_input;
  for (int64_t i = 0; i < 2 * r; ++i)
    for (int64_t j = 0; j < 2 * r; ++j) {
      const auto fj = static_cast<float>(j - r);
      const auto fi = static_cast<float>(i - r);
      const float delta = std::sqrt(fj * fj + fi * fi);
      int coverage = 0;
      if (delta >= full_from && delta < full_to) coverage = 255;
      else if (delta >= full_to && delta < outer) coverage = static_cast<int>((outer - delta) * 255.0f);
      else if (delta >= inner && delta < full_from) coverage = static_cast<int>((delta - inner) * 255.0f);
      if (coverage == 0) continue;
      // FastAtan2's result is turned into degrees with its sign flipped.
      const auto angle = static_cast<float>(
          static_cast<double>(FastAtan2(static_cast<float>(r - j), static_cast<float>(r - i))) * -57.29577951308232);
      if (!OnArc(p.first_angle, p.last_angle, angle)) continue;
      // Filled pixels lie between the first angle and the value's angle; the extra test stops a
      // value angle below -180 from counting wrapped angles as filled.
      const bool filled =
          OnArc(p.first_angle, value_angle, angle) && !(value_angle < -180.0f && angle > value_angle + 360.0f);
      // On a rising range the filled part takes colour 2; on a falling range it takes colour 1.
      const uint32_t colour = filled == rising ? colour2 : colour1;
      const auto alpha = static_cast<uint32_t>(static_cast<float>(coverage) * AlphaFactor(colour));
      Put(frame, e.x + j - r, e.y + i - r, alpha << 24 | (colour & 0x00FFFFFFu));
    }
}

void BarS(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const BarSParams& p) {
  const float* value = project.Analogue(p.input);
  const uint32_t* c1 = PaletteColour(project, p.colour1);
  const uint32_t* c2 = PaletteColour(project, p.colour2);
  if (!value || !c1 || !c2 || p.last_input == p.first_input) return;
  // Type 0 puts colour 1 on the left n columns and colour 2 on the rest; type 1 puts colour 1 on
  // the bottom n rows.
  if (p.type == 0) {
    const int64_t n = Filled(p.w, *value, p.first_input, p.last_input);
    Fill(frame, e.x, e.y, n, p.h, *c1);
    Fill(frame, e.x + n, e.y, p.w - n, p.h, *c2);
  } else if (p.type == 1) {
    const int64_t n = Filled(p.h, *value, p.first_input, p.last_input);
    // Y + H is summed in 64 bits so a large Y cannot overflow.
    Fill(frame, e.x, int64_t{e.y} + p.h - n, p.w, n, *c1);
    Fill(frame, e.x, e.y, p.w, p.h - n, *c2);
  } else if (p.type == 2) {
    Ring(frame, e, p, *value, *c1, *c2);
  }
}

void BarT(FrameBuffer& frame, const Project& project, const Struct_gr_element& e, const BarTParams& p) {
  const float* value = project.Analogue(p.input);
  const DeviceImage* device = SlotImage(project, p.image);
  const Image thumb = Read(device);
  if (!value || !thumb.pixels || p.last_input == p.first_input) return;
  const uint32_t* colour = p.recolour ? PaletteColour(project, p.colour) : nullptr;
  if (p.recolour && !colour) return;
  // k is pixels per input unit; d holds values below FIRST at 0 and those past the span at the
  // span.
  const float span = p.last_input - p.first_input;
  const float k = static_cast<float>(p.length) / span;
  const float d = std::min(*value > p.first_input ? *value - p.first_input : 0.0f, span);
  // With LENGTH 100, FIRST 0, LAST 50 and value 25, n = 2 x 25 = 50.
  const int64_t n = CutToInteger(k * d);
  int64_t x = e.x;
  int64_t y = e.y;
  // Type 0 centres the thumb on X + n; type 1 centres it n pixels up from Y + LENGTH; any other
  // type draws nothing.
  if (p.type == 0) x += n - thumb.width / 2;
  else if (p.type == 1) y += p.length - n - thumb.height / 2;
  else return;
  if (colour) StampRecoloured(frame, thumb, x, y, *colour);
  else StampPicture(frame, project, device, x, y);
}

template <class Params, class Routine>
void Draw(FrameBuffer& frame, const Project& project, const Struct_gr_element& element, Routine routine) {
  // When the element's params hold another type than its kind names, nothing is drawn.
  if (const Params* params = std::get_if<Params>(&element.params)) routine(frame, project, element, *params);
}

void Element(FrameBuffer& frame, const Project& project, const Struct_gr_element& element) {
  switch (element.kind) {
    case kKindBarL: return Draw<BarLParams>(frame, project, element, BarL);
    case kKindText: return Draw<TextParams>(frame, project, element, Text);
    case kKindDigt: return Draw<DigtParams>(frame, project, element, Digt);
    case kKindImage: return Draw<ImageParams>(frame, project, element, ImageElement);
    case kKindPictogram: return Draw<PictogramParams>(frame, project, element, Pictogram);
    case kKindArrow: return Draw<ArrowParams>(frame, project, element, Arrow);
    case kKindRectangle: return Draw<RectangleParams>(frame, project, element, Rectangle);
    case kKindTicks: return Draw<TicksParams>(frame, project, element, Ticks);
    case kKindBarS: return Draw<BarSParams>(frame, project, element, BarS);
    case kKindBarT: return Draw<BarTParams>(frame, project, element, BarT);
    // Kinds not listed draw nothing.
    default: return;
  }
}

}  // namespace

void ReferenceRotate(FrameBuffer& frame, int w, int h, const uint32_t* pixels, int px, int py, int64_t dx, int64_t dy,
                     float phi, int tw, int th, bool recolour, uint32_t colour) {
  // The angle is negated and turned into radians, then moved into [0, 2π): phi 90 gives theta of
  // about 3π/2.
  float theta = -phi * 0.017453292f;
  if (theta < 0) theta = theta + 6.2831855f;
  const auto c = static_cast<float>(std::cos(static_cast<double>(theta)));
  const auto s = static_cast<float>(std::sin(static_cast<double>(theta)));
  struct P {
    float x, y;
  };
  const auto forward = [&](int64_t u, int64_t v) {
    const auto fu = static_cast<float>(u);
    const auto fv = static_cast<float>(v);
    // Maps a source offset from the pivot to its turned destination offset.
    return P{fu * c + fv * s, -(fu * s) + fv * c};
  };
  const P tl = forward(-int64_t{px}, -int64_t{py});
  const P tr = forward(int64_t{w} - px - 1, -int64_t{py});
  const P br = forward(int64_t{w} - px - 1, int64_t{h} - py - 1);
  const P bl = forward(-int64_t{px}, int64_t{h} - py - 1);
  P L, T, R, B;
  // The quadrant of theta decides which turned corner is the left, top, right and bottom vertex of
  // the scanned quadrilateral.
  if (theta < 1.5707963267948966) L = tl, T = tr, R = br, B = bl;
  else if (theta < 3.141592653589793) L = tr, T = br, R = bl, B = tl;
  else if (theta < 4.71238898038469) L = br, T = bl, R = tl, B = tr;
  else L = bl, T = tl, R = tr, B = br;
  int16_t lx, ly, tx, ty, rx, ry, bx, by;
  // L.x and T.y are floored while the other coordinates are truncated; if any vertex is outside 16
  // bits, nothing is drawn.
  if (!ToInt16(std::floor(L.x), lx) || !ToInt16(L.y, ly) || !ToInt16(T.x, tx) || !ToInt16(std::floor(T.y), ty) ||
      !ToInt16(R.x, rx) || !ToInt16(R.y, ry) || !ToInt16(B.x, bx) || !ToInt16(B.y, by))
    return;
  float xl, xr, s1 = 0, s2 = 0;
  // When the top and left vertices share a row, or share a column, the outline is axis-aligned:
  // the span starts full width and both slopes stay 0.
  if (ty == ly) {
    xl = lx, xr = tx;
  } else if (tx == lx) {
    xl = lx, xr = rx;
  } else {
    // Otherwise the span starts at the top vertex, with s1 the left edge's step per row toward L
    // and s2 the step toward B.
    xl = xr = tx;
    s1 = std::max(static_cast<float>(lx - tx), static_cast<float>(lx - tx) / static_cast<float>(ly - ty));
    s2 = ly == by ? static_cast<float>(bx - lx)
                  : std::min(static_cast<float>(bx - lx), static_cast<float>(bx - lx) / static_cast<float>(by - ly));
  }
  const auto at = [&](int col, int row) -> uint32_t {
    // Neighbours outside the source read as 0, so bilinear sampling fades the picture's edges.
    if (col < 0 || col >= w || row < 0 || row >= h) return 0;
    return pixels[row * w + col];
  };
  for (int j = ty; j <= by; ++j) {
    const auto start = static_cast<int16_t>(static_cast<int32_t>(xl));
    // The first row ends at xr as it stands; later rows round their right end up.
    const auto end = static_cast<int16_t>(static_cast<int32_t>(j == ty ? xr : std::ceil(xr)));
    for (int i = start; i <= end; ++i) {
      // Destination pixels outside tw x th are skipped before any sampling.
      if (!(0 <= dx + i && dx + i < tw && 0 <= dy + j && dy + j < th)) continue;
      // The inverse turn takes the destination offset back to a source position near the pivot.
      const float sx = static_cast<float>(px) + (static_cast<float>(i) * c - static_cast<float>(j) * s);
      const float sy = static_cast<float>(py) + (static_cast<float>(i) * s + static_cast<float>(j) * c);
      const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
      const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
      // The four bilinear weights add up to 1.
      const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
      const auto mix = [&](int shift) {
        const auto ch = [&](uint32_t p) { return static_cast<float>(p >> shift & 0xFF); };
        return static_cast<int>(w00 * ch(at(x0, y0)) + w10 * ch(at(x0 + 1, y0)) + w01 * ch(at(x0, y0 + 1)) +
                                w11 * ch(at(x0 + 1, y0 + 1)));
      };
      const int alpha = mix(24);
      // A sample whose alpha truncates to 0 is skipped.
      if ((alpha & 0xFF) == 0) continue;
      uint32_t word;
      if (recolour) word = static_cast<uint32_t>(alpha) << 24 | (colour & 0xFFFFFF);
      else
        word = static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(mix(16)) << 16 |
               static_cast<uint32_t>(mix(8)) << 8 | static_cast<uint32_t>(mix(0));
      Put(frame, dx + i, dy + j, word);
    }
    // The left edge follows s1 down to L's row, snaps to lx there, then follows s2 but never
    // passes bx.
    if (j < ly) xl = std::max(xl + s1, static_cast<float>(lx));
    else if (j == ly) xl = lx;
    else xl = std::min(xl + s2, static_cast<float>(bx));
    // The right edge follows s2 down to R's row, snaps to rx, then follows s1 but never goes below
    // bx.
    if (j < ry) xr = std::min(xr + s2, static_cast<float>(rx));
    else if (j == ry) xr = rx;
    else xr = std::max(xr + s1, static_cast<float>(bx));
  }
}

void ReferenceDrawPage(FrameBuffer& frame, Project& project, int page) {
  // PAGE is written before the range check, so even a page number out of range reaches the input.
  if (float* shown = project.Analogue({RowOf("PAGE"), 1})) *shown = static_cast<float>(page);
  if (page < 1 || page > static_cast<int>(kPageCount)) return;
  const std::vector<Struct_gr_element>& elements = project.Page(page).elements;
  // Counting down from the end handles an empty page. Since later elements are drawn first,
  // earlier elements paint over them.
  for (size_t k = elements.size(); k-- > 0;) {
    // An element whose ENABLE cannot be resolved is skipped, as is one whose ENABLE is 0.
    const uint8_t* enable = project.Digital(elements[k].enable);
    if (enable && *enable != 0) Element(frame, project, elements[k]);
  }
}

}  // namespace velk::test
