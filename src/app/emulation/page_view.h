#pragma once

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>

namespace velk {

// The page view: the scaled frame 10 screen pixels from the top-left corner
// on a 0xAFAFAF surround, with the two scroll bars shown when the frame and
// its margin do not fit. One pixel of the preview is one pixel of the screen,
// also on a scaled (HiDPI) screen, where it is less than a window unit.
class PageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr);

  // Shows the preview; a null one (a cycle whose frame did not change) leaves
  // the one shown as it is.
  void ShowPreview(const QImage& preview);
  // No picture: the canvas plain grey, as before the first frame.
  void Clear();
  const QImage& preview() const { return preview_; }
  // How many previews were shown: a still page adds none.
  int previews_shown() const { return previews_shown_; }

 Q_SIGNALS:
  // Ctrl+wheel: zoom positions up (larger) or down, one per notch of the wheel.
  void ZoomStep(int positions);

 Q_SIGNALS:
  // A press, move or release of the mouse at a point of the canvas (the
  // viewport, before scrolling).
  void CanvasMouse(QEvent::Type type, QPointF point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void UpdateScrollBars();

  QImage preview_;
  int previews_shown_ = 0;
  int wheel_rest_ = 0;  // what a fine-stepped wheel turned short of a notch
};

}  // namespace velk
