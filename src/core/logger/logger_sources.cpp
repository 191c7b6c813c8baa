/*
 * Builds and drives the two source pickers. The name list comes from the project's bound @names
 * and the table of input references, ShowSource maps a stored text onto an entry and instance, and
 * the Choose functions apply the user's picks. SourceText then rebuilds the text that
 * ResolveDigital and ResolveAnalogue turn into a Link. The instance is 0 whenever the shown entry
 * offers one instance or none, so a one-slot family's text has no ".n".
 */
#include "logger/logger_sources.h"

#include "model/input_references.h"
#include "model/project.h"
#include "script/lexical.h"
#include "script/references.h"

namespace velk {
namespace {

// With digital_only the analogue families are skipped; each entry takes its family's instance
// count.
void AddReferences(SourcePicker& picker, bool digital_only) {
  for (const InputReference& reference : kInputReferences)
    if (!digital_only || reference.kind == ValueKind::Digital)
      picker.entries.push_back({std::string(reference.name), reference.count});
}

int EntryNamed(const SourcePicker& picker, std::string_view name) {
  for (size_t i = 0; i < picker.entries.size(); ++i)
    if (picker.entries[i].name == name) return static_cast<int>(i);
  return -1;
}

bool ValidEntry(const SourcePicker& picker, int entry) {
  return entry >= 0 && static_cast<size_t>(entry) < picker.entries.size();
}

}  // namespace

bool SourcePicker::InstanceShown() const { return InstanceCount() > 1; }

int SourcePicker::InstanceCount() const {
  return ValidEntry(*this, entry) ? entries[static_cast<size_t>(entry)].instances : 0;
}

SourcePicker EnableSourcePicker() {
  SourcePicker picker;
  AddReferences(picker, true);
  return picker;
}

SourcePicker InputSourcePicker(const Project& project) {
  SourcePicker picker;
  for (const NameEntry& name : project.names)
    if (!name.digital.Empty() || !name.analogue.Empty()) picker.entries.push_back({name.name, 1});
  AddReferences(picker, false);
  return picker;
}

Link DefaultLoggerEnable() {
  for (size_t i = 0; i < kInputReferences.size(); ++i)
    if (kInputReferences[i].kind == ValueKind::Digital) return Link{static_cast<uint16_t>(i + 1), 1};
  return {};
}

void ShowSource(SourcePicker& picker, std::string_view text) {
  // An @name may hold a "." of its own; only a reference text is split.
  const Indexed split = text.starts_with("@") ? Indexed{text, 1, false} : SplitIndexed(text);
  // An unknown name leaves entry at -1, so InstanceCount is 0 and instance becomes 0 as well.
  picker.entry = EntryNamed(picker, split.name);
  // A number past the count, such as "NAME.5" for a family of 4, leaves instance 0.
  const bool in_range = split.instance >= 1 && split.instance <= picker.InstanceCount();
  picker.instance = picker.InstanceShown() && in_range ? split.instance : 0;
}

void ChooseSourceEntry(SourcePicker& picker, int entry) {
  // Choosing the entry already shown keeps its instance.
  if (!ValidEntry(picker, entry) || entry == picker.entry) return;
  picker.entry = entry;
  picker.instance = picker.InstanceShown() ? 1 : 0;
}

void ChooseSourceInstance(SourcePicker& picker, int instance) {
  if (!picker.InstanceShown() || instance < 1 || instance > picker.InstanceCount()) return;
  picker.instance = instance;
}

std::string SourceText(const SourcePicker& picker) {
  if (!ValidEntry(picker, picker.entry)) return {};
  std::string text = picker.entries[static_cast<size_t>(picker.entry)].name;
  // A family shown with instance 3 gives "NAME.3"; an @name never gets a suffix, as it offers one
  // instance.
  if (picker.InstanceShown()) text += "." + std::to_string(picker.instance);
  return text;
}

Link EnableSourceLink(const Project& project, const SourcePicker& picker) {
  return ResolveDigital(project, SourceText(picker));
}

Link InputSourceLink(const Project& project, const SourcePicker& picker) {
  const std::string text = SourceText(picker);
  const Link digital = ResolveDigital(project, text);
  // A text that resolves both ways yields its digital slot.
  return digital.Empty() ? ResolveAnalogue(project, text) : digital;
}

}  // namespace velk
