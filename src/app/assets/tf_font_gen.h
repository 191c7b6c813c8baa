#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace velk {

// The font generator window: a workstation font ("Font Select"), the
// anti-aliasing factor and the character set; "Gen" builds the device font
// file and then saves it as "Save" does. The glyphs are rendered on a worker
// thread, so the progress bar and the memo move while the window stays
// responsive; closing the window stops the generation.
class TfFontGen : public QDialog {
  Q_OBJECT

 public:
  // The save dialog starts in `folder`, the project folder of the fonts.
  explicit TfFontGen(const QString& folder, QWidget* parent = nullptr);
  ~TfFontGen() override;

  // The font "Font Select" chose; the window starts with the default font in bold.
  const QFont& font() const { return font_; }
  void SetFont(const QFont& font) { font_ = font; }
  bool Generating() const { return worker_ != nullptr; }
  // The generated file, empty before the first "Gen".
  const std::vector<uint8_t>& Generated() const { return generated_; }
  // Writes the generated file to `path`; the memo tells a failure.
  bool WriteGenerated(const QString& path);

 Q_SIGNALS:
  // After a generation, before the save dialog; false with the reason in the memo.
  void GenerationEnded(bool done);

 protected:
  void reject() override;

 private:
  void ChooseFont();
  void Generate();
  void Finish(bool done, const std::string& reason);
  void Save();

  QString folder_;
  QFont font_;
  QComboBox* factor_;
  QComboBox* set_;
  QPushButton* gen_;
  QPushButton* save_;
  QPlainTextEdit* memo_;
  QProgressBar* progress_;
  QThread* worker_ = nullptr;
  std::atomic<bool> stop_{false};
  std::vector<uint8_t> generated_;
  std::shared_ptr<std::vector<uint8_t>> building_;  // the worker's result, read once it finished
};

}  // namespace velk
