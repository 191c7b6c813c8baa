#pragma once

#include <string>
#include <string_view>

namespace velk {

// A text from a file as a diagnostic shows it: valid UTF-8 as it is, every
// control byte and every byte that is not part of a valid UTF-8 character as
// "\xNN", so that a malformed line can neither move the terminal's cursor nor
// make the Log window's text invalid.
std::string EscapeForDiagnostics(std::string_view text);

}  // namespace velk
