/*
 * Tests the import of DBC signals into CAN channel definitions. It covers the integer ratio chosen
 * for a scale, the channel line generated for each kind of signal or the warning that skips it,
 * how new entries are numbered and named within an existing list, and the list's capacity. Text is
 * parsed with ReadDbc, a vector of ticks chooses the signals, ImportDbcSignals appends channels
 * and reports the rest, and CanChannelLine renders each entry for comparison. A reference decoder
 * built from DBC bit numbering drives random frames through every mapped channel and checks both
 * whether the frame matches and the decoded value. When the shared real DBC files are present,
 * they also check that imported lines parse as script statements and read back unchanged.
 */
#include "can/dbc_import.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <random>
#include <sstream>

#include "can/channel_decode.h"
#include "model/project.h"
#include "script/parse_statement.h"
#include "support/shared_testdata.h"

namespace velk {
namespace {

// --- The integer ratio of a scale --------------------------------------------

TEST(BestRatio, TheScaleAsWrittenOrAsCloseAsARealHoldsIt) {
  // One expectation: BestRatio(scale, shift) must give exactly multiplier/divider. The shift
  // multiplies the divider by 2^shift, so 0.1 with shift 4 becomes 1/(10*16) = 1/160, and 6 with
  // shift 2 reduces 6/4 to 3/2.
  struct Case {
    double scale;
    int shift;
    int32_t multiplier;
    int32_t divider;
  };
  // The last three scales have no exact decimal ratio within 32 bits, so the expected ratio is the
  // simplest one close enough; 0.39215686275 gives 20/51 rather than a long decimal fraction.
  const Case cases[] = {
      {0.1, 0, 1, 10},          {0.125, 0, 1, 8},         {0.001, 0, 1, 1000},
      {2, 0, 2, 1},             {0.6, 0, 3, 5},           {1, 0, 1, 1},
      {0.00125, 0, 1, 800},     {1e-07, 0, 1, 10000000},  {0.015625, 0, 1, 64},
      {80, 0, 80, 1},           {-0.5, 0, -1, 2},         {0.000127465, 0, 25493, 200000000},
      {0.7874016, 0, 246063, 312500},
      // The shift of a signal in the bytes read goes into the divider.
      {0.1, 4, 1, 160},         {2, 1, 1, 1},             {6, 2, 3, 2},
      {2147483647, 0, 2147483647, 1},
      // Written fractions too large for 32 bits: the simplest ratio a 32-bit
      // real cannot tell from them.
      {0.00999999978, 0, 1, 100}, {0.39215686275, 0, 20, 51}, {5.96e-8, 0, 1, 16778523}};
  for (const Case& c : cases) {
    const std::optional<Ratio> ratio = BestRatio(c.scale, c.shift);
    // The assert ends the case before the optional is dereferenced below.
    ASSERT_TRUE(ratio) << c.scale << " >> " << c.shift;
    EXPECT_EQ(ratio->multiplier, c.multiplier) << c.scale << " >> " << c.shift;
    EXPECT_EQ(ratio->divider, c.divider) << c.scale << " >> " << c.shift;
  }
  // No ratio exists for zero, for a scale above the 32-bit range (3e9), for one needing a divider
  // beyond 32 bits (1e-12), or for NaN and infinity.
  for (const double none : {0.0, 3e9, 1e-12, std::nan(""), HUGE_VAL}) EXPECT_FALSE(BestRatio(none)) << none;
  // Near enough, though the written fraction is too large once shifted.
  const std::optional<Ratio> shifted = BestRatio(0.000127465, 8);
  ASSERT_TRUE(shifted);
  // Shifted by 8, the written fraction no longer fits 32 bits, so only closeness is checked: the
  // ratio must lie within a relative 6e-8 of 0.000127465/256.
  EXPECT_NEAR(static_cast<double>(shifted->multiplier) / shifted->divider, 0.000127465 / 256, 0.000127465 / 256 * 6e-8);
}

// --- The mapping, signal by signal ------------------------------------------

DbcDatabase ReadText(const std::string& text) {
  // Parses DBC text into a database and sends reader diagnostics to a stream that is thrown away,
  // so mapping tests see only the import's own diagnostics.
  std::istringstream in(text);
  std::ostringstream ignored;
  return ReadDbc(in, ignored);
}

// What one import produced: the list after import, its entries rendered one per line, and the
// import warnings.
struct ImportResult {
  CanChannelList list;
  std::string lines;
  std::string diagnostics;
};

// Imports the ticked signals into a copy of list and renders every entry, including those passed
// in, each followed by a newline. When nothing is in the list, lines stays empty.
ImportResult Import(const DbcDatabase& dbc, const std::vector<bool>& ticked, CanChannelList list = {}) {
  std::ostringstream diagnostics;
  ImportDbcSignals(list, dbc, ticked, diagnostics);
  ImportResult result{list, "", diagnostics.str()};
  for (const CanListEntry& entry : result.list.entries) result.lines += CanChannelLine(list.bus, entry) + "\n";
  return result;
}

// One flag per signal in database order, set for each signal whose name equals name, so signals
// sharing a name are all ticked.
std::vector<bool> TickNamed(const DbcDatabase& dbc, const std::string& name) {
  std::vector<bool> ticked;
  for (const DbcSignal& s : dbc.signals) ticked.push_back(s.name == name);
  return ticked;
}

struct MappingCase {
  const char* name;
  std::string message;  // the BO_ line
  std::string signals;  // its SG_ lines
  std::string ticked;   // the one signal imported
  std::string line;     // the generated channel line, or empty
  std::string diagnostics;
};

// Lets gtest print only the case name when a parameter appears in a failure.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

// Builds one SG_ line with range [0|0], an empty unit and receiver X; place is start|length@order
// sign, and scale is the (factor,offset) pair.
std::string Sg(const std::string& name, const std::string& place, const std::string& scale = "(1,0)") {
  return " SG_ " + name + " : " + place + " " + scale + " [0|0] \"\" X\n";
}

// Identifier 256 is the 0x100 in the expected STD_ID lines, and its 8 data bytes bound where
// signals may lie.
const std::string kEngine = "BO_ 256 Engine: 8 ECU\n";

class DbcMapping : public testing::TestWithParam<MappingCase> {};

// An empty expected line means nothing was imported, so the rendered text must be empty as well;
// diagnostics are compared in full.
TEST_P(DbcMapping, GeneratesTheChannelOrSaysWhyNot) {
  const MappingCase& c = GetParam();
  const DbcDatabase dbc = ReadText(c.message + c.signals);
  const ImportResult result = Import(dbc, TickNamed(dbc, c.ticked));
  EXPECT_EQ(result.lines, c.line.empty() ? "" : c.line + "\n");
  EXPECT_EQ(result.diagnostics, c.diagnostics);
}

// The exact warning the import writes when it refuses a signal of message Engine.
std::string Skipped(const std::string& signal, const std::string& reason) {
  return "Warning: Signal " + signal + " of message Engine skipped: " + reason + ".\n";
}

// Traces: 4|12@1+ at 0.1 is bits 4 to 15, read as U16 from byte 0 with mask 0xFFF0, and the 4-bit
// shift turns divider 10 into 160. 4|12@0+ runs bits 4 to 0 then 15 to 9, so the big-endian word
// is masked 0x1FFE with a 1-bit shift, and 800*2 = 1600. In offset_of_a_shifted_signal one step is
// 1/32, so offset 10 is 320 steps. Multiplexor Bank at 55|3@0+ holds bits 7 to 5 of byte 6: mask
// 0xE0, and m3 becomes 3<<5 = 96. Selector range 4-7 within one byte is mask 0xFC with value 4.
INSTANTIATE_TEST_SUITE_P(
    Signals, DbcMapping,
    testing::Values(
        MappingCase{"example", kEngine, Sg("Rpm", "0|16@1+", "(0.125,0)"), "Rpm",
                    "@Rpm=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:U16|DIVIDER:8;", ""},
        MappingCase{"motorola_byte", kEngine, Sg("B", "23|8@0+"), "B",
                    "@B=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:MS|START_POS:2|DATA_TYPE:U8;", ""},
        MappingCase{"intel_12_bits", kEngine, Sg("T", "0|12@1+"), "T",
                    "@T=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:U16|DATA_MASK:0xFFF;", ""},
        MappingCase{"intel_12_bits_shifted", kEngine, Sg("T", "4|12@1+", "(0.1,0)"), "T",
                    "@T=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:U16|DIVIDER:160|"
                    "DATA_MASK:0xFFF0;",
                    ""},
        MappingCase{"motorola_12_bits", kEngine, Sg("V", "4|12@0+", "(0.00125,0)"), "V",
                    "@V=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16|DIVIDER:1600|"
                    "DATA_MASK:0x1FFE;",
                    ""},
        MappingCase{"one_bit", kEngine, Sg("F", "13|1@1+"), "F",
                    "@F=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:U8|DIVIDER:32|DATA_MASK:0x20;",
                    ""},
        MappingCase{"scale_2", kEngine, Sg("S", "8|8@1+", "(2,0)"), "S",
                    "@S=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:U8|MULTIPLIER:2;", ""},
        MappingCase{"scale_0_6", kEngine, Sg("S", "8|8@1+", "(0.6,0)"), "S",
                    "@S=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:U8|MULTIPLIER:3|DIVIDER:5;",
                    ""},
        // OFFSET counts in raw steps: -40 at 0.5 a step is -80.
        MappingCase{"offset", kEngine, Sg("Temp", "8|8@1+", "(0.5,-40)"), "Temp",
                    "@Temp=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:U8|DIVIDER:2|OFFSET:-80;",
                    ""},
        MappingCase{"offset_of_a_shifted_signal", kEngine, Sg("N", "4|4@1+", "(0.5,10)"), "N",
                    "@N=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:U8|DIVIDER:32|OFFSET:320|"
                    "DATA_MASK:0xF0;",
                    ""},
        MappingCase{"signed_8", kEngine, Sg("I", "8|8@1-", "(0.1,-0.1)"), "I",
                    "@I=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:S8|DIVIDER:10|OFFSET:-1;", ""},
        MappingCase{"signed_16_motorola", kEngine, Sg("I", "23|16@0-"), "I",
                    "@I=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:MS|START_POS:2|DATA_TYPE:S16;", ""},
        MappingCase{"signed_32", kEngine, Sg("I", "32|32@1-", "(0.001,0)"), "I",
                    "@I=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:4|DATA_TYPE:S32|DIVIDER:1000;", ""},
        MappingCase{"unsigned_28_motorola", kEngine, Sg("T", "7|28@0+"), "T",
                    "@T=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U32|DIVIDER:16|"
                    "DATA_MASK:0xFFFFFFF0;",
                    ""},
        MappingCase{"unsigned_24_at_the_end", kEngine, Sg("T", "40|24@1+"), "T",
                    "@T=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:4|DATA_TYPE:U32|DIVIDER:256|"
                    "DATA_MASK:0xFFFFFF00;",
                    ""},
        MappingCase{"unsigned_32_off_boundary", kEngine, Sg("T", "8|32@1+"), "T",
                    "@T=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:U32;", ""},
        MappingCase{"extended_by_bit_31", "BO_ 2364540158 Pgn: 8 X\n", Sg("E", "0|8@1+"), "E",
                    "@E=CAN1_CHANNEL.1=EXT_ID:0x0CF004FE|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:U8;", ""},
        MappingCase{"extended_by_text", "BO_ 100 EXT_STATUS: 8 X\n", Sg("E", "0|8@1+"), "E",
                    "@E=CAN1_CHANNEL.1=EXT_ID:0x00000064|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:U8;", ""},
        // A signed signal is read exactly where its sign bit is the top bit
        // of 1, 2 or 4 bytes: the signed type over them, the mask on its
        // bits, the shift in the divider.
        MappingCase{"signed_12_at_the_top_intel", kEngine, Sg("I", "4|12@1-", "(0.5,0)"), "I",
                    "@I=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:S16|DIVIDER:32|"
                    "DATA_MASK:0xFFF0;",
                    ""},
        MappingCase{"signed_12_at_the_top_motorola", kEngine, Sg("I", "7|12@0-"), "I",
                    "@I=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:S16|DIVIDER:16|"
                    "DATA_MASK:0xFFF0;",
                    ""},
        MappingCase{"signed_one_bit", kEngine, Sg("I", "15|1@1-"), "I",
                    "@I=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:S8|DIVIDER:128|"
                    "DATA_MASK:0x80;",
                    ""},
        MappingCase{"signed_20_at_the_top_of_4_bytes", kEngine, Sg("I", "44|20@1-"), "I",
                    "@I=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:4|DATA_TYPE:S32|DIVIDER:4096|"
                    "DATA_MASK:0xFFFFF000;",
                    ""},
        MappingCase{"signed_12", kEngine, Sg("I", "0|12@1-"), "I", "",
                    Skipped("I", "signed, and its sign bit not the top bit of 1, 2 or 4 bytes")},
        MappingCase{"signed_16_off_boundary", kEngine, Sg("I", "4|16@1-"), "I", "",
                    Skipped("I", "signed, and its sign bit not the top bit of 1, 2 or 4 bytes")},
        MappingCase{"float_32", kEngine, Sg("F", "0|32@1-") + "SIG_VALTYPE_ 256 F : 1;\n", "F", "",
                    Skipped("F", "a 32-bit floating-point value (SIG_VALTYPE_ 1)")},
        MappingCase{"float_64", kEngine, Sg("F", "0|32@1+") + "SIG_VALTYPE_ 256 F : 2;\n", "F", "",
                    Skipped("F", "a 64-bit floating-point value (SIG_VALTYPE_ 2)")},
        MappingCase{"extended_above_0x7FF", "BO_ 2048 Engine: 8 X\n", Sg("E", "0|8@1+"), "E",
                    "@E=CAN1_CHANNEL.1=EXT_ID:0x00000800|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:U8;", ""},
        MappingCase{"identifier_beyond_29_bits", "BO_ 3221225473 Engine: 8 X\n", Sg("E", "0|8@1+"), "E", "",
                    Skipped("E", "identifier beyond the 29 bits of an extended frame")},
        MappingCase{"five_bytes", kEngine, Sg("L", "4|32@1+"), "L", "",
                    Skipped("L", "not within 1, 2 or 4 bytes of the frame")},
        MappingCase{"past_the_frame", "BO_ 256 Engine: 64 ECU\n", Sg("L", "300|8@1+"), "L", "",
                    Skipped("L", "not within 1, 2 or 4 bytes of the frame")},
        MappingCase{"forty_bits", kEngine, Sg("L", "0|40@1+"), "L", "", Skipped("L", "not 1 to 32 bits long")},
        MappingCase{"no_bits", kEngine, Sg("L", "0|0@1+"), "L", "", Skipped("L", "not 1 to 32 bits long")},
        MappingCase{"scale_0", kEngine, Sg("Z", "0|8@1+", "(0,5)"), "Z", "",
                    Skipped("Z", "scale not a ratio of 32-bit integers")},
        MappingCase{"tiny_scale", kEngine, Sg("Z", "0|8@1+", "(1e-12,0)"), "Z", "",
                    Skipped("Z", "scale not a ratio of 32-bit integers")},
        MappingCase{"huge_offset", kEngine, Sg("Z", "0|8@1+", "(0.001,1e9)"), "Z", "",
                    Skipped("Z", "offset beyond the channel's range")},
        // Multiplexed signals check their multiplexor where it lies.
        MappingCase{"multiplexor_in_byte_6", kEngine, Sg("V m3", "8|8@1+") + Sg("Bank M", "55|3@0+"), "V",
                    "@V=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:U8|FRAME_ID_POS:6|"
                    "FRAME_ID_MASK:0xE0|FRAME_ID:96;",
                    ""},
        MappingCase{"one_bit_multiplexor", kEngine, Sg("Switch M", "2|1@1+") + Sg("T m1", "8|8@1+"), "T",
                    "@T=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:U8|FRAME_ID_POS:0|"
                    "FRAME_ID_MASK:0x4|FRAME_ID:4;",
                    ""},
        MappingCase{"byte_multiplexor", kEngine, Sg("Sel M", "0|8@1+") + Sg("D m5", "8|8@1+"), "D",
                    "@D=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:1|DATA_TYPE:U8|FRAME_ID_POS:0|"
                    "FRAME_ID_MASK:0xFF|FRAME_ID:5;",
                    ""},
        MappingCase{"the_multiplexor_itself", kEngine, Sg("Sel M", "0|3@1+") + Sg("D m5", "8|8@1+"), "Sel",
                    "@Sel=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:0|DATA_TYPE:U8|DATA_MASK:0x7;", ""},
        MappingCase{"multiplexor_across_bytes", kEngine, Sg("Sel M", "4|8@1+") + Sg("D m1", "16|8@1+"), "D", "",
                    Skipped("D", "multiplexed by a multiplexor outside one byte")},
        MappingCase{"no_multiplexor", kEngine, Sg("D m1", "16|8@1+"), "D", "",
                    Skipped("D", "multiplexed, but its message has no multiplexor")},
        MappingCase{"value_beyond_multiplexor", kEngine, Sg("Sel M", "0|2@1+") + Sg("D m4", "16|8@1+"), "D", "",
                    Skipped("D", "multiplexer value beyond its multiplexor")},
        // Which multiplexor selects D is told only by SG_MUL_VAL_ lines, which are not read.
        MappingCase{"nested_multiplexing", kEngine, Sg("Sel M", "0|8@1+") + Sg("Ext m1M", "8|8@1+") + Sg("D m5", "16|8@1+"),
                    "D", "", Skipped("D", "under nested multiplexing, which is not decoded")},
        MappingCase{"value_beyond_32_bits", kEngine, Sg("Sel M", "0|8@1+") + Sg("D m4294967296", "16|8@1+"), "D", "",
                    Skipped("D", "multiplexer value beyond its multiplexor")},
        // SG_MUL_VAL_: several selector values, imported when one mask and
        // value select exactly them.
        MappingCase{"selector_range_4_to_7", kEngine,
                    Sg("Sel M", "0|8@1+") + Sg("D m4", "16|8@1+") + "SG_MUL_VAL_ 256 D Sel 4-7;\n", "D",
                    "@D=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:2|DATA_TYPE:U8|FRAME_ID_POS:0|"
                    "FRAME_ID_MASK:0xFC|FRAME_ID:4;",
                    ""},
        MappingCase{"selector_values_0_1_4_5_in_the_high_bits", kEngine,
                    Sg("Sel M", "12|3@1+") + Sg("D m0", "16|8@1+") + "SG_MUL_VAL_ 256 D Sel 0-1, 4-5;\n", "D",
                    "@D=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:2|DATA_TYPE:U8|FRAME_ID_POS:1|"
                    "FRAME_ID_MASK:0x20|FRAME_ID:0;",
                    ""},
        MappingCase{"selector_values_no_mask_selects", kEngine,
                    Sg("Sel M", "0|8@1+") + Sg("D m1", "16|8@1+") + "SG_MUL_VAL_ 256 D Sel 1-3, 9-9;\n", "D", "",
                    Skipped("D", "multiplexed for the selector values 1-3, 9, which no one FRAME_ID and "
                                 "FRAME_ID_MASK select")},
        MappingCase{"selector_named_is_no_multiplexor", kEngine,
                    Sg("Sel M", "0|8@1+") + Sg("D m1", "16|8@1+") + "SG_MUL_VAL_ 256 D Other 1-1;\n", "D", "",
                    Skipped("D", "multiplexed by Other, which is no multiplexor of its message")},
        MappingCase{"selector_names_the_nested_multiplexor", kEngine,
                    Sg("Sel M", "0|8@1+") + Sg("Ext m1M", "8|8@1+") + Sg("D m5", "16|8@1+") +
                        "SG_MUL_VAL_ 256 D Ext 5-5;\nSG_MUL_VAL_ 256 Ext Sel 1-1;\n",
                    "D", "", Skipped("D", "under nested multiplexing, which is not decoded")},
        MappingCase{"selector_names_the_outer_multiplexor", kEngine,
                    Sg("Sel M", "0|8@1+") + Sg("Ext m1M", "8|8@1+") + Sg("D m2", "16|8@1+") +
                        "SG_MUL_VAL_ 256 D Sel 2-3;\nSG_MUL_VAL_ 256 Ext Sel 1-1;\n",
                    "D",
                    "@D=CAN1_CHANNEL.1=STD_ID:0x100|BYTE_ORDER:LS|START_POS:2|DATA_TYPE:U8|FRAME_ID_POS:0|"
                    "FRAME_ID_MASK:0xFE|FRAME_ID:2;",
                    ""}),
    [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

// --- Import into the list -----------------------------------------------------

TEST(ImportDbcSignals, NumbersAfterTheListAndLeavesUntickedSignalsOut) {
  // The list already holds two CAN2 channels with instances 5 and 2. Signals A and C are ticked
  // and B is left out.
  const DbcDatabase dbc = ReadText(kEngine + Sg("A", "0|8@1+") + Sg("B", "8|8@1+") + Sg("C", "16|8@1+"));
  CanChannelList list = ReadCanChannels({"CAN2_CHANNEL.5=STD_ID:1;", "CAN2_CHANNEL.2=STD_ID:1;"}, 1);
  const ImportResult result = Import(dbc, {true, false, true}, list);
  ASSERT_EQ(result.list.entries.size(), 4u);
  EXPECT_EQ(result.diagnostics, "");
  const CanListEntry& a = result.list.entries[2];
  const CanListEntry& c = result.list.entries[3];
  // Instances continue after the highest existing one, 5, not after the number of entries, so A
  // gets 6 and C gets 7.
  EXPECT_EQ(a.instance, 6);
  EXPECT_EQ(c.instance, 7);
  // An imported entry comes from no script line, which shows as -1.
  EXPECT_EQ(a.line, -1);
  EXPECT_EQ(c.record.name, "@C");
  EXPECT_TRUE(c.record.comment.empty());
  // Bus 1 renders as CAN2, the same bus the list was read with above.
  EXPECT_EQ(CanChannelLine(1, c), "@C=CAN2_CHANNEL.7=STD_ID:0x100|BYTE_ORDER:LS|START_POS:2|DATA_TYPE:U8;");
}

TEST(ImportDbcSignals, StopsAtAFullListAndReportsTheRest) {
  std::string text = kEngine;
  // 203 signals share one place. The list takes 200 channels, so the last three get one warning
  // each, in order.
  for (int i = 0; i < 203; ++i) text += Sg("S" + std::to_string(i), "0|8@1+");
  const DbcDatabase dbc = ReadText(text);
  const ImportResult result = Import(dbc, std::vector<bool>(dbc.signals.size(), true));
  EXPECT_EQ(result.list.entries.size(), 200u);
  EXPECT_EQ(result.diagnostics,
            "Warning: Signal S200 of message Engine not imported: the channel list is full.\n"
            "Warning: Signal S201 of message Engine not imported: the channel list is full.\n"
            "Warning: Signal S202 of message Engine not imported: the channel list is full.\n");
}

TEST(ImportedChannelName, UniqueAndWithinTheField) {
  CanChannelList list;
  // Adds a channel of that name. An assert failing inside the lambda ends only the lambda, not the
  // test.
  const auto add = [&list](const std::string& name) {
    TCAN_CH_Def record = DefaultCanChannel();
    record.name = name;
    ASSERT_TRUE(AddCanChannel(list, record));
  };
  // The name is the plain @ and signal name while that is free, then the message name is appended,
  // then _2, _3 and so on.
  EXPECT_EQ(ImportedChannelName(list, "Counter", "Steering"), "@Counter");
  add("@Counter");
  EXPECT_EQ(ImportedChannelName(list, "Counter", "Steering"), "@Counter_Steering");
  add("@Counter_Steering");
  EXPECT_EQ(ImportedChannelName(list, "Counter", "Steering"), "@Counter_Steering_2");
  add("@Counter_Steering_2");
  EXPECT_EQ(ImportedChannelName(list, "Counter", "Steering"), "@Counter_Steering_3");

  // 70 characters are cut to 62 after the @, 63 in all. Once that name is taken, the cut is to 60,
  // so that _2 keeps the same total length.
  const std::string long_name(70, 's');
  const std::string cut = "@" + long_name.substr(0, 62);
  EXPECT_EQ(ImportedChannelName(list, long_name, "M"), cut);
  add(cut);
  // With the message name cut away too, only the number tells them apart.
  EXPECT_EQ(ImportedChannelName(list, long_name, "M"), "@" + long_name.substr(0, 60) + "_2");
  // A cut does not split a UTF-8 character.
  EXPECT_EQ(ImportedChannelName(list, std::string(61, 'u') + "\xC3\xA9", "M"), "@" + std::string(61, 'u'));
}

// The reader takes names up to a colon, so a malformed file can name a message
// or a signal with the script's own syntax. The names become "_" there and the
// lines read back as written (found by the DBC fuzz target: a message name
// with a blank, then a taken signal name that brought it into the @name).
TEST(ImportDbcSignals, NamesWithTheScriptsSyntaxReadBackAsWritten) {
  // The message name holds a blank and two signals share the name S, so the second S takes the
  // message name with its blank turned into _. The third name has each of = ; | " / . @ turned
  // into _.
  const DbcDatabase dbc = ReadText("BO_ 256 Engine Block : 8 ECU\n" + Sg("S", "0|8@1+") + Sg("S", "8|8@1+") +
                                   Sg("a=b;c|\"d\"//e.f@", "16|8@1+"));
  const ImportResult result = Import(dbc, std::vector<bool>(dbc.signals.size(), true));
  std::vector<std::string> names;
  std::vector<std::string> text;
  for (const CanListEntry& entry : result.list.entries) {
    names.push_back(entry.record.name);
    text.push_back(CanChannelLine(0, entry) + ";");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"@S", "@S_Engine_Block", "@a_b_c__d___e_f_"}));
  text.push_back("END;");
  const CanChannelList reread = ReadCanChannels(text, 0);
  ASSERT_EQ(reread.entries.size(), 3u);
  // Reading the lines back must give each written line unchanged, so nothing left in a name is
  // taken as script syntax.
  for (size_t i = 0; i < reread.entries.size(); ++i) EXPECT_EQ(CanChannelLine(0, reread.entries[i]) + ";", text[i]);
}

// --- Every imported channel decodes its signal's value -------------------------

int FrameBit(const CanFrame& frame, int bit) { return frame.data[static_cast<size_t>(bit / 8)] >> (bit % 8) & 1; }

// Sets or clears one frame bit, numbered as in DBC files: bit/8 picks the byte and bit%8 the bit
// counted from the least significant, so bit 13 is bit 5 of byte 1.
void SetFrameBit(CanFrame& frame, int bit, int value) {
  auto& byte = frame.data[static_cast<size_t>(bit / 8)];
  byte = static_cast<uint8_t>(value ? byte | 1 << (bit % 8) : byte & ~(1 << (bit % 8)));
}

// The frame bits of a signal, most significant first, as DBC files define
// them: Intel signals run up from the start bit, Motorola signals run down
// from it and on into bit 7 of the next byte.
std::vector<int> SignalBits(const DbcSignal& s) {
  // Intel bits are inserted at the front, so 4|12@1+ lists bits 15 down to 4. A Motorola bit that
  // reaches bit 0 of its byte jumps by 15 to bit 7 of the next byte, so 4|12@0+ lists bits 4 to 0,
  // then 15 to 9.
  std::vector<int> bits;
  int bit = s.start_bit;
  for (int i = 0; i < s.length; ++i) {
    if (s.byte_order == '1') {
      bits.insert(bits.begin(), s.start_bit + i);
    } else {
      bits.push_back(bit);
      bit = bit % 8 == 0 ? bit + 15 : bit - 1;
    }
  }
  return bits;
}

int64_t ReferenceRaw(const DbcSignal& s, const CanFrame& frame) {
  uint64_t raw = 0;
  // Shifts the bits in, most significant first. A signed value whose top bit is set loses
  // 2^length, so 8 bits of 0xFF read -1 and 12 bits of 0x800 read -2048.
  for (const int bit : SignalBits(s)) raw = raw << 1 | static_cast<uint64_t>(FrameBit(frame, bit));
  if (s.sign == '-' && (raw >> (s.length - 1) & 1)) return static_cast<int64_t>(raw) - (int64_t{1} << s.length);
  return static_cast<int64_t>(raw);
}

// The inverse of ReferenceRaw: writes the low length bits of raw to the signal's bits, most
// significant first, and leaves every other frame bit as it was.
void SetReferenceRaw(const DbcSignal& s, CanFrame& frame, uint64_t raw) {
  const std::vector<int> bits = SignalBits(s);
  for (size_t i = 0; i < bits.size(); ++i) SetFrameBit(frame, bits[i], static_cast<int>(raw >> (bits.size() - 1 - i) & 1));
}

// With no selector named, this returns the first multiplexor in the signal's message. With one
// named, it returns the signal of that name in the message. It returns null when neither is found.
const DbcSignal* MultiplexorOf(const DbcDatabase& dbc, const DbcSignal& s) {
  for (const DbcSignal& other : dbc.signals)
    if (other.message == s.message && (s.selector.empty() ? other.multiplexor : other.name == s.selector)) return &other;
  return nullptr;
}

// True when value lies in one of the inclusive selector ranges; a signal with no ranges is
// selected by no value.
bool SelectedBy(const DbcSignal& s, int64_t value) {
  for (const SelectorRange& r : s.selector_values)
    if (value >= r.first && value <= r.last) return true;
  return false;
}

// Random frames through the channel against the signal's own definition:
// raw * scale + offset, and a match exactly where the multiplexor holds the
// signal's value. `checked` counts the signals that have a channel.
void CheckDecoding(const DbcDatabase& dbc, const std::string& where, size_t& checked) {
  // A fixed seed makes every run draw the same frames.
  std::mt19937 random(7);
  checked = 0;
  for (size_t i = 0; i < dbc.signals.size(); ++i) {
    const DbcSignal& s = dbc.signals[i];
    const SignalChannel mapped = MapDbcSignal(dbc, i);
    // Signals the import refuses are skipped and not counted.
    if (!mapped.channel) continue;
    ++checked;
    const CanChannel& c = *mapped.channel;
    // The value of one raw unit as the channel reads it; for example, 1/160 for 0.1 shifted by 4.
    const double step = static_cast<double>(c.multiplier) / c.divider;
    // OFFSET is the offset in steps, rounded: within half a step.
    const double offset_error = std::fabs(c.offset * step - s.offset);
    // OFFSET is a whole number of steps, so the channel's offset may miss the DBC offset by up to
    // half a step. At step 0.6, -12.5 is -20.83 steps, rounded to -21, which is off by 0.1.
    ASSERT_LE(offset_error, std::fabs(step) / 2 + 1e-12) << where << " " << s.name;
    const DbcSignal* multiplexor = s.multiplexed ? MultiplexorOf(dbc, s) : nullptr;
    for (int n = 0; n < 64; ++n) {
      // The frame carries the signal's identifier and extended flag, so only the multiplexor
      // decides whether the channel matches; every data byte is then random.
      CanFrame frame{s.message_id, static_cast<uint8_t>(s.extended), 8, {}};
      for (uint8_t& byte : frame.data) byte = static_cast<uint8_t>(random());
      // Even rounds force the multiplexor to a value the signal is selected by, cycling through
      // its ranges and through the values within each. Odd rounds keep random bits, so other
      // values turn up as well.
      if (multiplexor && n % 2 == 0) {
        const SelectorRange& r = s.selector_values[static_cast<size_t>(n / 2) % s.selector_values.size()];
        // For range 2-3 and n = 6, the value is 2 + 6 % 2 = 2.
        SetReferenceRaw(*multiplexor, frame, r.first + static_cast<uint32_t>(n) % (r.last - r.first + 1));
      }
      // The expected match comes from the reference reading of the multiplexor, independent of the
      // channel's mask and FRAME_ID.
      const bool selected = !multiplexor || SelectedBy(s, ReferenceRaw(*multiplexor, frame));
      ASSERT_EQ(ChannelMatchesFrame(c, frame), selected) << where << " " << s.name;
      // The value is checked on every frame, whether it matches or not.
      const double raw = static_cast<double>(ReferenceRaw(s, frame));
      const double expected = raw * s.scale + s.offset;
      // The tolerance allows for the rounded offset plus a relative 2.5e-7 of the values involved,
      // leaving room for rounding in the decode.
      const double tolerance = offset_error + 2.5e-7 * (std::fabs(expected) + std::fabs(raw * s.scale) + std::fabs(s.offset));
      ASSERT_NEAR(DecodeChannelValue(c, frame), expected, tolerance) << where << " " << s.name << " raw " << raw;
    }
  }
}

TEST(DbcMappingDecodes, TheSignalCases) {
  std::string text = kEngine;
  // Unsigned and Intel signed placements from the mapping cases, plus two at the end of the frame,
  // all at scale 0.6 and offset -12.5, which is no whole number of steps. S followed by the
  // current text length gives each signal a distinct name, since the text grows with every line.
  for (const char* place : {"0|16@1+", "23|8@0+", "4|12@1+", "4|12@0+", "13|1@1+", "8|8@1-", "23|16@0-",
                                   "32|32@1-", "7|28@0+", "40|24@1+", "8|32@1+", "62|2@1+", "58|3@0+"})
    text += Sg("S" + std::to_string(text.size()), place, "(0.6,-12.5)");
  // Signed signals whose sign bit is the top bit of a byte or word; 39|4@0- runs bits 7 to 4 of
  // byte 4.
  for (const char* place : {"4|12@1-", "7|12@0-", "15|1@1-", "44|20@1-", "39|4@0-"})
    text += Sg("S" + std::to_string(text.size()), place, "(0.25,3)");
  // Bank, at bits 7 to 5 of byte 6, selects Cell by 5 and Pair by 2-3 and 6-7. Those four are the
  // values with selector bit 1 set, which one mask selects.
  text += Sg("Bank M", "55|3@0+") + Sg("Cell m5", "19|12@0+", "(0.00125,0)") + Sg("Pair m2", "24|8@1+");
  text += "SG_MUL_VAL_ 256 Pair Bank 2-3, 6-7;\n";
  const DbcDatabase dbc = ReadText(text);
  size_t checked = 0;
  CheckDecoding(dbc, "cases", checked);
  // Every signal here, multiplexed ones included, must map to a channel.
  EXPECT_EQ(checked, dbc.signals.size());
}

class RealDbcImport : public testing::TestWithParam<const char*> {};

TEST_P(RealDbcImport, EveryImportedChannelDecodesItsSignal) {
  VELK_SKIP_WITHOUT_SHARED_DBC();
  std::ostringstream ignored;
  // Reader diagnostics are discarded; this test looks only at the mapping.
  const std::optional<DbcDatabase> dbc = ReadDbcFile(test::SharedDbcFile(GetParam()), ignored);
  ASSERT_TRUE(dbc);
  size_t checked = 0;
  CheckDecoding(*dbc, GetParam(), checked);
  // Only signals that no channel decodes exactly are left out.
  for (size_t i = 0; i < dbc->signals.size(); ++i) {
    const DbcSignal& s = dbc->signals[i];
    if (MapDbcSignal(*dbc, i).channel) continue;
    // An unsigned signal of up to 24 bits spans at most 4 bytes from any start bit within a byte
    // (7 + 24 = 31 bits), so the test expects only signed or wider signals to go unmapped.
    const bool signed_off_boundary = s.sign == '-';
    const bool too_wide = s.length > 24;  // more than 32 bits, or 25 to 32 across five bytes
    EXPECT_TRUE(signed_off_boundary || too_wide) << GetParam() << " " << s.name;
  }
  // More than half of each file's signals must get a channel.
  EXPECT_GT(checked, dbc->signals.size() / 2) << GetParam();
}

TEST_P(RealDbcImport, EverySignalIsImportedOrReportedAndTheLinesLoad) {
  VELK_SKIP_WITHOUT_SHARED_DBC();
  std::ostringstream ignored;
  const std::optional<DbcDatabase> dbc = ReadDbcFile(test::SharedDbcFile(GetParam()), ignored);
  ASSERT_TRUE(dbc);
  const ImportResult result = Import(*dbc, std::vector<bool>(dbc->signals.size(), true));
  size_t reported = 0;
  std::istringstream diagnostics(result.diagnostics);
  // Each refused signal, whether skipped or not imported because the list is full, writes one line
  // starting with Warning: Signal.
  for (std::string line; std::getline(diagnostics, line);) reported += line.starts_with("Warning: Signal ");
  // Imported plus reported must account for every signal exactly once.
  EXPECT_EQ(result.list.entries.size() + reported, dbc->signals.size());
  EXPECT_LE(result.list.entries.size(), 200u);

  // The lines the list would write are statements Build accepts, names and all.
  auto project = std::make_unique<Project>();
  std::istringstream lines(result.lines);
  for (std::string line; std::getline(lines, line);) {
    // Every rendered line ends in ; which is removed before parsing, and each parse starts with an
    // empty parser message.
    ASSERT_EQ(line.back(), ';');
    line.pop_back();
    project->parser_message.clear();
    EXPECT_EQ(ParseStatement(*project, line), 0) << line;
    EXPECT_EQ(project->parser_message, "") << line;
  }
  // The parsed statements must define as many names as there are channels.
  EXPECT_EQ(project->names.size(), result.list.entries.size());
  // And the list reads them back as they were.
  std::vector<std::string> text;
  for (const CanListEntry& entry : result.list.entries) text.push_back(CanChannelLine(0, entry));
  const CanChannelList reread = ReadCanChannels(text, 0);
  ASSERT_EQ(reread.entries.size(), result.list.entries.size());
  // Reading the rendered lines back must give the same text, line for line.
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(CanChannelLine(0, reread.entries[i]), text[i]);
}

INSTANTIATE_TEST_SUITE_P(Files, RealDbcImport, testing::ValuesIn(test::kRealDbcFiles),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // gtest accepts only letters, digits and _ in parameter names, so
                           // abs.dbc becomes abs_dbc.
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace velk
