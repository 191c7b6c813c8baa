/*
 * Tests how names written in a project, with backslashes and in any letter case, are resolved to
 * files on a case-sensitive file system, and how InProjectFolder decides whether a name stays
 * inside the project folder. ProjectFilePath prefers an exact match and then an ASCII
 * case-insensitive match per path component, taking the first candidate in byte order. When
 * nothing matches, it returns the plain converted path, so the later open fails. InProjectFolder
 * judges the text alone, refusing absolute and drive paths and any '..' that climbs above the
 * folder at any point.
 */
#include "assets/project_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace velk {
namespace {

// One lookup: a label for test output, the name as the project writes it, and the path expected
// back after the folder.
struct LookupCase {
  const char* what;
  std::string name;
  std::string found;  // relative to the folder
};

// Lets gtest print the label instead of the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }

class ProjectFilePathTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ProjectFilePathTest, FindsTheFileAsAWindowsProjectNamesIt) {
  test::TempFolder folder;
  folder.Write("Gauge.PNG", "g");
  // exact.png and EXACT.png differ only in case, giving the case-insensitive fallback two
  // candidates to choose between.
  folder.Write("exact.png", "e");
  folder.Write("EXACT.png", "E");
  folder.Write("Images/Needle.png", "n");
  folder.Write("deep/Er/Dial.fon", "d");
  // Expected paths use forward slashes, so every backslash in the name must become a folder
  // separator.
  EXPECT_EQ(ProjectFilePath(folder.Path(), GetParam().name), folder.Path() + GetParam().found) << GetParam().what;
}

// For Exact.PNG both exact.png and EXACT.png match without case; EXACT.png wins because upper-case
// letters sort before lower-case ones in byte order. Non-ASCII bytes are compared exactly, so the
// last name finds nothing and comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectFilePathTest,
    ::testing::Values(LookupCase{"exact name", "Gauge.PNG", "Gauge.PNG"},
                      LookupCase{"other case", "gauge.png", "Gauge.PNG"},
                      LookupCase{"the exact name wins over a case match", "EXACT.png", "EXACT.png"},
                      LookupCase{"several case matches: the first in byte order", "Exact.PNG", "EXACT.png"},
                      LookupCase{"backslash folder", "Images\\Needle.png", "Images/Needle.png"},
                      LookupCase{"backslash folder in other case", "images\\needle.PNG", "Images/Needle.png"},
                      LookupCase{"two folders in other case", "DEEP\\er\\dial.FON", "deep/Er/Dial.fon"},
                      LookupCase{"missing: the exact path, so that opening fails", "none\\x.png", "none/x.png"},
                      LookupCase{"no ASCII case match for other bytes", "GAUGE.PNG\xC3\xA9", "GAUGE.PNG\xC3\xA9"}));

TEST(ProjectFilePath, WithoutAProjectFolderLooksInTheWorkingFolder) {
  // An empty project folder gives a relative path with forward slashes, resolved against the
  // working folder.
  EXPECT_EQ(ProjectFilePath("", "a\\b.png"), "a/b.png");
}

using namespace std::string_literals;

// A name and whether InProjectFolder must accept it.
struct ContainmentCase {
  std::string name;
  bool inside;
};

// Quotes the name so that empty and dot-only names stay visible in the test output.
void PrintTo(const ContainmentCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class InProjectFolderTest : public ::testing::TestWithParam<ContainmentCase> {};

// Only the text is judged and nothing on disk is consulted, so a name such as sub/C:x is accepted
// by its shape alone.
TEST_P(InProjectFolderTest, DecidesOnTheNameAsWritten) { EXPECT_EQ(InProjectFolder(GetParam().name), GetParam().inside); }

// Accepted are '..' steps that never leave the folder (a/../b.png), names that merely contain dots
// (..pic.png, pic..), and a colon after the first component. Refused are any climb above the
// folder, even one that comes back, a leading slash or backslash, a UNC prefix, and a drive letter
// with or without a separator. The two names with a zero byte are decided by the part before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, InProjectFolderTest,
    ::testing::Values(ContainmentCase{"pic.png", true}, ContainmentCase{"sub/pic.png", true},
                      ContainmentCase{"sub\\pic.png", true}, ContainmentCase{"a/../b.png", true},
                      ContainmentCase{"a\\..\\b.png", true}, ContainmentCase{"./pic.png", true},
                      ContainmentCase{"a//b/./../c.png", true}, ContainmentCase{"..pic.png", true},
                      ContainmentCase{"pic..", true}, ContainmentCase{"sub/C:x", true},
                      ContainmentCase{"../secret.txt", false}, ContainmentCase{"..\\secret.txt", false},
                      ContainmentCase{"..", false}, ContainmentCase{"a/../../b", false},
                      ContainmentCase{"a\\..\\..\\b", false}, ContainmentCase{"./../b", false},
                      ContainmentCase{"a/b/../../../b", false},
                      // Climbing out and back in still reaches past the folder on the way.
                      ContainmentCase{"../project/pic.png", false},
                      ContainmentCase{"/etc/passwd", false}, ContainmentCase{"\\x.png", false},
                      ContainmentCase{"\\\\server\\share\\x.png", false}, ContainmentCase{"C:\\x.png", false},
                      ContainmentCase{"c:/x.png", false}, ContainmentCase{"C:x.png", false},
                      // The file system reads a name only up to a zero byte.
                      ContainmentCase{"..\0/x/y"s, false},
                      ContainmentCase{"pic.png\0/../../x"s, true}));

}  // namespace
}  // namespace velk
