/*
 * Checks the logger grid's cells: the text each column shows for an item, which editor each column
 * opens, what typing into a cell commits, and the rate and decimal drop-downs. Items come from
 * LOGGER_ITEM statement lines read into a LoggerList, after which data types are chosen, so the
 * Type column shows the chosen type. The last test writes an edited list back to text and reads it
 * again to prove the committed cells survive the round trip.
 */
#include "logger/logger_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "logger/logger_memory.h"
#include "model/project.h"
#include "script/parse_statement.h"

namespace velk {
namespace {

// A project in which DI.1 has the name @ign, so the Input column can be seen showing a name; the
// parse must return 0.
std::unique_ptr<Project> ProjectWithNames() {
  auto project = std::make_unique<Project>();
  EXPECT_EQ(ParseStatement(*project, "@ign=DI.1"), 0);
  return project;
}

// ChooseLoggerDataTypes runs after reading so that each item's Type cell holds the chosen type
// rather than the one written in the text.
LoggerList ItemsOf(Project& project, const std::vector<std::string>& lines) {
  LoggerList list = ReadLoggerText(project, lines);
  ChooseLoggerDataTypes(list);
  return list;
}

// One cell's text for each column title, in column order.
std::vector<std::string> Row(const Project& project, const LoggerListItem& item) {
  std::vector<std::string> cells;
  for (size_t column = 0; column < kLoggerColumnTitles.size(); ++column)
    cells.push_back(LoggerCellText(project, item, static_cast<LoggerColumn>(column)));
  return cells;
}

TEST(LoggerCellText, EveryColumnAsTheGridShowsIt) {
  auto project = ProjectWithNames();
  // The first item is a single line made of two joined literals; the text after // becomes its
  // Comment cell.
  const LoggerList list = ItemsOf(*project, {
      "LOGGER_ITEM=NAME:\"Oil temp\"|UNIT:\"deg C\"|RATE:25|DATA_TYPE:U8|INPUT:ADC.2|DECIMAL:2|MIN:-40|MAX:150.125;"
      "//hot",
      "LOGGER_ITEM=NAME:\"Ign\"|RATE:1|INPUT:DI.1|DECIMAL:0|MIN:0|MAX:1;",
      "LOGGER_ITEM=NAME:\"Big\"|RATE:7|INPUT:VELK_RPM|DECIMAL:1|MIN:0|MAX:6553.5;"});
  ASSERT_EQ(list.items.size(), 3u);
  using Cells = std::vector<std::string>;
  // The type is the automatic one; the input goes by its @name; minimum and
  // maximum carry the item's decimals.
  EXPECT_EQ(Row(*project, list.items[0]),
            (Cells{"Oil temp", "deg C", "25", "S16", "ADC.2", "2", "-40.00", "150.12", "hot"}));
  // DI.1 is shown by its name @ign, and the missing unit is an empty cell.
  EXPECT_EQ(Row(*project, list.items[1]), (Cells{"Ign", "", "1", "BIT", "@ign", "0", "0", "1", ""}));
  EXPECT_EQ(Row(*project, list.items[2]), (Cells{"Big", "", "7", "U32", "VELK_RPM", "1", "0.0", "6553.5", ""}));
}

TEST(CellEditorOf, TextBoxesDropDownsThePopUpAndTheFixedType) {
  using C = LoggerColumn;
  using E = LoggerCellEditor;
  // Type is the only column paired with no editor.
  const std::vector<std::pair<C, E>> expected = {
      {C::kName, E::kTextBox},      {C::kUnit, E::kTextBox},        {C::kRate, E::kRateList},
      {C::kType, E::kNone},         {C::kInput, E::kInputSelect},   {C::kDecimal, E::kDecimalList},
      {C::kMin, E::kTextBox},       {C::kMax, E::kTextBox},         {C::kComment, E::kTextBox}};
  for (const auto& [column, editor] : expected) EXPECT_EQ(CellEditorOf(column), editor) << static_cast<int>(column);
}

// name labels the generated test; taken is what TypeLoggerCell must return.
struct TypeCase {
  const char* name;
  LoggerColumn column;
  const char* text;
  bool taken;
  const char* shown;  // the cell's text afterwards
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class TypeLoggerCellText : public testing::TestWithParam<TypeCase> {};

TEST_P(TypeLoggerCellText, CommitsWhatTheStatementCanCarry) {
  const TypeCase& c = GetParam();
  auto project = ProjectWithNames();
  LoggerList list = ItemsOf(*project, {"LOGGER_ITEM=NAME:\"n\"|UNIT:\"u\"|INPUT:ADC.1|DECIMAL:1|MIN:-1|MAX:2;//c"});
  ASSERT_EQ(list.items.size(), 1u);
  LoggerListItem& item = list.items[0];
  // A refused entry must leave the cell's text exactly as it was before.
  const std::string before = LoggerCellText(*project, item, c.column);
  EXPECT_EQ(TypeLoggerCell(item, c.column, c.text), c.taken);
  EXPECT_EQ(LoggerCellText(*project, item, c.column), c.taken ? std::string(c.shown) : before);
}

using C = LoggerColumn;
// Each name must be a valid test name, since the lambda at the end uses it as the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Commits, TypeLoggerCellText,
    testing::Values(
        TypeCase{"name", C::kName, "Oil  temp", true, "Oil  temp"},
        TypeCase{"name_keeps_31_bytes", C::kName, "abcdefghijklmnopqrstuvwxyz0123456789", true,
                 "abcdefghijklmnopqrstuvwxyz01234"},
        // 17 two-byte letters: 15 of them fit in 31 bytes.
        TypeCase{"name_cut_at_a_whole_character", C::kName, "ааааааааааааааааа", true, "ааааааааааааааа"},
        TypeCase{"name_without_quote_bar_semicolon", C::kName, "a\"b|c;d", true, "abcd"},
        TypeCase{"name_without_a_comment_start", C::kName, "km//h /x", true, "km/h /x"},
        TypeCase{"name_one_line_without_tabs", C::kName, "a\nb\r\tc", true, "abc"},
        TypeCase{"unit_keeps_15_bytes", C::kUnit, "0123456789abcdefgh", true, "0123456789abcde"},
        TypeCase{"unit_with_a_slash", C::kUnit, "km/h", true, "km/h"},
        TypeCase{"empty_unit", C::kUnit, "", true, ""},
        TypeCase{"comment_as_typed", C::kComment, " a|b; \"c\" //d", true, " a|b; \"c\" //d"},
        TypeCase{"comment_one_line", C::kComment, "a\r\nb", true, "ab"},
        TypeCase{"min_with_the_decimals", C::kMin, "-12.345", true, "-12.3"},
        TypeCase{"max_blanks_around", C::kMax, "  7 ", true, "7.0"},
        TypeCase{"max_exponent", C::kMax, "1e3", true, "1000.0"},
        TypeCase{"max_plus", C::kMax, "+5", true, "5.0"},
        TypeCase{"max_past_a_real_holds", C::kMax, "1e39", true, "340282346638528859811704183484516925440.0"},
        TypeCase{"min_comma_is_no_separator", C::kMin, "1,5", false, ""},
        TypeCase{"min_not_a_number", C::kMin, "abc", false, ""},
        TypeCase{"min_empty", C::kMin, "", false, ""},
        TypeCase{"max_infinity", C::kMax, "inf", false, ""},
        TypeCase{"max_two_signs", C::kMax, "+-1", false, ""},
        TypeCase{"rate_has_no_text_box", C::kRate, "5", false, ""},
        TypeCase{"type_is_not_edited", C::kType, "U8", false, ""},
        TypeCase{"input_goes_through_the_popup", C::kInput, "ADC.2", false, ""}),
    [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST(LoggerDropDowns, RatesOfTheListAndDecimalsZeroToNine) {
  LoggerListItem item;
  item.item.rate = 10;
  item.item.decimal = 3;
  // Rate 10 is entry 3 of the list and 100 entry 7; a rate not in the list, such as 7 or 0, gives
  // -1.
  EXPECT_EQ(LoggerRateIndex(10), 3);
  EXPECT_EQ(LoggerRateIndex(100), 7);
  EXPECT_EQ(LoggerRateIndex(7), -1);  // read from a text, not offered
  EXPECT_EQ(LoggerRateIndex(0), -1);
  // Choosing entry 5 sets rate 25; entries -1 and 8 lie outside the list and leave the rate
  // unchanged.
  ASSERT_TRUE(ChooseLoggerRate(item, 5));
  EXPECT_EQ(item.item.rate, 25);
  for (int refused : {-1, 8}) {
    EXPECT_FALSE(ChooseLoggerRate(item, refused));
    EXPECT_EQ(item.item.rate, 25);
  }
  // Decimals 0 through 9 are accepted; -1 and 10 are refused and keep the last value.
  ASSERT_TRUE(ChooseLoggerDecimal(item, 9));
  EXPECT_EQ(item.item.decimal, 9);
  ASSERT_TRUE(ChooseLoggerDecimal(item, 0));
  EXPECT_EQ(item.item.decimal, 0);
  for (int refused : {-1, 10}) {
    EXPECT_FALSE(ChooseLoggerDecimal(item, refused));
    EXPECT_EQ(item.item.decimal, 0);
  }
}

// What a commit leaves must read back as the same item after Ok.
TEST(LoggerCells, ACommittedItemReadsBackTheSame) {
  auto project = ProjectWithNames();
  LoggerList list;
  ASSERT_TRUE(AddLoggerItem(*project, list));
  LoggerListItem& item = list.items[0];
  // Quote, bar and semicolon are dropped and // becomes /, so the name reads back as "Oil hot  x
  // y/z".
  ASSERT_TRUE(TypeLoggerCell(item, C::kName, "Oil \"hot\" | x; y//z"));
  ASSERT_TRUE(TypeLoggerCell(item, C::kUnit, "km/h"));
  ASSERT_TRUE(TypeLoggerCell(item, C::kComment, "see // below"));
  ASSERT_TRUE(TypeLoggerCell(item, C::kMin, "-0.25"));
  ASSERT_TRUE(ChooseLoggerDecimal(item, 2));
  ChooseLoggerDataTypes(list);
  // The write-back starts from text holding only END; and the list's item is added to it before
  // reading back.
  std::vector<std::string> text = {"END;"};
  WriteBackLogger(*project, text, list);
  const LoggerList again = ItemsOf(*project, text);
  ASSERT_EQ(again.items.size(), 1u);
  EXPECT_EQ(Row(*project, again.items[0]), Row(*project, item));
  EXPECT_EQ(again.items[0].item.name, "Oil hot  x y/z");
}

}  // namespace
}  // namespace velk
