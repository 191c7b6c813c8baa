/*
 * Builds the borderless input pop-up: a framed row holding a SourcePickerBoxes, Ok and Close. Open
 * fills the picker from the project's input sources, marks the current link's name and places the
 * window on screen. Choose then runs the pop-up modally. Each Chosen signal from the boxes goes to
 * Keep, which resolves the picker to a link and keeps it only when it is not empty, so kept_ holds
 * either the last resolvable choice or the link that Open started with.
 */
#include "logger/tf_log_select.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <mutex>

#include "editor/edit_document.h"
#include "editor/window_placement.h"
#include "logger/source_picker_boxes.h"
#include "script/references.h"

namespace velk {

TfLogSelect::TfLogSelect(EditDocument& document, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), document_(document) {
  setObjectName("LogSelect");
  setWindowTitle("LogSelect");
  // Without a border of its own the pop-up still needs an edge to stand out.
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  boxes_ = new SourcePickerBoxes("Input", frame);
  auto* ok = new QPushButton("Ok", frame);
  auto* close = new QPushButton("Close", frame);
  // Neither button becomes the default when it has focus, so Enter does not accept or close the
  // pop-up on its own.
  for (QPushButton* button : {ok, close}) button->setAutoDefault(false);
  auto* row = new QHBoxLayout(frame);
  row->addWidget(boxes_);
  row->addWidget(ok);
  row->addWidget(close);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  connect(boxes_, &SourcePickerBoxes::Chosen, this, &TfLogSelect::Keep);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TfLogSelect::Open(Link current, QPoint at) {
  // Reset here, so that Choose returns `current` when Ok is pressed without any new choice.
  kept_ = current;
  {
    // The project is read only while the model's lock is held; the lock is released before the
    // window is sized and moved.
    std::lock_guard lock(document_.model());
    SourcePicker picker = InputSourcePicker(document_.project());
    ShowSource(picker, SlotNameOrAlias(document_.project(), current));
    boxes_->Show(std::move(picker));
  }
  // The window is sized to the filled lists first, so the placement keeps the whole final frame on
  // screen.
  adjustSize();
  move(PlaceOnScreens(QRect(at, frameGeometry().size())).topLeft());
}

Link TfLogSelect::Choose(Link current, QPoint at) {
  Open(current, at);
  return exec() == QDialog::Accepted ? kept_ : current;
}

void TfLogSelect::Keep() {
  std::lock_guard lock(document_.model());
  const Link link = InputSourceLink(document_.project(), boxes_->picker());
  // An empty link, meaning a choice that does not resolve, leaves the previously kept input as it
  // was.
  if (!link.Empty()) kept_ = link;
}

}  // namespace velk
