/*
 * Adds and overwrites palette colours and records each change as a PaletteChange, whose before and
 * after halves PutPaletteChange can put back, so one record serves both undo and redo. Only
 * AddColour raises the count.
 */
#include "editing/palette_edits.h"

#include "model/project.h"

namespace velk {

std::optional<std::string> AddColourRefusal(const Project& project) {
  if (project.palette.count < kPaletteSize) return std::nullopt;
  return "The colour palette is full: a project holds at most " + std::to_string(kPaletteSize) + " colours.";
}

std::optional<PaletteChange> AddColour(Project& project, uint32_t word) {
  Palette& palette = project.palette;
  if (palette.count >= kPaletteSize) return std::nullopt;
  // The word already at the new slot is kept as word_before, since entries past the count can hold
  // words. Example: with count 6 the record has index 6 and counts 6 to 7.
  const PaletteChange change{palette.count, palette.colours[palette.count], word, palette.count, palette.count + 1};
  PutPaletteChange(project, change, true);
  return change;
}

std::optional<PaletteChange> EditColour(Project& project, size_t index, uint32_t word) {
  Palette& palette = project.palette;
  if (index >= palette.count || index >= kPaletteSize) return std::nullopt;
  if (palette.colours[index] == word) return std::nullopt;
  const PaletteChange change{index, palette.colours[index], word, palette.count, palette.count};
  PutPaletteChange(project, change, true);
  return change;
}

void PutPaletteChange(Project& project, const PaletteChange& change, bool after) {
  if (change.index >= kPaletteSize) return;
  project.palette.colours[change.index] = after ? change.word_after : change.word_before;
  project.palette.count = after ? change.count_after : change.count_before;
}

}  // namespace velk
