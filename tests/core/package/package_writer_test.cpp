/*
 * Tests WritePackage, which packs the files of a package list from the project folder into one
 * file. The file holds a 12-byte header with a magic and a count, a 140-byte directory entry per
 * file, then the contents back to back in list order. Each entry holds a zero-padded 132-byte name
 * field, then the size, then an address equal to the contents' offset plus 0x450000, both
 * little-endian. Sources come from Listing or from an opened Project through PackageSourceOf, and
 * ExpectPackage checks every byte. A refused or failed write must leave the folder's files as they
 * were.
 */
#include "package/package_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/project.h"
#include "package/package_list.h"
#include "script/open_project.h"
#include "support/failing_writes.h"
#include "support/font_builder.h"
#include "support/png_writer.h"
#include "support/recording_notifier.h"
#include "support/sample_font.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using Names = std::vector<std::string>;
using Files = std::map<std::string, std::string>;  // relative path on disk -> contents

// What one directory entry should say and carry.
struct Packed {
  std::string name;
  std::string contents;
};

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes at `at` as a little-endian value. The cast through uint8_t keeps a byte above
// 0x7F from being sign-extended.
uint32_t U32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t k = 0; k < 4; ++k) value |= uint32_t{static_cast<uint8_t>(bytes[at + k])} << (8 * k);
  return value;
}

// Checks every field of a package, with the layout spelled out here rather
// than taken from the writer's constants: the magic, the count, each entry's
// name field (zeros after the name), size and address, the contents back to
// back from the end of the directory, and nothing after the last file.
void ExpectPackage(const std::string& bytes, const std::vector<Packed>& files) {
  const size_t n = files.size();
  ASSERT_GE(bytes.size(), 12 + 140 * n);
  EXPECT_EQ(bytes.substr(0, 8), std::string("KVXFS1\0\0", 8));
  EXPECT_EQ(U32(bytes, 8), n);
  // Contents start after the header and all n entries: for two files, 12 + 280 = 292.
  size_t position = 12 + 140 * n;
  for (size_t i = 0; i < n; ++i) {
    const size_t entry = 12 + 140 * i;
    const std::string& name = files[i].name;
    ASSERT_LE(name.size(), 131u);
    EXPECT_EQ(bytes.substr(entry, 132), name + std::string(132 - name.size(), '\0')) << "name of entry " << i;
    EXPECT_EQ(U32(bytes, entry + 132), files[i].contents.size()) << "size of entry " << i;
    // The offset plus 0x450000, so an offset of 292 becomes 0x450124.
    EXPECT_EQ(U32(bytes, entry + 136), position + 0x450000) << "address of entry " << i;
    EXPECT_EQ(bytes.substr(position, files[i].contents.size()), files[i].contents) << "contents of entry " << i;
    position += files[i].contents.size();
  }
  EXPECT_EQ(bytes.size(), position) << "bytes after the last file";
}

// A package of the files `names` in `folder`, whose script is the folder's scr.txt.
PackageSource Listing(const test::TempFolder& folder, const Names& names) {
  // The names are set by hand, so the list's unloaded marks and refused flag stay at their
  // defaults unless a test sets them.
  PackageSource source{folder.Path(), {}, folder.Path("scr.txt")};
  source.list.names = names;
  return source;
}

void WriteFiles(const test::TempFolder& folder, const Files& files) {
  for (const auto& [path, contents] : files) folder.Write(path, contents);
}

TEST(WritePackage, TwoFilesBeginRightAfterTheirDirectory) {
  test::TempFolder folder;
  WriteFiles(folder, {{"logo.png", "LOGO"}, {"scr.txt", "GREND;\r\nEND;\r\n"}});
  auto project = std::make_unique<Project>();
  ResetPackageList(*project);
  // PackageSourceOf builds the source from the project's list and the script path; the folder is
  // set to the temporary folder afterwards.
  PackageSource source = PackageSourceOf(*project, folder.Path("scr.txt"));
  source.folder = folder.Path();
  std::string error;
  ASSERT_TRUE(WritePackage(source, "scr.velk", error)) << error;
  const std::string bytes = ReadAll(folder.Path("scr.velk"));
  ExpectPackage(bytes, {{"logo.png", "LOGO"}, {"scr.txt", "GREND;\r\nEND;\r\n"}});
  // 292 bytes of header and directory, then 4 bytes of logo and 14 of script.
  ASSERT_EQ(bytes.size(), 292u + 4 + 14);
  EXPECT_EQ(U32(bytes, 12 + 136), 0x450124u);  // logo.png right after 12 + 2 x 140 bytes
  EXPECT_EQ(U32(bytes, 152 + 136), 0x450128u);  // scr.txt right after the logo's 4 bytes
}

struct WrittenCase {
  const char* what;
  Files on_disk;
  Names listed;
  std::vector<Packed> packed;
  std::string script = {};  // the open script's file in the folder, when it is not scr.txt
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.what; }

class WrittenPackageTest : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenPackageTest, CarriesEveryListedFileInListOrder) {
  test::TempFolder folder;
  WriteFiles(folder, GetParam().on_disk);
  PackageSource source = Listing(folder, GetParam().listed);
  // An empty script field keeps the folder's own scr.txt as the script.
  if (!GetParam().script.empty()) source.script = folder.Path(GetParam().script);
  std::string error;
  ASSERT_TRUE(WritePackage(source, "p.velk", error)) << error;
  ExpectPackage(ReadAll(folder.Path("p.velk")), GetParam().packed);
}

// Fills the list to 100 names with 98 files of 1 to 7 bytes, each a repeated letter, so the
// contents and their offsets vary.
WrittenCase HundredFiles() {
  WrittenCase c{"100 files, the most a package holds", {{"logo.png", "L"}, {"scr.txt", "S"}},
                {"logo.png", "scr.txt"}, {{"logo.png", "L"}, {"scr.txt", "S"}}};
  for (int i = 0; i < 98; ++i) {
    const std::string name = "f" + std::to_string(i) + ".png";
    const std::string contents(static_cast<size_t>(i % 7 + 1), static_cast<char>('a' + i % 26));
    c.on_disk[name] = contents;
    c.listed.push_back(name);
    c.packed.push_back({name, contents});
  }
  return c;
}

const std::string kLongName = std::string(127, 'n') + ".png";  // 131 characters

// The cases show that list order, not disk order, sets the entry order, and that a name listed
// twice is packed twice. A backslash name finds the file in a subfolder and keeps the backslash in
// its entry. A file found in another letter case is stored under the listed name, and zero bytes
// in contents are carried unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenPackageTest,
    ::testing::Values(
        WrittenCase{"images and fonts in the order they were listed",
                    {{"logo.png", "logo"}, {"scr.txt", "script"}, {"a.png", "AAA"}, {"b.png", "B"}, {"f.fon", "font"}},
                    {"logo.png", "scr.txt", "b.png", "f.fon", "a.png"},
                    {{"logo.png", "logo"}, {"scr.txt", "script"}, {"b.png", "B"}, {"f.fon", "font"}, {"a.png", "AAA"}}},
        WrittenCase{"a file listed twice is packed twice",
                    {{"logo.png", "l"}, {"scr.txt", "s"}, {"a.png", "xyz"}},
                    {"logo.png", "scr.txt", "a.png", "a.png"},
                    {{"logo.png", "l"}, {"scr.txt", "s"}, {"a.png", "xyz"}, {"a.png", "xyz"}}},
        WrittenCase{"a subfolder named with a backslash keeps it in the entry",
                    {{"logo.png", "l"}, {"scr.txt", "s"}, {"img/a.png", "sub"}},
                    {"logo.png", "scr.txt", "img\\a.png"},
                    {{"logo.png", "l"}, {"scr.txt", "s"}, {"img\\a.png", "sub"}}},
        WrittenCase{"a file found in another letter case keeps the listed name",
                    {{"Logo.PNG", "upper"}, {"scr.txt", "script"}, {"A.Png", "a"}},
                    {"logo.png", "scr.txt", "a.png"},
                    {{"logo.png", "upper"}, {"scr.txt", "script"}, {"a.png", "a"}}},
        // The device reads its script as scr.txt: the open script goes in under
        // that name, not the folder's own scr.txt, which may be stale or missing.
        WrittenCase{"a script named otherwise beside a stale scr.txt",
                    {{"logo.png", "l"}, {"scr.txt", "stale"}, {"demo.txt", "the open script"}},
                    {"logo.png", "scr.txt"},
                    {{"logo.png", "l"}, {"scr.txt", "the open script"}},
                    "demo.txt"},
        WrittenCase{"a script named otherwise in a folder without scr.txt",
                    {{"logo.png", "l"}, {"Dash Board.TXT", "dash"}, {"a.png", "A"}},
                    {"logo.png", "scr.txt", "a.png"},
                    {{"logo.png", "l"}, {"scr.txt", "dash"}, {"a.png", "A"}},
                    "Dash Board.TXT"},
        WrittenCase{"binary contents with zero bytes",
                    {{"logo.png", std::string("\x89PNG\0\0\r\n", 8)}, {"scr.txt", "s"}},
                    {"logo.png", "scr.txt"},
                    {{"logo.png", std::string("\x89PNG\0\0\r\n", 8)}, {"scr.txt", "s"}}},
        WrittenCase{"a name of 131 characters leaves one zero in its field",
                    {{"logo.png", "l"}, {"scr.txt", "s"}, {kLongName, "long"}},
                    {"logo.png", "scr.txt", kLongName},
                    {{"logo.png", "l"}, {"scr.txt", "s"}, {kLongName, "long"}}},
        HundredFiles()));

// A list the writer must refuse, with a part of the expected error. list_refused and unloaded are
// copied into the source's list, and script names the open script when it is not scr.txt.
struct RefusedCase {
  const char* what;
  Files on_disk;
  Names listed;
  std::string package_name;
  std::string reason;  // a part of the error
  bool list_refused = false;
  std::vector<UnloadedPackageFile> unloaded = {};
  std::string script = {};  // the open script's file in the folder, when it is not scr.txt
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class RefusedPackageTest : public ::testing::TestWithParam<RefusedCase> {};

// A refused package leaves the folder as it was: every file keeps its bytes,
// the package written before stays, and no temporary file is left.
TEST_P(RefusedPackageTest, ChangesNothingAndSaysWhy) {
  const RefusedCase& c = GetParam();
  test::TempFolder folder;
  Files expected = c.on_disk;
  // An earlier package sits among the files, so the test can check that it survives.
  expected["scr.velk"] = "previous package";
  WriteFiles(folder, expected);
  PackageSource source = Listing(folder, c.listed);
  if (!c.script.empty()) source.script = folder.Path(c.script);
  source.list.refused = c.list_refused;
  source.list.unloaded = c.unloaded;
  std::string error;
  EXPECT_FALSE(WritePackage(source, c.package_name, error));
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  // Counts the regular files under the folder, subfolders included, so a temporary or partial
  // package left behind would raise the count.
  size_t entries = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    if (entry.is_regular_file()) ++entries;
  EXPECT_EQ(entries, expected.size());
  for (const auto& [path, contents] : expected) EXPECT_EQ(ReadAll(folder.Path(path)), contents) << path;
}

// 101 names, one more than a package holds.
Names TooManyNames() {
  Names names{"logo.png", "scr.txt"};
  for (int i = 0; i < 99; ++i) names.push_back("f" + std::to_string(i) + ".png");
  return names;
}

const Files kLogoAndScript = {{"logo.png", "logo"}, {"scr.txt", "script"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPackageTest,
    ::testing::Values(
        RefusedCase{"no logo.png", {{"scr.txt", "script"}}, {"logo.png", "scr.txt"}, "scr.velk", "cannot open logo.png"},
        RefusedCase{"a missing image after files that were read",
                    {{"logo.png", "logo"}, {"scr.txt", "script"}, {"a.png", "a"}},
                    {"logo.png", "scr.txt", "a.png", "gone.png"},
                    "scr.velk",
                    "cannot open gone.png"},
        RefusedCase{"an empty file",
                    {{"logo.png", "logo"}, {"scr.txt", "script"}, {"empty.png", ""}},
                    {"logo.png", "scr.txt", "empty.png"},
                    "scr.velk",
                    "empty.png in the project folder is empty"},
        RefusedCase{"a listed folder",
                    {{"logo.png", "logo"}, {"scr.txt", "script"}, {"img/a.png", "a"}},
                    {"logo.png", "scr.txt", "img"},
                    "scr.velk",
                    "img in the project folder is not a file"},
        RefusedCase{"a name refused when it was loaded", kLogoAndScript, {"logo.png", "scr.txt"}, "scr.velk",
                    "the package file list is incomplete", true},
        RefusedCase{"101 names", kLogoAndScript, TooManyNames(), "scr.velk", "more than 100 files to pack (101)"},
        RefusedCase{"a name of 132 characters", kLogoAndScript, {"logo.png", "scr.txt", std::string(128, 'n') + ".png"},
                    "scr.velk", "file name longer than 131 characters: nnn"},
        RefusedCase{"a package named after the script it carries", kLogoAndScript, {"logo.png", "scr.txt"}, "scr.txt",
                    "the package would replace the script "},
        RefusedCase{"a package named after the open script of another name",
                    {{"logo.png", "logo"}, {"demo.txt", "script"}}, {"logo.png", "scr.txt"}, "demo.txt",
                    "the package would replace the script ", false, {}, "demo.txt"},
        RefusedCase{"a package named after an image it carries",
                    {{"logo.png", "logo"}, {"scr.txt", "script"}, {"a.png", "a"}}, {"logo.png", "scr.txt", "a.png"},
                    "a.png", "the package would replace a.png in the project folder, which it carries"},
        RefusedCase{"an open script that is gone", {{"logo.png", "logo"}, {"scr.txt", "stale"}},
                    {"logo.png", "scr.txt"}, "scr.velk", "cannot open the script ", false, {}, "gone.txt"},
        RefusedCase{"an empty open script", {{"logo.png", "logo"}, {"scr.txt", "stale"}, {"new.txt", ""}},
                    {"logo.png", "scr.txt"}, "scr.velk", "new.txt is empty", false, {}, "new.txt"},
        RefusedCase{"a package in a folder that does not exist", kLogoAndScript, {"logo.png", "scr.txt"},
                    "no/scr.velk", "cannot write"},
        // Files the device could not use, refused on the list before any is read.
        RefusedCase{"a name that climbs out of the project folder", kLogoAndScript,
                    {"logo.png", "scr.txt", "img/../../x.png"}, "scr.velk",
                    "the package cannot carry img/../../x.png: outside the project folder"},
        RefusedCase{"an absolute name of a file that exists", kLogoAndScript, {"logo.png", "scr.txt", "/etc/passwd"},
                    "scr.velk", "the package cannot carry /etc/passwd: outside the project folder"},
        RefusedCase{"a Windows name outside, after a missing file", kLogoAndScript,
                    {"logo.png", "scr.txt", "gone.png", "..\\x.png"}, "scr.velk",
                    "the package cannot carry ..\\x.png: outside the project folder"},
        RefusedCase{"a .png that did not load as a picture",
                    {{"logo.png", "logo"}, {"scr.txt", "script"}, {"text.png", "not a picture"}},
                    {"logo.png", "scr.txt", "text.png"},
                    "scr.velk",
                    "the package cannot carry text.png: it did not load as a picture",
                    false,
                    {{2, "a picture"}}}));

TEST(WritePackage, HoldsAtMost16MiB) {
  test::TempFolder folder;
  const std::string script = "script";
  // room = 16777216 - 292 - 6, so the logo fills the package to exactly 16 MiB with the 6-byte
  // script.
  const size_t room = 16 * 1024 * 1024 - (12 + 2 * 140) - script.size();
  WriteFiles(folder, {{"logo.png", std::string(room, 'L')}, {"scr.txt", script}});
  const PackageSource source = Listing(folder, {"logo.png", "scr.txt"});
  std::string error;
  ASSERT_TRUE(WritePackage(source, "full.velk", error)) << error;
  const std::string bytes = ReadAll(folder.Path("full.velk"));
  EXPECT_EQ(bytes.size(), 16u * 1024 * 1024);
  // The script's offset is 16 MiB minus its 6 bytes, and its address adds 0x450000.
  EXPECT_EQ(U32(bytes, 152 + 136), 0x450000u + 16 * 1024 * 1024 - script.size());
  EXPECT_EQ(bytes.substr(bytes.size() - script.size()), script);

  // One byte more is refused; the error names the script, and no file is written.
  folder.Write("logo.png", std::string(room + 1, 'L'));
  EXPECT_FALSE(WritePackage(source, "over.velk", error));
  EXPECT_NE(error.find("larger than 16777216 bytes (16 MiB) with the script " + folder.Path("scr.txt")),
            std::string::npos)
      << error;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("over.velk")));
}

// Writes the package in a child process after `prepare`, prints the error
// and exits with 0 when the package was written, 1 when not, 2 when the child
// could not be prepared.
template <typename Prepare>
void WriteInChild(const PackageSource& source, const std::string& name, Prepare prepare) {
  // std::_Exit ends the child at once, without running destructors or atexit handlers.
  if (!prepare()) std::_Exit(2);
  std::string error;
  const bool written = WritePackage(source, name, error);
  // The error goes to stderr, which EXPECT_EXIT matches against its pattern.
  std::fputs(error.c_str(), stderr);
  std::_Exit(written ? 0 : 1);
}

// A write that fails half-way (here the file size limit of the process) must
// leave the earlier package as it was and no partial file beside it.
TEST(WritePackage, AFailedWriteLeavesThePreviousPackage) {
  test::TempFolder folder;
  // 64 KiB of logo is more than the child's 4096-byte file size limit lets it write.
  WriteFiles(folder, {{"logo.png", std::string(64 * 1024, 'L')}, {"scr.txt", "script"}, {"scr.velk", "previous"}});
  const PackageSource source = Listing(folder, {"logo.png", "scr.txt"});
  EXPECT_EXIT(WriteInChild(source, "scr.velk", [] { return test::LimitFileSize(4096); }),
              ::testing::ExitedWithCode(1), "cannot write .*scr.velk: File too large");
  EXPECT_EQ(ReadAll(folder.Path("scr.velk")), "previous");
  // Three entries remain: the logo, the script and the old package, with nothing written beside
  // them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);
}

// A project folder the user may read but not write: the package cannot be
// made there, and the earlier one stays as it was.
TEST(WritePackage, AnUnwritableFolderLeavesThePreviousPackage) {
  test::TempFolder folder;
  WriteFiles(folder, {{"logo.png", "logo"}, {"scr.txt", "script"}, {"scr.velk", "previous"}});
  const PackageSource source = Listing(folder, {"logo.png", "scr.txt"});
  // The files are made readable by everyone, and the folder read and execute only.
  for (const char* name : {"logo.png", "scr.txt"}) ASSERT_EQ(chmod(folder.Path(name).c_str(), 0644), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 0555), 0);
  // When no process that has given up root can read logo.png, the folder's write permission is
  // given back before the test is skipped.
  if (!test::NobodyCanRead(folder.Path("logo.png").c_str())) {
    chmod(folder.path().c_str(), 0700);
    GTEST_SKIP() << "this machine lets no process give up root and still read " << folder.Path("logo.png");
  }
  EXPECT_EXIT(WriteInChild(source, "scr.velk", test::GiveUpRoot), ::testing::ExitedWithCode(1),
              "cannot write .*/scr.velk: Permission denied");
  // Write permission is given back before the folder's contents are checked.
  chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(ReadAll(folder.Path("scr.velk")), "previous");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);
}

// Through Open: the images and fonts follow in the order of their
// IMAGE_LOAD and FONT_LOAD lines, named as the script names them without
// quotes; the script goes in as the folder's scr.txt.
TEST(WritePackage, PacksWhatAnOpenedScriptLoaded) {
  test::TempFolder folder;
  // One IMAGE_LOAD name is quoted and one names a subfolder with a backslash; FONT_LOAD is
  // unquoted.
  const std::string script =
      "IMAGE_LOAD.1=\"b.png\";\nFONT_LOAD.1=f.fon;\nIMAGE_LOAD.2=\"img\\a.png\";\nGREND;\nEND;\n";
  folder.Write("scr.txt", script);
  // Real PNG files and a built font, so that every LOAD line loads.
  ASSERT_TRUE(test::WriteRgbaPng(folder.Path("logo.png"), 1, 1, {0x000000FF}));
  ASSERT_TRUE(test::WriteRgbaPng(folder.Path("b.png"), 2, 1, {0xFF0000FF, 0x00FF00FF}));
  std::filesystem::create_directory(folder.Path("img"));
  ASSERT_TRUE(test::WriteRgbaPng(folder.Path("img/a.png"), 1, 2, {0x0000FFFF, 0xFFFFFFFF}));
  folder.Write("f.fon", test::BuildFont(test::SampleFont()));
  auto project = std::make_unique<Project>();
  ASSERT_EQ(OpenProject(*project, folder.Path("scr.txt")).code, 0);
  std::string error;
  ASSERT_TRUE(WritePackage(PackageSourceOf(*project, folder.Path("scr.txt")), "scr.velk", error)) << error;
  ExpectPackage(ReadAll(folder.Path("scr.velk")), {{"logo.png", ReadAll(folder.Path("logo.png"))},
                                                   {"scr.txt", script},
                                                   {"b.png", ReadAll(folder.Path("b.png"))},
                                                   {"f.fon", ReadAll(folder.Path("f.fon"))},
                                                   {"img\\a.png", ReadAll(folder.Path("img/a.png"))}});

  // A second project opened into the same model packs only its own files.
  test::TempFolder second;
  WriteFiles(second, {{"logo.png", "logo"}, {"scr.txt", "GREND;\nEND;\n"}});
  // The second folder's script loads nothing, so its package holds only logo.png and scr.txt.
  ASSERT_EQ(OpenProject(*project, second.Path("scr.txt")).code, 0);
  ASSERT_TRUE(WritePackage(PackageSourceOf(*project, second.Path("scr.txt")), "scr.velk", error)) << error;
  ExpectPackage(ReadAll(second.Path("scr.velk")), {{"logo.png", "logo"}, {"scr.txt", "GREND;\nEND;\n"}});
}

// A project received from someone else names files outside its folder; a
// picture and a font lie there that would load. Neither is opened: each is
// reported as a file that cannot be loaded, the image's entry stays for the
// save, and the package is refused with the reason.
TEST(WritePackage, RefusesAScriptThatNamesFilesOutsideItsFolder) {
  test::TempFolder root;
  // A valid PNG under a .txt name outside the project folder: it is refused by where it lies, not
  // by what it holds.
  ASSERT_TRUE(test::WriteRgbaPng(root.Path("secret.txt"), 1, 1, {0x000000FF}));
  root.Write("fonts/f.fon", test::BuildFont(test::SampleFont()));
  WriteFiles(root, {{"project/logo.png", "logo"},
                    {"project/scr.txt", "IMAGE_LOAD.1=\"../secret.txt\";\nFONT_LOAD.1=\"..\\fonts\\f.fon\";\nGREND;\nEND;\n"}});
  auto project = std::make_unique<Project>();
  test::RecordingNotifier notifier;
  project->notifier = &notifier;
  EXPECT_EQ(OpenProject(*project, root.Path("project/scr.txt")).code, 4);  // FONT_LOAD rejects a font not loaded

  const std::vector<std::string> log = project->log.Lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Image not loaded: ../secret.txt: outside the project folder"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Font not loaded: ..\\fonts\\f.fon: outside the project folder"),
            log.end());
  // The notifier receives one message, naming the font path as the script wrote it.
  EXPECT_EQ(notifier.messages, (std::vector<std::string>{"Не найден шрифт:   \"..\\fonts\\f.fon\""}));
  EXPECT_EQ(project->images.slots[0], nullptr);
  ASSERT_EQ(project->images.entries.size(), 1u);
  EXPECT_EQ(project->images.entries[0].file_name, "../secret.txt");
  EXPECT_TRUE(project->fonts.names.empty());
  EXPECT_EQ(project->device_memory, 0u);

  std::string error;
  EXPECT_FALSE(WritePackage(PackageSourceOf(*project, root.Path("project/scr.txt")), "scr.velk", error));
  // The error names the image exactly as the script wrote it.
  EXPECT_EQ(error, "the package cannot carry ../secret.txt: outside the project folder");
  EXPECT_FALSE(std::filesystem::exists(root.Path("project/scr.velk")));
}

// A .png that holds text keeps its entry and its place in the list, but the
// device could not show it: no package.
TEST(WritePackage, RefusesAnOpenedScriptWhoseImageDidNotLoad) {
  test::TempFolder folder;
  WriteFiles(folder, {{"logo.png", "logo"}, {"text.png", "not a picture"},
                      {"scr.txt", "IMAGE_LOAD.1=\"text.png\";\nGREND;\nEND;\n"}});
  auto project = std::make_unique<Project>();
  ASSERT_EQ(OpenProject(*project, folder.Path("scr.txt")).code, 0);
  // text.png keeps its place in the list even though it did not load.
  EXPECT_EQ(project->package.names, (Names{"logo.png", "scr.txt", "text.png"}));
  std::string error;
  EXPECT_FALSE(WritePackage(PackageSourceOf(*project, folder.Path("scr.txt")), "scr.velk", error));
  // The error refers the user to the log.
  EXPECT_EQ(error, "the package cannot carry text.png: it did not load as a picture (see the log)");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("scr.velk")));
}

struct NameCase {
  const char* script;
  const char* package;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.script; }

class PackageNameForTest : public ::testing::TestWithParam<NameCase> {};

// PackageNameFor drops the folders and the last extension, then adds .velk.
TEST_P(PackageNameForTest, ReplacesTheExtensionOfTheFileName) {
  EXPECT_EQ(PackageNameFor(GetParam().script), GetParam().package);
}

// Demo.TXT keeps the case of its stem, a.b.txt loses only .txt, and a dot in a folder name is not
// an extension.
INSTANTIATE_TEST_SUITE_P(Cases, PackageNameForTest,
                         ::testing::Values(NameCase{"scr.txt", "scr.velk"}, NameCase{"/home/p/Demo.TXT", "Demo.velk"},
                                           NameCase{"a.b.txt", "a.b.velk"}, NameCase{"v1.2/script", "script.velk"},
                                           NameCase{"script", "script.velk"}));

}  // namespace
}  // namespace velk
