// The demo project is what users open first: it must load, build, draw and
// react as its README promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "assets/png_reader.h"
#include "cli/run_velk.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

// All the demo tests read the script from the demo folder and never copy it, except
// PackagesIntoOneFile.
const std::string kDemo = std::string(VELK_DEMO) + "/scr.txt";
// The engine-running inputs used by several tests: 60 cycles with ignition (DI.1), rpm, coolant
// temperature and three analog inputs set.
const std::string kInputs =
    "--cycles 60 --set DI.1=1 --set VELK_RPM=5200 --set VELK_ENGT=92 --set ADC.1=1.6 --set ADC.2=2.6 --set ADC.8=3.5";

// picture.rgb holds 3 bytes a pixel, row after row. For a width of 1024, pixel (2, 1) starts at (1
// * 1024 + 2) * 3 = 3078. Its bytes are packed as 0xRRGGBB. The offset is computed in size_t so
// that it cannot overflow int.
uint32_t PixelOf(const Picture& picture, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 3;
  return uint32_t{picture.rgb[at]} << 16 | uint32_t{picture.rgb[at + 1]} << 8 | picture.rgb[at + 2];
}

// Renders one demo page to page.png in the folder, which is overwritten on each call, and reads it
// back. Failures are only EXPECTs, so a failed render yields an empty Picture and the test goes
// on.
Picture Render(const test::TempFolder& folder, int page, const std::string& inputs) {
  const std::string out = folder.Path("page.png");
  const test::VelkRun run =
      test::RunVelk("render '" + kDemo + "' --page " + std::to_string(page) + " " + inputs + " -o '" + out + "'",
                    folder.Path("err"));
  EXPECT_EQ(run.status, 0) << run.err;
  Picture picture;
  std::string reason;
  EXPECT_TRUE(ReadPngPicture(out, 2047, picture, reason)) << reason;
  return picture;
}

// The rows of a velk run table, each split at its tabs.
std::vector<std::vector<std::string>> Rows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(table);
  // Each line of the table becomes one row, the header line included.
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream parts(line);
    for (std::string cell; std::getline(parts, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// check and build must both succeed, and build must report the verdict Logic:Ok.
TEST(DemoProject, LoadsAndBuilds) {
  test::TempFolder folder;
  EXPECT_EQ(test::RunVelk("check '" + kDemo + "'", folder.Path("err")).status, 0);
  const test::VelkRun build = test::RunVelk("build '" + kDemo + "'", folder.Path("err"));
  EXPECT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.out, "Logic:Ok\n");
}

// The script written by save must equal the file on disk byte for byte.
TEST(DemoProject, TheSavedScriptIsTheScript) {
  test::TempFolder folder;
  const test::VelkRun save = test::RunVelk("save '" + kDemo + "'", folder.Path("err"));
  ASSERT_EQ(save.status, 0) << save.err;
  std::ifstream in(kDemo, std::ios::binary);
  EXPECT_EQ(save.out, std::string(std::istreambuf_iterator<char>(in), {}));
}

// idle sets only the ignition, so it has no rpm to fill the ring with.
TEST(DemoProject, TheTachometerFollowsTheEngine) {
  test::TempFolder folder;
  const Picture idle = Render(folder, 1, "--set DI.1=1");
  const Picture revving = Render(folder, 1, kInputs);
  ASSERT_EQ(revving.width, 1024);
  // The ring's middle at -90 degrees (left) and +90 (right): track, or the orange fill up to 5200 of 8000.
  EXPECT_EQ(PixelOf(idle, 273, 320), 0x262D36u);
  EXPECT_EQ(PixelOf(revving, 273, 320), 0xFF8A1Eu);
  EXPECT_EQ(PixelOf(revving, 751, 320), 0x262D36u);
}

TEST(DemoProject, TheWarningTilesLightWithTheirConditions) {
  test::TempFolder folder;
  constexpr uint32_t kTileOff = 0x1C232C;
  // Ignition on and no CAN frame: the CAN tile lights; oil pressure is fine.
  const Picture fine = Render(folder, 3, kInputs);
  EXPECT_EQ(PixelOf(fine, 60, 95), kTileOff);
  EXPECT_NE(PixelOf(fine, 380, 305), kTileOff);
  // No oil pressure with the engine running.
  const Picture oil = Render(folder, 3, kInputs + " --set ADC.1=0");
  EXPECT_NE(PixelOf(oil, 60, 95), kTileOff);
}

// Row 0 is the header and rows 1 to 240 are the cycles. The columns are clock, @rpm, @coolant,
// @can_lost and LED.9. The colour is compared as a decimal string, so 0xFF0000 is matched as
// "16711680". Only rows 1 to 199 are checked for arriving frames.
TEST(DemoProject, ReplaysTheDriveLog) {
  test::TempFolder folder;
  const test::VelkRun run = test::RunVelk("run '" + kDemo + "' --set DI.1=1 --candump '" + std::string(VELK_DEMO) +
                                              "/drive.log' --cycles 240 --watch @rpm,@coolant,@can_lost,LED.9",
                                          folder.Path("err"));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 241u);
  float peak = 0;
  bool red = false;
  for (size_t i = 1; i < 200; ++i) {
    peak = std::max(peak, std::stof(rows[i][1]));
    red = red || rows[i][4] == std::to_string(0xFF0000);
    EXPECT_EQ(rows[i][3], "0") << "clock " << rows[i][0];  // frames arrive
  }
  EXPECT_GT(peak, 7000);
  EXPECT_TRUE(red);  // the ninth shift light came on
  EXPECT_EQ(std::stof(rows[1][2]), 70);  // coolant of the first frame
  // Half a second after the last frame the channels time out.
  EXPECT_EQ(rows.back()[1], "0");
  EXPECT_EQ(rows.back()[3], "1");
}

// Runs the VELK_DEMO_ART program into an empty folder. Each PNG it draws must match the file of
// the same name in the demo folder in width, colour and alpha.
TEST(DemoProject, ItsPicturesAreTheOnesDemoArtDraws) {
  test::TempFolder folder;
  ASSERT_EQ(std::system(("'" + std::string(VELK_DEMO_ART) + "' '" + folder.Path() + "'").c_str()), 0);
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    Picture drawn, committed;
    std::string reason;
    ASSERT_TRUE(ReadPngPicture(entry.path().string(), 2047, drawn, reason)) << reason;
    ASSERT_TRUE(ReadPngPicture(std::string(VELK_DEMO) + "/" + name, 2047, committed, reason)) << reason;
    EXPECT_EQ(drawn.width, committed.width) << name;
    EXPECT_TRUE(drawn.rgb == committed.rgb && drawn.alpha == committed.alpha) << name << " differs";
    ++pictures;
  }
  EXPECT_EQ(pictures, 13);  // every IMAGE_LOAD of the script
}

// Skipped when the DejaVu fonts are not installed. Each font is built with the same arguments as
// the committed one and compared byte for byte.
TEST(DemoProject, ItsFontsAreTheOnesVelkFontgenMakes) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  if (!std::filesystem::is_directory(dejavu)) GTEST_SKIP() << "no DejaVu fonts in " << dejavu << " (fonts-dejavu-core)";
  test::TempFolder folder;
  // The arguments of tools/make_demo.sh.
  const struct {
    const char* file;
    const char* face;
    const char* options;
  } fonts[] = {{"sans20.fon", "DejaVuSans.ttf", "--size 20 --set all"},
               {"bold28.fon", "DejaVuSans-Bold.ttf", "--size 28 --bold --set all"},
               {"digits72.fon", "DejaVuSans-Bold.ttf", "--size 72 --bold --set numbers"}};
  for (const auto& font : fonts) {
    const test::VelkRun run = test::RunVelk("fontgen --file '" + dejavu + font.face + "' " + font.options + " -o '" +
                                                folder.Path(font.file) + "'",
                                            folder.Path("err"));
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream made(folder.Path(font.file), std::ios::binary);
    std::ifstream committed(std::string(VELK_DEMO) + "/" + font.file, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(made), {}) ==
                std::string(std::istreambuf_iterator<char>(committed), {}))
        << font.file << " differs from what velk fontgen makes";
  }
}

// The demo is copied first so that packaging writes scr.velk next to the copy and not into the
// demo folder. Its size must exceed 16 KiB.
TEST(DemoProject, PackagesIntoOneFile) {
  test::TempFolder folder;
  std::filesystem::copy(VELK_DEMO, folder.Path("demo"));
  const test::VelkRun run = test::RunVelk("package '" + folder.Path("demo/scr.txt") + "'", folder.Path("err"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_GT(std::filesystem::file_size(folder.Path("demo/scr.velk")), 16u * 1024);
}

}  // namespace
}  // namespace velk
