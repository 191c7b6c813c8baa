// The colour library windows offscreen: the swatch over the backdrop, the
// editor's track bars and spin boxes and the word its Ok hands back, and the
// list's rows, Add... and Edit... through the document. Modal windows are
// answered from queued calls, never waited on.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <mutex>

#include "assets/colour_backdrop.h"
#include "assets/colour_swatch.h"
#include "assets/tf_colour_edit.h"
#include "assets/tf_colour_style.h"
#include "editing/editor_state.h"
#include "editor/edit_document.h"
#include "model/project.h"

namespace velk {

namespace {

// Within one step of rounding of the painter's blend.
bool Near(QRgb seen, QRgb expected) {
  // Compares only red, green and blue, each within 1, so a pixel of (127, 191, 255) matches (128,
  // 190, 255), but a difference of 2 in any channel fails; alpha on either side is never looked
  // at.
  return std::abs(qRed(seen) - qRed(expected)) <= 1 && std::abs(qGreen(seen) - qGreen(expected)) <= 1 &&
         std::abs(qBlue(seen) - qBlue(expected)) <= 1;
}

// Blends a palette word over one backdrop pixel the way the test expects the painter to: the top
// byte is opacity, the low byte red, then green, then blue. For example, 0x80FF8000 over (255,
// 255, 255) gives a = 128/255, red 255 * 127/255 + 0 + 0.5 = 127.5, which truncates to 127, green
// 191 and blue 255.
QRgb Over(QRgb backdrop, uint32_t word) {
  const double a = (word >> 24) / 255.0;
  const auto mix = [&](int under, int over) { return static_cast<int>(under * (1 - a) + over * a + 0.5); };
  return qRgb(mix(qRed(backdrop), word & 0xFF), mix(qGreen(backdrop), word >> 8 & 0xFF),
              mix(qBlue(backdrop), word >> 16 & 0xFF));
}

}  // namespace

// Each test function gets a new Project and EditDocument from init(), while the mutex and editor
// state live for the whole run and are shared by every document.
class ColourWindowsTest : public QObject {
  Q_OBJECT

 private:
  // Replaced in init() before the document, because the document is built over it.
  std::unique_ptr<Project> project_;
  std::mutex model_;
  EditorState state_;
  // Built over project_, model_ and state_. The undo stack checked by the tests is this
  // document's.
  std::unique_ptr<EditDocument> document_;

  // Writes each word at the palette's current count and then bumps the count, so successive calls
  // append in order and the list windows see exactly these entries.
  void SetColours(std::initializer_list<uint32_t> words) {
    for (uint32_t word : words) project_->palette.colours[project_->palette.count++] = word;
  }
  // Searches every descendant, so the first push button whose text matches exactly is returned.
  // Returns nullptr when none matches.
  static QPushButton* Button(const QWidget& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
      if (button->text() == text) return button;
    return nullptr;
  }
  // Channel names used by the tests are "red", "green", "blue" and "opacity". The bar's object
  // name is the channel plus "_bar", and the box's is the channel plus "_box".
  static QSlider* Bar(const TfColourEdit& editor, const QString& channel) {
    return editor.findChild<QSlider*>(channel + "_bar");
  }
  static QSpinBox* Box(const TfColourEdit& editor, const QString& channel) {
    return editor.findChild<QSpinBox*>(channel + "_box");
  }
  // Runs `answer` on the modal window the next action shows, once it is up.
  static void WhenModal(std::function<void(QWidget&)> answer) {
    // A zero-delay single shot runs only once an event loop turns, which is the modal window's own
    // exec loop started by the next click. A failed QVERIFY2 here leaves only the lambda, not the
    // test function.
    QTimer::singleShot(0, [answer] {
      QWidget* modal = QApplication::activeModalWidget();
      QVERIFY2(modal, "no modal window came up");
      answer(*modal);
    });
  }
  // The list widget is found by its object name "colours".
  static QListWidget* List(const TfColourStyle& window) { return window.findChild<QListWidget*>("colours"); }

 private Q_SLOTS:
  // QtTest runs init() before every test function, so no palette entry or undo step carries over
  // from one test to the next.
  void init() {
    project_ = std::make_unique<Project>();
    document_ = std::make_unique<EditDocument>(*project_, model_, state_);
  }

  // The words follow the layout Over reads: 0xFF0000FF is opacity 0xFF and red 0xFF, and
  // 0x000000FF is fully transparent red.
  void swatchOverTheBackdrop_data() {
    QTest::addColumn<uint32_t>("word");
    QTest::newRow("opaque red") << 0xFF0000FFu;
    QTest::newRow("opaque blue") << 0xFFFF0000u;
    QTest::newRow("transparent shows only the backdrop") << 0x000000FFu;
    QTest::newRow("half through") << 0x80FF8000u;
    QTest::newRow("a quarter") << 0x4000FF00u;
  }
  // Checks four pixels, one near each corner of the 26 x 26 backdrop, against the expected blend.
  // (3, 3) and (22, 3) must differ, so a transparent word still shows a pattern.
  void swatchOverTheBackdrop() {
    QFETCH(uint32_t, word);
    const QImage& backdrop = ColourBackdrop();
    QCOMPARE(backdrop.size(), QSize(26, 26));
    QVERIFY(backdrop.pixel(3, 3) != backdrop.pixel(22, 3));  // light and dark, so transparency shows
    const QImage swatch = ColourOverBackdrop(backdrop.size(), word);
    for (const QPoint at : {QPoint(3, 3), QPoint(22, 3), QPoint(3, 22), QPoint(22, 22)})
      QVERIFY2(Near(swatch.pixel(at), Over(backdrop.pixel(at), word)),
               qPrintable(QString("at %1,%2: %3").arg(at.x()).arg(at.y()).arg(swatch.pixel(at), 8, 16)));
    // The list's 18 x 18: scaled, the squares stay where they were.
    QImage row(30, 23, QImage::Format_RGB32);
    // The white fill makes any pixel the swatch does not cover read exactly white.
    row.fill(Qt::white);
    QPainter painter(&row);
    // The 18 x 18 rect covers columns and rows 2 to 19. That is smaller than the 26 x 26 backdrop,
    // so the backdrop is scaled down into it.
    PaintSwatch(painter, QRect(2, 2, 18, 18), word);
    painter.end();
    // Row pixel (4, 4) is 2 pixels into the swatch, which scales to about 2.9 in backdrop pixels.
    // It is checked against the backdrop pixel (2, 2) near that spot.
    QVERIFY(Near(row.pixel(4, 4), Over(backdrop.pixel(2, 2), word)));
    // Row pixel (17, 4) is 15 pixels in, which scales to about 21.7 in backdrop pixels. It is
    // checked against backdrop pixel (23, 2).
    QVERIFY(Near(row.pixel(17, 4), Over(backdrop.pixel(23, 2), word)));
    // Column 21 lies past the rect's last column, 19, so it must still hold the white fill.
    QCOMPARE(row.pixel(21, 11), qRgb(255, 255, 255));  // nothing past the 18 pixels
    // A preview larger than the backdrop repeats it.
    const QImage wide = ColourOverBackdrop(QSize(80, 30), word);
    // At 80 x 30 the backdrop tiles every 26 pixels, so x = 29 repeats x = 3 and x = 74 repeats x
    // = 22.
    QCOMPARE(wide.pixel(3 + 26, 3), swatch.pixel(3, 3));
    QCOMPARE(wide.pixel(22 + 52, 3), swatch.pixel(22, 3));
  }

  void editorStartsAsItsCaptionSays() {
    TfColourEdit editor;
    // 0x80563412 splits into red 0x12, green 0x34, blue 0x56 and opacity 0x80. The checks
    // alternate bars and boxes to show that both are loaded.
    editor.StartEdit(0x80563412u);
    QCOMPARE(editor.windowTitle(), QString("Edit colour"));
    QCOMPARE(Bar(editor, "red")->value(), 0x12);
    QCOMPARE(Box(editor, "green")->value(), 0x34);
    QCOMPARE(Bar(editor, "blue")->value(), 0x56);
    QCOMPARE(Box(editor, "opacity")->value(), 0x80);
    // StartAdd resets every channel to opaque black, 0xFF000000, and changes the caption, even on
    // an editor that was just editing.
    editor.StartAdd();
    QCOMPARE(editor.windowTitle(), QString("Add new colour"));
    QCOMPARE(editor.Word(), 0xFF000000u);
    QCOMPARE(Bar(editor, "opacity")->value(), 255);
    QCOMPARE(Box(editor, "red")->value(), 0);
    QCOMPARE(editor.size(), QSize(333, 253));
  }

  // Each expected word is the add start, 0xFF000000, with one channel replaced. For example, green
  // 77 is 0x4D, giving 0xFF004D00.
  void barAndBoxOfAChannelAlwaysAgree_data() {
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("by_bar");
    QTest::addColumn<int>("value");
    QTest::addColumn<uint32_t>("word");  // from an added colour's start, black and opaque
    QTest::newRow("red by bar") << QString("red") << true << 200 << 0xFF0000C8u;
    QTest::newRow("red by box") << QString("red") << false << 1 << 0xFF000001u;
    QTest::newRow("green by bar") << QString("green") << true << 255 << 0xFF00FF00u;
    QTest::newRow("green by box") << QString("green") << false << 77 << 0xFF004D00u;
    QTest::newRow("blue by bar") << QString("blue") << true << 128 << 0xFF800000u;
    QTest::newRow("blue by box") << QString("blue") << false << 254 << 0xFFFE0000u;
    QTest::newRow("opacity by bar") << QString("opacity") << true << 0 << 0x00000000u;
    QTest::newRow("opacity by box") << QString("opacity") << false << 128 << 0x80000000u;
    // A spin box value of 300 is held at 255, so blue becomes 0xFF.
    QTest::newRow("a box past 255 stops there") << QString("blue") << false << 300 << 0xFFFF0000u;
  }
  // Whichever control is set, the other must follow, and both the word and the preview label's
  // pixmap must reflect the change.
  void barAndBoxOfAChannelAlwaysAgree() {
    QFETCH(QString, channel);
    QFETCH(bool, by_bar);
    QFETCH(int, value);
    QFETCH(uint32_t, word);
    TfColourEdit editor;
    editor.StartAdd();
    if (by_bar) Bar(editor, channel)->setValue(value);
    else Box(editor, channel)->setValue(value);
    QCOMPARE(Bar(editor, channel)->value(), Box(editor, channel)->value());
    QCOMPARE(editor.Word(), word);
    // The preview shows the word over the backdrop.
    const QImage preview = editor.findChild<QLabel*>("preview")->pixmap().toImage();
    QVERIFY(Near(preview.pixel(3, 3), Over(ColourBackdrop().pixel(3, 3), word)));
    QVERIFY(Near(preview.pixel(16, 3), Over(ColourBackdrop().pixel(16, 3), word)));
  }

  void theKeyboardMovesABarAndItsBoxFollows() {
    TfColourEdit editor;
    editor.StartAdd();
    editor.show();
    QSlider* bar = Bar(editor, "green");
    bar->setFocus();
    // Right moves the bar one step and End then takes it to its maximum, so the box must read 255.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(Box(editor, "green")->value(), 255);
    QSpinBox* box = Box(editor, "red");
    box->setFocus();
    // Selecting all first makes the typed "42" replace the 0 instead of being appended to it. 42
    // is 0x2A, hence the word 0xFF00FF2A.
    box->selectAll();
    QTest::keyClicks(box, "42");
    QCOMPARE(Bar(editor, "red")->value(), 42);
    QCOMPARE(editor.Word(), 0xFF00FF2Au);
  }

  void okCancelAndEscape_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter is Ok") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Escape closes without change") << int(Qt::Key_Escape) << int(QDialog::Rejected);
  }
  void okCancelAndEscape() {
    QFETCH(int, key);
    QFETCH(int, result);
    TfColourEdit editor;
    editor.StartAdd();
    // exec() blocks until the queued key closes the dialog. Return is expected to accept and
    // Escape to reject.
    WhenModal([key](QWidget& modal) { QTest::keyClick(&modal, Qt::Key(key)); });
    QCOMPARE(editor.exec(), result);
    // The same editor runs a second modal loop, this time closed by its Cancel button.
    WhenModal([](QWidget& modal) { Button(modal, "Cancel")->click(); });
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
  }

  void listShowsOneRowPerEntry() {
    // Entry 1 is fully transparent white, and the other two are opaque red and opaque blue.
    SetColours({0xFF0000FFu, 0x00FFFFFFu, 0xFFFF0000u});
    project_->palette.colours[3] = 0xFF123456u;  // past the count: not listed
    TfColourStyle window(*document_);
    window.show();
    QCOMPARE(window.windowTitle(), QString("ColourStyle"));
    QCOMPARE(window.size(), QSize(405, 408));
    QListWidget* list = List(window);
    QCOMPARE(list->count(), 3);
    // Rows are named by 1-based position, not by the colour's value.
    QCOMPARE(list->item(0)->text(), QString("Color 1"));
    QCOMPARE(list->item(2)->text(), QString("Color 3"));
    QCOMPARE(list->visualItemRect(list->item(1)).height(), 23);
    QVERIFY(!Button(window, "Remove")->isEnabled());
    // Each row's swatch at (2, 2) in 18 x 18: the opaque colours fill it.
    const QImage rows = list->viewport()->grab().toImage();
    const QRect first = list->visualItemRect(list->item(0));
    const QRect third = list->visualItemRect(list->item(2));
    QVERIFY(Near(rows.pixel(first.left() + 11, first.top() + 11), qRgb(255, 0, 0)));
    QVERIFY(Near(rows.pixel(third.left() + 11, third.top() + 11), qRgb(0, 0, 255)));
    QVERIFY(!Near(rows.pixel(first.left() + 22, first.top() + 11), qRgb(255, 0, 0)));
  }

  void anEmptyPaletteListsNothingAndEditDoesNothing() {
    TfColourStyle window(*document_);
    window.show();
    QCOMPARE(List(window)->count(), 0);
    bool modal = false;
    // Records whether any modal window is up when the event loop next turns after the click.
    // qWait(10) lets that timer fire.
    QTimer::singleShot(0, [&] { modal = QApplication::activeModalWidget() != nullptr; });
    Button(window, "Edit...")->click();
    QTest::qWait(10);
    QVERIFY(!modal);
    QCOMPARE(document_->undo_stack().count(), 0);
  }

  void addAppendsTheOkWordAndSelectsTheLastRow() {
    SetColours({0xFF0000FFu, 0xFF00FF00u});
    TfColourStyle window(*document_);
    window.show();
    // Add... blocks in the editor's exec() until this queued answer clicks Ok. The box and the bar
    // are mixed on purpose, and the result, 0x80560012, must land in slot 2.
    WhenModal([](QWidget& modal) {
      auto& editor = dynamic_cast<TfColourEdit&>(modal);
      QCOMPARE(editor.windowTitle(), QString("Add new colour"));
      Box(editor, "red")->setValue(0x12);
      Bar(editor, "blue")->setValue(0x56);
      Box(editor, "opacity")->setValue(0x80);
      Button(editor, "Ok")->click();
    });
    Button(window, "Add...")->click();
    QCOMPARE(project_->palette.count, 3u);
    QCOMPARE(project_->palette.colours[2], 0x80560012u);
    QCOMPARE(List(window)->count(), 3);
    QCOMPARE(List(window)->currentRow(), 2);
    QCOMPARE(List(window)->item(2)->text(), QString("Color 3"));
    QCOMPARE(document_->undo_stack().count(), 1);
    // Undoing the add must also shrink the list, so the window follows document changes and not
    // just its own clicks.
    document_->undo_stack().undo();
    QCOMPARE(List(window)->count(), 2);  // the list follows the undo
  }

  void cancelledAddChangesNothing() {
    SetColours({0xFF0000FFu});
    TfColourStyle window(*document_);
    window.show();
    WhenModal([](QWidget& modal) {
      // The green change is made before Escape, so a rejected editor must not leak it into the
      // palette.
      Box(dynamic_cast<TfColourEdit&>(modal), "green")->setValue(9);
      QTest::keyClick(&modal, Qt::Key_Escape);
    });
    Button(window, "Add...")->click();
    QCOMPARE(project_->palette.count, 1u);
    QCOMPARE(project_->palette.colours[1], 0xFF00FF00u);
    QCOMPARE(document_->undo_stack().count(), 0);
  }

  void aFullPaletteRefusesAddWithAMessage() {
    // Fills every slot so that the count reaches kPaletteSize before the window opens.
    for (uint32_t i = 0; i < kPaletteSize; ++i) SetColours({0xFF000000u | i});
    TfColourStyle window(*document_);
    window.show();
    QString message;
    // The refusal comes up as a modal message box. Its text is kept and the box accepted, so the
    // click below returns.
    WhenModal([&](QWidget& modal) {
      auto& box = dynamic_cast<QMessageBox&>(modal);
      message = box.text();
      box.accept();
    });
    Button(window, "Add...")->click();
    // The message must name the limit as the number 100.
    QVERIFY2(message.contains("100"), qPrintable(message));
    QCOMPARE(project_->palette.count, kPaletteSize);
    QCOMPARE(document_->undo_stack().count(), 0);
  }

  // "steps" is the expected number of undo steps. An Ok that leaves the word as it was adds none.
  void editChangesTheSelectedEntryOnOkOnly_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("change");
    QTest::addColumn<uint32_t>("word");
    QTest::addColumn<int>("steps");
    QTest::newRow("Ok with a new opacity") << true << true << 0x40563412u << 1;
    QTest::newRow("Ok with the same values") << true << false << 0x80563412u << 0;
    QTest::newRow("Cancel") << false << true << 0x80563412u << 0;
  }
  void editChangesTheSelectedEntryOnOkOnly() {
    QFETCH(bool, ok);
    QFETCH(bool, change);
    QFETCH(uint32_t, word);
    QFETCH(int, steps);
    SetColours({0xFF0000FFu, 0xFF00FF00u, 0x80563412u, 0xFF000000u});
    TfColourStyle window(*document_);
    window.show();
    // Row 2 holds 0x80563412, so the editor must start from that word.
    List(window)->setCurrentRow(2);
    WhenModal([ok, change](QWidget& modal) {
      auto& editor = dynamic_cast<TfColourEdit&>(modal);
      QCOMPARE(editor.windowTitle(), QString("Edit colour"));
      QCOMPARE(editor.Word(), 0x80563412u);
      // Setting opacity to 0x40 replaces only the top byte, giving 0x40563412 on Ok.
      if (change) Bar(editor, "opacity")->setValue(0x40);
      Button(editor, ok ? "Ok" : "Cancel")->click();
    });
    Button(window, "Edit...")->click();
    QCOMPARE(project_->palette.colours[2], word);
    // The neighbouring entry and the count must stay as they were, and the selection must stay on
    // row 2 after the editor closes.
    QCOMPARE(project_->palette.colours[1], 0xFF00FF00u);
    QCOMPARE(project_->palette.count, 4u);
    QCOMPARE(document_->undo_stack().count(), steps);
    QCOMPARE(List(window)->currentRow(), 2);
  }

  void escapeClosesTheList() {
    TfColourStyle window(*document_);
    WhenModal([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    // Run() returns the list window's modal result, so Escape on it must give Rejected.
    QCOMPARE(window.Run(), int(QDialog::Rejected));
  }
};

}  // namespace velk

// QTEST_MAIN builds the QApplication and runs every private slot as a test, with init() before
// each. The moc include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(velk::ColourWindowsTest)
#include "colour_windows_test.moc"
