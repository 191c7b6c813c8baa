#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "model/project.h"
#include "script/writer.h"

namespace velk::test {

// What an undo must give back whole: the elements of every page, the group
// records but their open state (opening and closing a group is no step), the
// next group number and the script they write.
struct ProjectSnapshot {
  std::array<std::vector<Struct_gr_element>, kPageCount> pages;
  std::vector<std::tuple<int, int, std::string>> groups;
  int next_group = 0;
  std::vector<std::string> script;
  friend bool operator==(const ProjectSnapshot&, const ProjectSnapshot&) = default;
};

inline ProjectSnapshot TakeSnapshot(const Project& project) {
  ProjectSnapshot snapshot;
  for (size_t page = 0; page < kPageCount; ++page) snapshot.pages[page] = project.pages[page].elements;
  for (const GroupRecord& record : project.groups) snapshot.groups.emplace_back(record.page, record.number, record.name);
  snapshot.next_group = project.next_group;
  WriteScript(project, snapshot.script);
  return snapshot;
}

}  // namespace velk::test
