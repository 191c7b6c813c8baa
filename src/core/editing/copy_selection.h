#pragma once

#include <optional>

#include "editing/clipboard_payload.h"
#include "editing/editor_state.h"

// Copy (the popup's "Copy", Ctrl+C): what the selected row puts on the
// clipboard. The window writes it with WritePayload and hands the block to
// the clipboard, or tells the refusal and leaves the clipboard as it was.

namespace velk {

struct Project;

// The selected element alone, or for a selected GROUP entry the group's
// name and every member of the group on the page, in page order, closed or
// not. Nothing without a selected row.
std::optional<ClipboardContent> CopySelection(const Project& project, const EditorState& state);

}  // namespace velk
