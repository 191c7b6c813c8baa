#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editing/editor_state.h"

// The enable list (Shift+E while a row is selected): TfEnableList lists the
// Visible name box's entries with the one of the selected element's ENABLE
// input chosen; Enter has the document re-apply the property panel's rows.
// The entry chosen in the window is not carried over: Enter applies the
// Visible and Input rows as they stand.

namespace velk {

struct Project;

struct EnableList {
  std::vector<std::string> entries;  // the Visible name box's, in its order
  int chosen = -1;                   // the entry naming the ENABLE link (before its first "."), -1 none
};

// The list for the selected element, nothing without a selected row.
std::optional<EnableList> EnableListFor(const Project& project, const EditorState& state);

// Enter: the Visible and Input rows applied to the selected element without
// moving it, which is then selected without rows.
void ReapplyRows(Project& project, EditorState& state);

}  // namespace velk
