/*
 * Tests for the recovery file kept beside a script. RecoveryPathFor names it. WriteRecoveryFile
 * stores the lines as a save writes them under a header naming the script and the byte count,
 * closed by an end line carrying a hash. ReadRecoveryFile returns that text only when every part
 * checks out; otherwise it returns false with a reason and leaves its output and the file as they
 * were. RecoveryIsNewer compares write times to decide whether to offer the file, and
 * RemoveRecoveryFile deletes it.
 */
#include "script/recovery_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/failing_writes.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using Lines = std::vector<std::string>;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fourth line ends in a CR and holds quotes, to show the writer keeps both as they are.
const Lines kLines = {"     //Ver.1.01;", "RECTANGLE=PAGE:1|X:5|W:9;", "GREND;", "@name=DI.1; // \"quoted\"\r", "END;"};

TEST(RecoveryFile, LiesBesideTheScriptUnderItsNameAndNeverIsIt) {
  EXPECT_EQ(RecoveryPathFor("/p/scr.txt"), "/p/scr.txt.recovery");
  // The suffix is added even to a recovery name, so a recovery path never equals its script's
  // path.
  EXPECT_EQ(RecoveryPathFor("/p/scr.txt.recovery"), "/p/scr.txt.recovery.recovery");
}

// The layout spelled out: the three header lines, the text as a save writes
// it, and the end line with the FNV-1a 64 hash of everything before it.
TEST(RecoveryFile, HoldsTheScriptsTextAsASaveWritesIt) {
  test::TempFolder folder;
  const std::string script = folder.Path("scr.txt");
  std::string error;
  ASSERT_TRUE(WriteRecoveryFile(script, kLines, error)) << error;
  // Each line gets CRLF appended, and the fourth line's own CR stays, giving CR CR LF.
  const std::string text = "     //Ver.1.01;\r\nRECTANGLE=PAGE:1|X:5|W:9;\r\nGREND;\r\n@name=DI.1; // \"quoted\"\r\r\nEND;\r\n";
  const std::string bytes = ReadAll(folder.Path("scr.txt.recovery"));
  // The header is three LF-ended lines: the version, the script path as given, and the byte count
  // of the text that follows.
  const std::string head = "VELK7 RECOVERY 1\nSCRIPT " + script + "\nBYTES " + std::to_string(text.size()) + "\n";
  ASSERT_EQ(bytes.substr(0, head.size() + text.size()), head + text);
  const std::string end = bytes.substr(head.size() + text.size());
  // The end line is "END ", 16 hex digits and LF: 21 bytes.
  ASSERT_EQ(end.size(), 4u + 16 + 1);
  EXPECT_TRUE(end.starts_with("END ") && end.ends_with("\n")) << end;
  uint64_t hash = 14695981039346656037ull;
  // FNV-1a over the header and text only: start from the offset basis, then for each byte xor and
  // multiply by the prime, wrapping modulo 2^64.
  for (const char c : head + text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  EXPECT_EQ(std::stoull(end.substr(4, 16), nullptr, 16), hash);

  std::string read;
  ASSERT_TRUE(ReadRecoveryFile(script, read, error)) << error;
  EXPECT_EQ(read, text);
  // The same script named another way is still its script.
  std::filesystem::create_directory(folder.Path("sub"));
  // The path is compared after normalizing, so sub/.. still names the same script.
  ASSERT_TRUE(ReadRecoveryFile(folder.Path("sub/../scr.txt"), read, error)) << error;
  EXPECT_EQ(read, text);
}

struct RefusalCase {
  const char* what;
  // Edits are applied in field order: cut, then replace the first match, then append.
  size_t cut = 0;                 // bytes cut off the end
  const char* from = nullptr;     // then this text replaced
  const char* to = nullptr;
  const char* append = "";        // then these bytes added
  const char* reason = "";
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class RecoveryRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A file that is cut short, damaged or no recovery file is refused with the
// reason; reading it changes nothing.
TEST_P(RecoveryRefusalTest, RefusesWithTheReason) {
  const RefusalCase& c = GetParam();
  test::TempFolder folder;
  const std::string script = folder.Path("scr.txt");
  std::string error;
  ASSERT_TRUE(WriteRecoveryFile(script, kLines, error)) << error;
  std::string bytes = ReadAll(folder.Path("scr.txt.recovery"));
  // A cut of 21 removes exactly the end line. A cut of 40 reaches into the text, so fewer bytes
  // remain than BYTES promises and the file reads as cut short.
  bytes.resize(bytes.size() - c.cut);
  if (c.from) {
    const size_t at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string(c.from).size(), c.to);
  }
  bytes += c.append;
  folder.Write("scr.txt.recovery", bytes);
  std::string text = "untouched";
  EXPECT_FALSE(ReadRecoveryFile(script, text, error));
  EXPECT_EQ(error, c.reason);
  EXPECT_EQ(text, "untouched");
  // A refused read leaves the file byte for byte as written.
  EXPECT_EQ(ReadAll(folder.Path("scr.txt.recovery")), bytes);
}

constexpr const char* kCutShort = "it is cut short";
constexpr const char* kDamaged = "it is damaged (its check does not match)";
constexpr const char* kNotOne = "it is not a recovery file";

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryRefusalTest,
    ::testing::Values(RefusalCase{"cut in the end line", 5, nullptr, nullptr, "", kCutShort},
                      RefusalCase{"without its end line", 21, nullptr, nullptr, "", kCutShort},
                      RefusalCase{"cut in the text", 40, nullptr, nullptr, "", kCutShort},
                      RefusalCase{"a byte of the text changed", 0, "RECTANGLE", "RECTANGLF", "", kDamaged},
                      RefusalCase{"a line of the text dropped", 0, "GREND;\r\n", "", "", kDamaged},
                      RefusalCase{"a byte of the check changed", 2, nullptr, nullptr, "x\n", kDamaged},
                      RefusalCase{"bytes after the end line", 0, nullptr, nullptr, "END;\r\n", kDamaged},
                      RefusalCase{"a script", 0, "VELK7 RECOVERY 1", "GREND;\r\nEND;\r\n", "", kNotOne},
                      RefusalCase{"a count that is no number", 0, "BYTES ", "BYTES x", "", kNotOne}));

// Files cut within the header.
TEST(RecoveryFile, RefusesAnEmptyFileAndOneCutInItsHeader) {
  test::TempFolder folder;
  const std::string script = folder.Path("scr.txt");
  std::string text;
  std::string error;
  // Each string stops before the header is complete, the empty file included, so each reads as cut
  // short.
  for (const char* bytes : {"", "VELK7 RECO", "VELK7 RECOVERY 1\nSCRIPT ", "VELK7 RECOVERY 1\nSCRIPT /x\nBYTES 12"}) {
    folder.Write("scr.txt.recovery", std::string(bytes));
    EXPECT_FALSE(ReadRecoveryFile(script, text, error)) << bytes;
    EXPECT_EQ(error, kCutShort) << bytes;
  }
}

// A recovery file copied from another project names its own script.
TEST(RecoveryFile, RefusesTheRecoveryOfAnotherScript) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder.Path("other"));
  std::string error;
  ASSERT_TRUE(WriteRecoveryFile(folder.Path("other/scr.txt"), kLines, error)) << error;
  std::filesystem::copy_file(folder.Path("other/scr.txt.recovery"), folder.Path("scr.txt.recovery"));
  std::string text;
  EXPECT_FALSE(ReadRecoveryFile(folder.Path("scr.txt"), text, error));
  // The reason names the script path stored in the copied file.
  EXPECT_EQ(error, "it belongs to another script: " + folder.Path("other/scr.txt"));
  EXPECT_FALSE(ReadRecoveryFile(folder.Path("none.txt"), text, error));
  // With no recovery file the reason names the recovery path it tried.
  EXPECT_EQ(error, "cannot read " + folder.Path("none.txt.recovery"));
}

TEST(RecoveryFile, IsOfferedOnlyWhenWrittenAfterTheScript) {
  test::TempFolder folder;
  const std::string script = folder.Write("scr.txt", "GREND;\r\nEND;\r\n");
  EXPECT_FALSE(RecoveryIsNewer(script));  // none
  std::string error;
  ASSERT_TRUE(WriteRecoveryFile(script, kLines, error)) << error;
  const auto now = std::filesystem::last_write_time(script);
  // One second newer than the script: offered. One second older: not offered.
  std::filesystem::last_write_time(folder.Path("scr.txt.recovery"), now + std::chrono::seconds(1));
  EXPECT_TRUE(RecoveryIsNewer(script));
  std::filesystem::last_write_time(folder.Path("scr.txt.recovery"), now - std::chrono::seconds(1));
  EXPECT_FALSE(RecoveryIsNewer(script));  // the script was saved after it
  std::filesystem::last_write_time(folder.Path("scr.txt.recovery"), now + std::chrono::seconds(1));
  std::filesystem::remove(script);
  // With the script removed nothing is offered, even though the recovery file is newer.
  EXPECT_FALSE(RecoveryIsNewer(script));  // no script to recover
  EXPECT_TRUE(RemoveRecoveryFile(script));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("scr.txt.recovery")));
  // Removing succeeds whether or not a recovery file exists.
  EXPECT_TRUE(RemoveRecoveryFile(script));  // none is none
}

TEST(RecoveryFile, AScriptPathWithALineBreakGetsNone) {
  test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(WriteRecoveryFile(folder.Path("a\nb.txt"), kLines, error));
  // The header is line-based, so a path with LF is refused and no file is created.
  EXPECT_EQ(error, "the script's path holds a line break");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A write that fails half-way leaves the earlier recovery file whole, and
// never touches the script.
TEST(RecoveryFile, AFailedWriteLeavesTheEarlierFile) {
  test::TempFolder folder;
  const std::string script = folder.Write("scr.txt", "the script");
  std::string error;
  ASSERT_TRUE(WriteRecoveryFile(script, kLines, error)) << error;
  const std::string earlier = ReadAll(folder.Path("scr.txt.recovery"));
  // About 204,000 bytes of lines, far past the 4096-byte limit set in the child.
  const Lines big(2000, std::string(100, 'x'));
  // EXPECT_EXIT runs the body in a child process, so the size limit binds only there. The child
  // exits 1 on failure and prints the reason, which must contain "File too large".
  EXPECT_EXIT(
      {
        std::string failure;
        const bool written = test::LimitFileSize(4096) && WriteRecoveryFile(script, big, failure);
        std::fputs(failure.c_str(), stderr);
        std::_Exit(written ? 0 : 1);
      },
      ::testing::ExitedWithCode(1), "File too large");
  EXPECT_EQ(ReadAll(folder.Path("scr.txt.recovery")), earlier);
  EXPECT_EQ(ReadAll(script), "the script");
  // Only the script and the earlier recovery file remain: the failed write leaves no other file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

}  // namespace
}  // namespace velk
