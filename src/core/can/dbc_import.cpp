#include "can/dbc_import.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <ostream>

#include "can/diagnostic_text.h"

namespace velk {
namespace {

constexpr uint64_t kIntLimit = std::numeric_limits<int32_t>::max();
constexpr uint64_t kTenToTheEighteen = 1000000000000000000;

// Where a channel finds a signal: `width` bytes read from byte `start`, with
// the signal's lowest bit `shift` bits up in the value read.
struct Placement {
  int width = 0;
  int start = 0;
  int shift = 0;
};

// The signal's shift inside `width` bytes from `start`, read in its byte
// order, or nullopt when it does not lie inside them. An Intel signal runs
// up from its start bit (byte b / 8, bit b % 8); a Motorola one runs down
// from its start bit, its most significant, on into bit 7 of the next byte.
// Counting Motorola bits from bit 7 of byte 0 makes both ranges linear.
std::optional<int> ShiftIn(const DbcSignal& s, int width, int start) {
  const int last_byte = start + width - 1;
  if (s.byte_order == '1') {
    const int lowest = s.start_bit;
    const int highest = lowest + s.length - 1;
    if (lowest / 8 < start || highest / 8 > last_byte) return std::nullopt;
    return lowest - 8 * start;
  }
  const int highest = 8 * (s.start_bit / 8) + 7 - s.start_bit % 8;
  const int lowest = highest + s.length - 1;
  if (highest / 8 < start || lowest / 8 > last_byte) return std::nullopt;
  return 8 * (start + width) - 1 - lowest;
}

// The narrowest read that holds the signal, and within it the smallest
// shift. A signed signal needs its sign bit as the read's top bit, so that
// the signed type carries the sign: its shift puts its top there.
std::optional<Placement> PlaceSignal(const DbcSignal& s, bool is_signed) {
  for (const int width : {1, 2, 4}) {
    std::optional<Placement> best;
    for (int start = 0; start + width <= 8; ++start) {
      const std::optional<int> shift = ShiftIn(s, width, start);
      if (!shift || (is_signed && *shift + s.length != 8 * width)) continue;
      if (!best || *shift < best->shift) best = Placement{width, start, *shift};
    }
    if (best) return best;
  }
  return std::nullopt;
}

uint8_t DataTypeFor(int width, bool is_signed) {
  const uint8_t unsigned_type = width == 1 ? 0 : width == 2 ? 2 : 4;  // U8, U16, U32
  return static_cast<uint8_t>(unsigned_type + (is_signed ? 1 : 0));
}

// The scale as written, p / 10^k, with the shift folded into the divider and
// the fraction reduced; nullopt when it does not fit 32-bit integers. The
// written digits are the shortest that read back as the double.
std::optional<Ratio> DecimalRatio(double scale, int shift) {
  std::array<char, 32> buffer;
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), scale, std::chars_format::scientific).ptr;
  const std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
  const size_t e = text.find('e');
  uint64_t digits = 0;
  int count = 0;
  for (const char c : text.substr(0, e)) {
    if (c == '.') continue;
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
    ++count;
  }
  int exponent = 0;
  const std::string_view written = text.substr(e + 1);
  std::from_chars(written.data() + (written[0] == '+' ? 1 : 0), written.data() + written.size(), exponent);
  exponent -= count - 1;  // the value is digits * 10^exponent
  uint64_t numerator = digits;
  uint64_t denominator = 1;
  for (; exponent > 0; --exponent)
    if ((numerator *= 10) > kIntLimit) return std::nullopt;
  for (; exponent < 0; ++exponent)
    if ((denominator *= 10) > kTenToTheEighteen) return std::nullopt;
  const uint64_t common = std::gcd(numerator, denominator);
  numerator /= common;
  denominator /= common;
  // The shift only adds factors of two, of which the numerator may cancel
  // some: a denominator too large already stays too large.
  if (denominator > kIntLimit) return std::nullopt;
  denominator <<= shift;
  const uint64_t folded = std::gcd(numerator, denominator);
  numerator /= folded;
  denominator /= folded;
  if (numerator > kIntLimit || denominator > kIntLimit) return std::nullopt;
  return Ratio{static_cast<int32_t>(numerator), static_cast<int32_t>(denominator)};
}

// The first convergent of the continued fraction of `target` that comes
// within a 32-bit real's precision: the smallest divider that decodes the
// same values. For a scale whose written digits make too large a fraction.
std::optional<Ratio> NearestRatio(double target) {
  constexpr double kTolerance = 0x1p-24;
  double p0 = 0, p1 = 1, q0 = 1, q1 = 0;  // the last two convergents p/q
  double x = target;
  for (int term = 0; term < 64; ++term) {
    const double a = std::floor(x);
    const double p = a * p1 + p0;
    const double q = a * q1 + q0;
    if (p > kIntLimit || q > kIntLimit) break;
    if (std::fabs(p / q - target) <= kTolerance * target) return Ratio{static_cast<int32_t>(p), static_cast<int32_t>(q)};
    p0 = p1;
    p1 = p;
    q0 = q1;
    q1 = q;
    x = 1 / (x - a);
  }
  return std::nullopt;
}

// The signals of the message of signal `index`: the reader keeps a
// message's signals together, in file order.
std::pair<size_t, size_t> MessageSignals(const DbcDatabase& dbc, size_t index) {
  const size_t message = dbc.signals[index].message;
  size_t begin = index;
  size_t end = index + 1;
  while (begin > 0 && dbc.signals[begin - 1].message == message) --begin;
  while (end < dbc.signals.size() && dbc.signals[end].message == message) ++end;
  return {begin, end};
}

// The multiplexor that selects signal `index`, or the reason why none does.
const DbcSignal* FindMultiplexor(const DbcDatabase& dbc, size_t index, std::string& reason) {
  const DbcSignal& s = dbc.signals[index];
  const auto [begin, end] = MessageSignals(dbc, index);
  const DbcSignal* multiplexor = nullptr;
  bool nested = false;
  for (size_t i = begin; i < end; ++i) {
    const DbcSignal& other = dbc.signals[i];
    nested = nested || other.nested_multiplexor;
    const bool named = other.name == s.selector && (other.multiplexor || other.nested_multiplexor);
    if (!multiplexor && (s.selector.empty() ? other.multiplexor : named)) multiplexor = &other;
  }
  // A multiplexor inside a multiplexed group selects only while the outer
  // one selects it: two checks, and a channel has one. Without SG_MUL_VAL_,
  // which of them selects the signal is not told at all.
  if ((multiplexor && multiplexor->nested_multiplexor) || (s.selector.empty() && nested)) {
    reason = "under nested multiplexing, which is not decoded";
    return nullptr;
  }
  if (!multiplexor)
    reason = s.selector.empty() ? "multiplexed, but its message has no multiplexor"
                                : "multiplexed by " + EscapeForDiagnostics(s.selector) + ", which is no multiplexor of its message";
  return multiplexor;
}

// "1-3, 5": the selector values of a set, runs joined.
std::string ValuesText(const std::array<bool, 256>& member) {
  std::string text;
  for (size_t v = 0; v < member.size(); ++v) {
    if (!member[v]) continue;
    size_t last = v;
    while (last + 1 < member.size() && member[last + 1]) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(v);
    if (last > v) text += "-" + std::to_string(last);
    v = last;
  }
  return text;
}

// The frame-identifier check of a multiplexed signal: its multiplexor's byte,
// the bits of that byte that tell its selector values from all others, and
// what they hold for them. One FRAME_ID and FRAME_ID_MASK select a set of
// values exactly when the set is all values with some bits fixed.
std::string SetFrameIdCheck(const DbcDatabase& dbc, size_t index, CanChannel& c) {
  const DbcSignal& s = dbc.signals[index];
  std::string reason;
  const DbcSignal* multiplexor = FindMultiplexor(dbc, index, reason);
  if (!multiplexor) return reason;
  const int bits = multiplexor->length;
  const int byte = multiplexor->start_bit / 8;
  const int bit = multiplexor->start_bit % 8;
  const int lowest = multiplexor->byte_order == '1' ? bit : bit - (bits - 1);
  if (bits < 1 || byte > 7 || lowest < 0 || lowest + bits > 8) return "multiplexed by a multiplexor outside one byte";
  const uint32_t count = 1u << bits;
  std::array<bool, 256> member{};
  for (const SelectorRange& range : s.selector_values) {
    if (range.last >= count) return "multiplexer value beyond its multiplexor";
    for (uint32_t v = range.first; v <= range.last; ++v) member[v] = true;
  }
  uint32_t first = count;
  uint32_t members = 0;
  uint32_t varying = 0;
  for (uint32_t v = 0; v < count; ++v) {
    if (!member[v]) continue;
    if (first == count) first = v;
    ++members;
    varying |= v ^ first;
  }
  if (members == 0) return "multiplexed for no selector value";
  if (members != 1u << std::popcount(varying))
    return "multiplexed for the selector values " + ValuesText(member) +
           ", which no one FRAME_ID and FRAME_ID_MASK select";
  const uint32_t fixed = (count - 1) & ~varying;
  c.frame_id_pos = static_cast<uint8_t>(byte + 1);
  c.frame_id_mask = static_cast<uint8_t>(fixed << lowest);
  c.frame_id = static_cast<uint8_t>((first & fixed) << lowest);
  return {};
}

bool NameTaken(const CanChannelList& list, std::string_view name) {
  for (const CanListEntry& entry : list.entries)
    if (entry.record.name == name) return true;
  return false;
}

// At most `limit` bytes, never half a UTF-8 character.
std::string CutName(std::string_view name, size_t limit) {
  if (name.size() <= limit) return std::string(name);
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut));
}

// A DBC name as a part of an @name: every ASCII byte other than a letter, a
// digit or "_" becomes "_". The reader takes names up to a colon, so a
// malformed file can give blanks, "=", ";", "|", quotes or "//", which the
// script would read as its own syntax: the channel's line would not read
// back as written and the channel would be lost at the next Open.
std::string NamePart(std::string_view name) {
  std::string part(name);
  for (char& c : part) {
    const bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                      static_cast<unsigned char>(c) >= 0x80;
    if (!kept) c = '_';
  }
  return part;
}

}  // namespace

std::optional<Ratio> BestRatio(double scale, int shift) {
  if (!std::isfinite(scale) || scale == 0 || shift < 0 || shift > 31) return std::nullopt;
  std::optional<Ratio> ratio = DecimalRatio(std::fabs(scale), shift);
  if (!ratio) ratio = NearestRatio(std::ldexp(std::fabs(scale), -shift));
  if (ratio && scale < 0) ratio->multiplier = -ratio->multiplier;
  return ratio;
}

SignalChannel MapDbcSignal(const DbcDatabase& dbc, size_t index) {
  const DbcSignal& s = dbc.signals[index];
  if (!dbc.messages[s.message].id_fits) return {std::nullopt, "identifier beyond the 29 bits of an extended frame"};
  if (s.value_type == 1) return {std::nullopt, "a 32-bit floating-point value (SIG_VALTYPE_ 1)"};
  if (s.value_type == 2) return {std::nullopt, "a 64-bit floating-point value (SIG_VALTYPE_ 2)"};
  if (s.length == 0 || s.length > 32) return {std::nullopt, "not 1 to 32 bits long"};
  const bool is_signed = s.sign == '-';
  const std::optional<Placement> place = PlaceSignal(s, is_signed);
  if (!place && is_signed) return {std::nullopt, "signed, and its sign bit not the top bit of 1, 2 or 4 bytes"};
  if (!place) return {std::nullopt, "not within 1, 2 or 4 bytes of the frame"};
  const bool whole = place->shift == 0 && s.length == 8 * place->width;
  // The shift of the signal in the value read goes into the divider; a
  // signed one is read with its sign as its value times 2^shift.
  const std::optional<Ratio> ratio = BestRatio(s.scale, place->shift);
  if (!ratio) return {std::nullopt, "scale not a ratio of 32-bit integers"};
  const double offset = std::round(s.offset * ratio->divider / ratio->multiplier);
  if (std::fabs(offset) > static_cast<double>(kIntLimit)) return {std::nullopt, "offset beyond the channel's range"};

  CanChannel c;
  c.format = dbc.messages[s.message].extended ? 2 : 1;
  c.id = s.message_id;
  c.byte_order = s.byte_order == '1' ? 1 : 0;
  c.start_pos = static_cast<uint8_t>(place->start);
  c.data_type = DataTypeFor(place->width, is_signed);
  c.multiplier = ratio->multiplier;
  c.divider = ratio->divider;
  c.offset = static_cast<int32_t>(offset);
  c.data_mask = whole ? 0xFFFFFFFF : static_cast<uint32_t>(((uint64_t{1} << s.length) - 1) << place->shift);
  c.frame_id_mask = 0xFF;
  if (s.multiplexed)
    if (std::string reason = SetFrameIdCheck(dbc, index, c); !reason.empty()) return {std::nullopt, std::move(reason)};
  return {c, {}};
}

std::string ImportedChannelName(const CanChannelList& list, std::string_view signal, std::string_view message) {
  const std::string plain = CutName("@" + NamePart(signal), kMaxChannelNameBytes);
  if (!NameTaken(list, plain)) return plain;
  const std::string qualified = "@" + NamePart(signal) + "_" + NamePart(message);
  std::string name = CutName(qualified, kMaxChannelNameBytes);
  for (int n = 2; NameTaken(list, name); ++n) {
    const std::string suffix = "_" + std::to_string(n);
    name = CutName(qualified, kMaxChannelNameBytes - suffix.size()) + suffix;
  }
  return name;
}

size_t ImportDbcSignals(CanChannelList& list, const DbcDatabase& dbc, const std::vector<bool>& ticked,
                        std::ostream& diagnostics) {
  size_t added = 0;
  for (size_t i = 0; i < dbc.signals.size() && i < ticked.size(); ++i) {
    if (!ticked[i]) continue;
    const DbcSignal& s = dbc.signals[i];
    const std::string& message = dbc.messages[s.message].name;
    const SignalChannel mapped = MapDbcSignal(dbc, i);
    if (!mapped.channel) {
      diagnostics << "Warning: Signal " << EscapeForDiagnostics(s.name) << " of message "
                  << EscapeForDiagnostics(message) << " skipped: " << mapped.reason << ".\n";
      continue;
    }
    TCAN_CH_Def record;
    record.channel = *mapped.channel;
    record.name = ImportedChannelName(list, s.name, message);
    if (!AddCanChannel(list, record)) {
      diagnostics << "Warning: Signal " << EscapeForDiagnostics(s.name) << " of message "
                  << EscapeForDiagnostics(message) << " not imported: the channel list is full.\n";
      continue;
    }
    ++added;
  }
  return added;
}

}  // namespace velk
