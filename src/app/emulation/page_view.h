#pragma once

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>

namespace velk {

// The page view: the scaled frame at (10, 10) on a 0xAFAFAF surround, with
// the two scroll bars shown when the frame and its margin do not fit.
class PageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr);

  void ShowPreview(const QImage& preview);
  const QImage& preview() const { return preview_; }

 Q_SIGNALS:
  // A press, move or release of the mouse at a point of the canvas (the
  // viewport, before scrolling).
  void CanvasMouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateScrollBars();

  QImage preview_;
};

}  // namespace velk
