// The font library window and the font generator window, offscreen: the
// list, the refusals the user is told, copying a chosen file into the project
// folder, undo of every change, and a generated font equal to velk fontgen's.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>

#include "assets/tf_font.h"
#include "assets/tf_font_gen.h"
#include "editor/edit_document.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/writer.h"
#include "support/message_boxes.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

using test::Boxes;

// Accepts the next file dialog with `path` once it is up, after `check`.
void SaveInNextFileDialog(const QString& path, QString* offered) {
  // The timer has no parent, so it outlives this function and polls every 5 ms until a file dialog
  // is the active modal widget; it then stops itself and is deleted later from the event loop.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, path, offered] {
    // The dialog runs its own nested event loop, and this lambda is called from it; until a
    // QFileDialog is up, each tick returns without doing anything.
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    timer->stop();
    timer->deleteLater();
    *offered = dialog->selectedFiles().value(0).section('/', -1);
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();  // the file dialog's own accept, reached through QDialog
  });
  timer->start();
}

// Gives the items' texts in row order, so that a whole list can be compared in one QCOMPARE.
QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// A missing or unreadable file gives an empty array, which never equals a nonempty expected
// content.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a font change may touch: the script, the slots, the fonts beside the
// names, the package list and the memory total.
struct LibraryLook {
  // The script as the writer emits it, so any change to the saved text shows here.
  std::vector<std::string> script;
  // Slots are compared by address, so a replace that loads a new font object counts as a change
  // even when the name stays the same.
  std::array<const void*, kFontSlots> slots{};
  std::vector<const void*> loaded;
  std::vector<std::string> package;
  uint32_t memory = 0;

  // The defaulted comparison checks every field, so an undo must bring back the script, the exact
  // font objects, the package names and the memory total all together.
  bool operator==(const LibraryLook&) const = default;
};

LibraryLook Look(const Project& project) {
  LibraryLook look;
  WriteScript(project, look.script);
  // The raw address in each slot, null for an empty slot.
  for (size_t i = 0; i < kFontSlots; ++i) look.slots[i] = project.fonts.slots[i].get();
  for (const auto& font : project.fonts.loaded) look.loaded.push_back(font.get());
  look.package = project.package.names;
  look.memory = project.device_memory;
  return look;
}

}  // namespace

// init and cleanup give each test function a fresh copy of the demo project in a temporary folder,
// with a new project and document.
class FontWindowsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs before each test: the demo is copied into the folder and opened, and a nonzero open code
  // fails the test before any window is made.
  void init() {
    QVERIFY(project_dir_.isValid() && elsewhere_.isValid());
    fs::copy(VELK_DEMO, project_dir_.path().toStdString());
    project_ = std::make_unique<Project>();
    QCOMPARE(OpenProject(*project_, project_dir_.filePath("scr.txt").toStdString()).code, 0);
    // The state is reset before the document that refers to it is built.
    state_ = EditorState{};
    document_ = std::make_unique<EditDocument>(*project_, model_, state_);
    document_->Clear();
  }
  // The document goes before the project it refers to; then the folder is removed and made again,
  // empty, so the next init can copy into the same path.
  void cleanup() {
    document_.reset();
    project_.reset();
    fs::remove_all(project_dir_.path().toStdString() + "/");
    fs::create_directory(project_dir_.path().toStdString());
  }

  void listsTheFontsUnderItsCaptionAndEscapeCloses() {
    TfFont window(*document_);
    QCOMPARE(window.windowTitle(), QString("Font"));
    // The demo's three fonts, in the project's order.
    QCOMPARE(Rows(window.list()), (QStringList{"sans20.fon", "bold28.fon", "digits72.fon"}));
    QStringList buttons;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) buttons << button->text();
    QCOMPARE(buttons, (QStringList{"Add...", "Remove", "Replac...", "Font Gen"}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Escape closes the window as a rejected dialog: hidden, with result 0.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), 0);
  }

  void addCopiesAFileFromElsewhereAndIsOneUndoStep() {
    TfFont window(*document_);
    // A Cyrillic name with a space, taken from a second folder, must arrive unchanged in the
    // project folder.
    const QString chosen = elsewhere_.filePath("Шрифт 2.fon");
    QVERIFY(QFile::copy(QString(VELK_DEMO) + "/sans20.fon", chosen));
    window.AddFile(chosen);
    QCOMPARE(Rows(window.list()).last(), QString("Шрифт 2.fon"));
    // The new font comes after the three demo fonts as row 3, is selected, and fills slot 3.
    QCOMPARE(window.list()->currentRow(), 3);
    QCOMPARE(ReadAll(project_dir_.filePath("Шрифт 2.fon")), ReadAll(chosen));
    QVERIFY(project_->fonts.slots[3] != nullptr);
    // Copy, list row and slot together make one undo step; undoing it leaves three names and slot
    // 3 empty.
    QCOMPARE(document_->undo_stack().count(), 1);
    document_->undo_stack().undo();
    QCOMPARE(project_->fonts.names.size(), size_t{3});
    QVERIFY(project_->fonts.slots[3] == nullptr);
  }

  // Two refusals: adding a file whose name is already listed, and replacing row 1 with its own
  // file.
  void aSameNameIsToldAndNothingIsCopied() {
    TfFont window(*document_);
    const QString chosen = elsewhere_.filePath("bold28.fon");
    QVERIFY(QFile::copy(QString(VELK_DEMO) + "/sans20.fon", chosen));
    const QByteArray before = ReadAll(project_dir_.filePath("bold28.fon"));
    Boxes boxes;
    window.AddFile(chosen);
    window.list()->setCurrentRow(1);
    window.ReplaceWithFile(project_dir_.filePath("bold28.fon"));  // its own name
    // Each attempt is refused with the same message, so it is told twice.
    QCOMPARE(boxes.told, QStringList(2, "A font with the same name has already been downloaded!"));
    // Neither refusal wrote to the project's bold28.fon or pushed an undo step.
    QCOMPARE(ReadAll(project_dir_.filePath("bold28.fon")), before);
    QCOMPARE(document_->undo_stack().count(), 0);
  }

  void aDifferentFileOfTheNameInTheFolderIsReplacedOnlyWhenTheUserAgrees() {
    // A file named new.fon already sits in the project folder with other content, though the list
    // does not name it.
    QFile stray(project_dir_.filePath("new.fon"));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("not a font");
    stray.close();
    const QString chosen = elsewhere_.filePath("new.fon");
    QVERIFY(QFile::copy(QString(VELK_DEMO) + "/bold28.fon", chosen));
    TfFont window(*document_);
    // Row 0, sans20.fon, is the font to be replaced.
    window.list()->setCurrentRow(0);
    {
      // Answered No, the replace asks once, naming the file, and leaves both the folder's file and
      // row 0 as they were.
      Boxes no(QMessageBox::No);
      window.ReplaceWithFile(chosen);
      QCOMPARE(no.told.size(), 1);
      QVERIFY(no.told[0].contains("new.fon"));
    }
    QCOMPARE(ReadAll(project_dir_.filePath("new.fon")), QByteArray("not a font"));
    QCOMPARE(project_->fonts.names[0], std::string("sans20.fon"));

    // Answered Yes, the folder's file is overwritten with the chosen one, row 0 becomes new.fon,
    // and slot 0 holds the first loaded font object.
    Boxes yes(QMessageBox::Yes);
    window.ReplaceWithFile(chosen);
    QCOMPARE(yes.told.size(), 1);
    QCOMPARE(ReadAll(project_dir_.filePath("new.fon")), ReadAll(chosen));
    QCOMPARE(Rows(window.list()).first(), QString("new.fon"));
    QVERIFY(project_->fonts.slots[0] == project_->fonts.loaded[0]);
  }

  void aCorruptFontIsToldWithItsReason() {
    const QString chosen = elsewhere_.filePath("broken.fon");
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Eight bytes that the loader refuses; the message is the file name followed by the reason,
    // and the whole message is printed if the check fails.
    file.write(QByteArray("\x04\x00\x14\x00\x09\x00\x00\x00", 8));
    file.close();
    TfFont window(*document_);
    Boxes boxes;
    window.AddFile(chosen);
    QCOMPARE(boxes.told.size(), 1);
    QVERIFY2(boxes.told[0].startsWith("Font not loaded: broken.fon: "), qPrintable(boxes.told[0]));
    // A refused load adds no row and no undo step.
    QCOMPARE(window.list()->count(), 3);
    QCOMPARE(document_->undo_stack().count(), 0);
  }

  // Row 0, sans20.fon, is used by the demo's pages, so removing it must be refused.
  void removingAUsedFontListsItsUsesAndRefuses() {
    TfFont window(*document_);
    window.list()->setCurrentRow(0);
    // Only the log lines written after this count are read, so earlier lines cannot affect the
    // check.
    const size_t lines = project_->log.Size();
    Boxes boxes;
    window.RemoveSelected();
    QCOMPARE(boxes.told, QStringList{"The font is in use so it cannot be deleted!"});
    const std::vector<std::string> log = project_->log.Lines(lines);
    QVERIFY(log.size() > 1);
    QCOMPARE(log[0], std::string("Статистика по шрифту:"));
    // rfind with position 0 is a starts-with test: the first use listed begins with "PAGE.".
    QVERIFY2(log[1].rfind("PAGE.", 0) == 0, log[1].c_str());
    QCOMPARE(window.list()->count(), 3);
  }

  // Random adds, replacements and removals through the window; undo all
  // gives back the start, redo all the end.
  void randomFontEditsUndoToTheStartAndRedoToTheEnd() {
    // A fixed seed makes the 200 edits the same on every run.
    constexpr uint32_t kSeed = 19;
    std::mt19937 random(kSeed);
    // pick(n) is uniform over 0 to n-1.
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const QStringList pool = {"sans20.fon", "bold28.fon", "digits72.fon"};
    // Six copies, extra0 to extra5, that cycle through the demo fonts; for example, extra4 is a
    // copy of bold28.fon.
    for (int i = 0; i < 6; ++i)
      QVERIFY(QFile::copy(QString(VELK_DEMO) + "/" + pool[i % 3], project_dir_.filePath(QString("extra%1.fon").arg(i))));
    // Some elements of the added fonts, so that removals renumber them.
    for (Page_Def& page : project_->pages)
      for (Struct_gr_element& element : page.elements)
        if (auto* text = std::get_if<TextParams>(&element.params); text && pick(3) == 0) text->font = 2;
    // Taken after some text elements were pointed at font 2, so undoing everything must return to
    // these references too.
    const LibraryLook start = Look(*project_);
    TfFont window(*document_);
    Boxes boxes;  // the refusals: names taken, fonts in use
    for (int edit = 0; edit < 200; ++edit) {
      const QString file = project_dir_.filePath(QString("extra%1.fon").arg(pick(6)));
      // pick(count + 1) - 1 ranges from -1 to count - 1; with three rows, a pick of 0 gives -1,
      // which leaves no row current, so edits without a selection are mixed in.
      window.list()->setCurrentRow(pick(window.list()->count() + 1) - 1);
      switch (pick(3)) {
        case 0: window.AddFile(file); break;
        case 1: window.ReplaceWithFile(file); break;
        default: window.RemoveSelected();
      }
    }
    const LibraryLook end = Look(*project_);
    QUndoStack& stack = document_->undo_stack();
    // More than 20 of the 200 edits must have made a step, and the end must differ from the start,
    // or the walk below would prove nothing.
    QVERIFY(stack.count() > 20);
    QVERIFY(!(end == start));
    while (stack.canUndo()) stack.undo();
    // Undoing every step must give back exactly the start; redoing every step must give back
    // exactly the end.
    QVERIFY(Look(*project_) == start);
    while (stack.canRedo()) stack.redo();
    QVERIFY(Look(*project_) == end);
  }

  // The generator opens at 377×273 in a bold font, with two combo boxes: factor "4", and set "All"
  // among three sets.
  void theGeneratorStartsAsTheSystemDoes() {
    TfFontGen generator(project_dir_.path());
    QCOMPARE(generator.size(), QSize(377, 273));
    QVERIFY(generator.font().bold());
    const QList<QComboBox*> boxes = generator.findChildren<QComboBox*>();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0]->currentText(), QString("4"));
    QCOMPARE(boxes[1]->currentText(), QString("All"));
    QStringList sets;
    for (int i = 0; i < boxes[1]->count(); ++i) sets << boxes[1]->itemText(i);
    QCOMPARE(sets, (QStringList{"All", "-Cyrillic", "Numbers"}));
  }

  // The window's "Gen" ends in the save dialog; the file saved is the one
  // velk fontgen writes for the same family, size, factor and set, and the
  // progress bar moved while the window kept answering.
  void genSavesWhatVelkFontgenWrites_data() {
    // Each row holds a point size, a factor chosen by its text, an index into the set box, and
    // that same set's name as the command line takes it.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("cli_set");
    // Set index 0 is "All" and index 2 is "Numbers", in the order that
    // theGeneratorStartsAsTheSystemDoes checks.
    QTest::newRow("All, 40 points, factor 4") << 40 << 4 << 0 << "all";
    QTest::newRow("Numbers, 24 points, factor 1") << 24 << 1 << 2 << "numbers";
  }
  void genSavesWhatVelkFontgenWrites() {
    QFETCH(int, size);
    QFETCH(int, factor);
    QFETCH(int, set);
    QFETCH(QString, cli_set);
    // Both the window and the command need DejaVu Sans Bold; without the file the row is skipped,
    // not failed.
    if (!QFile::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
      QSKIP("DejaVu Sans is not installed (package fonts-dejavu-core)");
    TfFontGen generator(project_dir_.path());
    QFont font("DejaVu Sans", size);
    font.setBold(true);
    generator.SetFont(font);
    const QList<QComboBox*> boxes = generator.findChildren<QComboBox*>();
    boxes[0]->setCurrentText(QString::number(factor));
    boxes[1]->setCurrentIndex(set);
    generator.show();
    auto* progress = generator.findChild<QProgressBar*>();
    QList<int> seen;
    // Values are kept only while Generating() is true, so a reset before the start or after the
    // end does not count as movement.
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
      if (generator.Generating()) seen << value;
    });
    const QString saved = project_dir_.filePath("window.fon");
    QSignalSpy ended(&generator, &TfFontGen::GenerationEnded);
    QString offered;
    // Armed before the click, so the timer is already polling when the save dialog opens at the
    // end of the generation.
    SaveInNextFileDialog(saved, &offered);
    QPushButton* gen = nullptr;
    for (QPushButton* button : generator.findChildren<QPushButton*>())
      if (button->text() == "Gen") gen = button;
    QVERIFY(gen);
    QTest::mouseClick(gen, Qt::LeftButton);
    // The click returns while the generation is still running, which is what lets the window keep
    // answering.
    QVERIFY(generator.Generating());
    // QTRY keeps processing events for up to 60 s, which lets the generation, the dialog and the
    // save go ahead.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), 60000);
    // The dialog proposed font.fon before the path was put in its place.
    QCOMPARE(offered, QString("font.fon"));
    QCOMPARE(ended.count(), 1);
    // Exactly one GenerationEnded arrived, and its first argument was true.
    QCOMPARE(ended[0][0].toBool(), true);
    QCOMPARE(progress->value(), progress->maximum());
    QVERIFY2(seen.size() > 1, "the progress bar did not move during the generation");

    const QString cli_out = project_dir_.filePath("cli.fon");
    QProcess velk;
    // The same family, weight, size, factor and set, passed to velk fontgen, write the reference
    // file.
    velk.start(VELK_BINARY, {"fontgen", "--family", "DejaVu Sans", "--bold", "--size", QString::number(size), "--aa",
                             QString::number(factor), "--set", cli_set, "-o", cli_out});
    QVERIFY(velk.waitForFinished(60000));
    QCOMPARE(velk.exitCode(), 0);
    const QByteArray expected = ReadAll(cli_out);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ReadAll(saved), expected);
    const QString memo = generator.findChild<QPlainTextEdit*>()->toPlainText();
    // The memo's text plus one newline must equal what the command printed.
    QCOMPARE(memo + "\n", QString::fromUtf8(velk.readAllStandardOutput()));
  }

 private:
  QTemporaryDir project_dir_;
  QTemporaryDir elsewhere_;
  std::unique_ptr<Project> project_;
  std::mutex model_;
  EditorState state_;
  std::unique_ptr<EditDocument> document_;
};

}  // namespace velk

// QTEST_MAIN makes the QApplication that the windows and the dialog timers need, then runs every
// private slot.
QTEST_MAIN(velk::FontWindowsTest)
#include "font_windows_test.moc"
