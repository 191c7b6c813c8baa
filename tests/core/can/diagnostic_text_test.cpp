#include "can/diagnostic_text.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

TEST(EscapeForDiagnostics, ControlBytesAndBrokenUtf8BecomeHexEscapes) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"BO_ 1 Engine: 8 X", "BO_ 1 Engine: 8 X"},
      {"tab\there\r", "tab\\x09here\\x0D"},
      {"\x1B[2J\x7F", "\\x1B[2J\\x7F"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"Ölstand \xD0\x9E \xE2\x82\xAC \xF0\x9F\x9A\x97", "Ölstand \xD0\x9E \xE2\x82\xAC \xF0\x9F\x9A\x97"},
      {"\xFF\xC3", "\\xFF\\xC3"},                      // a stray byte, a cut character
      {"\xC0\xAF", "\\xC0\\xAF"},                      // an overlong "/"
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},             // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},    // above U+10FFFF
      {"\xE2\x82", "\\xE2\\x82"},                      // a character cut at the end
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeForDiagnostics(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace velk
