/*
 * Builds the projects the benchmarks time. OpenDemo loads the demo script and adds two generated
 * pictures, SetPage swaps page 1's elements for parsed statements, and StressPage fills page 1
 * with a mixed page from a fixed seed and totals the pixels it covers. AddPicture writes each
 * generated colour word both into the device image and, split into bytes, into the picture's RGB
 * and alpha arrays, so the IMAGE element and the other kinds see the same colours. StressPage
 * builds its page through SetPage and sizes the text elements with ElementExtent afterwards, since
 * only the parsed element has a size.
 */
#include "bench_rig.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "emulation/device_image.h"
#include "emulation/element_extent.h"
#include "script/open_project.h"
#include "script/parse_statement.h"

namespace velk::bench {
namespace {

// IMAGE_LOAD.number as the loader leaves it: a library entry whose picture
// (which the IMAGE element lays over the frame) and device image (which the
// other kinds draw) hold the same colour words.
void AddPicture(Project& project, int number, int width, int height, uint32_t (*word)(int x, int y, int w, int h)) {
  ImageEntry entry;
  entry.file_name = "bench" + std::to_string(number) + ".png";
  entry.picture.width = width;
  entry.picture.height = height;
  // Pixel (x, y) goes to words[1 + y × width + x], so words[0] is never written here.
  std::shared_ptr<DeviceImage> image = AllocateDeviceImage(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = word(x, y, width, height);
      image->words[1 + static_cast<size_t>(y * width + x)] = colour;
      // A word 0xAABBGGRR is split low byte first into red, green and blue, with the top byte
      // going into alpha.
      entry.picture.rgb.push_back(static_cast<uint8_t>(colour));
      entry.picture.rgb.push_back(static_cast<uint8_t>(colour >> 8));
      entry.picture.rgb.push_back(static_cast<uint8_t>(colour >> 16));
      entry.picture.alpha.push_back(static_cast<uint8_t>(colour >> 24));
    }
  entry.device = image;
  // Picture number n takes slot n − 1; for example, IMAGE 14 goes into slots[13].
  project.images.slots[static_cast<size_t>(number - 1)] = image;
  project.images.entries.push_back(std::move(entry));
}

uint32_t NeedleWord(int, int y, int, int h) {
  const int edge = std::min(y, h - 1 - y);
  // Alpha ramps over the four rows nearest the top and bottom edges: distance 0 gives 0, 1 gives
  // 60, 3 gives 180, and from 4 inward the needle is opaque.
  const uint32_t alpha = edge >= 4 ? 0xFF : static_cast<uint32_t>(edge * 60);
  return alpha << 24 | 0x3030FF;
}

// With w = 100, alpha is 0 at x = 0, 128 at x = 50 (integer 255 × 50 / 99) and 255 at x = 99.
uint32_t FadeWord(int x, int, int w, int) { return static_cast<uint32_t>(255 * x / (w - 1)) << 24 | 0x20C040; }

}  // namespace

std::unique_ptr<Project> OpenDemo() {
  auto project = std::make_unique<Project>();
  const OpenResult result = OpenProject(*project, std::string(VELK_DEMO) + "/scr.txt");
  // A failed load is only reported; the pictures are still added and the project is still
  // returned.
  if (result.code != 0) std::fprintf(stderr, "velk_bench: the demo did not load (%d)\n", result.code);
  AddPicture(*project, 14, 300, 40, NeedleWord);
  AddPicture(*project, 15, 100, 100, FadeWord);
  return project;
}

void SetPage(Project& project, const std::vector<std::string>& statements) {
  project.Page(1).elements.clear();
  for (const std::string& statement : statements)
    if (ParseStatement(project, statement) != 0) std::fprintf(stderr, "velk_bench: refused %s\n", statement.c_str());
}

long StressPage(Project& project, int count) {
  // Each kind with the pixels it covers: 100 x 100 areas, the 300 x 40 needle, a ring of 100 - 60.
  struct Kind {
    const char* statement;
    // The ring's figure works out as π(100² − 60²) × 300/360 ≈ 16,755.
    long pixels;
  };
  const std::array<Kind, 8> kinds = {{
      {"RECTANGLE=X:%d|Y:%d|W:100|H:100|COLOUR1:8", 10000},
      {"RECTANGLE=X:%d|Y:%d|W:100|H:100|COLOUR1:2|COLOUR2:12|STYLE:V_SHADE", 10000},
      {"IMAGE=X:%d|Y:%d|IMAGE:15", 10000},
      {"PICTOGRAM=X:%d|Y:%d|IMAGE:15|COLOUR:10", 10000},
      {"BAR_S=X:%d|Y:%d|W:100|H:100|COLOUR1:9|COLOUR2:12|LAST_INPUT:100|INPUT:ADC.1", 10000},
      {"ARROW=X:%d|Y:%d|IMAGE:14|XC:20|YC:20|FIRST_ANGLE:-60|LAST_ANGLE:60|LAST_INPUT:100|INPUT:ADC.1", 12000},
      // 300 of 360 degrees of the ring between radius 60 and 100
      {"BAR_S=X:%d|Y:%d|TYPE:C|W:40|H:100|COLOUR1:12|COLOUR2:7|LAST_INPUT:100|INPUT:ADC.1", 16755},
      {"TEXT=X:%d|Y:%d|FONT:2|COLOUR:1|TEXT:\"Oil 4.2 bar\"", 0},  // measured below
  }};
  std::vector<std::string> statements;
  long pixels = 0;
  uint32_t seed = 12345;
  for (int i = 0; i < count; ++i) {
    // A fixed linear congruential sequence gives the same page on every run. x falls in 0..899 and
    // y in 60..539.
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>(seed >> 8) % 900;
    const int y = static_cast<int>(seed >> 18) % 480 + 60;
    // Kinds repeat in order, so count 250 gives 32 of each of the first two kinds and 31 of the
    // others.
    const Kind& kind = kinds[static_cast<size_t>(i) % kinds.size()];
    std::array<char, 256> text;
    std::snprintf(text.data(), text.size(), kind.statement, x, y);
    statements.emplace_back(text.data());
    pixels += kind.pixels;
  }
  SetPage(project, statements);
  *project.Analogue({RowOf("ADC"), 1}) = 50;
  for (const Struct_gr_element& element : project.Page(1).elements) {
    if (element.kind != kKindText) continue;
    const ElementExtentBox box = ElementExtent(project, element);
    // Text has 0 in the table, so its pixels come from each parsed text element's extent; long{}
    // widens the width before the multiplication.
    pixels += long{box.width} * box.height;
  }
  return pixels;
}

}  // namespace velk::bench
