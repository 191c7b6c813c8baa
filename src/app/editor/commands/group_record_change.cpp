/*
 * Takes and restores a new group's record together with the project's next group number.
 */
#include "editor/commands/group_record_change.h"

#include "model/project.h"

namespace velk {
namespace {

// Only numbers 1 to kGroupRecords − 1 address a record. Any other number leaves `before` and
// `after` default and is never written.
bool InTable(int number) { return number >= 1 && number < static_cast<int>(kGroupRecords); }

}  // namespace

GroupRecordChange TakeNextGroup(const Project& project) {
  GroupRecordChange change;
  change.number = project.next_group;
  if (InTable(change.number)) change.before = project.groups[static_cast<size_t>(change.number)];
  change.after = change.before;
  // The number is saved separately from the record, because making a group advances it.
  change.next_before = change.next_after = project.next_group;
  return change;
}

void TakeGroupAfter(const Project& project, GroupRecordChange& change) {
  if (InTable(change.number)) change.after = project.groups[static_cast<size_t>(change.number)];
  change.next_after = project.next_group;
}

void PutGroupRecord(Project& project, const GroupRecordChange& change, bool after) {
  if (InTable(change.number)) project.groups[static_cast<size_t>(change.number)] = after ? change.after : change.before;
  // The next number is restored even when the record number is out of the table.
  project.next_group = after ? change.next_after : change.next_before;
}

}  // namespace velk
