/*
 * Finds the word around the caret and filters the completion list by prefix.
 */
#include "editing/logic_words.h"

#include <algorithm>

#include "editing/logic_colouring.h"

namespace velk {

std::string_view WordAt(std::string_view line, size_t column) {
  // A column past the end is clamped to the line's end.
  column = std::min(column, line.size());
  size_t start = column;
  size_t end = column;
  // With the caret on the "@" of "x@name", the result is "@name"; the "x" is left out.
  if (end < line.size() && line[end] == '@') {
    // On the "@" of an @name: the name, whatever stands before it.
    ++end;
  } else {
    while (start > 0 && IsLogicWordByte(line[start - 1])) --start;
    // An "@" just before the word's bytes joins it: in "@ab", column 3 walks back to 1 and then 0,
    // giving "@ab".
    if (start > 0 && line[start - 1] == '@') --start;
  }
  while (end < line.size() && IsLogicWordByte(line[end])) ++end;
  return line.substr(start, end - start);
}

std::vector<std::string> CompletionsFor(std::string_view prefix) {
  std::vector<std::string> words;
  for (std::string_view word : kLogicCompletions)
    if (word.starts_with(prefix)) words.emplace_back(word);
  return words;
}

}  // namespace velk
