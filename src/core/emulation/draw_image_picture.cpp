#include "emulation/draw_image_picture.h"

#include <algorithm>

#include "emulation/device_image.h"
#include "emulation/pixel_loop.h"

namespace velk {
namespace {

constexpr size_t kSearchedEntries = 100;

const Picture* PictureOf(const ImageLibrary& images, const DeviceImage* image) {
  const size_t searched = std::min(images.entries.size(), kSearchedEntries);
  for (size_t k = 0; k < searched; ++k)
    if (images.entries[k].device.get() == image) return &images.entries[k].picture;
  return images.entries.empty() ? nullptr : &images.entries[0].picture;
}

// Source over destination in 8-bit integers, rounded to nearest:
// alpha 255 gives the picture's byte, alpha 0 keeps the frame's.
inline uint32_t Over(uint32_t source, uint32_t target, uint32_t alpha) {
  return (source * alpha + target * (255u - alpha) + 127u) / 255u;
}

// Lays `count` picture pixels (RGB bytes and alphas) over `line`. Alpha 0 and
// 255 need no test of their own (Over gives the frame's and the picture's
// bytes exactly), so the loop has no branch and vectorises.
VELK_PIXEL_LOOP void OverRow(uint32_t* __restrict line, const uint8_t* __restrict rgb,
                             const uint8_t* __restrict alpha, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t a = alpha[i];
    const uint32_t stored = line[i];
    line[i] = 0xFF000000u | Over(rgb[3 * i], stored >> 16 & 0xFFu, a) << 16 |
              Over(rgb[3 * i + 1], stored >> 8 & 0xFFu, a) << 8 | Over(rgb[3 * i + 2], stored & 0xFFu, a);
  }
}

}  // namespace

void DrawImagePicture(FrameBuffer& frame, const ImageLibrary& images, int x, int y, const DeviceImage* image) {
  if (!ViewOf(image).pixels) return;
  const Picture* picture = PictureOf(images, image);
  if (!picture || picture->width <= 0 || picture->height <= 0) return;
  const auto pixels = static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height);
  if (picture->rgb.size() < pixels * 3 || picture->alpha.size() < pixels) return;

  const int64_t col_begin = std::max<int64_t>(0, -int64_t{x});
  const int64_t col_end = std::min<int64_t>(picture->width, kScreenWidth - int64_t{x});
  const int64_t row_begin = std::max<int64_t>(0, -int64_t{y});
  const int64_t row_end = std::min<int64_t>(picture->height, kScreenHeight - int64_t{y});
  if (col_begin >= col_end) return;
  for (int64_t row = row_begin; row < row_end; ++row) {
    const auto first = static_cast<size_t>(row * picture->width + col_begin);
    OverRow(frame.Row(static_cast<int>(y + row)) + (x + col_begin), picture->rgb.data() + first * 3,
            picture->alpha.data() + first, static_cast<size_t>(col_end - col_begin));
  }
}

}  // namespace velk
