/*
 * Sits between the editor window and the project model. Each call takes the model mutex, runs one
 * velk:: editing function on project_ and state_, and, when the project changed, builds a
 * QUndoCommand from copies taken before and after. The command is pushed on stack_ only after the
 * lock is released: QUndoStack::push runs redo, and the commands' undo and redo lock model_
 * themselves, which a std::mutex cannot take twice. Commands call back into Reveal and Rotate
 * while holding the lock, and into SwapAgain, which locks itself; Announce emits Changed after
 * every change.
 */
#include "editor/edit_document.h"

#include <algorithm>
#include <memory>

#include "editing/add_element.h"
#include "editing/apply_move.h"
#include "editing/copy_selection.h"
#include "editing/delete_element.h"
#include "editing/element_list.h"
#include "editing/page_selector.h"
#include "editing/palette_edits.h"
#include "editing/paste_elements.h"
#include "editing/reorder.h"
#include "editing/selection.h"
#include "editing/swap_pages.h"
#include "editor/commands/add_element_command.h"
#include "editor/commands/change_colour_command.h"
#include "editor/commands/change_records_command.h"
#include "editor/commands/create_group_command.h"
#include "editor/commands/delete_element_command.h"
#include "editor/commands/delete_group_command.h"
#include "editor/commands/element_records.h"
#include "editor/commands/group_record_change.h"
#include "editor/commands/delete_image_command.h"
#include "editor/commands/image_library_records.h"
#include "editor/commands/import_image_command.h"
#include "editor/commands/replace_image_command.h"
#include "editor/commands/font_edit_command.h"
#include "editor/commands/move_elements_command.h"
#include "editor/commands/move_to_group_command.h"
#include "editor/commands/paste_command.h"
#include "editor/commands/rename_group_command.h"
#include "editor/commands/reorder_command.h"
#include "editor/commands/swap_pages_command.h"
#include "emulation/emulator.h"
#include "model/project.h"

namespace velk {

EditDocument::EditDocument(Project& project, std::mutex& model, EditorState& state, QObject* parent)
    : QObject(parent), project_(project), model_(model), state_(state) {}

namespace {

// What an edit through apply may change: the elements it moves and the
// selected element itself (the Visible row writes its ENABLE name).
std::vector<size_t> TouchedByApply(const Project& project, const EditorState& state, size_t selected) {
  std::vector<size_t> indexes = ElementsMovedByApply(project, state);
  // ElementsMovedByApply must return ascending indexes, because binary_search and upper_bound rely
  // on it; inserting at upper_bound keeps the list sorted and free of duplicates. Example: moved
  // {2, 5} with selected 3 gives {2, 3, 5}, and selected 5 leaves {2, 5}.
  if (!std::binary_search(indexes.begin(), indexes.end(), selected))
    indexes.insert(std::upper_bound(indexes.begin(), indexes.end(), selected), selected);
  return indexes;
}

}  // namespace

// Records an edit that goes through the apply path. The records of every touched element are taken
// before edit() and again after it, inside one lock, so nothing else changes the page between the
// two copies.
template <typename Edit>
void EditDocument::RecordApply(int merge_key, bool links, Edit edit) {
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    const int selected = SelectedElement(project_, state_);
    // With nothing selected (-1), records are still taken at index 0, but no command follows from
    // them.
    const size_t at = static_cast<size_t>(std::max(selected, 0));
    ElementRecords records = TakeRecords(project_, state_.page, at, TouchedByApply(project_, state_, at));
    edit();
    TakeAfter(project_, records);
    // There is no step when nothing changed. The links flag picks a ChangeRecordsCommand named
    // "Change Links"; otherwise the edit becomes a move that merges by merge_key.
    if (selected >= 0 && records.after != records.before) {
      if (links) command = std::make_unique<ChangeRecordsCommand>(*this, std::move(records), "Change Links");
      else command = std::make_unique<MoveElementsCommand>(*this, std::move(records), merge_key);
    }
  }
  // Push runs outside the lock, and a null command still announces.
  Push(command.release());
}

// Shared by import, replace and delete of images. The library is recorded before edit(), and the
// after side only when the edit reports kDone. A refused or failed edit therefore leaves no step,
// but its outcome is still returned.
template <typename Command, typename Edit>
ImageEditOutcome EditDocument::RecordImageEdit(std::optional<size_t> index, Edit edit) {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  ImageEditOutcome outcome;
  {
    std::lock_guard lock(model_);
    // Import's entry is the next one.
    ImageLibraryRecords records = TakeImageLibrary(project_, index.value_or(project_.images.entries.size()));
    outcome = edit();
    if (outcome.result == ImageEditResult::kDone) {
      TakeImageLibraryAfter(project_, records);
      command = std::make_unique<Command>(*this, std::move(records));
    }
  }
  Push(command.release());
  return outcome;
}

ImageEditOutcome EditDocument::ImportImage(std::string_view file_name) {
  return RecordImageEdit<ImportImageCommand>(std::nullopt, [&] { return velk::ImportImage(project_, file_name); });
}

ImageEditOutcome EditDocument::ReplaceImage(size_t index, std::string_view file_name) {
  return RecordImageEdit<ReplaceImageCommand>(index, [&] { return velk::ReplaceImage(project_, index, file_name); });
}

ImageEditOutcome EditDocument::DeleteImage(size_t index) {
  return RecordImageEdit<DeleteImageCommand>(index, [&] { return velk::DeleteImage(project_, index); });
}

// QUndoStack::push takes ownership and runs the command's redo at once; commands holding a done_
// flag skip that first call because the edit is already in the project. A null command only
// announces.
void EditDocument::Push(QUndoCommand* command) {
  if (command) stack_.push(command);
  Announce();
}

// Hands out the merge key for the current run of one kind, and every other action ends a run by
// setting nudge_key_ to 0. Example: with keys_ at 6, a first nudge gets 7 and a second nudge also
// gets 7, so both merge; typing into X then starts a new run with 8.
int EditDocument::RunKey(Run run) {
  // A run of one kind: nudges, or the digits typed into one spin edit.
  if (run != run_) nudge_key_ = 0;
  run_ = run;
  // keys_ only grows and is shared with drag_key_, so a run key never equals a drag's key or an
  // earlier run's key.
  if (nudge_key_ == 0) nudge_key_ = ++keys_;
  return nudge_key_;
}

// Starts over: the undo history is dropped, any run ends and StartEditing resets the editing state
// under the lock.
void EditDocument::Clear() {
  stack_.clear();
  nudge_key_ = 0;
  {
    std::lock_guard lock(model_);
    StartEditing(project_, state_);
  }
  Announce();
}

void EditDocument::FillNameRows() {
  {
    std::lock_guard lock(model_);
    velk::FillNameRows(project_, state_);
  }
  Announce();
}

// Choosing a page, selecting a row or double-clicking ends any nudge run; these push nothing and
// only announce.
void EditDocument::ChoosePage(int page) {
  nudge_key_ = 0;
  {
    std::lock_guard lock(model_);
    velk::ChoosePage(project_, state_, page);
  }
  Announce();
}

void EditDocument::SelectRow(int row) {
  nudge_key_ = 0;
  {
    std::lock_guard lock(model_);
    velk::SelectRow(project_, state_, row);
  }
  Announce();
}

DoubleClickAction EditDocument::DoubleClickRow(int row) {
  nudge_key_ = 0;
  DoubleClickAction action = DoubleClickAction::kNone;
  {
    std::lock_guard lock(model_);
    action = velk::DoubleClickRow(project_, state_, row);
  }
  Announce();
  return action;
}

void EditDocument::PressCanvas(const CanvasPointer& pointer) {
  nudge_key_ = 0;
  drag_key_ = ++keys_;  // every drag is a step of its own
  {
    std::lock_guard lock(model_);
    velk::PressCanvas(project_, state_, pointer);
  }
  Announce();
}

void EditDocument::ReleaseCanvas(const CanvasPointer& pointer) {
  nudge_key_ = 0;
  {
    std::lock_guard lock(model_);
    velk::ReleaseCanvas(project_, state_, pointer);
  }
  Announce();
}

void EditDocument::MoveCanvas(const CanvasPointer& pointer) {
  nudge_key_ = 0;
  // The pointer crosses the canvas all the time; only a drag's moves are edits.
  if (!state_.drag.armed) return;
  // Each move of one drag records with the drag_key_ set at the press, so a whole drag merges into
  // one move step.
  RecordApply(drag_key_, false, [&] { velk::MoveCanvas(project_, state_, pointer); });
}

bool EditDocument::WindowArrow(Arrow arrow, bool shift, bool window_focused) {
  bool consumed = false;
  // Every window arrow counts toward the nudge run, and a key that moved nothing still yields no
  // step because RecordApply compares the records.
  RecordApply(RunKey(Run::kNudge), false, [&] { consumed = velk::WindowArrow(project_, state_, arrow, shift, window_focused); });
  return consumed;
}

bool EditDocument::ListArrow(Arrow arrow, bool shift, bool ctrl) {
  // Without Shift the key opens or closes a group, or is the list's own: no nudge.
  if (!shift) nudge_key_ = 0;
  // Key 0 gives the command an id of -1, so arrows without Shift never merge.
  const int key = shift ? RunKey(Run::kNudge) : 0;
  bool consumed = false;
  RecordApply(key, false, [&] { consumed = velk::ListArrow(project_, state_, arrow, shift, ctrl); });
  return consumed;
}

void EditDocument::TypePosition(Axis axis, int32_t value) {
  // "3", "30", "300" typed into X are one step: the value the user typed.
  const int key = RunKey(axis == Axis::kX ? Run::kTypeX : Run::kTypeY);
  RecordApply(key, false, [&] { velk::TypePosition(project_, state_, axis, value); });
}

bool EditDocument::EnterOffset(Axis axis, std::string_view text) {
  nudge_key_ = 0;
  bool read = false;
  // With key 0, each entered offset is a step of its own.
  RecordApply(0, false, [&] { read = velk::EnterOffset(project_, state_, axis, text); });
  return read;
}

void EditDocument::ChooseNameEntry(PanelRow which, int entry) {
  nudge_key_ = 0;
  // The links flag records this as a "Change Links" change rather than a move.
  RecordApply(0, true, [&] { velk::ChooseNameEntry(project_, state_, which, entry); });
}

void EditDocument::ChooseNameInstance(PanelRow which, int instance) {
  nudge_key_ = 0;
  RecordApply(0, true, [&] { velk::ChooseNameInstance(project_, state_, which, instance); });
}

void EditDocument::MoveUp() {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    // With no rotation there is no step, though Push still announces.
    if (const std::optional<Rotation> rotation = MoveSelectedUp(project_, state_))
      command = std::make_unique<ReorderCommand>(*this, state_.page, *rotation);
  }
  Push(command.release());
}

void EditDocument::MoveDown() {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    if (const std::optional<Rotation> rotation = MoveSelectedDown(project_, state_))
      command = std::make_unique<ReorderCommand>(*this, state_.page, *rotation);
  }
  Push(command.release());
}

DeleteOutcome EditDocument::DeleteSelected() {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  DeleteOutcome outcome = DeleteOutcome::kNothing;
  {
    std::lock_guard lock(model_);
    const int index = SelectedElement(project_, state_);
    if (index >= 0) {
      const int page = state_.page;
      // A copy taken before deletion, so undo can put the element back at the same index.
      Struct_gr_element element = project_.Page(page).elements[static_cast<size_t>(index)];
      outcome = DeleteSelectedElement(project_, state_);
      // Other outcomes push nothing but are still announced and returned.
      if (outcome == DeleteOutcome::kDeleted)
        command = std::make_unique<DeleteElementCommand>(*this, page, static_cast<size_t>(index), std::move(element));
    }
  }
  Push(command.release());
  return outcome;
}

Palette EditDocument::ColourPalette() {
  std::lock_guard lock(model_);
  return project_.palette;
}

std::optional<std::string> EditDocument::AddColourRefusal() {
  std::lock_guard lock(model_);
  return velk::AddColourRefusal(project_);
}

bool EditDocument::AddColour(uint32_t word) {
  nudge_key_ = 0;
  std::optional<PaletteChange> change;
  {
    std::lock_guard lock(model_);
    change = velk::AddColour(project_, word);
  }
  // Push takes ownership of the raw command; a refused colour passes nullptr and only announces.
  Push(change ? new ChangeColourCommand(*this, *change) : nullptr);
  return change.has_value();
}

bool EditDocument::EditColour(size_t index, uint32_t word) {
  nudge_key_ = 0;
  std::optional<PaletteChange> change;
  {
    std::lock_guard lock(model_);
    change = velk::EditColour(project_, index, word);
  }
  Push(change ? new ChangeColourCommand(*this, *change) : nullptr);
  return change.has_value();
}

template <typename Change>
FontResult EditDocument::RecordFontEdit(const char* text, Change change) {
  nudge_key_ = 0;
  FontResult result;
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    result = change();
    // Only a result that carries an edit becomes a step; the result is returned either way so the
    // caller can report it.
    if (result.edit) command = std::make_unique<FontEditCommand>(*this, *result.edit, text);
  }
  Push(command.release());
  return result;
}

FontResult EditDocument::AddFont(std::string_view name) {
  return RecordFontEdit("Add font", [&] { return velk::AddFont(project_, name); });
}

FontResult EditDocument::ReplaceFont(size_t entry, std::string_view name) {
  return RecordFontEdit("Replace font", [&] { return velk::ReplaceFont(project_, entry, name); });
}

FontResult EditDocument::RemoveFont(size_t entry) {
  return RecordFontEdit("Remove font", [&] { return velk::RemoveFont(project_, entry); });
}

std::optional<std::string> EditDocument::BeginAdd(uint32_t kind) {
  nudge_key_ = 0;
  const AddKind* add = AddKindOf(kind);
  // An unknown kind returns a refusal that is present, not nullopt, so the caller sees it as
  // refused.
  if (!add) return std::string();
  std::optional<std::string> refusal;
  {
    std::lock_guard lock(model_);
    refusal = velk::BeginAdd(project_, state_, *add);
  }
  Announce();  // the spin edits show the presets
  return refusal;
}

ElementParams EditDocument::NewParams(uint32_t kind) {
  std::lock_guard lock(model_);
  return velk::NewParams(project_, kind);
}

bool EditDocument::AddElement(uint32_t kind, ElementParams params, const std::string& name) {
  const AddKind* add = AddKindOf(kind);
  if (!add) return false;
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    project_.current_comment = name;
    const AddPlace place = PlaceForAdd(project_, state_);
    Struct_gr_element element = NewElement(project_, state_, *add, place, std::move(params));
    // Bounds are refreshed before insertion, so the copy the command keeps has them too.
    RefreshDrawnBounds(project_, element);
    // Only a successful insert yields a step; the command gets its own copy at place.index.
    if (InsertNewElement(project_, state_, place, element))
      command = std::make_unique<AddElementCommand>(*this, state_.page, place.index, std::move(element));
  }
  const bool added = command != nullptr;
  Push(command.release());
  return added;
}

// Snapshots the selected element with its page and index. ShowEdit's previews and FinishEdit both
// compare against this snapshot.
std::optional<EditDocument::ElementEdit> EditDocument::StartEdit() {
  nudge_key_ = 0;
  std::lock_guard lock(model_);
  const int index = SelectedElement(project_, state_);
  if (index < 0) return std::nullopt;
  const size_t at = static_cast<size_t>(index);
  return ElementEdit{state_.page, at, project_.Page(state_.page).elements[at]};
}

// A live preview: it writes params and comment straight into the element with no command, and a
// vanished index returns before Announce.
void EditDocument::ShowEdit(const ElementEdit& edit, const ElementParams& params, const std::string& comment) {
  {
    std::lock_guard lock(model_);
    std::vector<Struct_gr_element>& elements = project_.Page(edit.page).elements;
    if (edit.index >= elements.size()) return;
    Struct_gr_element& element = elements[edit.index];
    element.params = params;
    element.comment = comment;
    RefreshDrawnBounds(project_, element);
  }
  Announce();
}

void EditDocument::FinishEdit(const ElementEdit& edit, bool ok) {
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    std::vector<Struct_gr_element>& elements = project_.Page(edit.page).elements;
    // A vanished index returns before Push, so nothing is recorded or announced.
    if (edit.index >= elements.size()) return;
    Struct_gr_element& element = elements[edit.index];
    // Cancel puts back params, comment and drawn bounds exactly as snapshotted, and leaves no
    // step.
    if (!ok) {
      element.params = edit.before.params;
      element.comment = edit.before.comment;
      element.drawn_bounds = edit.before.drawn_bounds;
    } else if (element.params != edit.before.params || element.comment != edit.before.comment) {
      // The drawn bounds follow what a DIGT shows each cycle: no edit of its own.
      Struct_gr_element before = element;
      // The before side is the current element with only the old params and comment restored and
      // its bounds recomputed from them, so undo redraws it as it was.
      before.params = edit.before.params;
      before.comment = edit.before.comment;
      RefreshDrawnBounds(project_, before);
      // Holds one touched index and one record on each side, for the page and index being edited.
      ElementRecords records{edit.page, edit.index, {edit.index}, {std::move(before)}, {element}};
      command = std::make_unique<ChangeRecordsCommand>(*this, std::move(records), "Edit");
    }
  }
  Push(command.release());
}

// Groups, the clipboard and the page tools: the window has asked its
// questions; each change is one command.

std::optional<GroupChoices> EditDocument::OfferedGroups() {
  std::lock_guard lock(model_);
  return GroupChoicesFor(project_, state_);
}

bool EditDocument::CanCreateGroup() {
  std::lock_guard lock(model_);
  return velk::CanCreateGroup(project_, state_);
}

std::optional<std::string> EditDocument::CreateGroupRefusal() {
  std::lock_guard lock(model_);
  return velk::CreateGroupRefusal(project_, state_);
}

bool EditDocument::CreateGroup(const std::string& name) {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    const int index = SelectedElement(project_, state_);
    if (index >= 0) {
      const size_t at = static_cast<size_t>(index);
      // The selected element as it was, kept for the command before CreateGroup changes the page.
      const Struct_gr_element member = project_.Page(state_.page).elements[at];
      // The next group's record is taken before and after creation, so undo can restore the group
      // table.
      GroupRecordChange group = TakeNextGroup(project_);
      // A non-zero result means the group was made. The command then gets the entries now at at
      // and at + 1, along with the member as it was.
      if (velk::CreateGroup(project_, state_, name) != 0) {
        TakeGroupAfter(project_, group);
        const std::vector<Struct_gr_element>& elements = project_.Page(state_.page).elements;
        command = std::make_unique<CreateGroupCommand>(*this, state_.page, at, elements[at], member, elements[at + 1],
                                                       std::move(group));
      }
    }
  }
  const bool created = command != nullptr;
  Push(command.release());
  return created;
}

template <typename Move>
bool EditDocument::RecordGroupMove(const QString& text, Move move) {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    const int index = SelectedElement(project_, state_);
    if (index >= 0) {
      // Copied before move() runs, so the command holds the element as it was.
      const Struct_gr_element before = project_.Page(state_.page).elements[static_cast<size_t>(index)];
      // The after record is read at moved->to, where the move left the element.
      if (const std::optional<GroupMove> moved = move())
        command = std::make_unique<MoveToGroupCommand>(*this, text, state_.page, *moved, before,
                                                       project_.Page(state_.page).elements[moved->to]);
    }
  }
  const bool moved = command != nullptr;
  Push(command.release());
  return moved;
}

bool EditDocument::JoinGroup(int group) {
  return RecordGroupMove("Join group", [&] { return velk::JoinGroup(project_, state_, group); });
}

bool EditDocument::LeaveGroup() {
  return RecordGroupMove("Leave group", [&] { return velk::LeaveGroup(project_, state_); });
}

std::optional<std::string> EditDocument::SelectedGroupName() {
  std::lock_guard lock(model_);
  // A group entry of 0 means no GROUP entry is selected, and the same test guards RenameGroup.
  if (SelectedGroupEntry(project_, state_) == 0) return std::nullopt;
  return project_.Page(state_.page).elements[static_cast<size_t>(SelectedElement(project_, state_))].comment;
}

bool EditDocument::RenameGroup(const std::string& name) {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  bool renamed = false;
  {
    std::lock_guard lock(model_);
    const int group = SelectedGroupEntry(project_, state_);
    if (group != 0) {
      const size_t index = static_cast<size_t>(SelectedElement(project_, state_));
      const std::string before = project_.Page(state_.page).elements[index].comment;
      const std::string record_before = project_.groups[static_cast<size_t>(group)].name;
      // The result is returned as is, so a rename to the names already held succeeds without a
      // step.
      renamed = velk::RenameGroup(project_, state_, name);
      // The entry shows the record's name; a step only when one of them changed.
      if (renamed && (before != name || record_before != name))
        command = std::make_unique<RenameGroupCommand>(*this, state_.page, index, group, before, record_before, name);
    }
  }
  Push(command.release());
  return renamed;
}

bool EditDocument::DeleteGroup() {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    PlacedElements deleted = velk::DeleteGroup(project_, state_);
    // An empty list means nothing was deleted; the list kept is what undo puts back.
    if (!deleted.empty()) command = std::make_unique<DeleteGroupCommand>(*this, state_.page, std::move(deleted));
  }
  const bool deleted = command != nullptr;
  Push(command.release());
  return deleted;
}

PayloadWrite EditDocument::Copy() {
  nudge_key_ = 0;
  std::lock_guard lock(model_);
  const std::optional<ClipboardContent> content = CopySelection(project_, state_);
  // With nothing to copy, the result is an empty default PayloadWrite.
  return content ? WritePayload(*content) : PayloadWrite{};
}

bool EditDocument::LogicAccepted() {
  std::lock_guard lock(model_);
  return project_.logic_valid;
}

PayloadRead EditDocument::ReadPaste(std::span<const uint8_t> block) {
  // The block is decoded without the lock; model_ is taken only for the check against the current
  // page.
  PayloadRead read = ReadPayload(block);
  if (!read.refusal.empty()) return read;
  std::lock_guard lock(model_);
  // A refusal is returned with empty content and the reason.
  if (std::optional<std::string> refusal = PasteRefusal(project_, state_, read.content)) return {{}, *refusal};
  return read;
}

bool EditDocument::Paste(const ClipboardContent& content, const std::string& group_name) {
  nudge_key_ = 0;
  std::unique_ptr<QUndoCommand> command;
  {
    std::lock_guard lock(model_);
    // Taken even for a plain paste; the record change is kept only when the content is a group.
    GroupRecordChange group = TakeNextGroup(project_);
    PlacedElements placed = PasteContent(project_, state_, content, group_name);
    TakeGroupAfter(project_, group);
    // If nothing was placed, there is no step.
    if (!placed.empty())
      command = std::make_unique<PasteCommand>(*this, state_.page, std::move(placed),
                                               content.group ? std::optional(group) : std::nullopt);
  }
  const bool pasted = command != nullptr;
  Push(command.release());
  return pasted;
}

bool EditDocument::SwapPages(int p, int q) {
  nudge_key_ = 0;
  bool swapped = false;
  {
    std::lock_guard lock(model_);
    swapped = velk::SwapPages(project_, p, q);
  }
  // Only a swap that happened is recorded.
  Push(swapped ? new SwapPagesCommand(*this, p, q) : nullptr);
  return swapped;
}

void EditDocument::ListAfterSwap() {
  {
    std::lock_guard lock(model_);
    velk::ListAfterSwap(project_, state_);
  }
  Announce();
}

std::optional<EnableList> EditDocument::EnableListOfSelected() {
  std::lock_guard lock(model_);
  return EnableListFor(project_, state_);
}

void EditDocument::ReapplyRows() {
  nudge_key_ = 0;
  // Reapplied rows are recorded as a links change, not a move.
  RecordApply(0, true, [&] { velk::ReapplyRows(project_, state_); });
}

// Takes no lock; the commands call it inside their own lock.
void EditDocument::Reveal(int page, size_t index) { RevealElement(project_, state_, page, index); }

void EditDocument::Rotate(int page, const Rotation& rotation) {
  // A command can run while another page is shown, so the page is chosen first; if it still is not
  // current, the rotation is skipped.
  if (page != state_.page) velk::ChoosePage(project_, state_, page);
  if (page != state_.page) return;
  RotateElements(project_, state_, rotation);
  // The moved element is revealed at its new place.
  RevealElement(project_, state_, page, rotation.moved_to);
}

void EditDocument::DeleteAt(int page, size_t index) {
  // Reveal comes first so the page becomes current; if the page or index is still off, nothing is
  // deleted.
  RevealElement(project_, state_, page, index);
  if (state_.page != page || index >= project_.Page(page).count()) return;
  // The row selected before deletion lets SettleAfterDelete choose what to select afterwards.
  const int row = state_.selected_row;
  DeleteElement(project_, page, index);
  SettleAfterDelete(project_, state_, row);
}

void EditDocument::DeletePlaced(int page, const PlacedElements& placed) {
  // If nothing was placed, there is nothing to take.
  if (placed.empty()) return;
  RevealElement(project_, state_, page, placed.front().index);
  if (state_.page != page) return;
  const int row = state_.selected_row;
  TakePlaced(project_, page, placed);
  SettleAfterDelete(project_, state_, row);
}

// Locks itself, unlike Rotate, because SwapPagesCommand calls it without holding model_.
void EditDocument::SwapAgain(int p, int q) {
  {
    std::lock_guard lock(model_);
    velk::SwapPages(project_, p, q);
    velk::ListAfterSwap(project_, state_);
  }
  Announce();
}

// Emits the current page and selected element; every call site shown here runs outside model_'s
// lock.
void EditDocument::Announce() { Q_EMIT Changed(state_.page, SelectedElement(project_, state_)); }

}  // namespace velk
