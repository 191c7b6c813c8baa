#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "emulation/emulator.h"
#include "model/elements.h"

// The editor's state beside the project: which page is listed, the row map,
// the selection, the drag and the click cycle, the zoom and the two options,
// and everything the property panel shows. The window holds one EditorState,
// changes it only through the editing functions (under the model lock) and
// mirrors it: the list's rows and selected row, the spin edits, the two name
// rows. It writes nothing here itself but the Move and Grid options (the
// zoom goes through SetZoom, editing/canvas_mapping.h).

namespace velk {

// One entry of a name box: an @name or a family of the table of input
// references, with the number of instances its instance box offers.
struct NameBoxEntry {
  std::string text;
  int instances = 1;
};

// The Visible or the Input row of the property panel: its name box, its
// instance box ("1" ... instance_count) and whether each is shown.
struct NameRow {
  std::vector<NameBoxEntry> entries;
  int entry = -1;       // the entry the name box shows, -1 none
  int last_entry = -1;  // the entry chosen last, by the user or by showing a link
  int instance_count = 0;
  int instance = 0;     // 1 .. instance_count, 0 when the instance box shows nothing
  bool shown = true;    // label and name box
  bool instance_shown = false;
};

// What the panel under the list shows.
struct PropertyPanel {
  int32_t x = 0;  // the X spin edit
  int32_t y = 0;  // the Y spin edit
  NameRow visible;
  NameRow input;
};

// A point of the page in device pixels.
struct DevicePoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(DevicePoint, DevicePoint) = default;
};

struct DragState {
  bool armed = false;
  bool moved = false;
  DevicePoint origin;      // the last device point of the drag
  int32_t x_at_press = 0;  // the spin edits' X and Y when the drag was armed
  int32_t y_at_press = 0;
};

// The canvas click that steps through overlapping elements: the element found
// last and the group it selected, -1 for none.
struct ClickCycle {
  int index = -1;
  int group = -1;
};

inline constexpr int kDefaultZoomPosition = 10;  // 100%

struct EditorState {
  int page = 1;                    // 1..10, the page listed and drawn
  std::vector<size_t> rows;        // row map: the element index each list row shows
  int list_rebuilds = 0;           // counts the times the list was listed anew, for the window's view
  int selected_row = -1;           // -1: no list row selected
  int mode = kSelectNone;          // selection mode 0..3, as the preview marks it
  int group = 0;                   // the group number of the last selected GROUP entry
  DragState drag;
  ClickCycle click;
  int zoom_position = kDefaultZoomPosition;  // 0..15
  float zoom = 1.0f;               // device pixels per screen pixel
  bool move_with_shift = false;    // Options ▸ Move: "with Shift"
  int grid = 0;                    // Options ▸ Grid: 0 (Off), 20, 40 or 60
  PropertyPanel panel;
};

inline bool PageInRange(int page) { return page >= 1 && page <= static_cast<int>(kPageCount); }

// The element index of the selected row, or -1 when no row is selected or the
// row map no longer fits the page.
int SelectedElement(const Project& project, const EditorState& state);

// What the preview marks and draws for this state.
EditorView ViewOf(const EditorState& state);

}  // namespace velk
