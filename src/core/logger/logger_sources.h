#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/link.h"

// The two source choices of the logger windows: the enable input of the
// logger window (its "Enable" list and instance list) and the input of one
// item in the input selection pop-up. A window fills its name list from
// `entries`, shows the instance list while InstanceShown() with the numbers 1
// to the entry's count, and calls the Choose functions when the user picks.

namespace velk {

struct Project;

// An @name or a family of the table of input references, with the number of
// instances its instance list offers.
struct SourceEntry {
  std::string name;
  int instances = 1;
};

struct SourcePicker {
  std::vector<SourceEntry> entries;
  int entry = -1;    // the entry the name list shows, -1 none
  int instance = 0;  // 1 .. the entry's instances while the instance list is shown, else 0

  bool InstanceShown() const;
  int InstanceCount() const;
};

// The enable list: every digital family of the table of input references, in
// table order.
SourcePicker EnableSourcePicker();

// The input list: every @name bound to a value, then every family of the
// table of input references, digital and analogue, in table order.
SourcePicker InputSourcePicker(const Project& project);

// The logger's enable input while none was ever chosen: the first entry of
// the enable list, which the window shows and Ok writes.
Link DefaultLoggerEnable();

// Shows a reference text: an @name as a whole, else the entry of the part
// before the first "." and the number after it (1 when there is none). A
// text no entry has shows nothing.
void ShowSource(SourcePicker& picker, std::string_view text);

// The user picks an entry: another entry than the one shown restarts its
// instance list at 1. An entry the list does not have changes nothing.
void ChooseSourceEntry(SourcePicker& picker, int entry);
void ChooseSourceInstance(SourcePicker& picker, int instance);

// The entry's name, with "." and the instance while the instance list is shown.
std::string SourceText(const SourcePicker& picker);

// What the choice resolves to: the enable list among the digital sources;
// the input list among the digital sources first, then the analogue ones.
Link EnableSourceLink(const Project& project, const SourcePicker& picker);
Link InputSourceLink(const Project& project, const SourcePicker& picker);

}  // namespace velk
