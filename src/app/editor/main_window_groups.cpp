// The main window's groups, clipboard and page tools: the popup's Copy,
// Paste, Create to group, Add to group1 and "Add to group2", their keys, the
// rename and the delete of a GROUP entry, the page selector's SWAP and the
// enable list. Each asks what it must in its window or a message box, and
// the EditDocument makes the change.
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <span>

#include "editing/paste_elements.h"
#include "editor/clipboard_mime.h"
#include "editor/edit_document.h"
#include "editor/main_window.h"
#include "editor/tf_add_to_group.h"
#include "editor/tf_enable_list.h"
#include "editor/tf_group.h"
#include "editor/tf_swap_page.h"

namespace velk {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void TForm1::BuildGroupWindows() {
  group_window_ = new TfGroup(this);
  add_to_group_window_ = new TfAddToGroup(this);
  swap_page_window_ = new TfSwapPage(this);
  enable_list_window_ = new TfEnableList(this);
}

void TForm1::Inform(const std::string& text) { QMessageBox::information(this, "Velk7", FromUtf8(text)); }

void TForm1::CopyCommand() {
  const PayloadWrite copy = document_->Copy();
  // A copy that does not fit the payload leaves the clipboard as it was.
  if (!copy.refusal.empty()) Inform(copy.refusal);
  else if (!copy.bytes.empty()) PutPayloadOnClipboard(copy.bytes);
}

void TForm1::PasteCommand() {
  if (!document_->LogicAccepted()) return;
  const std::optional<QByteArray> block = PayloadOnClipboard();
  if (!block) return;
  const PayloadRead read = document_->ReadPaste(
      std::span(reinterpret_cast<const uint8_t*>(block->constData()), static_cast<size_t>(block->size())));
  if (!read.refusal.empty()) {
    Inform(read.refusal);
    return;
  }
  std::string name;
  if (read.content.group) {
    const std::optional<std::string> typed =
        group_window_->Ask("Create to group", FromUtf8(PastedGroupName(read.content)), QCursor::pos(), true);
    if (!typed) return;
    name = *typed;
  }
  document_->Paste(read.content, name);
}

void TForm1::CreateGroupCommand() {
  if (!document_->CanCreateGroup()) return;
  if (const std::optional<std::string> refusal = document_->CreateGroupRefusal()) {
    Inform(*refusal);
    return;
  }
  if (const std::optional<std::string> name = group_window_->Ask("Create to group", FromUtf8(kNewGroupName), QCursor::pos()))
    document_->CreateGroup(*name);
}

void TForm1::AddToGroupCommand() {
  const std::optional<GroupChoices> choices = document_->OfferedGroups();
  if (!choices) return;
  if (choices->groups.empty()) {
    Inform(std::string(kNoGroups));
    return;
  }
  QStringList entries;
  for (const std::string& name : choices->names) entries << FromUtf8(name);
  if (choices->member) entries << FromUtf8(kRemoveFromGroup);
  const std::optional<int> chosen = add_to_group_window_->Choose(entries, QCursor::pos());
  if (!chosen) return;
  const size_t entry = static_cast<size_t>(*chosen);
  if (entry < choices->groups.size()) document_->JoinGroup(choices->groups[entry]);
  else document_->LeaveGroup();
}

void TForm1::FillAddToGroup2() {
  delete add_to_group2_;
  add_to_group2_ = nullptr;
  const std::optional<GroupChoices> choices = document_->OfferedGroups();
  if (!choices) return;
  add_to_group2_ = popup_->addMenu("Add to group2");
  for (size_t i = 0; i < choices->groups.size(); ++i) {
    const int group = choices->groups[i];
    add_to_group2_->addAction(FromUtf8(choices->names[i]), this, [this, group] { document_->JoinGroup(group); });
  }
  if (choices->member) add_to_group2_->addAction(FromUtf8(kRemoveFromGroup), this, [this] { document_->LeaveGroup(); });
}

void TForm1::EditGroupEntry() {
  const std::optional<std::string> name = document_->SelectedGroupName();
  if (!name) return;
  // Cancel leaves the entry's name and the group record's as they were.
  if (const std::optional<std::string> typed = group_window_->Ask("Edit group", FromUtf8(*name), QCursor::pos()))
    document_->RenameGroup(*typed);
}

void TForm1::DeleteCommand() {
  if (document_->DeleteSelected() != DeleteOutcome::kGroupEntry) return;
  const auto answer =
      QMessageBox::question(this, "Velk7", FromUtf8(kDeleteGroupQuestion), QMessageBox::Yes | QMessageBox::No);
  if (answer == QMessageBox::Yes) document_->DeleteGroup();
}

void TForm1::SwapPageCommand() {
  if (editing_lock_ || !document_->LogicAccepted()) return;
  if (const std::optional<std::pair<int, int>> pages = swap_page_window_->Ask())
    document_->SwapPages(pages->first, pages->second);
  document_->ListAfterSwap();  // however the window closed
}

void TForm1::EnableListCommand() {
  const std::optional<EnableList> list = document_->EnableListOfSelected();
  if (!list) return;
  QStringList entries;
  for (const std::string& entry : list->entries) entries << FromUtf8(entry);
  if (enable_list_window_->Run(entries, list->chosen)) document_->ReapplyRows();
}

bool TForm1::GroupKey(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_C: CopyCommand(); return true;
      case Qt::Key_V: PasteCommand(); return true;
      case Qt::Key_G: AddToGroupCommand(); return true;
      default: return false;
    }
  }
  // Shift with a letter is typing unless a row is selected.
  if (modifiers != Qt::ShiftModifier || editor_.selected_row < 0) return false;
  if (key == Qt::Key_E) EnableListCommand();
  else if (key == Qt::Key_G) CreateGroupCommand();
  else return false;
  return true;
}

}  // namespace velk
