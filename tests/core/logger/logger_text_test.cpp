/*
 * Tests reading and writing the logger's script lines. ReadLoggerText scans a text for
 * LOGGER_SETUP and LOGGER_ITEM statements up to END;. It sets the project's enable input and
 * returns a LoggerList holding the items, the indices of the lines it read and the indices of the
 * lines it refused. ChooseLoggerDataTypes picks each item's data type and returns the bytes the
 * items take. LoggerItemStatement and LoggerBlock produce the statements, and WriteBackLogger
 * replaces the logger lines with one block. The write-back tests call these in order: read, choose
 * types, then write.
 */
#include "logger/logger_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "logger/logger_memory.h"
#include "model/project.h"
#include "script/parse_statement.h"
#include "script/references.h"

namespace velk {
namespace {

using Lines = std::vector<std::string>;

// Declares @ign on a digital input and @oil on a CAN channel, so that items can name their input
// by an @name.
std::unique_ptr<Project> ProjectWithNames() {
  auto project = std::make_unique<Project>();
  EXPECT_EQ(ParseStatement(*project, "@ign=DI.1"), 0);
  EXPECT_EQ(ParseStatement(*project, "@oil=CAN1_CHANNEL.1=STD_ID:0x100"), 0);
  return project;
}

TEST(ReadLoggerText, ItemsCommentsLinesAndTheEnableInput) {
  auto project = ProjectWithNames();
  const Lines text = {
      "TIM.1=HI:1|LO:1|ENABLE:HI;",
      "LOGGER_SETUP = ENABLE:DI.2;",
      "LOGGER_ITEM=NAME:\"Oil temp\"|UNIT:\"C\"|RATE:10|INPUT:@oil|DECIMAL:1|MIN:-40|MAX:150; //  hot",
      "LOGGER_ITEM=NAME:\"x\"|INPUT:NOPE;",          // unresolved: left alone, and told
      "LOGGER_ITEM.0=NAME:\"x\"|INPUT:DI.1;",        // instance 0
      "\tLOGGER_ITEM.3=NAME:\"Ign\"|INPUT:@ign|RATE:1;",
      "LOGGER_ITEM;",                                // no "="
      "LOGGER_ITEM=NAME:\"d\"|INPUT:ADC.1|DECIMAL:10;",  // more decimals than the grid offers: told
      "END;",
      "LOGGER_ITEM=NAME:\"late\"|INPUT:ADC.1;",
  };
  // Of the ten lines, indices 1, 2 and 5 are read, and 3 (unknown input) and 7 (ten decimals) are
  // refused. Index 4 (instance 0) and index 6 (no "=") are in neither list, and index 9 follows
  // END; and is not looked at. The leading tab does not stop index 5 from being read.
  const LoggerList list = ReadLoggerText(*project, text);
  // The setup line sets the enable input on the project, not in the returned list.
  EXPECT_EQ(project->device.logger_enable, (Link{RowOf("DI"), 2}));
  EXPECT_EQ(list.lines, (std::vector<size_t>{1, 2, 5}));
  EXPECT_EQ(list.refused, (std::vector<size_t>{3, 7}));
  ASSERT_EQ(list.items.size(), 2u);
  const LoggerListItem& oil = list.items[0];
  EXPECT_EQ(oil.item.name, "Oil temp");
  EXPECT_EQ(oil.item.unit, "C");
  EXPECT_EQ(oil.item.rate, 10);
  EXPECT_EQ(oil.item.input, (Link{RowOf("CAN1_CHANNEL"), 1}));
  EXPECT_EQ(oil.item.decimal, 1);
  EXPECT_EQ(oil.item.min, -40.0f);
  EXPECT_EQ(oil.item.max, 150.0f);
  // The comment keeps everything after //, leading blanks included.
  EXPECT_EQ(oil.comment, "  hot");
  // A fresh record for every line: nothing of the first item stays in the second.
  const LoggerListItem& ign = list.items[1];
  EXPECT_EQ(ign.item.unit, "");
  EXPECT_EQ(ign.item.min, 0.0f);
  EXPECT_EQ(ign.item.max, 0.0f);
  EXPECT_EQ(ign.comment, "");
}

TEST(ReadLoggerText, ARefusedSetupLineKeepsTheEnableInput) {
  auto project = ProjectWithNames();
  project->device.logger_enable = Link{RowOf("DI"), 3};
  // The first setup line carries an extra TYPE field and the second names an analogue input.
  // Neither is counted as read, and the enable input set beforehand stays.
  const LoggerList list = ReadLoggerText(*project, {"LOGGER_SETUP=ENABLE:DI.1|TYPE:PAL;", "LOGGER_SETUP=ENABLE:ADC.1;"});
  EXPECT_TRUE(list.lines.empty());
  EXPECT_EQ(project->device.logger_enable, (Link{RowOf("DI"), 3}));
}

TEST(ReadLoggerText, LinesPastTheBoundsStayInTheTextAndAreTold) {
  auto project = ProjectWithNames();
  Lines text;
  // Indices 0 to 200 hold 201 items, one more than the table's 200.
  for (int i = 0; i < 201; ++i) text.push_back("LOGGER_ITEM=NAME:\"i" + std::to_string(i) + "\"|INPUT:ADC.1;");
  // A line that is not a logger line is not measured, however long it is.
  text.push_back("TIM.1=HI:1|LO:1|ENABLE:HI;" + std::string(400, ' '));
  // 399 bytes are read, 400 are not; blanks outside quotes do not count.
  const std::string head = "LOGGER_ITEM=NAME:\"n\"|INPUT:ADC.1|MIN:";
  // fits is exactly 399 bytes: the head, then enough digits after MIN: to reach the limit.
  const std::string fits = head + std::string(399 - head.size(), '1');
  // The blank before ; is outside quotes and is not counted, so this line still fits. It is
  // refused only because the table is already full.
  text.push_back(fits + " ;");
  text.push_back("LOGGER_SETUP=ENABLE:DI.1|" + std::string(400, 'x') + ";");
  text.push_back("LOGGER_ITEM=NAME:\"x\"|INPUT:ADC.1|MIN:" + std::string(400, '1') + ";");
  // Of the refused lines, 200 and 202 are items past the 200th, while 203 and 204 are statements
  // over 399 characters.
  LoggerList list = ReadLoggerText(*project, text);
  EXPECT_EQ(list.items.size(), 200u);
  EXPECT_EQ(list.items.back().item.name, "i199");
  // The 201st item, and the one that fits after it, find the table full.
  EXPECT_EQ(list.refused, (std::vector<size_t>{200, 202, 203, 204}));
  // The message counts lines from one, so indices 200, 202, 203 and 204 appear as 201, 203, 204
  // and 205.
  EXPECT_EQ(LoggerRefusalText(list),
            "Logger lines left in the text as they stand (more than 200 items, a statement over 399 "
            "characters, or an item the logger cannot read): lines 201, 203, 204, 205.");

  // On their own, fits is read and fits plus one digit (400 bytes) is refused. A single refused
  // line is worded "line" rather than "lines".
  list = ReadLoggerText(*project, {fits + ";", fits + "1;"});
  EXPECT_EQ(list.lines, (std::vector<size_t>{0}));
  EXPECT_EQ(list.refused, (std::vector<size_t>{1}));
  EXPECT_EQ(LoggerRefusalText(list),
            "Logger lines left in the text as they stand (more than 200 items, a statement over 399 "
            "characters, or an item the logger cannot read): line 2.");

  // Ok keeps every refused line where it stood.
  Lines small = {"LOGGER_ITEM=NAME:\"a\"|INPUT:ADC.1;", fits + "1;", "END;"};
  list = ReadLoggerText(*project, small);
  ChooseLoggerDataTypes(list);
  // The block of setup and item goes first, at indices 0 and 1. The refused line follows at index
  // 2 unchanged, then END;.
  WriteBackLogger(*project, small, list);
  ASSERT_EQ(small.size(), 4u);
  EXPECT_EQ(small[2], fits + "1;");
  // Reading the written text again still reports the refused line. A text with no logger lines
  // gives an empty message.
  EXPECT_FALSE(LoggerRefusalText(ReadLoggerText(*project, small)).empty());
  EXPECT_EQ(LoggerRefusalText(ReadLoggerText(*project, {"END;"})), "");
}

TEST(LoggerItemStatement, IsGeneratedExactly) {
  auto project = ProjectWithNames();
  // The first statement has blanks around every separator and an explicit DATA_TYPE:U8.
  LoggerList list = ReadLoggerText(*project, {
      "LOGGER_ITEM = NAME:\"Oil temp\" | UNIT:\"deg C\" | RATE:25 | DATA_TYPE:U8 | INPUT:CAN1_CHANNEL.1 | DECIMAL:2 |"
      " MIN:-40 | MAX:150.125; // t",
      "LOGGER_ITEM=NAME:\"Ign\"|UNIT:\"\"|RATE:1|INPUT:DI.1|MIN:0|MAX:1;",
      "LOGGER_ITEM=NAME:\"A\"|UNIT:\"V\"|RATE:5|INPUT:ADC.3|DECIMAL:1|MIN:0|MAX:5;"});
  ASSERT_EQ(list.items.size(), 3u);
  // The total is rate times two bytes for each item: 25·2 + 1·2 + 5·2 = 62. The BIT item is also
  // counted at two bytes per sample here.
  EXPECT_EQ(ChooseLoggerDataTypes(list), 25u * 2 + 1 * 2 + 5 * 2);
  // The input is written by its @name when it has one declared above the
  // block; DATA_TYPE is the automatic one; spaces stay inside quotes only.
  const Lines names = {"@oil", "@ign"};
  // The given U8 gives way to the chosen S16, and 150.125 is written as 150.12 with the item's two
  // decimals. MAX is written before MIN, and the comment gets a blank before //.
  EXPECT_EQ(LoggerItemStatement(*project, list.items[0], names),
            "LOGGER_ITEM=NAME:\"Oil temp\"|UNIT:\"deg C\"|RATE:25|DATA_TYPE:S16|INPUT:@oil|DECIMAL:2|MAX:150.12|"
            "MIN:-40.00; // t");
  // The digital input with range 0 to 1 is written as BIT. A missing DECIMAL is written as
  // DECIMAL:0, and the numbers carry no fraction.
  EXPECT_EQ(LoggerItemStatement(*project, list.items[1], names),
            "LOGGER_ITEM=NAME:\"Ign\"|UNIT:\"\"|RATE:1|DATA_TYPE:BIT|INPUT:@ign|DECIMAL:0|MAX:1|MIN:0;");
  // When @ign is not among the names declared above the block, the input is written as its
  // reference DI.1.
  EXPECT_EQ(LoggerItemStatement(*project, list.items[1], {"@oil"}),
            "LOGGER_ITEM=NAME:\"Ign\"|UNIT:\"\"|RATE:1|DATA_TYPE:BIT|INPUT:DI.1|DECIMAL:0|MAX:1|MIN:0;");
  // With DECIMAL:1, the range 0 to 5 is written as 5.0 and 0.0, and ADC.3 has no @name, so it
  // stays a reference.
  EXPECT_EQ(LoggerItemStatement(*project, list.items[2], names),
            "LOGGER_ITEM=NAME:\"A\"|UNIT:\"V\"|RATE:5|DATA_TYPE:U16|INPUT:ADC.3|DECIMAL:1|MAX:5.0|MIN:0.0;");
}

TEST(WriteBackLogger, OneBlockWhereTheFirstLoggerLineStood) {
  auto project = ProjectWithNames();
  Lines text = {"TIM.1=HI:1|LO:1|ENABLE:HI;",
                "LOGGER_ITEM=NAME:\"a\"|INPUT:ADC.1;",
                "AND.1=HI;",
                "LOGGER_SETUP=ENABLE:@ign;",
                "LOGGER_ITEM=NAME:\"b\"|INPUT:ADC.2|RATE:10;//b",
                "END;"};
  LoggerList list = ReadLoggerText(*project, text);
  ChooseLoggerDataTypes(list);
  // The setup line and both items are gathered into one block at index 1, where the first logger
  // line stood, above AND.1. @ign appears in no line of the text, so the enable input is written
  // as DI.1. Missing fields are written with their defaults.
  WriteBackLogger(*project, text, list);
  EXPECT_EQ(text, (Lines{"TIM.1=HI:1|LO:1|ENABLE:HI;",
                         "LOGGER_SETUP=ENABLE:DI.1;",
                         "LOGGER_ITEM=NAME:\"a\"|UNIT:\"\"|RATE:0|DATA_TYPE:U16|INPUT:ADC.1|DECIMAL:0|MAX:0|MIN:0;",
                         "LOGGER_ITEM=NAME:\"b\"|UNIT:\"\"|RATE:10|DATA_TYPE:U16|INPUT:ADC.2|DECIMAL:0|MAX:0|MIN:0; //b",
                         "AND.1=HI;",
                         "END;"}));
}

TEST(WriteBackLogger, AddDeleteAndATextWithoutLoggerLines) {
  auto project = ProjectWithNames();
  Lines text = {"AND.1=HI;", "END;"};
  LoggerList list = ReadLoggerText(*project, text);
  // Each AddLoggerItem appends a default item and returns true while the table has room.
  ASSERT_TRUE(AddLoggerItem(*project, list));
  ASSERT_TRUE(AddLoggerItem(*project, list));
  list.items[0].item.name = "first";
  // Row 1 is the second item; row 7 does not exist and changes nothing.
  DeleteLoggerItem(list, 1);
  DeleteLoggerItem(list, 7);  // no such row
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].comment, "");

  // The default item: S32 for its -32767 to 32767, 10 samples of 4 bytes.
  EXPECT_EQ(RamSizeLabel(ChooseLoggerDataTypes(list)), "RAM size: 0.14mb");
  project->device.logger_enable = Link{RowOf("DI"), 4};
  // With no logger lines in the text, the block goes at the top, above AND.1.
  WriteBackLogger(*project, text, list);
  // A default item has UNIT "unit", RATE 10, input VELK_RPM and the range -32767 to 32767.
  EXPECT_EQ(text, (Lines{"LOGGER_SETUP=ENABLE:DI.4;",
                         "LOGGER_ITEM=NAME:\"first\"|UNIT:\"unit\"|RATE:10|DATA_TYPE:S32|INPUT:VELK_RPM|DECIMAL:0|"
                         "MAX:32767|MIN:-32767;",
                         "AND.1=HI;", "END;"}));

  // Without an enable input the line names the enable list's first source:
  // Build would refuse "ENABLE:".
  project->device.logger_enable = {};
  EXPECT_EQ(LoggerBlock(*project, list, {}).front(), "LOGGER_SETUP=ENABLE:HI;");

  LoggerList full;
  // A fresh list takes exactly kMaxLoggerItems items, and the next AddLoggerItem returns false.
  for (size_t i = 0; i < kMaxLoggerItems; ++i) ASSERT_TRUE(AddLoggerItem(*project, full));
  EXPECT_FALSE(AddLoggerItem(*project, full));
}

// Build knows an @name only below its declaration: a block that lands above
// it names the input by its reference, and the text builds. An item read
// without an input is written without one.
TEST(WriteBackLogger, AnInputNamedBelowTheBlockGoesByItsReference) {
  auto project = ProjectWithNames();
  // Item i stands above the declaration of @ign, item o names @oil, which no line of the text
  // declares, and item n has no input.
  Lines text = {"LOGGER_ITEM=NAME:\"i\"|INPUT:@ign|RATE:1;",
                "@ign=DI.1;",
                "LOGGER_ITEM=NAME:\"o\"|INPUT:@oil|RATE:1;",
                "LOGGER_ITEM=NAME:\"n\"|RATE:1;",
                "END;"};
  LoggerList list = ReadLoggerText(*project, text);
  ASSERT_EQ(list.items.size(), 3u);
  ChooseLoggerDataTypes(list);
  // WriteBackLogger returns the index of the block's first line: 0 here, because the first logger
  // line stood at the top.
  EXPECT_EQ(WriteBackLogger(*project, text, list), 0u);
  // Both @names are written as references: DI.1 takes BIT and CAN1_CHANNEL.1 takes U16. Item n
  // gets no INPUT field, and the declaration of @ign moves below the block.
  EXPECT_EQ(text, (Lines{"LOGGER_SETUP=ENABLE:HI;",
                         "LOGGER_ITEM=NAME:\"i\"|UNIT:\"\"|RATE:1|DATA_TYPE:BIT|INPUT:DI.1|DECIMAL:0|MAX:0|MIN:0;",
                         "LOGGER_ITEM=NAME:\"o\"|UNIT:\"\"|RATE:1|DATA_TYPE:U16|INPUT:CAN1_CHANNEL.1|DECIMAL:0|MAX:0|"
                         "MIN:0;",
                         "LOGGER_ITEM=NAME:\"n\"|UNIT:\"\"|RATE:1|DATA_TYPE:U16|DECIMAL:0|MAX:0|MIN:0;",
                         "@ign=DI.1;",
                         "END;"}));
  // Below its declaration the @name stays.
  Lines below = {"@ign=DI.1;", "TIM.1=HI:1|LO:1;", "LOGGER_ITEM=NAME:\"i\"|INPUT:@ign|RATE:1;", "END;"};
  LoggerList again = ReadLoggerText(*project, below);
  ChooseLoggerDataTypes(again);
  // The block starts at index 2, after @ign=DI.1 and the TIM line, so the item at index 3 keeps
  // INPUT:@ign.
  EXPECT_EQ(WriteBackLogger(*project, below, again), 2u);
  EXPECT_EQ(below[3], "LOGGER_ITEM=NAME:\"i\"|UNIT:\"\"|RATE:1|DATA_TYPE:BIT|INPUT:@ign|DECIMAL:0|MAX:0|MIN:0;");
}

TEST(WriteBackLogger, ADeletedItemsLineGoesOnOk) {
  auto project = ProjectWithNames();
  Lines text = {"LOGGER_ITEM=NAME:\"a\"|INPUT:ADC.1;", "LOGGER_ITEM=NAME:\"b\"|INPUT:ADC.2;", "END;"};
  LoggerList list = ReadLoggerText(*project, text);
  // A deleted item's line is dropped on write-back, unlike a refused line, which stays where it
  // stood.
  DeleteLoggerItem(list, 0);
  ChooseLoggerDataTypes(list);
  WriteBackLogger(*project, text, list);
  EXPECT_EQ(text, (Lines{"LOGGER_SETUP=ENABLE:HI;",
                         "LOGGER_ITEM=NAME:\"b\"|UNIT:\"\"|RATE:0|DATA_TYPE:U16|INPUT:ADC.2|DECIMAL:0|MAX:0|MIN:0;",
                         "END;"}));
}

}  // namespace
}  // namespace velk
