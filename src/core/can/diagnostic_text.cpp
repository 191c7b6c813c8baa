/*
 * Escapes text for diagnostics byte by byte. Printable ASCII is copied as it is, and a byte at or
 * above 0x80 is checked by Utf8Length so that its whole character is copied when valid. Any other
 * byte becomes "\x" and two upper-case hexadecimal digits.
 */
#include "can/diagnostic_text.h"

#include <cstdint>

namespace velk {
namespace {

// The length of the valid UTF-8 character at `at`, or 0: no overlong forms,
// no surrogates, nothing above U+10FFFF.
size_t Utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 and ED narrow the second byte: below A0 after E0 would be an overlong form, and above 9F
    // after ED a surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A character cut off by the end of the text counts as invalid, so each of its bytes is escaped
  // on its own.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string EscapeForDiagnostics(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto c = static_cast<uint8_t>(text[at]);
    if (c >= 0x20 && c < 0x7F) {
      out += text[at++];
      continue;
    }
    if (const size_t length = c >= 0x80 ? Utf8Length(text, at) : 0; length > 0) {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
    ++at;
  }
  return out;
}

}  // namespace velk
