#include "support/reference_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "emulation/device_image.h"
#include "emulation/draw_page.h"
#include "emulation/frame_buffer.h"
#include "model/input_references.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/parse_statement.h"
#include "support/font_builder.h"
#include "support/frames.h"
#include "support/png_writer.h"
#include "support/sample_font.h"
#include "support/temp_folder.h"

// The fast drawing against the plain one, page by page, over the fixture
// projects and generated pages, at several input values each: every pixel
// of every page must be the same.

namespace velk {
namespace {

// ------------------------------------------------------------ the projects

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fixture script of tests/data/render opened from a fresh folder, beside
// the pictures and font it loads.
std::unique_ptr<Project> OpenRenderFixture(const test::TempFolder& folder, const std::string& name) {
  const std::string script =
      folder.Write("scr.txt", ReadText(std::string(VELK_TEST_DATA) + "/render/" + name + "/scr.txt"));
  auto project = std::make_unique<Project>();
  OpenProject(*project, script);
  return project;
}

// 0xRRGGBBAA pixels whose colour and alpha change from pixel to pixel, so
// that every blend and every sample shows.
std::vector<uint32_t> Varied(int width, int height, uint32_t seed) {
  std::vector<uint32_t> pixels;
  for (int k = 0; k < width * height; ++k) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t alpha = k % 5 == 0 ? 255u : k % 7 == 0 ? 0u : seed >> 24;
    pixels.push_back((seed & 0xFFFFFF00u) | alpha);
  }
  return pixels;
}

// The "elements" fixture with pictures of the sizes its script names, in
// varied colours and alphas rather than plain ones, and the sample font.
std::unique_ptr<Project> OpenElementsFixture(const test::TempFolder& folder) {
  const struct {
    const char* file;
    int width, height;
  } pictures[] = {{"mark.png", 3, 2},   {"empty.png", 10, 4}, {"full.png", 10, 4},
                  {"needle.png", 1, 5}, {"thumb.png", 5, 3},  {"logo.png", 2, 2}};
  uint32_t seed = 7;
  for (const auto& p : pictures)
    EXPECT_TRUE(test::WriteRgbaPng(folder.Path(p.file), p.width, p.height, Varied(p.width, p.height, seed++)))
        << p.file;
  folder.Write("sample.fon", test::BuildFont(test::SampleFont()));
  return OpenRenderFixture(folder, "elements");
}

std::unique_ptr<Project> OpenDemo() {
  auto project = std::make_unique<Project>();
  OpenProject(*project, std::string(VELK_DEMO) + "/scr.txt");
  return project;
}

void ReplacePage(Project& project, const std::vector<std::string>& statements) {
  project.Page(1).elements.clear();
  for (const std::string& statement : statements) EXPECT_EQ(ParseStatement(project, statement), 0) << statement;
}

// IMAGE_LOAD.n of the given colour words (0xAABBGGRR) as the loader leaves
// it: a library entry whose picture and device image hold the same pixels.
void AddPicture(Project& project, int number, int width, int height, const std::vector<uint32_t>& words) {
  ImageEntry entry;
  entry.file_name = "generated" + std::to_string(number) + ".png";
  entry.picture.width = width;
  entry.picture.height = height;
  for (uint32_t word : words) {
    entry.picture.rgb.insert(entry.picture.rgb.end(), {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                                       static_cast<uint8_t>(word >> 16)});
    entry.picture.alpha.push_back(static_cast<uint8_t>(word >> 24));
  }
  entry.device = test::MakeImage(width, height, words);
  project.images.slots[static_cast<size_t>(number - 1)] = entry.device;
  project.images.entries.push_back(std::move(entry));
}

// The demo's pictures and fonts under one page of elements partly off every
// edge of the screen, needles and tick scales at the quarter turns and in
// between (and beyond one turn), alpha colours, and IMAGE 14: a picture of
// varied colours and alphas.
std::unique_ptr<Project> OpenEdgesPage() {
  auto project = OpenDemo();
  AddPicture(*project, 14, 23, 9, Varied(23, 9, 99));
  project->palette.colours[19] = 0x80FF4010;  // COLOUR 20: half-transparent
  project->palette.colours[20] = 0x3300C0FF;  // COLOUR 21: faint
  project->palette.colours[21] = 0xE0FFFFFF;  // COLOUR 22: nearly opaque white
  std::vector<std::string> page = {
      "RECTANGLE=X:-30|Y:-20|W:100|H:60|COLOUR1:20",
      "RECTANGLE=X:990|Y:570|W:80|H:50|COLOUR1:20|COLOUR2:21|STYLE:V_SHADE",
      "RECTANGLE=X:-50|Y:300|W:120|H:40|COLOUR1:22|COLOUR2:8|STYLE:H_SHADE",
      "RECTANGLE=X:1000|Y:-10|W:40|H:700|COLOUR1:21|COLOUR2:20|STYLE:H_SHADE",
      "IMAGE=X:-10|Y:-4|IMAGE:14",
      "IMAGE=X:1015|Y:595|IMAGE:14",
      "IMAGE=X:900|Y:-30|IMAGE:1",
      "PICTOGRAM=X:-12|Y:580|IMAGE:8|COLOUR:20",
      "PICTOGRAM=X:1010|Y:10|IMAGE:14|COLOUR:22",
      "TEXT=X:-20|Y:-8|ALIGNMENT:R|COLOUR:20|FONT:2|TEXT:\"Край экрана 0123\"",
      "TEXT=X:1030|Y:590|ALIGNMENT:L|COLOUR:22|FONT:1|TEXT:\"edge 4567\"",
      "TEXT=X:1020|Y:300|ALIGNMENT:C|COLOUR:1|FONT:3|TEXT:\"89\"",
      "DIGT=X:5|Y:560|ALIGNMENT:C|COLOUR:21|FONT:3|INPUT:ADC.4|DPS:2",
      "TICKS=X:-5|Y:100|IMAGE:3|TYPE:H|FIRST_VALUE:0|LAST_VALUE:1100|DIVIDER:10|RECOLOUR:1|COLOUR:20",
      "TICKS=X:1000|Y:-40|IMAGE:14|TYPE:V|FIRST_VALUE:0|LAST_VALUE:700|DIVIDER:7",
      "TICKS=X:0|Y:0|IMAGE:3|TYPE:C|YC:60|FIRST_VALUE:-30|LAST_VALUE:270|DIVIDER:12",
      "TICKS=X:1024|Y:600|IMAGE:14|TYPE:C|YC:20|FIRST_VALUE:-400|LAST_VALUE:400|DIVIDER:9|RECOLOUR:1|COLOUR:22",
      "BAR_L=X:-40|Y:200|TYPE:H|IMAGE1:5|IMAGE2:6|LAST_INPUT:100|INPUT:ADC.3",
      "BAR_L=X:1000|Y:550|TYPE:V|IMAGE1:14|IMAGE2:13|LAST_INPUT:100|INPUT:ADC.3",
      "BAR_S=X:-20|Y:450|W:200|H:30|COLOUR1:20|COLOUR2:11|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:1010|Y:-20|W:30|H:200|TYPE:V|COLOUR1:9|COLOUR2:21|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:0|Y:300|W:25|H:80|TYPE:C|COLOUR1:21|COLOUR2:20|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:1000|Y:590|W:40|H:60|TYPE:C|FIRST_ANGLE:-181|LAST_ANGLE:181|COLOUR1:7|COLOUR2:22"
      "|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:512|Y:-30|W:30|H:70|TYPE:C|FIRST_ANGLE:100|LAST_ANGLE:300|COLOUR1:11|COLOUR2:20"
      "|FIRST_INPUT:100|LAST_INPUT:0|INPUT:ADC.2",
      "BAR_S=X:300|Y:610|W:12|H:40|TYPE:C|FIRST_ANGLE:-300|LAST_ANGLE:-90|COLOUR1:9|COLOUR2:8"
      "|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_T=X:-10|Y:500|TYPE:H|W:300|IMAGE:7|COLOUR:20|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_T=X:1015|Y:-50|TYPE:V|H:300|IMAGE:14|LAST_INPUT:100|INPUT:ADC.2",
      // Odd sizes: rings thicker than their radius, of radius 1 and 2, of
      // no or negative thickness; empty and negative areas; a divider past
      // a byte; a needle whose range runs downwards.
      "BAR_S=X:150|Y:380|W:100|H:30|TYPE:C|COLOUR1:9|COLOUR2:20|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:250|Y:380|W:1|H:1|TYPE:C|COLOUR1:1|COLOUR2:1|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:260|Y:380|W:3|H:2|TYPE:C|COLOUR1:1|COLOUR2:8|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:300|Y:380|W:0|H:20|TYPE:C|COLOUR1:1|COLOUR2:8|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:350|Y:380|W:-3|H:20|TYPE:C|COLOUR1:1|COLOUR2:8|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:400|Y:380|W:-40|H:20|COLOUR1:1|COLOUR2:8|LAST_INPUT:100|INPUT:ADC.1",
      "RECTANGLE=X:450|Y:380|W:0|H:20|COLOUR1:1",
      "RECTANGLE=X:460|Y:380|W:-10|H:20|COLOUR1:1|COLOUR2:8|STYLE:V_SHADE",
      "TICKS=X:100|Y:520|IMAGE:4|TYPE:H|FIRST_VALUE:0|LAST_VALUE:880|DIVIDER:300|RECOLOUR:1|COLOUR:22",
      "ARROW=X:800|Y:500|IMAGE:14|XC:11|YC:4|FIRST_ANGLE:10|LAST_ANGLE:170|FIRST_INPUT:100|LAST_INPUT:0|INPUT:ADC.5",
  };
  // Needles of both pictures at fixed angles, about pivots inside and outside
  // the picture, some landing off the screen.
  const struct {
    int x, y;
    const char* angle;
  } needles[] = {{200, 200, "0"},   {300, 200, "90"},  {400, 200, "180"}, {500, 200, "270"},
                 {600, 200, "45"},  {700, 200, "-30"}, {-5, 580, "135"},  {1020, 20, "-120"},
                 {800, 400, "400"}, {20, 20, "-725"},  {512, 598, "200"}, {1030, 300, "-90"}};
  for (const auto& n : needles) {
    const std::string angles = std::string("|FIRST_ANGLE:") + n.angle + "|LAST_ANGLE:" + n.angle;
    page.push_back("ARROW=X:" + std::to_string(n.x) + "|Y:" + std::to_string(n.y) + "|IMAGE:2|XC:8|YC:200" + angles +
                   "|LAST_INPUT:100|INPUT:ADC.1");
    page.push_back("ARROW=X:" + std::to_string(n.x + 40) + "|Y:" + std::to_string(n.y + 60) + "|IMAGE:14|XC:-4|YC:30" +
                   angles + "|LAST_INPUT:100|INPUT:ADC.1");
  }
  ReplacePage(*project, page);
  return project;
}

// The benchmark's stress page, smaller: its kinds in turn at pseudo-random
// places, over the demo with its two pictures (a 300 x 40 needle with soft
// edges, a 100 x 100 picture whose alpha runs across it) as device images
// only, so that IMAGE draws the first library picture in their place.
std::unique_ptr<Project> OpenStressPage() {
  auto project = OpenDemo();
  auto needle = AllocateDeviceImage(300, 40);
  auto fade = AllocateDeviceImage(100, 100);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 300; ++x) {
      const int edge = std::min(y, 39 - y);
      needle->words[1 + static_cast<size_t>(y * 300 + x)] =
          (edge >= 4 ? 0xFFu : static_cast<uint32_t>(edge * 60)) << 24 | 0x3030FF;
    }
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      fade->words[1 + static_cast<size_t>(y * 100 + x)] = static_cast<uint32_t>(255 * x / 99) << 24 | 0x20C040;
  project->images.slots[13] = needle;
  project->images.slots[14] = fade;
  const std::array<const char*, 8> kinds = {
      "RECTANGLE=X:%d|Y:%d|W:100|H:100|COLOUR1:8",
      "RECTANGLE=X:%d|Y:%d|W:100|H:100|COLOUR1:2|COLOUR2:12|STYLE:V_SHADE",
      "IMAGE=X:%d|Y:%d|IMAGE:15",
      "PICTOGRAM=X:%d|Y:%d|IMAGE:15|COLOUR:10",
      "BAR_S=X:%d|Y:%d|W:100|H:100|COLOUR1:9|COLOUR2:12|LAST_INPUT:100|INPUT:ADC.1",
      "ARROW=X:%d|Y:%d|IMAGE:14|XC:20|YC:20|FIRST_ANGLE:-60|LAST_ANGLE:60|LAST_INPUT:100|INPUT:ADC.1",
      "BAR_S=X:%d|Y:%d|TYPE:C|W:40|H:100|COLOUR1:12|COLOUR2:7|LAST_INPUT:100|INPUT:ADC.1",
      "TEXT=X:%d|Y:%d|FONT:2|COLOUR:1|TEXT:\"Oil 4.2 bar\"",
  };
  std::vector<std::string> page;
  uint32_t seed = 12345;
  for (int i = 0; i < 96; ++i) {
    seed = seed * 1103515245u + 12345u;
    std::array<char, 256> text;
    std::snprintf(text.data(), text.size(), kinds[static_cast<size_t>(i) % kinds.size()],
                  static_cast<int>(seed >> 8) % 900, static_cast<int>(seed >> 18) % 480 + 60);
    page.emplace_back(text.data());
  }
  ReplacePage(*project, page);
  return project;
}

// Whole numbers from a fixed seed, so that a failing page is the same page
// on every run.
class Scatter {
 public:
  int Between(int low, int high) {
    seed_ = seed_ * 6364136223846793005u + 1442695040888963407u;
    return low + static_cast<int>((seed_ >> 33) % static_cast<uint64_t>(high - low + 1));
  }
  template <size_t N>
  const char* Pick(const std::array<const char*, N>& words) {
    return words[static_cast<size_t>(Between(0, static_cast<int>(N) - 1))];
  }

 private:
  uint64_t seed_ = 20261213;
};

std::string Field(const char* name, int value) { return std::string("|") + name + ":" + std::to_string(value); }

// One element of a kind at a random place (anywhere from well off the left
// and top edges to past the right and bottom ones) with random fields.
std::string ScatteredElement(Scatter& r, int kind) {
  const std::string at = Field("X", r.Between(-250, 1150)) + Field("Y", r.Between(-250, 750));
  const std::string input = std::string("|INPUT:ADC.") + std::to_string(r.Between(1, 8));
  const std::string range = Field("FIRST_INPUT", r.Between(-50, 50)) + Field("LAST_INPUT", r.Between(-50, 150));
  const std::array<const char*, 2> straight = {"H", "V"};
  switch (kind) {
    case 0:
      return "RECTANGLE=" + at.substr(1) + Field("W", r.Between(-5, 300)) + Field("H", r.Between(-5, 300)) +
             Field("COLOUR1", r.Between(1, 22)) + Field("COLOUR2", r.Between(1, 22)) +
             "|STYLE:" + r.Pick(std::array<const char*, 3>{"SOLID", "V_SHADE", "H_SHADE"});
    case 1: return "IMAGE=" + at.substr(1) + Field("IMAGE", r.Between(1, 14));
    case 2: return "PICTOGRAM=" + at.substr(1) + Field("IMAGE", r.Between(1, 14)) + Field("COLOUR", r.Between(1, 22));
    case 3:
      return "TEXT=" + at.substr(1) + Field("FONT", r.Between(1, 3)) + Field("COLOUR", r.Between(1, 22)) +
             "|ALIGNMENT:" + r.Pick(std::array<const char*, 3>{"R", "L", "C"}) + "|TEXT:\"" +
             r.Pick(std::array<const char*, 4>{"Масло 4.2", "0123456789", "AFR 14.7", "x\xC0y"}) + "\"";
    case 4:
      return "DIGT=" + at.substr(1) + Field("FONT", r.Between(1, 3)) + Field("COLOUR", r.Between(1, 22)) +
             "|ALIGNMENT:" + r.Pick(std::array<const char*, 3>{"R", "L", "C"}) + input + Field("DPS", r.Between(0, 4)) +
             "|FORMAT:" +
             r.Pick(std::array<const char*, 6>{"(NUMERIC)", "(XX:XX)", "(XX:XX:XX)", "(X:XX.XXX)", "(XX/XX/XX)",
                                               "(MIN:SEC:MS)"});
    case 5:
      return "ARROW=" + at.substr(1) + Field("IMAGE", r.Between(1, 14)) + Field("XC", r.Between(-20, 60)) +
             Field("YC", r.Between(-20, 220)) + Field("FIRST_ANGLE", r.Between(-800, 800)) +
             Field("LAST_ANGLE", r.Between(-800, 800)) + range + input;
    case 6:
      return "TICKS=" + at.substr(1) + Field("IMAGE", r.Between(1, 14)) +
             "|TYPE:" + r.Pick(std::array<const char*, 3>{"H", "V", "C"}) + Field("YC", r.Between(-30, 250)) +
             Field("FIRST_VALUE", r.Between(-400, 400)) + Field("LAST_VALUE", r.Between(-400, 900)) +
             Field("DIVIDER", r.Between(1, 40)) + Field("RECOLOUR", r.Between(0, 1)) +
             Field("COLOUR", r.Between(1, 22));
    case 7:
      return "BAR_L=" + at.substr(1) + "|TYPE:" + r.Pick(straight) + Field("IMAGE1", r.Between(1, 14)) +
             Field("IMAGE2", r.Between(1, 14)) + range + input;
    case 8:
      return "BAR_S=" + at.substr(1) + "|TYPE:" + r.Pick(std::array<const char*, 4>{"H", "V", "C", "C"}) +
             Field("W", r.Between(-5, 130)) + Field("H", r.Between(-5, 120)) + Field("COLOUR1", r.Between(1, 22)) +
             Field("COLOUR2", r.Between(1, 22)) + Field("FIRST_ANGLE", r.Between(-400, 200)) +
             Field("LAST_ANGLE", r.Between(-200, 400)) + range + input;
    default:
      return "BAR_T=" + at.substr(1) + "|TYPE:" + r.Pick(straight) + Field("W", r.Between(-20, 600)) +
             Field("IMAGE", r.Between(1, 14)) + (r.Between(0, 1) ? Field("COLOUR", r.Between(1, 22)) : "") + range +
             input;
  }
}

// The edges page's pictures and colours under 200 elements of every kind
// with random places and fields: clipping, angles and sizes that no
// hand-made page thinks of.
std::unique_ptr<Project> OpenScatteredPage() {
  auto project = OpenEdgesPage();
  Scatter r;
  std::vector<std::string> page;
  for (int i = 0; i < 200; ++i) page.push_back(ScatteredElement(r, i % 10));
  ReplacePage(*project, page);
  return project;
}

enum class Fixture { kElements, kPages, kCycles, kDemo, kEdges, kStress, kScattered };

std::unique_ptr<Project> Open(Fixture fixture, const test::TempFolder& folder) {
  switch (fixture) {
    case Fixture::kElements: return OpenElementsFixture(folder);
    case Fixture::kPages: return OpenRenderFixture(folder, "pages");
    case Fixture::kCycles: return OpenRenderFixture(folder, "cycles");
    case Fixture::kDemo: return OpenDemo();
    case Fixture::kEdges: return OpenEdgesPage();
    case Fixture::kStress: return OpenStressPage();
    case Fixture::kScattered: return OpenScatteredPage();
  }
  return nullptr;
}

// ------------------------------------------------------------ the inputs

// Where every element's input stands: `level` of the way from its
// FIRST_INPUT to its LAST_INPUT (below 0 and above 1 lie outside the range);
// DIGT inputs get a value that grows with the level. ENABLE flags that are
// not constants are set on or off.
struct Inputs {
  const char* name;
  float level;
  bool enabled;
};

void SetInput(Project& project, Link link, float value) {
  if (float* slot = project.Analogue(link)) *slot = value;
}

template <class Params>
void SetRanged(Project& project, const Params& p, float level) {
  SetInput(project, p.input, p.first_input + level * (p.last_input - p.first_input));
}

void SetInputs(Project& project, const Inputs& inputs) {
  const uint16_t hi = RowOf("HI");
  const uint16_t lo = RowOf("LO");
  for (Page_Def& page : project.pages)
    for (const Struct_gr_element& element : page.elements) {
      if (element.enable.row != hi && element.enable.row != lo)
        if (uint8_t* flag = project.Digital(element.enable)) *flag = inputs.enabled ? 1 : 0;
      if (const auto* p = std::get_if<DigtParams>(&element.params))
        SetInput(project, p->input, 7.891f + inputs.level * 123456.7f);
      if (const auto* p = std::get_if<ArrowParams>(&element.params)) SetRanged(project, *p, inputs.level);
      if (const auto* p = std::get_if<BarLParams>(&element.params)) SetRanged(project, *p, inputs.level);
      if (const auto* p = std::get_if<BarSParams>(&element.params)) SetRanged(project, *p, inputs.level);
      if (const auto* p = std::get_if<BarTParams>(&element.params)) SetRanged(project, *p, inputs.level);
    }
}

// ------------------------------------------------------------ the cases

struct Case {
  const char* name;
  Fixture fixture;
  Inputs inputs;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name << " " << c.inputs.name; }

std::vector<Case> Cases() {
  const std::array<Inputs, 7> sets = {{{"Empty", 0.0f, true},
                                       {"Partial", 0.37f, true},
                                       {"Full", 1.0f, true},
                                       {"BelowRangeDisabled", -0.25f, false},
                                       {"AboveRange", 1.3f, true},
                                       {"FarAbove", 1e7f, true},
                                       {"NotANumber", std::nanf(""), true}}};
  const std::array<std::pair<const char*, Fixture>, 7> fixtures = {{{"Elements", Fixture::kElements},
                                                                    {"Pages", Fixture::kPages},
                                                                    {"Cycles", Fixture::kCycles},
                                                                    {"Demo", Fixture::kDemo},
                                                                    {"Edges", Fixture::kEdges},
                                                                    {"Stress", Fixture::kStress},
                                                                    {"Scattered", Fixture::kScattered}}};
  std::vector<Case> cases;
  for (const auto& [name, fixture] : fixtures)
    for (const Inputs& inputs : sets) cases.push_back({name, fixture, inputs});
  return cases;
}

class ReferenceDrawing : public ::testing::TestWithParam<Case> {};

TEST_P(ReferenceDrawing, DrawsEveryPageAsThePlainDrawing) {
  const Case& c = GetParam();
  test::TempFolder folder;
  std::unique_ptr<Project> project = Open(c.fixture, folder);
  SetInputs(*project, c.inputs);
  auto fast = std::make_unique<FrameBuffer>();
  auto plain = std::make_unique<FrameBuffer>();
  const auto black = std::make_unique<FrameBuffer>();
  ClearFrame(*black);
  int compared = 0;
  for (int page = 1; page <= static_cast<int>(kPageCount); ++page) {
    if (project->Page(page).elements.empty()) continue;
    ClearFrame(*fast);
    ClearFrame(*plain);
    DrawPage(*fast, *project, page);
    test::ReferenceDrawPage(*plain, *project, page);
    EXPECT_TRUE(test::SameFrame(*fast, *plain)) << c.name << " page " << page << ", inputs " << c.inputs.name;
    // A page that draws nothing would compare two black frames.
    EXPECT_FALSE(test::SameFrame(*plain, *black)) << c.name << " page " << page << " drew nothing";
    ++compared;
  }
  EXPECT_GT(compared, 0) << "no page of " << c.name << " has elements";
}

INSTANTIATE_TEST_SUITE_P(Reference, ReferenceDrawing, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name) + info.param.inputs.name;
                         });

}  // namespace
}  // namespace velk
