/*
 * Tests the round trip between the CAN channel statements of the logic text and the editable
 * channel list. ReadCanChannels collects one bus's statements in order, with instance, name,
 * comment and zero-based line, up to 200 entries, and counts the surplus. CanChannelLine generates
 * one entry's text. AddCanChannel and DeleteCanChannel edit the list. WriteBackCanChannels
 * rewrites each listed line in place and inserts the entries without a line after the last listed
 * one, or before END when none is listed.
 */
#include "can/channel_list.h"

#include <gtest/gtest.h>

#include <ostream>

namespace velk {
namespace {

using Lines = std::vector<std::string>;

// Default channel with the given name, instance and comment; line -1 marks an entry that is not
// yet in the text.
CanListEntry Entry(const std::string& name, int32_t instance, const std::string& comment = "") {
  CanListEntry entry{DefaultCanChannel(), instance, -1};
  entry.record.name = name;
  entry.record.comment = comment;
  return entry;
}

// --- Generating one entry's line -------------------------------------------

struct LineCase {
  // Also used as the gtest name, so it must contain only letters, digits and underscores.
  const char* name;
  size_t bus;
  CanListEntry entry;
  std::string line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Sets every field, so its generated line shows every key.
CanListEntry Oil() {
  CanListEntry e = Entry("@Oil", 3, "x");
  CanChannel& c = e.record.channel;
  c.id = 0x186;
  c.byte_order = 1;
  c.start_pos = 2;
  c.data_type = 3;
  c.multiplier = 10;
  c.divider = 4;
  c.offset = -40;
  c.data_mask = 0xFFF;
  c.timeout = 500;
  c.timeout_data_value = 0;
  // Stored one above the written position, with 0 meaning off, so 1 is written as FRAME_ID_POS:0.
  c.frame_id_pos = 1;
  c.frame_id_mask = 0xFF;
  c.frame_id = 5;
  return e;
}

CanListEntry Extended() {
  CanListEntry e = Entry("", 12);
  CanChannel& c = e.record.channel;
  c.format = 2;
  c.id = 0x18FEF1;
  c.data_type = 5;
  c.timeout = 200;
  c.timeout_data_value = -40.5f;
  c.frame_id_pos = 8;  // position 7
  c.frame_id_mask = 0x0F;
  c.frame_id = 255;
  // 0 differs from the default full mask, so DATA_MASK:0x0 is written.
  c.data_mask = 0;
  return e;
}

// A channel of format 0 is written as EXT_ID with eight digits.
CanListEntry NoFormat() {
  CanListEntry e = Entry("", 1);
  e.record.channel.format = 0;  // a line without STD_ID or EXT_ID
  e.record.channel.data_type = 0;
  return e;
}

class ChannelLine : public testing::TestWithParam<LineCase> {};

TEST_P(ChannelLine, IsGeneratedExactly) {
  const LineCase& c = GetParam();
  EXPECT_EQ(CanChannelLine(c.bus, c.entry), c.line);
}

// Id, byte order, start and type always appear, while scale 1/1, offset 0, the full mask and
// timeout 0 are left out. A comment follows " //" with its blanks kept.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChannelLine,
    testing::Values(
        LineCase{"fully_populated", 0, Oil(),
                 "@Oil=CAN1_CHANNEL.3=STD_ID:0x186|BYTE_ORDER:LS|START_POS:2|DATA_TYPE:S16|MULTIPLIER:10|DIVIDER:4|"
                 "OFFSET:-40|DATA_MASK:0xFFF|TIMEOUT:500|TIMEOUT_DATA_VALUE:0|FRAME_ID_POS:0|FRAME_ID_MASK:0xFF|"
                 "FRAME_ID:5; //x"},
        LineCase{"defaults_leave_fields_out", 1, Entry("", 4),
                 "CAN2_CHANNEL.4=STD_ID:0x700|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16;"},
        LineCase{"extended_identifier", 0, Extended(),
                 "CAN1_CHANNEL.12=EXT_ID:0x0018FEF1|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:S32|DATA_MASK:0x0|"
                 "TIMEOUT:200|TIMEOUT_DATA_VALUE:-40.5|FRAME_ID_POS:7|FRAME_ID_MASK:0xF|FRAME_ID:255;"},
        LineCase{"comment_keeps_its_blanks", 0, Entry("@a", 1, "  note"),
                 "@a=CAN1_CHANNEL.1=STD_ID:0x700|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16; //  note"},
        LineCase{"no_format_is_written_as_extended", 0, NoFormat(),
                 "CAN1_CHANNEL.1=EXT_ID:0x00000700|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U8;"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(TimeoutValueText, ShortestGeneralForm) {
  const std::vector<std::pair<float, std::string>> cases = {
      {0.0f, "0"},    {-40.0f, "-40"}, {2.5f, "2.5"},      {0.1f, "0.1"},         {-0.001f, "-0.001"},
      {1e-5f, "1e-05"}, {100000.0f, "100000"}, {123456792.0f, "123456792"}, {1e15f, "1e+15"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(TimeoutValueText(value), text) << value;
}

// --- Reading the channels out of the logic text ------------------------------

TEST(ReadCanChannels, ListsTheBusLinesWithNameCommentInstanceAndLine) {
  // Indices: 1, 3 and 10 are listed, 2 belongs to CAN2, 4 to 9 are refused, 11 ends the
  // statements, and 12 is never read.
  const Lines text = {
      "// header",
      "CAN1_CHANNEL.1 = STD_ID:0x186 | DIVIDER:8;  // oil ",
      "CAN2_CHANNEL.2=STD_ID:0x100;",
      "\t@speed=CAN1_CHANNEL.5=EXT_ID:0x18FEF100|BYTE_ORDER:LS;junk after",
      "CAN1_CHANNEL.6=START_POS:8;",         // refused by the channel parser
      "CAN1_CHANNEL.0=STD_ID:1;",            // no instance 0
      "CAN1_CHANNEL.201=STD_ID:1;",          // beyond the bus's channels
      "CAN1_CHANNEL=STD_ID:1;",              // no "."
      "CAN1_CHANNEL.7;",                     // no "=": not a channel statement
      "@" + std::string(63, 'n') + "=CAN1_CHANNEL.8=STD_ID:1;",  // a 64-byte name does not fit
      "@" + std::string(62, 'n') + "=CAN1_CHANNEL.9=STD_ID:2;",  // 63 bytes: fits
      "E N D ;",
      "CAN1_CHANNEL.10=STD_ID:1;",
  };
  const CanChannelList list = ReadCanChannels(text, 0);
  // Blanks around '=' and ':', a leading tab and text after ';' are accepted. "E N D ;" still ends
  // the reading, so the statement after it is not listed.
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.bus, 0u);

  const CanListEntry& first = list.entries[0];
  EXPECT_EQ(first.instance, 1);
  EXPECT_EQ(first.line, 1);
  EXPECT_EQ(first.record.name, "");
  // The comment is the text after // with all its blanks, the trailing one included.
  EXPECT_EQ(first.record.comment, " oil ");
  EXPECT_EQ(first.record.channel.id, 0x186u);
  EXPECT_EQ(first.record.channel.divider, 8);

  const CanListEntry& second = list.entries[1];
  EXPECT_EQ(second.instance, 5);
  EXPECT_EQ(second.line, 3);
  EXPECT_EQ(second.record.name, "@speed");
  EXPECT_EQ(second.record.comment, "");
  EXPECT_EQ(second.record.channel.format, 2);
  EXPECT_EQ(second.record.channel.byte_order, 1);

  EXPECT_EQ(list.entries[2].instance, 9);
  EXPECT_EQ(list.entries[2].record.name.size(), 63u);

  // Bus index 1 reads only the CAN2 lines.
  const CanChannelList bus2 = ReadCanChannels(text, 1);
  ASSERT_EQ(bus2.entries.size(), 1u);
  EXPECT_EQ(bus2.entries[0].instance, 2);
  EXPECT_EQ(bus2.entries[0].line, 2);
}

TEST(ReadCanChannels, TakesAtMostTheBusChannels) {
  Lines text;
  for (int i = 1; i <= 200; ++i) text.push_back("CAN1_CHANNEL." + std::to_string(i) + "=STD_ID:1;");
  text.push_back("CAN1_CHANNEL.5=STD_ID:2;");  // a 201st line
  const CanChannelList list = ReadCanChannels(text, 0);
  EXPECT_EQ(list.entries.size(), 200u);
  EXPECT_EQ(list.entries.back().line, 199);
}

// --- Ok, Delete and Add ------------------------------------------------------

TEST(WriteBackCanChannels, RewritesListedLinesAndInsertsNewOnesAfterTheLast) {
  Lines text = {"TIM.1=HI:1|LO:1|ENABLE:HI;",
                "CAN1_CHANNEL.1=STD_ID:0x186|MULTIPLIER:1|DIVIDER:1|OFFSET:0|DATA_MASK:0xFFFFFFFF;//c",
                "AND.1=HI;",
                "CAN1_CHANNEL.5=STD_ID:0x7;",
                "CAN1_CHANNEL.6=STD_ID:0x7|START_POS:9;",
                "END;"};
  CanChannelList list = ReadCanChannels(text, 0);
  // The START_POS:9 line is refused by the parser, so only instances 1 and 5 are listed.
  ASSERT_EQ(list.entries.size(), 2u);
  list.entries[1].record.channel.offset = -3;
  ASSERT_TRUE(AddCanChannel(list, DefaultCanChannel()));
  ASSERT_TRUE(AddCanChannel(list, DefaultCanChannel()));
  WriteBackCanChannels(text, list);
  EXPECT_EQ(text, (Lines{"TIM.1=HI:1|LO:1|ENABLE:HI;",
                         "CAN1_CHANNEL.1=STD_ID:0x186|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U8; //c",
                         "AND.1=HI;",
                         "CAN1_CHANNEL.5=STD_ID:0x007|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U8|OFFSET:-3;",
                         "CAN1_CHANNEL.6=STD_ID:0x700|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16;",
                         "CAN1_CHANNEL.7=STD_ID:0x700|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16;",
                         "CAN1_CHANNEL.6=STD_ID:0x7|START_POS:9;",
                         "END;"}));
}

// With no listed line, new entries go directly above the END line (blanks inside allowed). They go
// at the end when there is no END line, and they make up the whole text when it is empty.
TEST(WriteBackCanChannels, WithoutChannelLinesNewOnesGoBeforeEnd) {
  CanChannelList list;
  ASSERT_TRUE(AddCanChannel(list, DefaultCanChannel()));
  const std::string line = CanChannelLine(0, list.entries[0]);

  Lines text = {"END;", "// after"};
  WriteBackCanChannels(text, list);
  EXPECT_EQ(text, (Lines{line, "END;", "// after"}));

  text = {"@a=DI.1;", "@b=DI.2;", "  END  ;"};
  WriteBackCanChannels(text, list);
  EXPECT_EQ(text, (Lines{"@a=DI.1;", "@b=DI.2;", line, "  END  ;"}));

  text = {};
  WriteBackCanChannels(text, list);
  EXPECT_EQ(text, (Lines{line}));

  text = {"@a=DI.1;"};  // no END line: at the end
  WriteBackCanChannels(text, list);
  EXPECT_EQ(text, (Lines{"@a=DI.1;", line}));
}

TEST(DeleteCanChannel, CommentsTheLineOutAtOnceAndMovesTheRestUp) {
  Lines text = {"CAN1_CHANNEL.1=STD_ID:1;", "CAN1_CHANNEL.2=STD_ID:2;", "END;"};
  CanChannelList list = ReadCanChannels(text, 0);
  ASSERT_TRUE(AddCanChannel(list, DefaultCanChannel()));
  // Deleting a listed row comments its line out at once. The remaining entries move up one row and
  // keep their own line numbers.
  DeleteCanChannel(text, list, 0);
  EXPECT_EQ(text[0], "//CAN1_CHANNEL.1=STD_ID:1;");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].instance, 2);
  EXPECT_EQ(list.entries[0].line, 1);

  DeleteCanChannel(text, list, 1);  // the added one: the text is not touched
  DeleteCanChannel(text, list, 5);  // no such row
  EXPECT_EQ(text, (Lines{"//CAN1_CHANNEL.1=STD_ID:1;", "CAN1_CHANNEL.2=STD_ID:2;", "END;"}));
  ASSERT_EQ(list.entries.size(), 1u);

  // The commented line is no channel any more.
  EXPECT_EQ(ReadCanChannels(text, 0).entries.size(), 1u);
}

TEST(AddCanChannel, DefaultsAndInstanceNumbering) {
  const TCAN_CH_Def record = DefaultCanChannel();
  const CanChannel& c = record.channel;
  EXPECT_EQ(c.format, 1);
  EXPECT_EQ(c.id, 0x700u);
  EXPECT_EQ(c.byte_order, 0);
  EXPECT_EQ(c.start_pos, 0);
  EXPECT_EQ(c.data_type, 2);
  EXPECT_EQ(c.multiplier, 1);
  EXPECT_EQ(c.divider, 1);
  EXPECT_EQ(c.offset, 0);
  EXPECT_EQ(c.data_mask, 0xFFFFFFFFu);
  EXPECT_EQ(c.frame_id_pos, 0);
  EXPECT_EQ(c.frame_id, 0);
  EXPECT_EQ(c.frame_id_mask, 0xFF);
  EXPECT_EQ(c.timeout, 0);
  EXPECT_EQ(c.timeout_data_value, 0.0f);
  EXPECT_TRUE(record.name.empty());
  EXPECT_TRUE(record.comment.empty());

  CanChannelList list;
  // An empty list starts at 1. Otherwise the next instance is one above the highest listed, so 5
  // gives 6 even though 2 is free.
  EXPECT_EQ(NextCanInstance(list), 1);
  list = ReadCanChannels({"CAN1_CHANNEL.1=STD_ID:1;", "CAN1_CHANNEL.5=STD_ID:1;"}, 0);
  EXPECT_EQ(NextCanInstance(list), 6);
  ASSERT_TRUE(AddCanChannel(list, record));
  EXPECT_EQ(list.entries.back().instance, 6);
  EXPECT_EQ(list.entries.back().line, -1);
}

// Instance 200 is the highest the bus takes, so the next would be 201 and Add refuses even with a
// single entry.
TEST(AddCanChannel, RefusesAFullListAndAnInstanceBeyondTheBus) {
  CanChannelList list = ReadCanChannels({"CAN1_CHANNEL.200=STD_ID:1;"}, 0);
  EXPECT_FALSE(AddCanChannel(list, DefaultCanChannel()));
  EXPECT_EQ(list.entries.size(), 1u);

  CanChannelList full;
  // 200 adds fill the list; the 201st is refused and leaves the list unchanged.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(AddCanChannel(full, DefaultCanChannel()));
  EXPECT_FALSE(AddCanChannel(full, DefaultCanChannel()));
  EXPECT_EQ(full.entries.size(), 200u);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// The list holds 200 entries; the lines past them are counted, for the
// window to say so, and stay in the text as they are.
TEST(ReadCanChannels, CountsTheLinesPastAFullList) {
  std::vector<std::string> text;
  for (int i = 1; i <= 200; ++i) text.push_back("CAN1_CHANNEL." + std::to_string(i) + "=STD_ID:0x100;");
  text.push_back("CAN1_CHANNEL.7=STD_ID:0x101;");
  text.push_back("CAN1_CHANNEL.8=STD_ID:0x102;");
  text.push_back("CAN2_CHANNEL.1=STD_ID:0x103;");
  text.push_back("END;");
  const CanChannelList list = ReadCanChannels(text, 0);
  EXPECT_EQ(list.entries.size(), 200u);
  // Of the three statements after the 200 listed, only the two CAN1 lines are counted; the CAN2
  // line belongs to the other bus.
  EXPECT_EQ(list.unlisted, 2u);
  std::vector<std::string> written = text;
  WriteBackCanChannels(written, list);
  // Writing back leaves the unlisted lines at indices 200 and 201 unchanged and in place.
  EXPECT_EQ(written[200], text[200]);
  EXPECT_EQ(written[201], text[201]);
}

}  // namespace
}  // namespace velk
