#pragma once

#include <charconv>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace velk {
struct OpenResult;
struct Project;
}

namespace velk::cli {

// A project whose message boxes are printed on stderr, as the program would
// show them.
std::unique_ptr<Project> NewProject();

// The whole text as one decimal number of the type; false for anything else.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// "1" or "2" of a --bus option as the bus index (0 for CAN1, 1 for CAN2);
// false for any other text.
bool ParseBusOption(const std::string& text, size_t& bus);

// Opens a script as the program's Open does, for the commands that work on
// its logic text whatever the load's verdict; nullptr, after
// "SCRIPT: нет файла" on stderr, when the file cannot be read. The load's
// result goes to `opened` when given.
std::unique_ptr<Project> OpenScriptForText(const std::string& script, OpenResult* opened = nullptr);

// A write of an input named on the command line: the slot and its value.
struct InputWrite {
  uint8_t* flag = nullptr;
  float* value = nullptr;
  float number = 0;

  void Apply() const;
};

// Reads REF and V of an input write: a real for an analogue slot, 0 or 1 for
// a digital one. Empty when it can be done, else why not; the constants HI and
// LO are never written, so the logic and the drawing keep reading 1 and 0.
std::string ReadInputWrite(Project& project, const std::string& ref, const std::string& text, InputWrite& write);

// "YYYY-MM-DD HH:MM:SS" of a --time option, in local time.
bool ParseTimeOption(const std::string& text, std::time_t& time);

// The workstation's local date and time `clock_ms` emulated milliseconds after `start`.
std::tm LocalTimeAt(std::time_t start, uint32_t clock_ms);

}  // namespace velk::cli
