#pragma once

#include <QAbstractScrollArea>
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateScrollBars();

  QImage preview_;
};

}  // namespace velk
