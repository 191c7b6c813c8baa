/*
 * Checks the velk render command by rendering fixture scripts from the test data into a 1024 by
 * 600 PNG and reading chosen pixels back. RenderProject copies a fixture's scr.txt into a
 * temporary folder, writes the pictures and font its script loads, and runs render with -o
 * out.png. Frame decodes that PNG and turns each RGB triple into a 0xFFRRGGBB word to compare with
 * the constants here. Separate suites cover every element kind, pages with their inputs, emulated
 * cycles with selection marks and grid, the default output name, loader and write failures, and
 * usage errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/png_reader.h"
#include "cli/run_velk.h"
#include "support/font_builder.h"
#include "support/png_writer.h"
#include "support/sample_font.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

// Frame words 0xFFRRGGBB as the PNG holds them.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF5F5F5F;
constexpr uint32_t kDarkGrey = 0xFF404040;

// Reads the whole file as raw bytes; a missing file gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fixture project of tests/data/render in a fresh folder, with the
// pictures (as 0xRRGGBBAA pixels) and the sample font its script loads.
class RenderProject {
 public:
  // The fixture script is copied into a fresh folder for each project, next to the pictures and
  // font the helpers below write.
  explicit RenderProject(const std::string& name) {
    script_ = folder_.Write("scr.txt", ReadText(std::string(VELK_TEST_DATA) + "/render/" + name + "/scr.txt"));
  }

  // Fills width times height pixels with one 0xRRGGBBAA value; a 3 by 2 picture gets six equal
  // pixels.
  void Picture(const std::string& file, int width, int height, uint32_t rgba) {
    Picture(file, width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), rgba));
  }
  void Picture(const std::string& file, int width, int height, const std::vector<uint32_t>& rgba) {
    // An ASSERT inside a helper returns only from the helper, so an unwritable picture is reported
    // and the test body carries on.
    ASSERT_TRUE(test::WriteRgbaPng(folder_.Path(file), width, height, rgba)) << file;
  }
  // The font file is built from the sample font description each time it is written.
  void Font(const std::string& file) { folder_.Write(file, test::BuildFont(test::SampleFont())); }

  // Both paths are quoted for the command line, and the options come last so each test can add
  // --set, --page and the like.
  test::VelkRun Render(const std::string& options) const {
    return test::RunVelk("render '" + script_ + "' -o '" + folder_.Path("out.png") + "' " + options,
                         folder_.Path("err"));
  }

  const test::TempFolder& folder() const { return folder_; }
  const std::string& script() const { return script_; }

 private:
  test::TempFolder folder_;
  std::string script_;
};

// The frame a render wrote, pixel by pixel.
class Frame {
 public:
  // The raw bytes are kept for the header check, while the decoded picture serves Pixel.
  explicit Frame(const std::string& path) : bytes_(ReadText(path)) {
    std::string reason;
    read_ = ReadPngPicture(path, 2047, picture_, reason);
    // A constructor cannot return a failure, so the read result is kept for read() and only
    // expected here.
    EXPECT_TRUE(read_) << reason;
  }

  // An 8-bit RGB PNG of the 1024 x 600 screen: IHDR width, height, depth 8, type 2.
  bool IsScreenRgb() const { return bytes_.size() > 26 && bytes_.substr(16, 10) == std::string("\0\0\4\0\0\0\2\x58\x8\x2", 10); }

  // Pixels are packed three bytes each, row by row: pixel (2, 1) of the 1024-wide frame starts at
  // (1 * 1024 + 2) * 3 = 3078. The top byte is set to 0xFF so the word matches the colour
  // constants.
  uint32_t Pixel(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture_.width) + static_cast<size_t>(x)) * 3;
    return 0xFF000000u | uint32_t{picture_.rgb[at]} << 16 | uint32_t{picture_.rgb[at + 1]} << 8 | picture_.rgb[at + 2];
  }
  // Only a frame of exactly the screen's size counts as read, so callers that check this first
  // keep Pixel's indexing inside the decoded rows.
  bool read() const { return read_ && picture_.width == 1024 && picture_.height == 600; }

 private:
  std::string bytes_;
  velk::Picture picture_;
  bool read_ = false;
};

// One expected pixel: its position and its 0xFFRRGGBB word.
struct PixelCheck {
  int x, y;
  uint32_t word;
};

// Every check runs even after a mismatch, and each failure names its coordinates.
void ExpectPixels(const Frame& frame, const std::vector<PixelCheck>& pixels) {
  for (const PixelCheck& p : pixels)
    EXPECT_EQ(frame.Pixel(p.x, p.y), p.word) << "pixel (" << p.x << ", " << p.y << ")";
}

TEST(VelkRender, DrawsEveryElementKind) {
  RenderProject project("elements");
  project.Picture("mark.png", 3, 2, 0xFFFFFFFF);
  project.Picture("empty.png", 10, 4, 0x404040FF);
  project.Picture("full.png", 10, 4, 0xFFFFFFFF);
  project.Picture("needle.png", 1, 5, 0xFFFFFFFF);
  project.Picture("thumb.png", 5, 3, 0xFFFFFFFF);
  // The logo's second pixel is fully transparent, so the IMAGE leaves the black background at
  // (101, 0).
  project.Picture("logo.png", 2, 2, {0xFF0000FF, 0x00000000, 0x00FF00FF, 0x0000FFFF});
  project.Font("sample.fon");
  // ADC.1=25 puts BAR_L at 25 of 100: 10 columns * 25 / 100 = 2.5, and the pixels below expect 2
  // full columns, 700 and 701.
  const test::VelkRun run = project.Render("--set ADC.1=25 --set ADC.2=50 --set ADC.3=50 --set VELK_RPM=83456");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");

  const Frame frame(project.folder().Path("out.png"));
  ASSERT_TRUE(frame.read());
  // The header must say 8-bit RGB without alpha, not merely any picture of the right size.
  EXPECT_TRUE(frame.IsScreenRgb());
  // Most groups pair the last coloured pixel of an element with the first black one beyond it, so
  // both its extent and its colour are pinned.
  ExpectPixels(frame, {
      // RECTANGLE V_SHADE and H_SHADE, red to blue, in single precision
      {0, 0, kRed}, {39, 1, 0xFFA80054}, {0, 2, 0xFF5400AA}, {0, 3, kBlack},
      {50, 0, kRed}, {51, 1, 0xFFBF003F}, {52, 0, 0xFF7F007F}, {53, 1, 0xFF3F00BF}, {54, 0, kBlack},
      // IMAGE and PICTOGRAM of the logo
      {100, 0, kRed}, {101, 0, kBlack}, {100, 1, kGreen}, {101, 1, kBlue},
      {120, 0, kBlue}, {121, 0, kBlack}, {120, 1, kBlue}, {121, 1, kBlue},
      // TEXT "BB" centred on 200
      {198, 0, kGreen}, {199, 0, kBlack}, {200, 0, kGreen}, {201, 0, kBlack},
      // DIGT "25.0" from 300 in tabular cells of 8
      {301, 0, kBlack}, {302, 0, kRed}, {305, 1, kRed}, {306, 0, kBlack}, {310, 0, kRed}, {318, 1, kRed},
      {321, 0, kRed}, {322, 0, kBlack},
      // DIGT "1:23.456" ending at 400
      {354, 0, kBlack}, {355, 0, kRed}, {362, 0, kRed}, {397, 1, kRed}, {398, 0, kBlack}, {400, 0, kBlack},
      // ARROW at 0 degrees, pivot on (500, 20)
      {500, 16, kWhite}, {500, 20, kWhite}, {500, 15, kBlack}, {501, 20, kBlack},
      // TICKS at 599, 609 and 619, recoloured
      {598, 0, kBlack}, {599, 0, kGreen}, {601, 1, kGreen}, {602, 0, kBlack}, {619, 0, kGreen}, {622, 0, kBlack},
      // BAR_L at 25 of 100: 2 of 10 columns full
      {700, 0, kWhite}, {701, 3, kWhite}, {702, 0, kDarkGrey}, {709, 3, kDarkGrey}, {710, 0, kBlack},
      // BAR_S H: 50 red, 150 grey
      {0, 100, kRed}, {49, 109, kRed}, {50, 100, kGrey}, {199, 109, kGrey}, {200, 100, kBlack},
      // BAR_S C at half: filled (red) up to 0 degrees, green beyond, open at the bottom
      {255, 200, kRed}, {345, 200, kGreen}, {335, 235, 0xFF008000}, {300, 245, kBlack}, {300, 200, kBlack},
      // BAR_T H recoloured and BAR_T V with the thumb's own colours
      {547, 100, kBlack}, {548, 100, kRed}, {552, 102, kRed}, {553, 100, kBlack},
      {800, 248, kBlack}, {800, 249, kWhite}, {804, 251, kWhite}, {800, 252, kBlack},
      // a missing picture and a missing font draw nothing
      {900, 0, kBlack}, {900, 50, kBlack}});
}

// One page case: the render options and the pixels they must give.
struct PagesCase {
  const char* what;
  std::string options;
  std::vector<PixelCheck> pixels;
};

// Names each case in gtest output by its what text.
void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.what; }

class VelkRenderPages : public ::testing::TestWithParam<PagesCase> {};

// The pages fixture loads no pictures or font, so only its script is copied.
TEST_P(VelkRenderPages, DrawsThePageWithItsInputs) {
  RenderProject project("pages");
  const test::VelkRun run = project.Render(GetParam().options);
  ASSERT_EQ(run.status, 0) << run.err;
  const Frame frame(project.folder().Path("out.png"));
  ASSERT_TRUE(frame.read());
  ExpectPixels(frame, GetParam().pixels);
}

// Page 1 is the default; the second case turns on elements hidden while the inputs are 0, the
// third shows that DI.1 set twice takes its last value, and page 2 leaves page 1's elements and
// corner marks black.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelkRenderPages,
    ::testing::Values(
        PagesCase{"page 1 with its inputs at 0", "",
                  {{25, 25, kRed}, {29, 29, kRed}, {35, 35, kBlue}, {105, 15, kBlack}, {125, 15, kBlack},
                   {200, 10, kGrey}, {299, 19, kGrey},
                   // clipped in the corners, not wrapped
                   {0, 0, kGreen}, {4, 4, kGreen}, {5, 5, kBlack}, {1023, 599, kGreen}, {1019, 595, kGreen},
                   {1018, 594, kBlack}, {0, 595, kBlack}, {1023, 0, kBlack}}},
        PagesCase{"inputs and @names set", "--set DI.1=1 --set @show=1 --set @gauge=2.5",
                  {{105, 15, kGreen}, {125, 15, kGreen}, {224, 10, kRed}, {225, 10, kGrey}}},
        PagesCase{"the later --set wins", "--set DI.1=1 --set DI.1=0", {{105, 15, kBlack}}},
        PagesCase{"page 2", "--page 2", {{15, 15, kBlue}, {35, 35, kBlack}, {0, 0, kBlack}, {1023, 599, kBlack}}}));

// Same shape as PagesCase, for the cycles fixture.
struct CyclesCase {
  const char* what;
  std::string options;
  std::vector<PixelCheck> pixels;
};

void PrintTo(const CyclesCase& c, std::ostream* os) { *os << c.what; }

class VelkRenderCycles : public ::testing::TestWithParam<CyclesCase> {};

// A fixed --time keeps the time-of-day elements the same on every run.
TEST_P(VelkRenderCycles, RunsTheEmulationAndMarksAsTheEditorDoes) {
  RenderProject project("cycles");
  const test::VelkRun run = project.Render("--time '2026-12-11 12:00:00' " + GetParam().options);
  ASSERT_EQ(run.status, 0) << run.err;
  const Frame frame(project.folder().Path("out.png"));
  ASSERT_TRUE(frame.read());
  ExpectPixels(frame, GetParam().pixels);
}

// kMarkBlue has the same value as kBlue; kMarkGreen is green at about half strength, unlike
// kGreen.
constexpr uint32_t kMarkBlue = 0xFF0000FF;
constexpr uint32_t kMarkGreen = 0xFF008000;
constexpr uint32_t kGridGrey = 0xFF808080;

// The clock of the last cycle is (cycles - 1) * step, 50 ms by default: 11 cycles end at 500 and
// 12 at 550, and 3 cycles of 250 ms also end at 500, hence the same bar edge at 149 and 150 as the
// 11-cycle case. 61 cycles of 60000 ms end at 3600000 ms, one hour past 12:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelkRenderCycles,
    ::testing::Values(
        // The on-delay rises after 500 ms: cycle 11 runs at 550.
        CyclesCase{"one cycle, clock 0", "", {{15, 15, kBlack}, {100, 10, kGrey}, {149, 30, kRed}, {150, 30, kGrey}}},
        CyclesCase{"11 cycles, clock 500", "--cycles 11", {{15, 15, kBlack}, {149, 10, kRed}, {150, 10, kGrey}}},
        CyclesCase{"12 cycles, clock 550", "--cycles 12", {{15, 15, kRed}, {154, 10, kRed}, {155, 10, kGrey}}},
        CyclesCase{"3 cycles of 250 ms", "--cycles 3 --step-ms 250", {{149, 10, kRed}, {150, 10, kGrey}}},
        CyclesCase{"the time advances with the clock", "--step-ms 60000 --cycles 61",
                   {{153, 30, kRed}, {154, 30, kGrey}}},  // 13:00 of 24:00
        CyclesCase{"one element selected", "--select 1",
                   {{99, 15, kMarkBlue}, {100, 15, kMarkBlue}, {101, 15, kGrey}, {200, 15, kMarkBlue},
                    {9, 15, kBlack}, {299, 310, kBlack}}},
        CyclesCase{"a group entry selects its group", "--select 3",
                   {{299, 310, kMarkGreen}, {399, 310, kMarkGreen}, {99, 15, kBlack}}},
        CyclesCase{"the grid", "--grid 60 --select 4",
                   {{60, 500, kGridGrey}, {10, 540, kGridGrey}, {61, 501, kBlack}, {300, 310, kGridGrey},
                    {299, 310, kMarkBlue}, {399, 310, kBlack}}}));

// With no -o and the fixture's folder as working folder, --page 2 writes page2.png there, and the
// script is named relative to that folder.
TEST(VelkRender, WritesPageNInTheWorkingFolderByDefault) {
  RenderProject project("pages");
  const test::VelkRun run = test::RunVelk("render scr.txt --page 2", project.folder().Path("err"),
                                          project.folder().Path());
  ASSERT_EQ(run.status, 0) << run.err;
  const Frame frame(project.folder().Path("page2.png"));
  ASSERT_TRUE(frame.read());
  EXPECT_EQ(frame.Pixel(15, 15), kBlue);
}

// The second line fails to load, yet the first rectangle is still drawn and render exits with the
// loader's code 4.
TEST(VelkRender, ExitsWithTheLoadersCode) {
  test::TempFolder folder;
  const std::string script = folder.Write("scr.txt", "RECTANGLE=W:10|H:10|COLOUR1:1;\nRECTANGLE=STYLE:DOTTED;\nEND;\n");
  const test::VelkRun run = test::RunVelk("render '" + script + "' -o '" + folder.Path("out.png") + "'", folder.Path("err"));
  EXPECT_EQ(run.status, 4);
  EXPECT_NE(run.err.find("RECTANGLE=STYLE:DOTTED"), std::string::npos) << run.err;
  const Frame frame(folder.Path("out.png"));  // what was loaded is drawn
  ASSERT_TRUE(frame.read());
  // The 10 by 10 rectangle in colour 1 covers pixel (9, 9), its last, and shows red there.
  EXPECT_EQ(frame.Pixel(9, 9), kRed);
}

// Writing into a folder that does not exist must exit 74 with a cannot write message.
TEST(VelkRender, AnOutputThatCannotBeWrittenExits74) {
  RenderProject project("pages");
  const test::VelkRun run = test::RunVelk(
      "render '" + project.script() + "' -o '" + project.folder().Path("missing/out.png") + "'",
      project.folder().Path("err"));
  EXPECT_EQ(run.status, 74);
  EXPECT_NE(run.err.find("velk render: cannot write"), std::string::npos) << run.err;
}

// Every argument list is refused with 64 and a message beginning velk render: among them --page 0
// and 11, --cycles 0, a negative step, a --time without a date, --grid 30, a --select past the
// elements or below 0, setting the HI and LO constants, a DI value of 2, a decimal comma, and an
// @name the script lacks.
TEST(VelkRender, UsageErrors) {
  RenderProject project("pages");
  const std::string script = "'" + project.script() + "'";
  for (const std::string& arguments :
       {std::string("render"), "render " + script + " " + script, "render " + script + " --page",
        "render " + script + " --page 0", "render " + script + " --page 11", "render " + script + " --page 1x",
        "render " + script + " --cycles 0", "render " + script + " --cycles x", "render " + script + " --step-ms -1",
        "render " + script + " --time 12:00", "render " + script + " --grid 30", "render " + script + " --select 99",
        "render " + script + " --select -1", "render " + script + " --set HI=0", "render " + script + " --set LO=1",
        "render " + script + " --cycles", "render " + script + " --set ADC.1",
        "render " + script + " --set NOPE=1", "render " + script + " --set DI.1=2",
        "render " + script + " --set ADC.1=1,5", "render " + script + " --set @nobody=1"}) {
    const test::VelkRun run = test::RunVelk(arguments + " -o '" + project.folder().Path("out.png") + "'",
                                            project.folder().Path("err"));
    EXPECT_EQ(run.status, 64) << arguments;
    EXPECT_NE(run.err.find("velk render: "), std::string::npos) << arguments;
  }
  // Checked after the whole loop, so none of the refused runs may have written the output.
  EXPECT_FALSE(std::filesystem::exists(project.folder().Path("out.png")));
}

}  // namespace
}  // namespace velk
