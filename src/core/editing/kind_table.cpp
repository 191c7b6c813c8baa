/*
 * Maps element kinds to the main list's icons, and reads or sets a GROUP entry's open flag in the
 * project's group table. ListIcon joins the two: a GROUP entry's icon comes from its group's flag
 * (GroupOfEntry, then GroupOpen), and any other kind's icon comes from KindIconIndex.
 */
#include "editing/kind_table.h"

#include <variant>

#include "model/project.h"

namespace velk {

int KindIconIndex(uint32_t kind) {
  switch (kind) {
    case kKindRectangle: return 0;
    case kKindImage: return 1;
    case kKindText: return 2;
    case kKindDigt: return 3;
    case kKindArrow: return 4;
    case kKindTicks: return 5;
    case kKindBarL: return 6;
    case kKindBarT: return 7;
    case kKindBarS: return 8;
    case kKindPictogram: return 9;
    default: return -1;
  }
}

int ListIcon(const Project& project, const Struct_gr_element& element) {
  if (element.kind == kKindGroup)
    return GroupOpen(project, GroupOfEntry(element)) ? kIconGroupOpen : kIconGroupClosed;
  return KindIconIndex(element.kind);
}

bool HasInputRow(uint32_t kind) {
  return kind == kKindDigt || kind == kKindArrow || kind == kKindBarL || kind == kKindBarT || kind == kKindBarS;
}

bool GroupOpen(const Project& project, int group) {
  // Group 0 and any number at or past kGroupRecords count as closed, so a non-GROUP element
  // (GroupOfEntry gives 0) never reads the table.
  if (group < 1 || group >= static_cast<int>(kGroupRecords)) return false;
  return project.groups[static_cast<size_t>(group)].expanded != 0;
}

void SetGroupOpen(Project& project, int group, bool open) {
  if (group < 1 || group >= static_cast<int>(kGroupRecords)) return;
  project.groups[static_cast<size_t>(group)].expanded = open ? 1 : 0;
}

int GroupOfEntry(const Struct_gr_element& element) {
  if (element.kind != kKindGroup) return 0;
  // A GROUP entry whose params hold no GroupRef also gives 0, which GroupOpen treats as closed.
  const auto* ref = std::get_if<GroupRef>(&element.params);
  return ref ? ref->group : 0;
}

}  // namespace velk
