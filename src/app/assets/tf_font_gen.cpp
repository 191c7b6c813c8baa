/*
 * The font generator window collects a workstation font, an anti-aliasing factor and a character
 * set, and renders the glyphs into a font file on a worker thread. The thread reports each glyph
 * through queued calls that move the progress bar and append to the memo, and the report's return
 * tells the generator whether to go on. It writes the bytes into a shared buffer and queues
 * Finish. Finish joins and deletes the thread, enables the buttons again and, unless the window
 * was closed, keeps the bytes and opens the save dialog. The stop_ flag is shared by both threads.
 */
#include "assets/tf_font_gen.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>
#include <utility>

#include "assets/font_generator.h"
#include "qtfont/qt_glyph_rasterizer.h"
#include "script/write_file.h"

namespace velk {
namespace {

// Indexed by the set combo's row, so its order must match the texts the constructor adds: "All",
// "-Cyrillic", "Numbers".
constexpr FontCharacterSet kSets[] = {FontCharacterSet::kAll, FontCharacterSet::kLatin, FontCharacterSet::kNumbers};

int GlyphCount(FontCharacterSet set) {
  int count = 0;
  // Ranges are inclusive at both ends: a range from 32 to 41 counts 10 glyphs.
  for (const CharacterRange& range : CharacterSetRanges(set)) count += range.last - range.first + 1;
  return count;
}

// Joins one report's memo lines into a single block, so one appendPlainText shows them all.
QString MemoBlock(const std::vector<std::string>& lines) {
  QStringList block;
  for (const std::string& line : lines) block << QString::fromStdString(line);
  return block.join('\n');
}

}  // namespace

TfFontGen::TfFontGen(const QString& folder, QWidget* parent)
    : QDialog(parent),
      folder_(folder),
      font_(QApplication::font()),
      factor_(new QComboBox),
      set_(new QComboBox),
      gen_(new QPushButton("Gen")),
      save_(new QPushButton("Save")),
      memo_(new QPlainTextEdit),
      progress_(new QProgressBar) {
  setWindowTitle("Font Gen");
  setFixedSize(377, 273);
  // The application's default font, in bold, is the starting choice until "Font Select" changes
  // it.
  font_.setBold(true);
  for (int factor : kAntiAliasingFactors) factor_->addItem(QString::number(factor));
  factor_->setCurrentText(QString::number(kDefaultAntiAliasingFactor));
  set_->addItems({"All", "-Cyrillic", "Numbers"});
  memo_->setReadOnly(true);
  auto* select = new QPushButton("Font Select");
  for (QPushButton* button : {select, gen_, save_}) button->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(select);
  top->addStretch();
  top->addWidget(new QLabel("Anti-Aliasing"));
  top->addWidget(factor_);
  auto* generate = new QHBoxLayout;
  generate->addWidget(gen_);
  generate->addWidget(set_);
  generate->addStretch();
  generate->addWidget(save_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(generate);
  layout->addWidget(memo_);
  layout->addWidget(progress_);

  connect(select, &QPushButton::clicked, this, &TfFontGen::ChooseFont);
  connect(gen_, &QPushButton::clicked, this, &TfFontGen::Generate);
  connect(save_, &QPushButton::clicked, this, &TfFontGen::Save);
}

TfFontGen::~TfFontGen() {
  // stop_ is set before waiting, so the worker's next glyph report returns false and the wait ends
  // with the generation stopped rather than finished.
  stop_ = true;
  if (!worker_) return;
  worker_->wait();
  delete worker_;
}

void TfFontGen::reject() {
  // Escape and the close button come here, so closing the window stops a running generation and
  // makes Finish drop its result.
  stop_ = true;
  QDialog::reject();
}

void TfFontGen::ChooseFont() {
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, font_, this);
  if (chosen) font_ = font;
}

void TfFontGen::Generate() {
  // Only one generation runs at a time; worker_ is cleared by Finish.
  if (worker_) return;
  // currentIndex is -1 when the combo has no current item; max turns that into 0, the first set.
  const FontCharacterSet set = kSets[std::max(set_->currentIndex(), 0)];
  // pointSize is -1 for a font sized in pixels; the max stores 0 instead of letting -1 wrap to
  // 65535 in the uint16_t.
  const FontGeneratorSettings settings{static_cast<uint16_t>(std::max(font_.pointSize(), 0)),
                                       factor_->currentText().toInt(), set};
  memo_->clear();
  // The reported index runs from 0 for the first glyph to count-1 for the last, so the bar ends
  // full.
  progress_->setRange(0, GlyphCount(set) - 1);
  progress_->setValue(0);
  gen_->setEnabled(false);
  save_->setEnabled(false);
  stop_ = false;
  // A fresh buffer for each run, shared with the thread's lambda; Finish reads it only after the
  // thread has ended.
  building_ = std::make_shared<std::vector<uint8_t>>();
  // Qt draws text on a QImage with a QFont of its own on any thread; the
  // worker takes a copy of the font and makes its rasterizer there.
  worker_ = QThread::create([this, font = font_, settings, result = building_] {
    QtGlyphRasterizer rasterizer(font);
    GeneratedFont generated;
    std::string reason;
    // Runs on the worker: widgets may only be touched on the window's thread, so the update is
    // queued there, and the returned !stop_ is how closing the window stops the generation.
    const auto told = [this](size_t index, size_t, const std::vector<std::string>& memo) {
      QMetaObject::invokeMethod(
          this,
          [this, index, block = MemoBlock(memo)] {
            progress_->setValue(static_cast<int>(index));
            memo_->appendPlainText(block);
          },
          Qt::QueuedConnection);
      return !stop_;
    };
    const bool done = GenerateFont(rasterizer, settings, generated, reason, told);
    // The bytes are moved into the shared buffer only on success; on failure it stays empty.
    if (done) *result = std::move(generated.bytes);
    // Finish is queued to the window's thread and runs once its event loop reaches it; reason is
    // copied into the call.
    QMetaObject::invokeMethod(this, [this, done, reason] { Finish(done, reason); }, Qt::QueuedConnection);
  });
  worker_->start();
}

void TfFontGen::Finish(bool done, const std::string& reason) {
  // The worker queued Finish as its last step, so this wait returns as soon as the thread body has
  // returned.
  worker_->wait();
  // worker_ is cleared here, so Generating() turns false and another Generate may start.
  delete std::exchange(worker_, nullptr);
  gen_->setEnabled(true);
  save_->setEnabled(true);
  // stop_ was set by reject or the destructor: the result is dropped and no save dialog opens.
  if (stop_) return;  // the window was closed
  if (!done) {
    memo_->appendPlainText(QString::fromStdString("Not generated: " + reason));
    Q_EMIT GenerationEnded(false);
    return;
  }
  // Read after the wait, so the worker's write into the buffer is complete.
  generated_ = std::move(*building_);
  Q_EMIT GenerationEnded(true);
  Save();
}

void TfFontGen::Save() {
  // Before the first successful generation there is nothing to save, and no dialog opens.
  if (generated_.empty()) return;
  QFileDialog dialog(this, "Save", folder_, "fon (*.fon)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without a suffix is given ".fon".
  dialog.setDefaultSuffix("fon");
  dialog.selectFile("font.fon");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  WriteGenerated(dialog.selectedFiles().front());
}

bool TfFontGen::WriteGenerated(const QString& path) {
  const std::string_view bytes(reinterpret_cast<const char*>(generated_.data()), generated_.size());
  std::string reason;
  // WriteFileAtomically fills reason on failure, and the memo shows it.
  if (WriteFileAtomically(path.toStdString(), bytes, reason)) return true;
  memo_->appendPlainText(QString::fromStdString("Not saved: " + reason));
  return false;
}

}  // namespace velk
