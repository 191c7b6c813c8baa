/*
 * Carries out the font library window's add, replace and remove, and their undo and redo. Each
 * change checks its request, copies the font library, device memory and package list into a
 * FontEdit's `before`, changes the project, then copies them again into `after`. Element font
 * numbers are not in those copies, so a removal records in `lowered` every TEXT and DIGT element
 * whose number it lowered. Undo and redo put back a copy and then move just those numbers up or
 * down by one. A load that fails is told to the user through the last line the loader appended to
 * the project log.
 */
#include "editing/font_library_edits.h"

#include <algorithm>
#include <memory>
#include <variant>

#include "assets/font_assets.h"
#include "model/project.h"

namespace velk {
namespace {

FontLibraryState TakeState(const Project& project) {
  return FontLibraryState{project.fonts, project.device_memory, project.package};
}

void PutState(Project& project, const FontLibraryState& state) {
  project.fonts = state.fonts;
  project.device_memory = state.device_memory;
  project.package = state.package;
}

// Points into the font field of a TEXT or DIGT element, so callers can read and shift it in place;
// any other kind has no font and gets nullptr.
int32_t* FontNumber(Struct_gr_element& element) {
  if (auto* text = std::get_if<TextParams>(&element.params)) return &text->font;
  if (auto* digt = std::get_if<DigtParams>(&element.params)) return &digt->font;
  return nullptr;
}

bool HasName(const Project& project, std::string_view name) {
  const std::vector<std::string>& names = project.fonts.names;
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The loaded list may be shorter than the names, so an entry past its end reads as no loaded font.
std::shared_ptr<const DeviceFont> LoadedFont(const Project& project, size_t entry) {
  return entry < project.fonts.loaded.size() ? project.fonts.loaded[entry] : nullptr;
}

// The log line the loader wrote about a file that did not load.
FontResult NotLoaded(const Project& project, size_t lines_before) {
  // Only lines appended since `lines_before` count, so an older log line is never shown; when the
  // loader appended none, a generic message stands in.
  const std::vector<std::string> lines = project.log.Lines(lines_before);
  return FontResult{FontOutcome::kNotLoaded, lines.empty() ? std::string("Font not loaded") : lines.back(), {}};
}

FontResult Refused(FontOutcome outcome, std::string_view message) {
  return FontResult{outcome, std::string(message), {}};
}

// The package list entry of a font file: the fonts follow the logo and the
// script, so those two are never taken for one.
std::vector<std::string>::iterator PackageEntry(PackageList& list, std::string_view name) {
  constexpr size_t kFirstAsset = 2;
  // With two names or fewer there is no font entry, and returning end keeps begin() + 2 from
  // passing the end of the list.
  if (list.names.size() <= kFirstAsset) return list.names.end();
  return std::find(list.names.begin() + kFirstAsset, list.names.end(), name);
}

void RemovePackageFile(PackageList& list, std::string_view name) {
  const auto entry = PackageEntry(list, name);
  if (entry == list.names.end()) return;
  // The index is taken before the erase, which invalidates `entry`; marks of files that did not
  // load hold list positions, so the removed file's mark goes and later marks move down one
  // (removing index 3 turns a mark at 5 into 4).
  const size_t index = static_cast<size_t>(entry - list.names.begin());
  list.names.erase(entry);
  std::erase_if(list.unloaded, [&](const UnloadedPackageFile& file) { return file.index == index; });
  for (UnloadedPackageFile& file : list.unloaded)
    if (file.index > index) --file.index;
}

void RenamePackageFile(Project& project, std::string_view old_name, std::string_view new_name) {
  PackageList& list = project.package;
  const auto entry = PackageEntry(list, old_name);
  if (entry == list.names.end()) return;
  // A name that fits is renamed where it stands, keeping its place in the list.
  if (new_name.size() <= kMaxPackageNameBytes) {
    *entry = std::string(new_name);
    return;
  }
  // As when the name is added: the list says it is incomplete.
  RemovePackageFile(list, old_name);
  list.refused = true;
  project.log.AppendLog("File name longer than " + std::to_string(kMaxPackageNameBytes) +
                        " characters, not listed in the package: " + std::string(new_name));
}

FontResult Done(FontEdit edit) { return FontResult{FontOutcome::kDone, {}, std::move(edit)}; }

// Appends the usage lines of font `entry`; true when there was any.
bool LogUses(Project& project, int32_t entry) {
  bool used = false;
  // Pages are numbered from 1; the scan goes on after the first use, so the log lists every TEXT
  // and DIGT element of the font.
  for (int page = 1; page <= static_cast<int>(kPageCount); ++page)
    for (const Struct_gr_element& element : project.Page(page).elements) {
      const std::string prefix = "PAGE." + std::to_string(page);
      if (const auto* text = std::get_if<TextParams>(&element.params); text && text->font == entry) {
        project.log.AppendLog(prefix + " TXT:" + text->text + " //" + element.comment);
        used = true;
      } else if (const auto* digt = std::get_if<DigtParams>(&element.params); digt && digt->font == entry) {
        project.log.AppendLog(prefix + " DIGT: //" + element.comment);
        used = true;
      }
    }
  return used;
}

void ShiftReferences(Project& project, const std::vector<FontReference>& references, int32_t by) {
  for (const FontReference& reference : references) {
    std::vector<Struct_gr_element>& elements = project.Page(reference.page).elements;
    // An element index past the end of its page is skipped, and so is an element without a font
    // number.
    if (reference.element >= elements.size()) continue;
    if (int32_t* font = FontNumber(elements[reference.element])) *font += by;
  }
}

}  // namespace

FontResult CheckFontName(const Project& project, std::string_view name, bool adding) {
  // The same-name check comes first, so a duplicate is reported as such even when the library is
  // full; fullness only matters when adding, as a replacement keeps the count.
  if (HasName(project, name)) return Refused(FontOutcome::kSameName, kFontSameName);
  if (adding && project.fonts.names.size() >= kFontSlots)
    return Refused(FontOutcome::kFull, "The font library is full: it holds at most " + std::to_string(kFontSlots) +
                                           " fonts. Remove one before adding another.");
  return FontResult{FontOutcome::kDone, {}, {}};
}

FontResult AddFont(Project& project, std::string_view name) {
  if (FontResult refusal = CheckFontName(project, name, true); refusal.outcome != FontOutcome::kDone) return refusal;
  FontEdit edit{TakeState(project), {}, {}};
  // The log size before loading lets NotLoaded pick out the loader's own lines.
  const size_t lines_before = project.log.Size();
  std::shared_ptr<const DeviceFont> font = LoadFontAsset(project, name);
  if (!font) return NotLoaded(project, lines_before);
  // Slot n-1 serves FONT_LOAD.n, so the new font, now the last name of the library, goes into the
  // slot of its number: a fourth font fills slots[3].
  project.fonts.slots[project.fonts.names.size() - 1] = std::move(font);
  edit.after = TakeState(project);
  return Done(std::move(edit));
}

FontResult ReplaceFont(Project& project, size_t entry, std::string_view name) {
  // An entry past the library returns the default result, kNothing with no edit.
  if (entry >= project.fonts.names.size()) return {};
  if (FontResult refusal = CheckFontName(project, name, false); refusal.outcome != FontOutcome::kDone) return refusal;
  FontEdit edit{TakeState(project), {}, {}};
  // The old font is held before the asset is replaced so every slot sharing it can be pointed at
  // the new one; the `slot &&` test keeps empty slots empty when the old font never loaded and
  // `old_font` is null.
  const std::shared_ptr<const DeviceFont> old_font = LoadedFont(project, entry);
  // Copied because the replacement changes names[entry], and the package list must be found under
  // the old name.
  const std::string old_name = project.fonts.names[entry];
  const size_t lines_before = project.log.Size();
  std::shared_ptr<const DeviceFont> font = ReplaceFontAsset(project, name, entry);
  if (!font) return NotLoaded(project, lines_before);
  for (std::shared_ptr<const DeviceFont>& slot : project.fonts.slots)
    if (slot && slot == old_font) slot = font;
  RenamePackageFile(project, old_name, project.fonts.names[entry]);
  edit.after = TakeState(project);
  return Done(std::move(edit));
}

FontResult RemoveFont(Project& project, size_t entry) {
  FontLibrary& fonts = project.fonts;
  if (entry >= fonts.names.size()) return {};
  // The title is logged before any usage line, and also when the font turns out to be unused.
  project.log.AppendLog(kFontStatistics);
  const auto index = static_cast<int32_t>(entry);
  if (LogUses(project, index)) return Refused(FontOutcome::kInUse, kFontInUse);

  FontEdit edit{TakeState(project), {}, {}};
  // The package entry is found by name, so it goes while names[entry] still holds that name.
  RemovePackageFile(project.package, fonts.names[entry]);
  fonts.names.erase(fonts.names.begin() + static_cast<std::ptrdiff_t>(entry));
  if (entry < fonts.loaded.size()) fonts.loaded.erase(fonts.loaded.begin() + static_cast<std::ptrdiff_t>(entry));
  // Slot n-1 is FONT_LOAD.n and the script is written with the fonts numbered
  // in library order, so the slots move down with the entries.
  std::move(fonts.slots.begin() + static_cast<std::ptrdiff_t>(entry) + 1, fonts.slots.end(),
            fonts.slots.begin() + static_cast<std::ptrdiff_t>(entry));
  // After the move down the last slot would repeat its neighbour: removing entry 1 of three moves
  // slots[2] to slots[1] and clears slots[2].
  fonts.slots.back() = nullptr;
  // Only numbers above `index` move; none equals it, since LogUses refused any use. Page and
  // element are recorded so that undo can raise the same elements again.
  for (int page = 1; page <= static_cast<int>(kPageCount); ++page) {
    std::vector<Struct_gr_element>& elements = project.Page(page).elements;
    for (size_t i = 0; i < elements.size(); ++i)
      if (const int32_t* font = FontNumber(elements[i]); font && *font > index) edit.lowered.push_back({page, i});
  }
  ShiftReferences(project, edit.lowered, -1);
  edit.after = TakeState(project);
  return Done(std::move(edit));
}

void UndoFontEdit(Project& project, const FontEdit& edit) {
  PutState(project, edit.before);
  // The library copy is put back first, then the lowered numbers are raised by one, so each
  // element names its font again as before the removal.
  ShiftReferences(project, edit.lowered, +1);
}

void RedoFontEdit(Project& project, const FontEdit& edit) {
  PutState(project, edit.after);
  ShiftReferences(project, edit.lowered, -1);
}

}  // namespace velk
