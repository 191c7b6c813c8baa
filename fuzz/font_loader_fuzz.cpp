// A device font file as FONT_LOAD finds it in the project folder: the font
// library's loader, then text drawn and measured with the font at the
// screen's corners and past its edges. The text is every character a
// generated font holds, then the input's own last bytes read as UTF-8, so
// that any byte sequence, stray continuation bytes and zeros included,
// reaches the glyph lookup.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "assets/device_font.h"
#include "assets/device_text.h"
#include "assets/font_assets.h"
#include "emulation/frame_buffer.h"
#include "fuzz_folder.h"
#include "model/project.h"

namespace {

std::string EveryGeneratedCharacter() {
  std::string text;
  for (char c = 32; c < 127; ++c) text += c;
  text += "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
  return text;
}

struct Pen {
  int x;
  int y;
};
constexpr Pen kPens[] = {{0, 0}, {-30, -20}, {1000, 580}, {512, 300}, {-100000, 100000}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kEveryCharacter = EveryGeneratedCharacter();
  static auto* frame = new velk::FrameBuffer();
  velk::fuzz::WriteFuzzFile("font.fon", data, size);
  auto project = std::make_unique<velk::Project>();
  project->folder = velk::fuzz::FuzzFolder();
  const auto font = velk::LoadFontAsset(*project, "\"font.fon\"");
  if (!font) return 0;
  const size_t tail = std::min<size_t>(size, 64);
  const std::string_view own(reinterpret_cast<const char*>(data) + size - tail, tail);
  for (const std::string_view text : {std::string_view(kEveryCharacter), own}) {
    velk::DeviceTextWidth(text, *font);
    for (const Pen pen : kPens) velk::DrawDeviceText(*frame, text, pen.x, pen.y, 0xFF80C0FFu, *font);
  }
  return 0;
}
