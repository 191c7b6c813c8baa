// The main window's element editing: the element list and the property
// panel, the popup menu, Edit ▸ Undo/Redo, the keys the window sees first and
// the mouse on the page canvas. Every action goes to the EditDocument, and
// the window mirrors the editor's state when the document says it changed.
#include <QApplication>
#include <cmath>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QComboBox>

#include "editing/canvas_mouse.h"
#include "editing/editor_keys.h"
#include "editing/editor_state.h"
#include "editor/edit_document.h"
#include "editor/element_list_model.h"
#include "editor/element_list_view.h"
#include "editor/main_window.h"
#include "editor/property_panel.h"
#include "emulation/page_view.h"
#include "emulation/render.h"
#include "model/project.h"

namespace velk {
namespace {

std::optional<Arrow> ArrowOf(int key) {
  switch (key) {
    case Qt::Key_Left: return Arrow::kLeft;
    case Qt::Key_Right: return Arrow::kRight;
    case Qt::Key_Up: return Arrow::kUp;
    case Qt::Key_Down: return Arrow::kDown;
    default: return std::nullopt;
  }
}

// Ctrl+Z and Ctrl+X are the list's Up and Down, so undo takes Alt+Backspace.
QKeySequence UndoKey() { return QKeySequence(Qt::ALT | Qt::Key_Backspace); }
QList<QKeySequence> RedoKeys() {
  return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
}

MouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return MouseButton::kLeft;
  return button == Qt::RightButton ? MouseButton::kRight : MouseButton::kOther;
}

}  // namespace

void TForm1::BuildEditMenu() {
  QMenu* edit = menuBar()->addMenu("&Edit");
  QAction* undo = document_->undo_stack().createUndoAction(this, "Undo");
  undo->setShortcut(UndoKey());
  QAction* redo = document_->undo_stack().createRedoAction(this, "Redo");
  redo->setShortcuts(RedoKeys());
  edit->addAction(undo);
  edit->addAction(redo);
}

QWidget* TForm1::BuildElementPanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName("ElementPanel");
  panel->setFixedWidth(260);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  list_model_ = new ElementListModel(this);
  list_ = new ElementListView(*list_model_, panel);
  panel_ = new ElementPropertyPanel(panel);
  column->addWidget(list_, 1);
  column->addWidget(panel_);
  connect(list_, &ElementListView::RowChosen, document_.get(), &EditDocument::SelectRow);
  connect(list_, &ElementListView::RowDoubleClicked, this, [this](int row) {
    if (document_->DoubleClickRow(row) == DoubleClickAction::kEdit) EditCommand();
  });
  connect(list_, &ElementListView::PopupAt, this, [this](QPoint at) {
    if (!editing_lock_) popup_->popup(at);  // every entry edits the project
  });
  panel_->SetHooks({
      .type_position = [this](Axis axis, int32_t value) { document_->TypePosition(axis, value); },
      .end_typing = [this] { document_->EndRun(); },
      .offset_key = [this](char key) { return OffsetKeyAccepted(*project_, editor_, key); },
      .enter_offset = [this](Axis axis, const std::string& text) { return document_->EnterOffset(axis, text); },
      .choose_entry = [this](PanelRow row, int entry) { document_->ChooseNameEntry(row, entry); },
      .choose_instance = [this](PanelRow row, int instance) { document_->ChooseNameInstance(row, instance); },
  });
  return panel;
}

void TForm1::BuildPopupMenu() {
  popup_ = new QMenu(this);
  popup_->addAction("Edit...", this, &TForm1::EditCommand);
  popup_->addAction("Up", document_.get(), &EditDocument::MoveUp);
  popup_->addAction("Down", document_.get(), &EditDocument::MoveDown);
  popup_->addAction("Delete", this, &TForm1::DeleteCommand);
  popup_->addAction("Copy", this, &TForm1::CopyCommand);
  popup_->addAction("Paste", this, &TForm1::PasteCommand);
  popup_->addAction("Create to group", this, &TForm1::CreateGroupCommand);
  popup_->addAction("Add to group1", this, &TForm1::AddToGroupCommand);
  connect(popup_, &QMenu::aboutToShow, this, &TForm1::FillAddToGroup2);
}

void TForm1::MirrorEditor() {
  {
    std::lock_guard lock(model_);
    if (editor_.list_rebuilds != listed_rebuilds_) {
      list_model_->Rebuild(*project_, editor_);
      listed_rebuilds_ = editor_.list_rebuilds;
    } else {
      list_model_->Refresh(*project_, editor_);
    }
  }
  list_->ShowSelectedRow(editor_.selected_row);
  panel_->Mirror(editor_.panel);
  {
    const QSignalBlocker quiet(page_box_);
    page_box_->setCurrentIndex(editor_.page - 1);
  }
  if (render_) render_->SetView(ViewOf(editor_));  // which also wakes it: the change is drawn at once
}

void TForm1::RefreshListLevels() {
  // Only the HI/LO texts of the rows on screen can have changed.
  const auto [first, last] = list_->VisibleRows();
  if (first > last) return;
  std::lock_guard lock(model_);
  list_model_->RefreshLevels(*project_, editor_, first, last);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (rows_filled_) return;
  rows_filled_ = true;  // the Visible and Input rows are filled when the window is first shown
  document_->FillNameRows();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  // A key reaches the focused widget first and then its parents: take it once,
  // at the first of them, and only in this window.
  auto* widget = qobject_cast<QWidget*>(watched);
  const QWidget* focus = QApplication::focusWidget();
  if (!widget || widget->window() != this || (focus ? widget != focus : widget != this)) return false;
  return !editing_lock_ && EditorKey(static_cast<QKeyEvent&>(*event));
}

bool TForm1::EditorKey(QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key.key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    DeleteCommand();  // even from a spin or offset edit: the window sees the key first
    return true;
  }
  // A focused spin or offset edit claims its own undo and redo keys before the
  // Edit menu's shortcuts see them, and the key comes here instead: the
  // document's steps win there too, as its Up and Down do.
  const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(key.key())));
  if (pressed == UndoKey()) {
    document_->undo_stack().undo();
    return true;
  }
  if (RedoKeys().contains(pressed)) {
    document_->undo_stack().redo();
    return true;
  }
  // Ctrl+C and Ctrl+V are the window's, so that a focused spin edit never
  // copies or pastes its own text on them.
  if (GroupKey(key.key(), modifiers)) return true;
  // The keys of windows still to come are the window's all the same.
  const bool ctrl = modifiers == Qt::ControlModifier;
  if (ctrl && key.key() == Qt::Key_E) {
    EditCommand();
    return true;
  }
  if (ctrl && key.key() == Qt::Key_L) {
    if (logic_action_->isEnabled()) logic_action_->trigger();
    return true;
  }
  // Ctrl+Z and Ctrl+X exactly: Ctrl+Shift+Z is Redo, never also Up.
  if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_Z) {
    document_->MoveUp();
    return true;
  }
  if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_X) {
    document_->MoveDown();
    return true;
  }
  const std::optional<Arrow> arrow = ArrowOf(key.key());
  if (!arrow || (modifiers & Qt::AltModifier)) return false;
  const bool shift = modifiers & Qt::ShiftModifier;
  const QWidget* focus = QApplication::focusWidget();
  if (document_->WindowArrow(*arrow, shift, focus == nullptr || focus == this)) return true;
  return focus == list_ && document_->ListArrow(*arrow, shift, modifiers & Qt::ControlModifier);
}

void TForm1::CanvasMouse(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (editing_lock_) return;
  // The canvas in screen pixels, where the frame starts 10 pixels in: on a
  // scaled screen a window unit is `ratio` of them, scroll positions too.
  const qreal ratio = view_->devicePixelRatioF();
  const auto pixels = [ratio](qreal units) { return static_cast<int>(std::floor(units * ratio)); };
  const CanvasPointer pointer{{pixels(point.x() + view_->horizontalScrollBar()->value()),
                               pixels(point.y() + view_->verticalScrollBar()->value()), 0, 0},
                              ButtonOf(button),
                              static_cast<bool>(modifiers & Qt::ShiftModifier)};
  switch (type) {
    case QEvent::MouseButtonPress:
      setFocus(Qt::MouseFocusReason);  // the window itself takes the keys: the arrows move the selection
      document_->PressCanvas(pointer);
      break;
    case QEvent::MouseMove:
      if (panel_->SpinHasFocus()) setFocus(Qt::MouseFocusReason);
      if (editor_.drag.armed) document_->MoveCanvas(pointer);
      break;
    case QEvent::MouseButtonRelease:
      document_->ReleaseCanvas(pointer);
      if (button == Qt::RightButton) popup_->popup(QCursor::pos());
      break;
    default:
      break;
  }
}

}  // namespace velk
