// The image library window TfImage, offscreen: its rows, captions, the
// picker's choice and Escape, Import, Replac... and Delete with their boxes.
// Modal loops are ended from queued calls; message boxes are read and closed
// the same way.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "assets/image_library_window.h"
#include "assets/image_row_delegate.h"
#include "editing/editor_state.h"
#include "editor/edit_document.h"
#include "model/project.h"
#include "package/package_list.h"
#include "script/parse_statement.h"
#include "support/png_writer.h"

namespace velk {

// What a message box said, read before the test closes it.
struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class ImageLibraryWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir project_folder_;
  QTemporaryDir elsewhere_;
  std::unique_ptr<Project> project_;
  std::mutex model_;
  EditorState state_;
  std::unique_ptr<EditDocument> document_;

  QString InProject(const QString& name) const { return project_folder_.filePath(name); }
  QString Elsewhere(const QString& name) const { return elsewhere_.filePath(name); }
  static void Png(const QString& path, int width, int height, uint32_t rgba) {
    QVERIFY(test::WriteRgbaPng(QFile::encodeName(path).toStdString(), width, height,
                               std::vector<uint32_t>(static_cast<size_t>(width * height), rgba)));
  }
  QStringList Names() const {
    QStringList names;
    for (const ImageEntry& entry : project_->images.entries) names << QString::fromStdString(entry.file_name);
    return names;
  }
  static QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
    return rows;
  }
  // A double-click as the window system delivers one: a click, then the
  // second press as a double-click.
  static void DoubleClick(QListWidget& list, int row) {
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
  }
  static QListWidget& List(TfImage& window) { return *window.findChild<QListWidget*>(); }
  // The next message box is read into `seen` and answered with `answer`.
  static void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton answer = QMessageBox::Ok) {
    QTimer::singleShot(0, [&seen, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = {box->windowTitle(), box->text(), box->icon()};
      box->button(answer)->click();
    });
  }
  std::unique_ptr<TfImage> Window() {
    return std::make_unique<TfImage>(*document_, QRect(100, 100, 680, 675));
  }

 private Q_SLOTS:
  // Three images a.png (3 x 4), b.png, c.png in the project folder, an IMAGE
  // element showing c.png.
  void init() {
    project_ = std::make_unique<Project>();
    project_->folder = QFile::encodeName(project_folder_.path() + "/").toStdString();
    ResetPackageList(*project_);
    for (const QString& name : QDir(project_folder_.path()).entryList(QDir::Files)) QFile::remove(InProject(name));
    Png(InProject("a.png"), 3, 4, 0xFF0000FF);
    Png(InProject("b.png"), 2, 2, 0x00FF00FF);
    Png(InProject("c.png"), 1, 1, 0x0000FFFF);
    for (const char* line : {"IMAGE_LOAD.1=\"a.png\"", "IMAGE_LOAD.2=\"b.png\"", "IMAGE_LOAD.3=\"c.png\""})
      QCOMPARE(ParseStatement(*project_, line), 0);
    project_->current_comment = "logo";
    QCOMPARE(ParseStatement(*project_, "IMAGE=PAGE:2|X:0|Y:0|IMAGE:3"), 0);
    document_ = std::make_unique<EditDocument>(*project_, model_, state_);
    document_->Clear();
  }

  void theLibraryShowsOneRowPerImage() {
    auto window = Window();
    window->SetLibrary(1);
    window->show();
    QListWidget& list = List(*window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Image Lib"));
    QVERIFY(!window->findChild<QLineEdit*>()->isVisible());
    QCOMPARE(Rows(list), (QStringList{"a.png", "b.png", "c.png"}));
    QCOMPARE(list.item(0)->data(ImageRowDelegate::kSizeRole).toString(), QStringLiteral("3 x 4"));
    QCOMPARE(list.item(0)->data(Qt::DecorationRole).value<QImage>().size(), QSize(3, 4));
    QCOMPARE(list.visualItemRect(list.item(1)).height(), 160);
    QCOMPARE(list.currentRow(), 1);
    QCOMPARE(window->Placement().size(), QSize(680, 675));
    // A double-click chooses nothing in the library.
    DoubleClick(list, 0);
    QVERIFY(window->isVisible());
    QVERIFY(!window->chosen());
  }

  // The box of each row is filled with the background choice; the picture
  // sits centred on the placeholder.
  void theBackgroundChoiceRepaintsTheBoxes() {
    auto window = Window();
    window->show();
    QListWidget& list = List(*window);
    const QRect row = list.visualItemRect(list.item(0));
    auto pixel = [&](QPoint at) { return list.viewport()->grab().toImage().pixelColor(at + row.topLeft()); };
    QCOMPARE(pixel({8, 150}).value(), 0);  // under the placeholder's faint squares
    window->findChild<QComboBox*>()->setCurrentIndex(1);
    QVERIFY(pixel({8, 150}).value() > 200);
    // a.png (3 x 4, pure red) centred on the 145 x 145 placeholder at (5, 5).
    QCOMPARE(pixel({5 + 71, 5 + 71}), QColor(255, 0, 0));
  }

  void thePickerReportsTheDoubleClickedImageAndWritesTheName() {
    std::string name = "Needle";
    auto window = Window();
    window->SetPicker(0, &name);
    QTimer::singleShot(0, [&] {
      QCOMPARE(window->windowTitle(), QStringLiteral("Image select"));
      auto* edit = window->findChild<QLineEdit*>();
      QVERIFY(edit->isVisible());
      QCOMPARE(edit->text(), QStringLiteral("Needle"));
      QTest::keyClicks(edit, "2");
      QListWidget& list = List(*window);
      DoubleClick(list, 2);
    });
    QTimer::singleShot(500, window.get(), &QDialog::reject);  // never waits on a loop that missed its end
    QCOMPARE(window->Run(), 1);
    QCOMPARE(window->chosen_index(), 2);
    QCOMPARE(name, std::string("Needle2"));
  }

  void escapeReportsNoChoice() {
    std::string name = "x";
    auto window = Window();
    window->SetPicker(1, &name);
    QTimer::singleShot(0, [&] { QTest::keyClick(List(*window).viewport(), Qt::Key_Escape); });
    QCOMPARE(window->Run(), 0);
    QVERIFY(!window->chosen());
    QCOMPARE(name, std::string("x"));
  }

  // A file chosen elsewhere is copied in and imported as the last row.
  void importCopiesAChosenFileIntoTheFolder() {
    Png(Elsewhere("new file ж.png"), 5, 6, 0x123456FF);
    auto window = Window();
    window->SetFileChooser([&](QWidget*) { return Elsewhere("new file ж.png"); });
    window->show();
    window->Import();
    QVERIFY(QFile::exists(InProject("new file ж.png")));
    QCOMPARE(Names(), (QStringList{"a.png", "b.png", "c.png", "new file ж.png"}));
    QCOMPARE(List(*window).count(), 4);
    QCOMPARE(List(*window).currentRow(), 3);
    QVERIFY(project_->images.slots[3]);
    QCOMPARE(document_->undo_stack().count(), 1);
  }

  // Only the name counts: b.png from another folder is refused with the box.
  void importOfAKnownNameShowsTheWarning() {
    Png(Elsewhere("b.png"), 7, 7, 0xFFFFFFFF);
    auto window = Window();
    window->SetFileChooser([&](QWidget*) { return Elsewhere("b.png"); });
    window->show();
    SeenBox seen;
    AnswerNextBox(seen);
    window->Import();
    QCOMPARE(seen.caption, QStringLiteral("Файл с таким именем уже загружен"));
    QCOMPARE(seen.text, QStringLiteral("Выберите другой файл"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(Names(), (QStringList{"a.png", "b.png", "c.png"}));
    QCOMPARE(project_->images.entries[1].picture.width, 2);
  }

  // A different file of the chosen name in the folder is replaced only when
  // the user says so.
  void aFileOfTheSameNameInTheFolderIsReplacedOnlyOnYes() {
    Png(InProject("d.png"), 1, 1, 0x000000FF);
    Png(Elsewhere("d.png"), 4, 4, 0xFFFFFFFF);
    auto window = Window();
    window->SetFileChooser([&](QWidget*) { return Elsewhere("d.png"); });
    window->show();
    SeenBox seen;
    AnswerNextBox(seen, QMessageBox::No);
    window->Import();
    QCOMPARE(seen.icon, QMessageBox::Question);
    QVERIFY(seen.text.contains("d.png"));
    QCOMPARE(Names().size(), 3);
    QCOMPARE(QImage(InProject("d.png")).width(), 1);
    AnswerNextBox(seen, QMessageBox::Yes);
    window->Import();
    QCOMPARE(Names().last(), QStringLiteral("d.png"));
    QCOMPARE(project_->images.entries.back().picture.width, 4);
  }

  // Corrupt pictures nobody here made: a clear message, nothing added.
  void aCorruptPictureIsReportedAndAddsNothing() {
    const QString corrupt = QStringLiteral(VELK_SHARED_TESTDATA "/png/xcrn0g04.png");
    if (!QFile::exists(corrupt)) QSKIP("PngSuite is not at ../shared/testdata/png beside the project");
    auto window = Window();
    window->SetFileChooser([&](QWidget*) { return corrupt; });
    window->show();
    const PackageList package = project_->package;
    SeenBox seen;
    AnswerNextBox(seen);
    window->Import();
    QVERIFY2(seen.text.startsWith("Image not loaded: xcrn0g04.png: "), qPrintable(seen.text));
    QCOMPARE(Names(), (QStringList{"a.png", "b.png", "c.png"}));
    QCOMPARE(project_->package.names, package.names);
    QCOMPARE(document_->undo_stack().count(), 0);
  }

  void replaceLoadsTheFileIntoTheSelectedImage() {
    Png(InProject("wide.png"), 9, 2, 0xFFFFFFFF);
    auto window = Window();
    window->SetLibrary(0);
    window->SetFileChooser([&](QWidget*) { return InProject("wide.png"); });
    window->show();
    const auto old = project_->images.slots[0];
    window->Replace();
    QCOMPARE(Names(), (QStringList{"wide.png", "b.png", "c.png"}));
    QCOMPARE(List(*window).item(0)->data(ImageRowDelegate::kSizeRole).toString(), QStringLiteral("9 x 2"));
    QVERIFY(project_->images.slots[0] != old);
    QCOMPARE(project_->images.slots[0], project_->images.entries[0].device);
  }

  // c.png is shown by the IMAGE element: the statistics go to the log and
  // the box says why; b.png is free and goes, the preselected index stays selected.
  void deleteRefusesAnImageInUseAndRemovesAFreeOne() {
    auto window = Window();
    window->SetLibrary(2);
    window->show();
    SeenBox seen;
    AnswerNextBox(seen);
    window->Delete();
    QCOMPARE(seen.text, QStringLiteral("The image is in use so it cannot be deleted!"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    const std::vector<std::string> log = project_->log.Lines();
    QCOMPARE(log.size(), size_t{2});
    QCOMPARE(log[0], std::string("Статистика по картинке:"));
    QCOMPARE(log[1], std::string("PAGE.2 IMAGE: //logo"));
    QCOMPARE(Names().size(), 3);

    List(*window).setCurrentRow(1);
    window->Delete();
    QCOMPARE(Names(), (QStringList{"a.png", "c.png"}));
    QCOMPARE(Rows(List(*window)), (QStringList{"a.png", "c.png"}));
    QCOMPARE(List(*window).currentRow(), 1);
    QCOMPARE(std::get<ImageParams>(project_->Page(2).elements[0].params).image, 1);
    document_->undo_stack().undo();
    QCOMPARE(Rows(List(*window)), (QStringList{"a.png", "b.png", "c.png"}));
  }
};

}  // namespace velk

QTEST_MAIN(velk::ImageLibraryWindowTest)
#include "image_library_window_test.moc"
