#pragma once

#include <array>
#include <string>
#include <string_view>

// The logic editor's statement snippets: ready-made lines the user inserts
// with a double-click, or whose numbered head (AND.3=) Shift + double-click
// inserts.

namespace velk {

struct Project;

// The statement snippet list, top to bottom, each one line exactly as the
// list shows and inserts it: the lower-case ".x" of some, IGNITION_HOLD
// without its ";" and the comments after COUNTER, TV_SETUP and LED included.
inline constexpr std::array<std::string_view, 23> kStatementSnippets = {
    "CAN1_CHANNEL.X=STD_ID:0x186|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16|MULTIPLIER:1|DIVIDER:8|OFFSET:0|DATA_MASK:"
    "0xFFFFFFFF;",
    "CAN1_CHANNEL.X=STD_ID:0x281|BYTE_ORDER:MS|START_POS:0|DATA_TYPE:U16|MULTIPLIER:1|DIVIDER:8|OFFSET:0|DATA_MASK:"
    "0xFFFFFFFF|FRAME_ID_POS:0|FRAME_ID_MASK:0xFF|FRAME_ID:0|TIMEOUT:200|TIMEOUT_DATA_VALUE:-40;",
    "CONVERT.X=INPUT:ADC.X|AXIS_X:3|AXIS_Y:4;",
    "AXIS.X=0|5;",
    "COMPARE.X=CONVERT.1>100|0;",
    "AND.X=TIM.1|COMPARE.1;",
    "OR.X=TIM.1|COMPARE.1;",
    "TIM.X=HI:200|LO:200|ENABLE:HI;",
    "NOT.x=AND.1;",
    "CHECK_BIT.x=INPUT:CAN1_CHANNEL.1|BIT:0;",
    "CAN_STREAM.x=BIT_2:LO|BIT_1:DI.2|BIT_0:DI.1;",
    "CAN1_OUT.x=ENABLE:HI|STD_ID:0x185|DLC:8|PERIOD:100|BYTE_ORDER:LS|INPUT:CAN_STREAM.1|START_POS:0|DATA_TYPE:U16|"
    "MULTIPLIER:1|DIVIDER:1|OFFSET:0;",
    "CAN1_OUT.x=BYTE_ORDER:MS|INPUT:CAN_STREAM.2|START_POS:2|DATA_TYPE:U16|MULTIPLIER:1|DIVIDER:1|OFFSET:0;",
    "COUNTER.x=UP:DI.1|DOWN_F:DI.2|RESET_F:DI.3|DEF:0|MIN:0|MAX:2|TYPE:OVER|REMEMBER:1;   //OVER/LIMIT",
    "PEAK.x=ENABLE:HI|INPUT:VELK_SPEED|REMEMBER:0|RESET:LO|RESET_VALUE:0|TYPE:MAX;",
    "TV_SETUP=ENABLE:DI.1|TYPE:NTSC|FLIP:VH;//TYPE:PAL",
    "AUX.X=KEYPAD_BUTTON.X;",
    "UDS_REQUEST.x=ID:0x7E0|PID:0x2105|PERIOD:100|ENABLE:HI|TIMEOUT:1000;",
    "CHECK_VARIABLE.x=INPUT:UDS_REQUEST.2|BYTE_ORDER:MS|START_POS:2|DATA_TYPE:U8|MULTIPLIER:1|DIVIDER:1|OFFSET:-40|"
    "DATA_MASK:0xFFFFFFFF;",
    "LED.1=COLOR:0x00FF00|ENABLE:TIM.1;  //COLOR = RGB",
    "MATH.1=ADC.1+27*8;",
    "IGNITION_HOLD=DI.x",
    "MEMORY.1=WRITE:DI.1|INPUT:ODO|DELAY:100;",
};

// What Shift + double-click inserts for a snippet, once Build has run: for
// the AND, OR and NOT snippets the keyword with the first instance that no
// statement declared ("AND.3="; 101 when all 100 are declared), for any
// other snippet the snippet itself. The keyword is the text before the first
// "=" without its last two characters (".X").
std::string NumberedHead(const Project& project, std::string_view snippet);

}  // namespace velk
