#pragma once

#include "model/elements.h"

namespace velk {

struct Project;

// A new group's record and the next group number, as an edit found them and
// left them: what the steps that make a group (Create to group, a group's
// paste) give back and put again.
struct GroupRecordChange {
  int number = 0;
  GroupRecord before;
  GroupRecord after;
  int next_before = 1;
  int next_after = 1;
};

// The record the next group number names and the number itself, as
// `before` and `after` alike.
GroupRecordChange TakeNextGroup(const Project& project);

// The record and the number now, as the edit's result.
void TakeGroupAfter(const Project& project, GroupRecordChange& change);

// Writes `before` or `after` back.
void PutGroupRecord(Project& project, const GroupRecordChange& change, bool after);

}  // namespace velk
