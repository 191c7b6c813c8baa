/*
 * Tests the byte-by-byte styling of one logic line and the search for lines that hold a word.
 * Styled runs StyleLogicLine over a buffer and turns each style index into a letter, so whole
 * lines can be compared as short strings. The parameterised cases check those strings for each
 * input. The random test checks that LinesHoldingWord lists at least every line the styler
 * highlights.
 */
#include "editing/logic_colouring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace velk {
namespace {

// One letter per byte: . default, c comment, n number, d "text", s 'text',
// h highlight, D digital, A analogue, O output, U user name.
std::string Styled(std::string_view line, const LogicWordLists& words) {
  // Every byte starts at 0xFF, so a byte StyleLogicLine leaves unwritten goes to the '?' branch
  // below whenever 0xFF is not a valid style.
  std::vector<uint8_t> styles(line.size(), 0xFF);
  StyleLogicLine(line, words, styles);
  std::string letters;
  // The style index picks a letter by position: style 0 gives '.' and style 5 gives 'h'. Anything
  // at or above kLogicStyleCount prints '?'.
  for (uint8_t style : styles) letters += style < kLogicStyleCount ? ".cndshDAOU"[style] : '?';
  return letters;
}

// The fields are a line, the word set as the highlight, and the expected letters, one for each
// byte of the line.
struct StyleCase {
  std::string line;
  std::string highlight;
  std::string styles;
};

// Only the line is printed, so a failing case is named by its input.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.line; }

class LineStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(LineStyles, EveryByte) {
  // "@обороты" is UTF-8, one byte for '@' and two for each of its seven letters, so its expected
  // run is 15 'U's.
  LogicWordLists words({"@Fan", "@обороты"});
  words.SetHighlight(GetParam().highlight);
  EXPECT_EQ(Styled(GetParam().line, words), GetParam().styles);
}

// In the number case the minus of "-40" stays '.' and only "40" is 'n'. An unclosed "open runs as
// 'd' to the end of the line. "@Other" is not a user name and stays default. The CR LF line, the
// line with NUL and high bytes, and the empty line give only default letters.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineStyles,
    testing::Values(
        StyleCase{"TIM.1=HI:200|LO:200|ENABLE:HI;", "", "DDD.n.DD.nnn.DD.nnn........DD."},
        // The word at the caret comes before every other list.
        StyleCase{"TIM.1=HI:200|LO:200|ENABLE:HI;", "HI", "DDD.n.hh.nnn.DD.nnn........hh."},
        StyleCase{"AND.1=TIM.1; // TIM here", "", "DDD.n.DDD.n..ccccccccccc"},
        StyleCase{"STD_ID:0x186|MASK:0xFFffFFFF|X:1.5|O:-40", "",
                  ".......nnnnn......nnnnnnnnnn...nnn....nn"},
        StyleCase{"TEXT=\"a//b\"|'x'|\"open", "", ".....dddddd.sss.ddddd"},
        StyleCase{"@Fan=TIM.1;@Other=DI.2;", "", "UUUU.DDD.n........DD.n."},
        StyleCase{"@обороты=ADC.1;", "", "UUUUUUUUUUUUUUU.AAA.n."},
        // Only the lower-case "axis" is on the output list.
        StyleCase{"AXIS.1=0|5; axis", "", ".....n.n.n..OOOO"},
        StyleCase{"CAN1_OUT.1=LED.2|UDS_REQUEST.1|VELK_RPM", "",
                  "OOOOOOOO.n.OOO.n.OOOOOOOOOOO.n.AAAAAAAA"},
        // VELK_M/H is two words and a division to the scanner.
        StyleCase{"MATH.1=VELK_M/H*2;", "", "AAAA.n..........n."},
        StyleCase{"X=5ms,CAN1_TIMEOUT.3", "", "..n...DDDDDDDDDDDD.n"},
        StyleCase{"END;\r\n", "", "......"},
        StyleCase{std::string("A\0B\xff\xfeTIM", 8), "", "........"},
        StyleCase{"", "", ""}));

// SetUserNames replaces the constructor's list, so "@Fan" falls back to default and only "@Pump"
// is styled 'U'.
TEST(LineStyles, UserNamesAreReplacedWhole) {
  LogicWordLists words({"@Fan"});
  words.SetUserNames({"@Pump"});
  EXPECT_EQ(Styled("@Fan|@Pump", words), ".....UUUUU");
}

struct HoldingCase {
  std::string text;
  std::string word;
  // These are the byte offsets where the lines holding the word begin.
  std::vector<size_t> starts;
};

void PrintTo(const HoldingCase& c, std::ostream* os) { *os << c.word; }

class LinesHolding : public testing::TestWithParam<HoldingCase> {};

TEST_P(LinesHolding, StartsOfTheLines) {
  EXPECT_EQ(LinesHoldingWord(GetParam().text, GetParam().word), GetParam().starts);
}

// CR, LF and CR LF each end a line. In the first text the lines start at 0, 10, 20 and 39, and the
// line at 10 holds only TIMER, so it is left out. An empty word matches nothing. "x@Fan" still
// counts, so a letter before '@' does not hide the name.
INSTANTIATE_TEST_SUITE_P(
    Texts, LinesHolding,
    testing::Values(HoldingCase{"TIM.1=HI;\nTIMER=1;\r\nAND.1=TIM.1|TIM.2;\rX=TIM", "TIM", {0, 20, 39}},
                    HoldingCase{"a\nb", "", {}},
                    HoldingCase{"@Fan=DI.1;\nx@Fan", "@Fan", {0, 11}},
                    HoldingCase{"\n\nHI", "HI", {2}}));

// Whatever the text, every line that colours the word as the highlight is
// among the lines LinesHoldingWord gives: the editor restyles no fewer.
TEST(LinesHolding, CoverEveryHighlightedLine) {
  // A fixed seed makes the 3000 rounds the same on every run.
  std::mt19937 random(20240517);
  // The alphabet mixes word letters, '@', quotes, slashes and both line-end bytes, so comments,
  // strings, split words and blank lines all occur.
  const std::string alphabet = "TIMH@x0._/\"'\n\r ";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int i = std::uniform_int_distribution<int>(0, 40)(random); i > 0; --i)
      text += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
    // The rounds alternate between a plain word and an @ word.
    const std::string word = round % 2 ? "TIM" : "@xI";
    LogicWordLists words;
    words.SetHighlight(word);
    const std::vector<size_t> starts = LinesHoldingWord(text, word);
    size_t start = 0;
    // The `<=` also checks the line after a final line end. Each CR and each LF ends a line here,
    // so CR LF yields an extra empty line, and an empty line can never be highlighted.
    while (start <= text.size()) {
      size_t end = text.find_first_of("\r\n", start);
      if (end == std::string::npos) end = text.size();
      std::vector<uint8_t> styles(end - start);
      StyleLogicLine(std::string_view(text).substr(start, end - start), words, styles);
      const bool highlighted = std::find(styles.begin(), styles.end(), kLogicHighlight) != styles.end();
      const bool listed = std::find(starts.begin(), starts.end(), start) != starts.end();
      // Only one direction is checked: listing a line with no highlight is allowed.
      EXPECT_TRUE(listed || !highlighted) << text << " at " << start;
      start = end + 1;
    }
  }
}

}  // namespace
}  // namespace velk
