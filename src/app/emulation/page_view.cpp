#include "emulation/page_view.h"

#include <QMouseEvent>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace velk {
namespace {

constexpr int kMargin = 10;  // screen pixels
constexpr int kNotch = 120;  // a wheel notch in eighths of a degree
const QColor kSurround(0xAF, 0xAF, 0xAF);

// A scroll bar shows when the side with its two margins is larger than the
// view. The bars count window units; the picture and margins, screen pixels.
void Fit(QScrollBar* bar, int side, int view, qreal ratio) {
  const int overflow = static_cast<int>(std::ceil((side + 2 * kMargin) / ratio)) - view;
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
  Q_EMIT CanvasMouse(QEvent::MouseButtonPress, event->position(), event->button(), event->modifiers());
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT CanvasMouse(QEvent::MouseMove, event->position(), Qt::NoButton, event->modifiers());
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
  Q_EMIT CanvasMouse(QEvent::MouseButtonRelease, event->position(), event->button(), event->modifiers());
}

void PageView::ShowPreview(const QImage& preview) {
  if (preview.isNull()) return;
  const QSize size = preview_.size();
  const qreal ratio = preview_.devicePixelRatio();
  preview_ = preview;
  // The render thread tags the picture with the ratio it was told at the
  // start; after a move to a screen of another ratio it is tagged here, at the
  // price of a copy.
  if (preview_.devicePixelRatio() != devicePixelRatioF()) preview_.setDevicePixelRatio(devicePixelRatioF());
  ++previews_shown_;
  if (preview_.size() != size || preview_.devicePixelRatio() != ratio) UpdateScrollBars();
  viewport()->update();
}

void PageView::Clear() {
  preview_ = QImage();
  UpdateScrollBars();
  viewport()->update();
}

void PageView::UpdateScrollBars() {
  const qreal ratio = preview_.devicePixelRatio();
  Fit(horizontalScrollBar(), preview_.width(), viewport()->width(), ratio);
  Fit(verticalScrollBar(), preview_.height(), viewport()->height(), ratio);
}

bool PageView::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal && !preview_.isNull()) {
    preview_.setDevicePixelRatio(devicePixelRatioF());
    UpdateScrollBars();
    viewport()->update();
  }
  return QAbstractScrollArea::event(event);
}

void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void PageView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  wheel_rest_ += event->angleDelta().y();
  const int positions = wheel_rest_ / kNotch;
  wheel_rest_ -= positions * kNotch;
  event->accept();
  if (positions != 0) Q_EMIT ZoomStep(positions);
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  if (preview_.isNull()) {  // before the first frame the canvas is plain grey
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    return;
  }
  painter.fillRect(viewport()->rect(), kSurround);
  const qreal margin = kMargin / preview_.devicePixelRatio();
  painter.drawImage(QPointF(margin - horizontalScrollBar()->value(), margin - verticalScrollBar()->value()), preview_);
}

}  // namespace velk
