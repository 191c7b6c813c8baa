#include "emulation/page_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace velk {
namespace {

constexpr int kMargin = 10;
const QColor kSurround(0xAF, 0xAF, 0xAF);

// A scroll bar shows when the side with its two margins is larger than the view.
void Fit(QScrollBar* bar, int side, int view) {
  const int overflow = side + 2 * kMargin - view;
  bar->setRange(0, std::max(overflow, 0));
  bar->setPageStep(view);
}

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);  // a move without a button also reaches the editor
}

void PageView::mousePressEvent(QMouseEvent* event) {
  Q_EMIT CanvasMouse(QEvent::MouseButtonPress, event->position().toPoint(), event->button(), event->modifiers());
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT CanvasMouse(QEvent::MouseMove, event->position().toPoint(), Qt::NoButton, event->modifiers());
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
  Q_EMIT CanvasMouse(QEvent::MouseButtonRelease, event->position().toPoint(), event->button(), event->modifiers());
}

void PageView::ShowPreview(const QImage& preview) {
  const bool resized = preview.size() != preview_.size();
  preview_ = preview;
  if (resized) UpdateScrollBars();
  viewport()->update();
}

void PageView::UpdateScrollBars() {
  Fit(horizontalScrollBar(), preview_.width(), viewport()->width());
  Fit(verticalScrollBar(), preview_.height(), viewport()->height());
}

void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  if (preview_.isNull()) {  // before the first frame the canvas is plain grey
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    return;
  }
  painter.fillRect(viewport()->rect(), kSurround);
  painter.drawImage(kMargin - horizontalScrollBar()->value(), kMargin - verticalScrollBar()->value(), preview_);
}

}  // namespace velk
