/*
 * Tests of the script writer: statements are parsed into a fresh Project by ParseStatement, or
 * scripts are loaded by OpenProject, and WriteScript turns the project into lines that are
 * compared with the expected text. The element cases fix the order and defaults of each kind's
 * fields; other tests fix which elements are left out, the bare skeleton of an empty project, the
 * order of libraries, logic text and comments, the text of references, and which statements count
 * as display parts. The round-trip tests require that a written script, reopened and written
 * again, gives the same lines.
 */
#include "script/writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "model/project.h"
#include "script/open_project.h"
#include "script/parse_statement.h"
#include "script/references.h"
#include "support/sample_font.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using Lines = std::vector<std::string>;

// The element lines of page 1 that the writer produces for the statements.
Lines PageOneLines(const std::vector<std::string>& statements) {
  // Each call starts from an empty project, so cases cannot leak elements into one another; every
  // statement must parse with code 0.
  auto project = std::make_unique<Project>();
  for (const std::string& statement : statements) EXPECT_EQ(ParseStatement(*project, statement), 0) << statement;
  Lines lines;
  WriteScript(*project, lines);
  // The writer always emits a separator for each of pages 1 to 10, so both finds succeed; the +1
  // skips the Page:1 separator, and the half-open range stops before the Page:2 separator.
  const auto first = std::find(lines.begin(), lines.end(), "     //=======Page:1") + 1;
  const auto last = std::find(lines.begin(), lines.end(), "     //=======Page:2");
  return {first, last};
}

// The statements are parsed in order, so a case can first define an @name or a group and then use
// it; lines are the expected page-1 lines.
struct WriteCase {
  std::vector<std::string> statements;
  Lines lines;
};

// Prints only the last statement, which is the element under test even in a multi-statement case,
// so a failing parameter reads as that element.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.statements.back(); }

class ElementLines : public testing::TestWithParam<WriteCase> {};

TEST_P(ElementLines, FieldsInTheWritersOrder) { EXPECT_EQ(PageOneLines(GetParam().statements), GetParam().lines); }

// The writer puts PAGE, ENABLE, an optional GROUP, X and Y first, then the kind's own fields,
// filling in defaults such as ENABLE:HI and COLOUR1:1. Some given fields are dropped: a SOLID
// rectangle writes no COLOUR2, a V-type BAR_S no angles. Floats come out with six decimals (-1
// becomes -1.000000), and a TICKS divider of 300 is written as 44.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ElementLines,
    testing::Values(
        WriteCase{{"RECTANGLE=W:50|H:50|COLOUR2:3"}, {"RECTANGLE=PAGE:1|ENABLE:HI|X:0|Y:0|W:50|H:50|COLOUR1:1|STYLE:SOLID;"}},
        WriteCase{{"RECTANGLE=W:5|H:6|X:-3|Y:7|COLOUR1:2|COLOUR2:3|STYLE:H_SHADE|ENABLE:DI.2"},
                  {"RECTANGLE=PAGE:1|ENABLE:DI.2|X:-3|Y:7|W:5|H:6|COLOUR1:2|COLOUR2:3|STYLE:H_SHADE;"}},
        WriteCase{{"RECTANGLE=W:5|H:6|COLOUR2:3|STYLE:V_SHADE"},
                  {"RECTANGLE=PAGE:1|ENABLE:HI|X:0|Y:0|W:5|H:6|COLOUR1:1|COLOUR2:3|STYLE:V_SHADE;"}},
        WriteCase{{"IMAGE=IMAGE:4"}, {"IMAGE=PAGE:1|ENABLE:HI|X:0|Y:0|IMAGE:4;"}},
        WriteCase{{"PICTOGRAM=IMAGE:2|COLOUR:5"}, {"PICTOGRAM=PAGE:1|ENABLE:HI|X:0|Y:0|IMAGE:2|COLOUR:5;"}},
        WriteCase{{"BAR_L=TYPE:V|IMAGE1:2|IMAGE2:3|COLOUR1:4|FIRST_INPUT:-1|LAST_INPUT:2.5|INPUT:ADC.2"},
                  {"BAR_L=PAGE:1|ENABLE:HI|X:0|Y:0|TYPE:V|IMAGE1:2|IMAGE2:3|FIRST_INPUT:-1.000000|LAST_INPUT:2.500000|"
                   "INPUT:ADC.2;"}},
        WriteCase{{"BAR_L="},
                  {"BAR_L=PAGE:1|ENABLE:HI|X:0|Y:0|TYPE:H|IMAGE1:1|IMAGE2:1|FIRST_INPUT:0.000000|LAST_INPUT:0.000000|"
                   "INPUT:ERROR_NO_LINK;"}},
        WriteCase{{"TEXT=TEXT:\"Oil temp\"|ALIGNMENT:C|FONT:2|COLOUR:3"},
                  {"TEXT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:C|COLOUR:3|FONT:2|TEXT:\"Oil temp\";"}},
        WriteCase{{"DIGT=INPUT:VELK_RPM|DPS:1"},
                  {"DIGT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:R|COLOUR:1|FONT:1|INPUT:VELK_RPM|DPS:1;"}},
        WriteCase{{"DIGT=INPUT:TIME_HHMM|FORMAT:(XX:XX)|ALIGNMENT:L"},
                  {"DIGT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:L|FORMAT:(XX:XX)|COLOUR:1|FONT:1|INPUT:TIME_HHMM|DPS:0;"}},
        WriteCase{{"DIGT=FORMAT:(XX:XX:XX)"},
                  {"DIGT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:R|FORMAT:(XX:XX:XX)|COLOUR:1|FONT:1|INPUT:ERROR_NO_LINK|DPS:0;"}},
        WriteCase{{"DIGT=FORMAT:(X:XX.XXX)|DPS:3"},
                  {"DIGT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:R|FORMAT:(X:XX.XXX)|COLOUR:1|FONT:1|INPUT:ERROR_NO_LINK|DPS:3;"}},
        WriteCase{{"DIGT=FORMAT:(XX/XX/XX)|INPUT:DATA"},
                  {"DIGT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:R|FORMAT:(XX/XX/XX)|COLOUR:1|FONT:1|INPUT:DATA|DPS:0;"}},
        WriteCase{{"DIGT=FORMAT:(MIN:SEC:MS)|ALIGNMENT:C"},
                  {"DIGT=PAGE:1|ENABLE:HI|X:0|Y:0|ALIGNMENT:C|FORMAT:(MIN:SEC:MS)|COLOUR:1|FONT:1|INPUT:ERROR_NO_LINK|DPS:0;"}},
        WriteCase{{"BAR_S=TYPE:H|W:80|H:10|COLOUR2:2|LAST_INPUT:5|INPUT:ADC.1"},
                  {"BAR_S=PAGE:1|ENABLE:HI|X:0|Y:0|TYPE:H|W:80|H:10|COLOUR1:1|COLOUR2:2|FIRST_INPUT:0.000000|"
                   "LAST_INPUT:5.000000|INPUT:ADC.1;"}},
        WriteCase{{"BAR_S=TYPE:C|FIRST_ANGLE:-90|LAST_ANGLE:90|INPUT:ADC.1"},
                  {"BAR_S=PAGE:1|ENABLE:HI|X:0|Y:0|TYPE:C|FIRST_ANGLE:-90.000000|LAST_ANGLE:90.000000|W:20|H:100|"
                   "COLOUR1:1|COLOUR2:1|FIRST_INPUT:0.000000|LAST_INPUT:0.000000|INPUT:ADC.1;"}},
        WriteCase{{"BAR_S=TYPE:V|FIRST_ANGLE:-90|INPUT:ADC.1"},
                  {"BAR_S=PAGE:1|ENABLE:HI|X:0|Y:0|TYPE:V|W:20|H:100|COLOUR1:1|COLOUR2:1|FIRST_INPUT:0.000000|"
                   "LAST_INPUT:0.000000|INPUT:ADC.1;"}},
        WriteCase{{"BAR_T=TYPE:V|H:40|COLOUR:2|INPUT:ADC.1"},
                  {"BAR_T=PAGE:1|ENABLE:HI|X:0|Y:0|TYPE:V|H:40|IMAGE:1|FIRST_INPUT:0.000000|LAST_INPUT:0.000000|"
                   "INPUT:ADC.1|COLOUR:2;"}},
        WriteCase{{"BAR_T=W:100|INPUT:ADC.1"},
                  {"BAR_T=PAGE:1|ENABLE:HI|X:0|Y:0|TYPE:H|W:100|IMAGE:1|FIRST_INPUT:0.000000|LAST_INPUT:0.000000|"
                   "INPUT:ADC.1;"}},
        WriteCase{{"ARROW=IMAGE:3|COLOUR:4|XC:5|YC:6|FIRST_ANGLE:-150|LAST_ANGLE:150|LAST_INPUT:8000|INPUT:VELK_RPM"},
                  {"ARROW=PAGE:1|ENABLE:HI|X:0|Y:0|IMAGE:3|XC:5|YC:6|FIRST_ANGLE:-150.000000|LAST_ANGLE:150.000000|"
                   "FIRST_INPUT:0.000000|LAST_INPUT:8000.000000|INPUT:VELK_RPM;"}},
        WriteCase{{"TICKS=DIVIDER:300|FIRST_VALUE:-5|LAST_VALUE:100|RECOLOUR:1|TYPE:H"},
                  {"TICKS=PAGE:1|ENABLE:HI|X:0|Y:0|YC:0|FIRST_VALUE:-5|LAST_VALUE:100|DIVIDER:44|IMAGE:1|COLOUR:1|"
                   "RECOLOUR:1|TYPE:H;"}},
        WriteCase{{"TICKS=TYPE:V|YC:7"},
                  {"TICKS=PAGE:1|ENABLE:HI|X:0|Y:0|YC:7|FIRST_VALUE:0|LAST_VALUE:0|DIVIDER:2|IMAGE:1|COLOUR:1|TYPE:V;"}},
        WriteCase{{"TICKS=RECOLOUR:2"},
                  {"TICKS=PAGE:1|ENABLE:HI|X:0|Y:0|YC:0|FIRST_VALUE:0|LAST_VALUE:0|DIVIDER:2|IMAGE:1|COLOUR:1|TYPE:C;"}},
        // @names are written as the slots they denote; groups from the group table.
        WriteCase{{"@t=TIM.1", "RECTANGLE=ENABLE:@t|W:1|H:1|GROUP:\"G\"", "RECTANGLE=GROUP:\"G\""},
                  {"RECTANGLE=PAGE:1|ENABLE:TIM.1|GROUP:\"G\"|X:0|Y:0|W:1|H:1|COLOUR1:1|STYLE:SOLID;",
                   "RECTANGLE=PAGE:1|ENABLE:HI|GROUP:\"G\"|X:0|Y:0|W:0|H:0|COLOUR1:1|STYLE:SOLID;"}}));

TEST(WriteScript, LeavesOutWhatNoStatementCanHold) {
  // The placeholder kinds have no statement: a line of theirs would stop the next load.
  auto project = std::make_unique<Project>();
  // The H_SHADE style makes COLOUR2 count, so the rectangle starts with a second colour.
  ASSERT_EQ(ParseStatement(*project, "RECTANGLE=W:1|H:1|COLOUR2:2|STYLE:H_SHADE"), 0);
  // Style 7 has no word, so the written line loses both STYLE and the COLOUR2 that goes with a
  // shade.
  std::get<RectangleParams>(project->Page(1).elements[0].params).style = 7;  // a style without a word
  // Kinds 0, 4 and 7 are appended directly, bypassing ParseStatement, so only the writer decides
  // whether they appear.
  for (uint32_t kind : {0u, 4u, 7u}) {
    Struct_gr_element placeholder;
    placeholder.kind = kind;
    ASSERT_TRUE(AppendElement(*project, placeholder));
  }
  ASSERT_EQ(ParseStatement(*project, "IMAGE=IMAGE:2"), 0);
  Lines lines;
  WriteScript(*project, lines);
  const Lines expected = {"RECTANGLE=PAGE:1|ENABLE:HI|X:0|Y:0|W:1|H:1|COLOUR1:1;",
                          "IMAGE=PAGE:1|ENABLE:HI|X:0|Y:0|IMAGE:2;"};
  // Index 0 is the version header and index 1 the Page:1 separator, so the rectangle and image
  // must sit at 2 and 3.
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 4), expected);
  // The Page:2 separator right after the image proves that none of the three placeholders wrote a
  // line.
  EXPECT_EQ(lines[4], "     //=======Page:2");
}

TEST(WriteScript, EmptyProjectWritesHeaderSeparatorsGrendAndEnd) {
  auto project = std::make_unique<Project>();
  Lines lines;
  WriteScript(*project, lines);
  // Even with nothing to write, the header, the ten page separators, GREND and END are all
  // present, in that order.
  Lines expected = {"     //Ver.1.01;"};
  for (int page = 1; page <= 10; ++page) expected.push_back("     //=======Page:" + std::to_string(page));
  expected.push_back("GREND;");
  expected.push_back("END;");
  EXPECT_EQ(lines, expected);
}

TEST(WriteScript, LibrariesInOrderAndLogicTextAsItStands) {
  auto project = std::make_unique<Project>();
  ASSERT_EQ(ParseStatement(*project, "COLOR_PALETTE.1=0xFF123456"), 0);
  ASSERT_EQ(ParseStatement(*project, "COLOR_PALETTE.2=0x00ABCDEF"), 0);
  // The stored path keeps its backslash and is written between quotes as given.
  project->images.entries.push_back({"img\\needle.png", {}, {}, nullptr});
  project->images.entries.push_back({"b.png", {}, {}, nullptr});
  project->fonts.names = {"font 1.fon"};
  // The logic text holds its own END line, a blank line and a trailing comment, to show that it is
  // copied unchanged.
  project->logic_text = {"@d = DI.1;  // door", "", "END;"};
  // The current comment set before parsing is attached to the next element and written after its
  // semicolon.
  project->current_comment = "Frame";
  ASSERT_EQ(ParseStatement(*project, "RECTANGLE=PAGE:3|W:2|H:2"), 0);
  Lines lines;
  WriteScript(*project, lines);
  // Header, then images in entry order, then palette colours, then fonts: 1 + 2 + 2 + 1 = 6 lines.
  const Lines head(lines.begin(), lines.begin() + 6);
  EXPECT_EQ(head, (Lines{"     //Ver.1.01;", "IMAGE_LOAD.1=\"img\\needle.png\";", "IMAGE_LOAD.2=\"b.png\";",
                         "COLOR_PALETTE.1=0xFF123456;", "COLOR_PALETTE.2=0x00ABCDEF;", "FONT_LOAD.1=\"font 1.fon\";"}));
  // After the six head lines, index 6 is the Page:1 separator and 7 the Page:2 one, so Page:3
  // lands on 8 and its rectangle on 9.
  EXPECT_EQ(lines[8], "     //=======Page:3");
  EXPECT_EQ(lines[9], "RECTANGLE=PAGE:3|ENABLE:HI|X:0|Y:0|W:2|H:2|COLOUR1:1|STYLE:SOLID;//Frame");
  // GREND is followed only by the logic text; nothing follows the logic text's own END line.
  const Lines tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (Lines{"GREND;", "@d = DI.1;  // door", "", "END;"}));
}

TEST(ReferenceText, SlotNameOrErrorNoLink) {
  // A slot is written as its row name, a dot and its index.
  EXPECT_EQ(ReferenceText({RowOf("CAN_STREAM"), 7}), "CAN_STREAM.7");
  EXPECT_EQ(ReferenceText(kLinkHi), "HI");
  // A default-constructed link is written as ERROR_NO_LINK, the same word the element cases show
  // for an unlinked INPUT.
  EXPECT_EQ(ReferenceText({}), "ERROR_NO_LINK");
}

TEST(IsDisplayPartStatement, LibrariesAndElementsOnly) {
  // Library loads and element kinds count, even behind an @name= prefix and with nothing after the
  // kind's equals sign.
  for (const char* kept : {"IMAGE_LOAD.1=\"a.png\"", "FONT_LOAD.2=x", "COLOR_PALETTE.1=0xFF000000", "RECTANGLE=W:1",
                           "@x=TICKS=", "BAR_T="})
    EXPECT_TRUE(IsDisplayPartStatement(kept)) << kept;
  // Logic statements, GREND, group lines, a kind word without an equals sign and IMAGE.1, which is
  // not IMAGE_LOAD, are not display parts.
  for (const char* dropped : {"LED.1=RED:1", "VELK_RPM=ADC.1", "TIM.1=HI:1", "@d=DI.1", "GREND", "GROUP=x", "GR_No=x",
                              "RECTANGLE", "IMAGE.1=x"})
    EXPECT_FALSE(IsDisplayPartStatement(dropped)) << dropped;
}

// Written, read and written again, a script comes back the same: the writer's
// output is a fixed point, and what it does not keep returns as defaults.
TEST(WriteScript, RoundTripIsAFixedPoint) {
  test::TempFolder folder;
  // The script gives PAGE after other fields, uses groups and an element comment, and sets fields
  // that the layout never writes, so the second load must fill them in.
  const std::string script =
      "COLOR_PALETTE.1=0xFF123456;\r\n"
      "COLOR_PALETTE.2=0x80FF0000;\r\n"
      "RECTANGLE=W:5|H:5|COLOUR2:4|GROUP:\"Box\";//Frame\r\n"
      "BAR_L=COLOUR1:3|INPUT:ADC.1|PAGE:2;\r\n"
      "ARROW=COLOUR:2|INPUT:ADC.2|FIRST_ANGLE:-10.5;\r\n"
      "BAR_S=TYPE:V|FIRST_ANGLE:-10|INPUT:ADC.3;\r\n"
      "BAR_S=TYPE:C|FIRST_ANGLE:-10|INPUT:ADC.3|GROUP:\"Box\";\r\n"
      "TEXT=TEXT:\"Oil temp\"|PAGE:10;\r\n"
      "TICKS=DIVIDER:300|TYPE:V;\r\n"
      "DIGT=INPUT:ADC.4|FORMAT:(X:XX.XXX)|DPS:3;\r\n"
      "GREND;\r\n"
      "@d=DI.1;\r\n"
      "END;\r\n";
  auto first = std::make_unique<Project>();
  ASSERT_EQ(OpenProject(*first, folder.Write("a.txt", script)).code, kLoadOk);
  Lines once;
  WriteScript(*first, once);
  std::string text;
  // The lines are joined with CRLF so the second load reads the same text a save would have
  // written.
  for (const std::string& line : once) text += line + "\r\n";
  auto second = std::make_unique<Project>();
  ASSERT_EQ(OpenProject(*second, folder.Write("b.txt", text)).code, kLoadOk);
  Lines twice;
  WriteScript(*second, twice);
  // Comparing two writes rather than the source script allows the first write to differ from the
  // hand-written input.
  EXPECT_EQ(once, twice);
  // What the layout does not write comes back as the readers' defaults.
  const auto& bar_l = std::get<BarLParams>(second->Page(2).elements[0].params);
  // COLOUR1:3 was given, but BAR_L's line carries no COLOUR1, so the second load reads 0.
  EXPECT_EQ(bar_l.colour1, 0);
  EXPECT_EQ(bar_l.recolour, 0);
  EXPECT_EQ(std::get<RectangleParams>(second->Page(1).elements[1].params).colour2, 0);
  // A V-type BAR_S writes no angles, so -10 is lost and the reader's -150 returns; the C-type one
  // at index 4 keeps its -10.
  EXPECT_EQ(std::get<BarSParams>(second->Page(1).elements[3].params).first_angle, -150.0f);
  EXPECT_EQ(std::get<BarSParams>(second->Page(1).elements[4].params).first_angle, -10.0f);
  EXPECT_EQ(std::get<ArrowParams>(second->Page(1).elements[2].params).colour, 0);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// Every fixture script of the project: opened, written, opened again and
// written again, it gives the same text twice. The fixtures' font is written
// beside them (their pictures may be missing: IMAGE_LOAD stands without its file).
TEST(WriteScript, EveryFixtureScriptIsAFixedPointOfTheWriter) {
  size_t scripts = 0;
  // VELK_TEST_DATA is searched recursively, and only .txt files are taken as scripts.
  for (const auto& file : std::filesystem::recursive_directory_iterator(VELK_TEST_DATA)) {
    if (file.path().extension() != ".txt") continue;
    ++scripts;
    // Each script gets its own folder with the sample font written as sample.fon, so a FONT_LOAD
    // of it resolves and the load can succeed.
    test::TempFolder folder;
    folder.Write("sample.fon", test::BuildFont(test::SampleFont()));
    std::ifstream in(file.path(), std::ios::binary);
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto first = std::make_unique<Project>();
    // Both loads must give kLoadOk; the path is printed so a failing fixture is named.
    ASSERT_EQ(OpenProject(*first, folder.Write("scr.txt", script)).code, kLoadOk) << file.path();
    Lines once;
    WriteScript(*first, once);
    std::string text;
    for (const std::string& line : once) text += line + "\r\n";
    auto second = std::make_unique<Project>();
    ASSERT_EQ(OpenProject(*second, folder.Write("again.txt", text)).code, kLoadOk) << file.path();
    Lines twice;
    WriteScript(*second, twice);
    EXPECT_EQ(once, twice) << file.path();
  }
  // Fails when no fixture was found, so an empty or wrong data folder cannot pass the test
  // unnoticed.
  EXPECT_GT(scripts, 0u) << "no fixture script under " << VELK_TEST_DATA;
}

}  // namespace
}  // namespace velk
