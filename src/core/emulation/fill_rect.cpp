#include "emulation/fill_rect.h"

#include <algorithm>

#include "emulation/pixel_loop.h"
#include "emulation/put_pixel.h"

namespace velk {

VELK_PIXEL_LOOP void FillRect(FrameBuffer& frame, int x, int y, int width, int height, uint32_t colour) {
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + width, kScreenWidth);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + height, kScreenHeight);
  if (left >= right || top >= bottom) return;
  const uint32_t alpha = colour >> 24;
  if (alpha == 0) return;  // blending with alpha 0 keeps every pixel
  const auto count = static_cast<size_t>(right - left);

  if (alpha == 255) {
    const uint32_t word = FrameWord(colour);
    for (int64_t row = top; row < bottom; ++row) {
      uint32_t* pixel = frame.Row(static_cast<int>(row)) + left;
      std::fill(pixel, pixel + count, word);
    }
    return;
  }

  // The blend of BlendPixel with the colour's parts worked out once; the row
  // loop holds only float arithmetic, which the compiler vectorises.
  const float a = kAlphaScale[alpha];
  const float keep = 1.0f - a;
  const float red = static_cast<float>(colour & 0xFFu) * a;
  const float green = static_cast<float>(colour >> 8 & 0xFFu) * a;
  const float blue = static_cast<float>(colour >> 16 & 0xFFu) * a;
  for (int64_t row = top; row < bottom; ++row) {
    uint32_t* pixel = frame.Row(static_cast<int>(row)) + left;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t stored = pixel[i];
      // Each sum lies in 0..255.x: the signed cut is the same and vectorises.
      const auto r = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(stored >> 16 & 0xFFu)) * keep + red);
      const auto g = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(stored >> 8 & 0xFFu)) * keep + green);
      const auto b = static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(stored & 0xFFu)) * keep + blue);
      pixel[i] = 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
    }
  }
}

}  // namespace velk
