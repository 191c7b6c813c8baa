#pragma once

#include <string>

#include "editing/editor_state.h"
#include "model/link.h"

// The Visible and Input rows of the property panel: which input switches the
// selected element on (ENABLE) and which value it shows (INPUT). The window
// fills its two name boxes and instance boxes from EditorState::panel, shows
// or hides them as the rows say, and calls ChooseNameEntry or
// ChooseNameInstance when the user picks in one of them.

namespace velk {

struct Project;

enum class PanelRow { kVisible, kInput };

// Fills both name boxes: the project's @names first (digital ones to Visible,
// analogue ones to Input, one instance each), then the table of input
// references by kind with their instance counts; the first entry of each box
// chosen, the Visible instance box shown when that entry has instances, the
// Input instance box hidden.
void FillNameRows(const Project& project, EditorState& state);

// Shows a link in a row by its name (an @name first, else NAME or NAME.n):
// the entry of the part before the first "." and, for an entry of several
// instances, the number after it. A name no entry has leaves the name box
// showing nothing.
void ShowLink(const Project& project, NameRow& row, Link link);

// The reference a row names: empty while the row is hidden, the entry's text
// with "." and the instance while the instance box is shown, else the text.
std::string RowReferenceText(const NameRow& row);

// The user picks entry `entry` of a name box, or instance `instance` of an
// instance box. A new entry refills the instance box and is remembered; then,
// with a row selected, the Visible text becomes the element's ENABLE name
// (when it is an @name, else the name is cleared; a GROUP entry has none), the element takes what
// the rows resolve to (an apply without moving) and is selected without rows.
// A hidden row or an entry the box does not have changes nothing.
void ChooseNameEntry(Project& project, EditorState& state, PanelRow which, int entry);
void ChooseNameInstance(Project& project, EditorState& state, PanelRow which, int instance);

}  // namespace velk
