/*
 * Runs velk fontgen and checks the font files it writes by decoding their header and range table,
 * its memo on standard output, and the messages and exit statuses of bad runs. Tests that build
 * fonts need DejaVu and skip without it. The failure cases also check that an existing output file
 * keeps its contents and that no extra file appears in the folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/run_velk.h"
#include "support/dejavu_font.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

// The whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads size bytes at at, least significant first, building the value from the highest byte down.
// The bytes 0x2B 0x00 give 43. The caller keeps at + size within bytes.
uint32_t Little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int k = size - 1; k >= 0; --k) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(k)]);
  return value;
}

// Header fields and range table of a font file: type, size, count, then
// first, last and table offset of each range.
std::vector<uint32_t> Layout(const std::string& bytes) {
  // Fewer than 8 bytes hold no complete header, so the result is empty.
  if (bytes.size() < 8) return {};
  std::vector<uint32_t> layout{Little(bytes, 0, 2), Little(bytes, 2, 2), Little(bytes, 4, 4)};
  // Range r occupies bytes 8 + 8r to 15 + 8r. A range is read only when all 8 of its bytes are
  // present, so a short file yields fewer ranges than its count.
  for (size_t r = 0; r < layout[2] && 16 + 8 * r <= bytes.size(); ++r)
    for (const auto& [at, size] : {std::pair{8 + 8 * r, 2}, {10 + 8 * r, 2}, {12 + 8 * r, 4}})
      layout.push_back(Little(bytes, at, size));
  return layout;
}

// Wraps a path in single quotes so that spaces in it survive the command line.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The numbers set is the single range 43 to 59, '+' to ';'. Its table starts at 16, just after the
// 8-byte header and one 8-byte range entry. Exactly two files must remain afterwards, so the run
// may leave no other file behind.
TEST(VelkFontgen, WritesTheSetFromAFontFileAndPrintsTheMemo) {
  VELK_SKIP_WITHOUT_DEJAVU();
  test::TempFolder folder;
  const std::string out = folder.Path("digits.fon");
  const test::VelkRun run = test::RunVelk(
      "fontgen --file " + Quoted(test::kDejaVuSans) + " --size 20 --aa 2 --set numbers -o " + Quoted(out),
      folder.Path("err"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Layout(ReadAll(out)), (std::vector<uint32_t>{4, 20, 1, 43, 59, 16}));
  EXPECT_EQ(run.out.rfind("Code = 43(===+===)\nwidth = ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("Code = 59(===;===)\n"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);  // the font and err
}

// Both spellings of the family must be accepted, so the name is matched in any case. The regular
// font has two ranges. Its first table is at 24 (8 + 2 * 8), and 1544 - 24 = 1520, which is 16 for
// each of the 95 codes 32 to 126. Bold must keep this layout while changing the bytes.
TEST(VelkFontgen, AnInstalledFamilyInAnyCaseBoldAndTheDefaults) {
  VELK_SKIP_WITHOUT_DEJAVU();
  test::TempFolder folder;
  const std::string regular = folder.Path("regular.fon");
  const std::string bold = folder.Path("bold.fon");
  ASSERT_EQ(test::RunVelk("fontgen --family 'DejaVu Sans' --size 30 -o " + Quoted(regular), folder.Path("err")).status, 0);
  ASSERT_EQ(test::RunVelk("fontgen --family 'dejavu sans' --size 30 --bold -o " + Quoted(bold), folder.Path("err")).status,
            0);
  EXPECT_EQ(Layout(ReadAll(regular)), (std::vector<uint32_t>{4, 30, 2, 32, 126, 24, 1040, 1103, 1544}));
  EXPECT_EQ(Layout(ReadAll(bold)), Layout(ReadAll(regular)));
  EXPECT_NE(ReadAll(bold), ReadAll(regular));  // the bold face

  // The defaults are size 16, factor 4 and all characters.
  const std::string defaults = folder.Path("defaults.fon");
  const std::string explicit_ = folder.Path("explicit.fon");
  ASSERT_EQ(test::RunVelk("fontgen --family 'DejaVu Sans' -o " + Quoted(defaults), folder.Path("err")).status, 0);
  ASSERT_EQ(test::RunVelk("fontgen --family 'DejaVu Sans' --size 16 --aa 4 --set all -o " + Quoted(explicit_),
                          folder.Path("err"))
                .status,
            0);
  EXPECT_EQ(ReadAll(defaults), ReadAll(explicit_));
  EXPECT_EQ(Layout(ReadAll(defaults))[1], 16u);

  // latin keeps only the range 32 to 126, at the default size 16.
  const std::string latin = folder.Path("latin.fon");
  ASSERT_EQ(test::RunVelk("fontgen --family 'DejaVu Sans' --set latin -o " + Quoted(latin), folder.Path("err")).status, 0);
  EXPECT_EQ(Layout(ReadAll(latin)), (std::vector<uint32_t>{4, 16, 1, 32, 126, 16}));
}

struct FailureCase {
  const char* what;
  std::string arguments;  // before -o OUT
  int status;
  // Must appear somewhere in standard error, not necessarily as the whole text.
  const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class VelkFontgenFailure : public ::testing::TestWithParam<FailureCase> {};

// NOTES is replaced by the quoted path of notes.ttf, which holds plain text. out.fon already holds
// "previous" and must still hold it after the failed run.
TEST_P(VelkFontgenFailure, SaysWhyAndLeavesTheOutputAlone) {
  const FailureCase& c = GetParam();
  test::TempFolder folder;
  const std::string not_a_font = folder.Write("notes.ttf", "not a font");
  std::string arguments = c.arguments;
  if (const size_t at = arguments.find("NOTES"); at != std::string::npos) arguments.replace(at, 5, Quoted(not_a_font));
  const std::string out = folder.Write("out.fon", "previous");
  const test::VelkRun run = test::RunVelk("fontgen " + arguments + " -o " + Quoted(out), folder.Path("err"));
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_EQ(ReadAll(out), "previous");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);  // notes, out, err
}

// Status 1 is for a font that cannot be found or read, and 64 for arguments that are wrong in
// themselves.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelkFontgenFailure,
    ::testing::Values(
        FailureCase{"no such family", "--family 'No Such Family'", 1, "no installed font family is named No Such Family"},
        FailureCase{"no such file", "--file /no/such/font.ttf", 1, "/no/such/font.ttf holds no font that can be read"},
        FailureCase{"a file that is no font", "--file NOTES", 1, "holds no font that can be read"},
        FailureCase{"size 0", "--family x --size 0", 64, "--size takes a point size from 1 to 200, not 0"},
        FailureCase{"size 201", "--family x --size 201", 64, "not 201"},
        FailureCase{"size not a number", "--family x --size 12pt", 64, "not 12pt"},
        FailureCase{"factor 3", "--family x --aa 3", 64, "--aa takes 1, 2, 4, 6, 8 or 10, not 3"},
        FailureCase{"factor 12", "--family x --aa 12", 64, "not 12"},
        FailureCase{"unknown set", "--family x --set cyrillic", 64, "--set takes all, latin or numbers, not cyrillic"},
        FailureCase{"both a family and a file", "--family x --file y", 64, "expects one of --family"},
        FailureCase{"neither", "--size 10", 64, "expects one of --family"},
        FailureCase{"a value missing", "--family", 64, "--family needs a value"},
        FailureCase{"an unknown argument", "--family x --italic", 64, "unknown argument --italic"}));

// An output path inside a folder that does not exist must end with status 74 and leave only err in
// the folder. A run without -o must end with 64, and --help must print the usage.
TEST(VelkFontgen, AnUnwritableOutputLeavesNoFile) {
  VELK_SKIP_WITHOUT_DEJAVU();
  test::TempFolder folder;
  const test::VelkRun run =
      test::RunVelk("fontgen --file " + Quoted(test::kDejaVuSans) + " --set numbers -o " +
                        Quoted(folder.Path("missing/out.fon")),
                    folder.Path("err"));
  EXPECT_EQ(run.status, 74);
  EXPECT_NE(run.err.find("velk fontgen: cannot write"), std::string::npos) << run.err;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);  // err
  EXPECT_EQ(test::RunVelk("fontgen --family x", folder.Path("err")).status, 64);       // no -o
  EXPECT_EQ(test::RunVelk("fontgen --help", folder.Path("err")).out.rfind("usage: velk fontgen (--family NAME", 0), 0u);
}

}  // namespace
}  // namespace velk
