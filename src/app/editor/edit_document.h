#pragma once

#include <QObject>
#include <QUndoStack>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/canvas_mouse.h"
#include "editing/clipboard_payload.h"
#include "editing/delete_element.h"
#include "editing/editor_keys.h"
#include "editing/editor_state.h"
#include "editing/enable_list.h"
#include "editing/groups.h"
#include "editing/image_library_edits.h"
#include "editing/font_library_edits.h"
#include "editing/name_rows.h"
#include "editing/property_edits.h"
#include "model/elements.h"
#include "emulation/build.h"
#include "model/libraries.h"

namespace velk {

struct Project;
struct Rotation;

// The editor's document: the one way the window edits the project. It holds
// references to the project, the model mutex and the editor's state (the
// window owns them), and owns the undo stack. The window calls one function
// per user action; each takes the model lock, runs the editing operation,
// records an edit of the model as one command on the stack, and emits
// Changed once the lock is released, after which the window mirrors the
// state (list rows, selection, property panel) and hands the preview
// ViewOf(state). Edit ▸ Undo (Alt+Backspace) and Redo (Ctrl+Y, Ctrl+Shift+Z)
// are the stack's undo() and redo(): Ctrl+Z and Ctrl+X stay Up and Down.
class EditDocument : public QObject {
  Q_OBJECT

 public:
  EditDocument(Project& project, std::mutex& model, EditorState& state, QObject* parent = nullptr);

  QUndoStack& undo_stack() { return stack_; }
  Project& project() { return project_; }
  std::mutex& model() { return model_; }
  EditorState& state() { return state_; }

  // After every Open: the undo stack emptied, page 1 listed, the Visible and
  // Input rows filled when the logic was accepted.
  void Clear();
  // The Visible and Input rows filled, as when the window is first shown.
  void FillNameRows();

  // Selection and navigation; nothing here is an edit.
  void ChoosePage(int page);
  void SelectRow(int row);  // a list row clicked or reached by Up/Down; -1 the empty space
  DoubleClickAction DoubleClickRow(int row);
  void PressCanvas(const CanvasPointer& pointer);
  void ReleaseCanvas(const CanvasPointer& pointer);

  // Edits: each is one undo step, except that the moves of one drag and a
  // run of arrow-key nudges of one element merge into one.
  void MoveCanvas(const CanvasPointer& pointer);
  bool WindowArrow(Arrow arrow, bool shift, bool window_focused);
  bool ListArrow(Arrow arrow, bool shift, bool ctrl);
  void TypePosition(Axis axis, int32_t value);
  // A spin edit's typing is over (it lost the focus, or Enter): the next
  // value typed is a step of its own.
  void EndRun() { nudge_key_ = 0; }
  bool EnterOffset(Axis axis, std::string_view text);
  void ChooseNameEntry(PanelRow which, int entry);
  void ChooseNameInstance(PanelRow which, int instance);
  void MoveUp();
  void MoveDown();
  // A GROUP entry is not deleted here (kGroupEntry): the window asks first
  // and then calls DeleteGroup.
  DeleteOutcome DeleteSelected();

  // Adding an element (the Add menu and the tool buttons). BeginAdd sets the
  // spin edits to the kind's presets and says what refuses the add (an empty
  // library, a full page); AddElement puts the record that the kind's dialog
  // or the image choice gave, with `name` as its comment, just before the
  // selected element. One undo step.
  std::optional<std::string> BeginAdd(uint32_t kind);
  ElementParams NewParams(uint32_t kind);
  bool AddElement(uint32_t kind, ElementParams params, const std::string& name);

  // Editing an element in its dialog: the element as the edit found it.
  struct ElementEdit {
    int page = 1;
    size_t index = 0;
    Struct_gr_element before;
  };
  // The selected element, nothing without a selection.
  std::optional<ElementEdit> StartEdit();
  // What the dialog holds now, shown at once on the page and in the list;
  // no undo step yet.
  void ShowEdit(const ElementEdit& edit, const ElementParams& params, const std::string& comment);
  // Ok: one undo step when the record or the comment changed. Otherwise both
  // are put back as they were.
  void FinishEdit(const ElementEdit& edit, bool ok);

  // The colour library (the ColourStyle and ColourEdit windows). An add or
  // an edit is one undo step; an edit that leaves the word as it was is none.
  Palette ColourPalette();  // a copy, taken under the lock
  std::optional<std::string> AddColourRefusal();
  bool AddColour(uint32_t word);               // false: the palette is full, nothing changed
  bool EditColour(size_t index, uint32_t word);  // `index` 0-based; false: nothing changed

  // The image library window's edits: each takes the lock once and, when the
  // library changed, is one undo step that gives back the entries, the
  // slots, the element references and the package list.
  ImageEditOutcome ImportImage(std::string_view file_name);
  ImageEditOutcome ReplaceImage(size_t index, std::string_view file_name);
  ImageEditOutcome DeleteImage(size_t index);

  // The font library window's changes: each done is one undo step; the
  // result says what the window tells the user.
  FontResult AddFont(std::string_view name);
  FontResult ReplaceFont(size_t entry, std::string_view name);
  FontResult RemoveFont(size_t entry);

  // Groups, the clipboard and the page tools (editor/main_window_groups.cpp).
  // The window asks its questions (TfGroup, TfAddToGroup, TfSwapPage,
  // TfEnableList and the message boxes) between these calls; every change
  // of the model is one undo step.
  std::optional<GroupChoices> OfferedGroups();  // for the selected element; nothing for none or a GROUP entry
  bool CanCreateGroup();
  std::optional<std::string> CreateGroupRefusal();
  bool CreateGroup(const std::string& name);
  bool JoinGroup(int group);
  bool LeaveGroup();
  std::optional<std::string> SelectedGroupName();  // the selected GROUP entry's name
  bool RenameGroup(const std::string& name);       // one step when the name changed
  bool DeleteGroup();
  // Copy: the payload of the selection, or why there is none (both empty
  // without a selected row).
  PayloadWrite Copy();
  // Paste needs the logic-valid flag, as the page swap does.
  bool LogicAccepted();
  // A block from the clipboard checked whole, and then whether the current
  // page can take it (the group limit, room on the page).
  PayloadRead ReadPaste(std::span<const uint8_t> block);
  bool Paste(const ClipboardContent& content, const std::string& group_name);
  bool SwapPages(int p, int q);
  // After the swap window closed, however: the current page listed anew.
  void ListAfterSwap();
  std::optional<EnableList> EnableListOfSelected();
  // The enable list's Enter: the Visible and Input rows applied to the
  // selected element again; a step when its links changed.
  void ReapplyRows();
  // The logic editor (editor/edit_document_logic.cpp). The logic text is
  // edited as text in the window, which hands it over before a Build and
  // before the script is written.
  std::vector<std::string> LogicText();
  void StoreLogicText(std::vector<std::string> lines);
  std::vector<std::string> UserNames();
  bool LogicValid();
  // What Shift + double-click inserts for a statement snippet (AND.3=).
  std::string NumberedHead(std::string_view snippet);
  // Build under the lock, a message box of the core's shown once the lock is
  // released. When no line was rejected the Visible and Input rows are filled
  // again and the selected element shown again, and `user_names` holds the
  // rebuilt name table's names. The undo steps are forgotten when the Build
  // changed the name table or any element's links: an undo would bring back
  // links from before.
  BuildResult BuildLogic(std::vector<std::string>& user_names);

  // For the commands, under the model lock: shows element `index` of `page`
  // selected; puts the rotation of a reorder on its page; deletes element
  // `index` of `page` as Delete does, or a group's elements as its delete
  // does. SwapAgain takes the lock itself and tells the window.
  void Reveal(int page, size_t index);
  void Rotate(int page, const Rotation& rotation);
  void DeleteAt(int page, size_t index);
  void DeletePlaced(int page, const PlacedElements& placed);
  void SwapAgain(int p, int q);
  // Tells the window what to show now: the current page and the selected element (-1 none).
  void Announce();

 Q_SIGNALS:
  void Changed(int page, int element);
  // After every Build, accepted or not: the name table was made again.
  void LogicBuilt();

 private:
  // Runs an edit that goes through apply and records what it changed of the
  // elements it moves; commands with the same non-zero key merge.
  template <typename Edit>
  void RecordApply(int merge_key, bool links, Edit edit);
  void Push(QUndoCommand* command);
  template <typename Command, typename Edit>
  ImageEditOutcome RecordImageEdit(std::optional<size_t> index, Edit edit);
  template <typename Change>
  FontResult RecordFontEdit(const char* text, Change change);
  // Runs a join or a leave and records where it took the element.
  template <typename Move>
  bool RecordGroupMove(const QString& text, Move move);
  enum class Run { kNudge, kTypeX, kTypeY };
  int RunKey(Run run);

  Project& project_;
  std::mutex& model_;
  EditorState& state_;
  QUndoStack stack_;
  int keys_ = 0;      // the last merge key handed out
  int nudge_key_ = 0;  // the key of the current run (nudges, or typing in a spin edit), 0 after any other action
  Run run_ = Run::kNudge;
  int drag_key_ = 0;
};

}  // namespace velk
