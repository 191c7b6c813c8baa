/*
 * Checks the velk package command end to end by running the command line in a temporary project
 * folder and comparing the bytes it writes with a package built here by TwoFilePackage. The
 * successful runs show where the output lands and under which name the script is carried. A
 * parameterised suite covers refusals: each must exit 1, end stderr with a given line and leave no
 * scr.velk behind. Usage errors are checked apart and must exit 64.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/run_velk.h"
#include "support/png_writer.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, so a
// missing package fails the comparison rather than the read.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A script that loads; its byte count is the size written into the scr.txt entry.
const std::string kScript = "RECTANGLE=W:3|H:4;\nGREND;\nEND;\n";

// The package of logo.png ("LOGO") and scr.txt (`script`), as the device reads it.
std::string TwoFilePackage(const std::string& script) {
  std::string bytes("KVXFS1\0\0\x02\0\0\0", 12);
  // Each entry is the name padded with NUL bytes to 132, then size and address as four bytes each,
  // low byte first, so every entry takes 140 bytes and names must fit in 132 characters; a size of
  // 0x1234 is written as 34 12 00 00.
  const auto entry = [&bytes](const std::string& name, uint32_t size, uint32_t address) {
    bytes += name + std::string(132 - name.size(), '\0');
    for (uint32_t value : {size, address})
      for (int k = 0; k < 4; ++k) bytes += static_cast<char>(value >> (8 * k) & 0xFF);
  };
  entry("logo.png", 4, 0x450124);
  // The script's address is the logo's plus the logo's size, 0x450124 + 4 = 0x450128, matching the
  // order in which the contents are appended below.
  entry("scr.txt", static_cast<uint32_t>(script.size()), 0x450128);
  // The contents follow the entries in the same order, the four logo bytes first.
  return bytes + "LOGO" + script;
}

TEST(VelkPackage, WritesScrVelkIntoTheProjectFolder) {
  test::TempFolder folder;
  folder.Write("logo.png", "LOGO");
  const std::string script = folder.Write("scr.txt", kScript);
  // The script path is quoted so the command line keeps it as one argument even if the temporary
  // path holds spaces.
  const test::VelkRun run = test::RunVelk("package '" + script + "'", folder.Path("err"));
  EXPECT_EQ(run.status, 0) << run.err;
  // The package goes to a file, so nothing reaches stdout.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("Logic Ok"), std::string::npos);  // the load's log
  // With no -o, the package is named after the script with .velk and written beside it.
  EXPECT_EQ(ReadAll(folder.Path("scr.velk")), TwoFilePackage(kScript));
}

// Whatever the script is called, the package carries it as scr.txt, the name
// the device reads: never the folder's own scr.txt, which may be stale or
// missing. The default name follows the script's.
TEST(VelkPackage, CarriesTheScriptAsScrTxtWhateverItsName) {
  test::TempFolder folder;
  folder.Write("logo.png", "LOGO");
  // The stale text differs from kScript, so a package built from it would not match the expected
  // bytes.
  folder.Write("scr.txt", "a stale scr.txt");
  const std::string demo = folder.Write("demo.txt", kScript);
  EXPECT_EQ(test::RunVelk("package '" + demo + "'", folder.Path("err")).status, 0);
  EXPECT_EQ(ReadAll(folder.Path("demo.velk")), TwoFilePackage(kScript));
  // A bare -o name lands in the project folder, as the read shows.
  EXPECT_EQ(test::RunVelk("package -o out.bin '" + demo + "'", folder.Path("err")).status, 0);
  EXPECT_EQ(ReadAll(folder.Path("out.bin")), TwoFilePackage(kScript));

  // With no scr.txt in the folder at all, the package must still carry the script under that name.
  std::filesystem::remove(folder.Path("scr.txt"));
  // The upper-case .TXT suffix is replaced all the same: Dash.TXT gives Dash.velk.
  const std::string dash = folder.Write("Dash.TXT", kScript);
  const test::VelkRun run = test::RunVelk("package '" + dash + "'", folder.Path("err"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAll(folder.Path("Dash.velk")), TwoFilePackage(kScript));
}

// One refusal: the script's text, whether logo.png is written, the expected last line of stderr
// and an optional text file named as a picture.
struct RefusalCase {
  const char* what;
  const char* script;
  bool logo;
  const char* reason;          // the end of stderr
  const char* text_png = "";   // a .png file holding text, or none
};

// Lets gtest name each case by its what text in the output instead of dumping the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class VelkPackageRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(VelkPackageRefusalTest, ExitsWithOneAndTheReasonAndWritesNothing) {
  test::TempFolder folder;
  if (GetParam().logo) folder.Write("logo.png", "LOGO");
  // An empty text_png means no such file is written.
  if (*GetParam().text_png) folder.Write(GetParam().text_png, "not a picture");
  const std::string script = folder.Write("scr.txt", GetParam().script);
  const test::VelkRun run = test::RunVelk("package '" + script + "'", folder.Path("err"));
  EXPECT_EQ(run.status, 1);
  // Matching only the end of stderr lets the load's log come first while pinning the final reason.
  EXPECT_TRUE(run.err.ends_with(GetParam().reason)) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("scr.velk")));
}

// Every case must exit 1, including the script that fails to load with result code 4: package
// names that code in its message rather than passing it on as the exit status.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelkPackageRefusalTest,
    ::testing::Values(
        RefusalCase{"no logo.png", "GREND;\nEND;\n", false,
                    "velk package: cannot open logo.png in the project folder: No such file or directory\n"},
        RefusalCase{"an image listed but missing", "IMAGE_LOAD.1=\"gone.png\";\nGREND;\nEND;\n", true,
                    "velk package: the package cannot carry gone.png: it did not load as a picture (see the log)\n"},
        RefusalCase{"a .png holding text", "IMAGE_LOAD.1=\"text.png\";\nGREND;\nEND;\n", true,
                    "velk package: the package cannot carry text.png: it did not load as a picture (see the log)\n",
                    "text.png"},
        RefusalCase{"an image by a Windows name outside the project folder",
                    "IMAGE_LOAD.1=\"..\\secret.png\";\nGREND;\nEND;\n", true,
                    "velk package: the package cannot carry ..\\secret.png: outside the project folder\n"},
        RefusalCase{"a script that does not load", "GREND;\nFOO=1;\nEND;\n", true,
                    "did not load (result code 4); no package written\n"}));

// A script that names a file outside its folder, where a picture lies that
// would load: the load reports it as not loaded, and no package is written.
TEST(VelkPackage, RefusesAScriptThatNamesAFileOutsideItsFolder) {
  test::TempFolder root;
  // A real 1 by 1 picture lies outside the project, so the refusal can rest only on where the file
  // stands, not on what it holds.
  ASSERT_TRUE(test::WriteRgbaPng(root.Path("secret.txt"), 1, 1, {0x000000FF}));
  root.Write("project/logo.png", "LOGO");
  const std::string script = root.Write("project/scr.txt", "IMAGE_LOAD.1=\"../secret.txt\";\nGREND;\nEND;\n");
  const test::VelkRun run = test::RunVelk("package '" + script + "'", root.Path("err"));
  EXPECT_EQ(run.status, 1);
  // The load's own log names the file before package gives its reason at the very end.
  EXPECT_NE(run.err.find("Image not loaded: ../secret.txt: outside the project folder\n"), std::string::npos) << run.err;
  EXPECT_TRUE(run.err.ends_with("velk package: the package cannot carry ../secret.txt: outside the project folder\n"))
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(root.Path("project/scr.velk")));
}

// Each argument list is malformed: no script, -o with no value, two scripts, an unknown option, an
// -o name with a folder part, and an empty -o name; all must exit 64.
TEST(VelkPackage, UsageErrors) {
  test::TempFolder folder;
  for (const std::string arguments :
       {"package", "package -o", "package a b", "package --bogus a", "package a -o sub/x.velk", "package a -o ''"})
    EXPECT_EQ(test::RunVelk(arguments, folder.Path("err")).status, 64) << arguments;
}

}  // namespace
}  // namespace velk
