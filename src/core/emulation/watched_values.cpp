/*
 * Turns a watched name into a project slot and reads that slot as a number; both here and in
 * WatchedValue the digital slot is tried before the analogue one.
 */
#include "emulation/watched_values.h"

#include "model/project.h"
#include "script/references.h"

namespace velk {

Link ResolveWatched(const Project& project, std::string_view name) {
  const Link digital = ResolveDigital(project, name);
  if (project.Digital(digital)) return digital;
  const Link analogue = ResolveAnalogue(project, name);
  return project.Analogue(analogue) ? analogue : Link{};
}

float WatchedValue(const Project& project, Link link) {
  if (const uint8_t* flag = project.Digital(link)) return *flag ? 1.0f : 0.0f;
  if (const float* value = project.Analogue(link)) return *value;
  return 0.0f;
}

std::vector<std::string> WatchableNames(const Project& project) {
  std::vector<std::string> names;
  for (const NameEntry& entry : project.names) names.push_back(entry.name);
  // Rows and instances count from 1, so Link{row, instance} names the table's entry row - 1; a
  // family of count 0 adds no name.
  for (uint16_t row = 1; row <= kInputReferences.size(); ++row)
    for (uint16_t instance = 1; instance <= kInputReferences[row - 1].count; ++instance)
      names.push_back(SlotName(Link{row, instance}));
  return names;
}

}  // namespace velk
