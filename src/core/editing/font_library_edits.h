#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/libraries.h"
#include "model/package_list.h"

namespace velk {

struct Project;

inline constexpr std::string_view kFontSameName = "A font with the same name has already been downloaded!";
inline constexpr std::string_view kFontInUse = "The font is in use so it cannot be deleted!";
inline constexpr std::string_view kFontStatistics = "Статистика по шрифту:";

// Everything of the project that a font library change touches besides the
// elements' font numbers. Fonts are shared, so a copy is cheap.
struct FontLibraryState {
  FontLibrary fonts;
  uint32_t device_memory = 0;
  PackageList package;
};

// A TEXT or DIGT element whose font number a removal lowered by one.
struct FontReference {
  int page = 1;
  size_t element = 0;
};

// One change of the font library, as undo and redo put it back: the library
// before and after, and the references the change lowered.
struct FontEdit {
  FontLibraryState before;
  FontLibraryState after;
  std::vector<FontReference> lowered;
};

enum class FontOutcome {
  kDone,
  kNothing,    // no such font: nothing to do
  kSameName,   // refused: a font of the library has that file name
  kFull,       // refused: the library holds kFontSlots fonts
  kNotLoaded,  // the file did not load; the log line says why
  kInUse,      // refused: the log lists every use
};

struct FontResult {
  FontOutcome outcome = FontOutcome::kNothing;
  std::string message;           // what the user is told; empty when done
  std::optional<FontEdit> edit;  // the change, when done
};

// Whether file `name` may be added (`adding`) or may replace a font: kDone,
// or the refusal with its message. The window asks before it copies a file
// into the project folder, so that a refused file never replaces one there.
FontResult CheckFontName(const Project& project, std::string_view name, bool adding);

// The font library window's changes. The caller holds the model lock; each
// change is complete when it returns, the slots the render thread draws from
// included.
//
// Add...: file `name` of the project folder becomes the next font and goes
// into the slot of the FONT_LOAD number the script will give it.
FontResult AddFont(Project& project, std::string_view name);

// Replac...: file `name` takes the place of font `entry` (0-based) in the
// library and in every slot that drew the old font; a file of the same name
// as any font, the replaced one included, is refused. The package file list
// names the new file in place of the old, so that a package carries what its
// script loads. A file that does not load keeps the previous font.
FontResult ReplaceFont(Project& project, size_t entry, std::string_view name);

// Remove: logs "Статистика по шрифту:" and one line per TEXT ("PAGE.%d TXT:"
// text " //" comment) and DIGT ("PAGE.%d DIGT: //" comment) element that uses
// font `entry`, in page and element order; refused when there is any. Else
// the font leaves the library, its slots and the package list, the following
// fonts and slots move one place down, and every TEXT and DIGT font number
// above `entry` is lowered by one, so every element keeps drawing its font.
FontResult RemoveFont(Project& project, size_t entry);

// Puts the project back as before and as after `edit`.
void UndoFontEdit(Project& project, const FontEdit& edit);
void RedoFontEdit(Project& project, const FontEdit& edit);

}  // namespace velk
