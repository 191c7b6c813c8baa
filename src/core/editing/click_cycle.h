#pragma once

#include "editing/editor_state.h"

// The canvas click that steps through the elements under the pointer. It
// runs on the release of the left button when no drag moved (see
// editing/canvas_mouse.h); the window then mirrors the list's selection.

namespace velk {

struct Project;

// Scans the current page from the element after the one found last: an
// ungrouped element under the point is selected; a member of another group
// selects its GROUP entry (a group without one is passed over); members of
// the group found last are skipped. When the scan ends with nothing found the
// cycle starts again from the top and the selection is cleared, so repeated
// clicks at one point step through the overlapping elements in page order,
// then clear the selection.
void RunClickCycle(Project& project, EditorState& state, DevicePoint point);

}  // namespace velk
