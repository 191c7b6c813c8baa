#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editing/clipboard_payload.h"
#include "editing/editor_state.h"
#include "editing/placed_elements.h"

// Paste (the popup's "Paste", Ctrl+V), which needs the logic-valid flag. The
// window takes the clipboard's block under the format "KVX_GR_FORMAT", has
// ReadPayload check it whole (a block that fails pastes nothing, and the
// window says why), asks PasteRefusal, for a group asks the new group's name
// in TfGroup ("Create to group", proposing PastedGroupName), and pastes
// through the document.

namespace velk {

struct Project;

inline constexpr std::string_view kPasteGroupLimit = "Group limit reached";

// The name a pasted group is proposed: the copied name and "_add_1".
std::string PastedGroupName(const ClipboardContent& content);

// Why `content` cannot be pasted on the current page: for a group the group
// limit ("Group limit reached"), then a page that has no room for every
// element (the GROUP entry included). Nothing when it can.
std::optional<std::string> PasteRefusal(const Project& project, const EditorState& state,
                                        const ClipboardContent& content);

// Pastes at the target: the element of the selected row, else of row 0.
// - One element goes before the target and joins the target's group.
// - A group becomes a new closed group named `group_name`: its GROUP entry
//   before the target, its members after the entry in their copied order.
//   Groups do not nest, so at a member of another group the new group goes
//   before that group's GROUP entry.
// Every element takes the current page and its drawn bounds are measured.
// Then the row that was selected (row 0 when none was) is selected again,
// and its element with rows when a row had been selected. The elements put
// on the page, the GROUP entry first; none when PasteRefusal holds or the
// name passes a group record's 99 bytes.
PlacedElements PasteContent(Project& project, EditorState& state, const ClipboardContent& content,
                            std::string_view group_name);

}  // namespace velk
