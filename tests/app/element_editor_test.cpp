// The element editor in the real main window, driven offscreen as a user
// drives it: the mouse on the page canvas at points computed from the zoom,
// keys on the window or on the focused control, clicks on the list's rows and
// typing in the property panel. Each case checks the model, and where it
// matters the marks the preview draws and the script a save writes.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <array>
#include <mutex>

#include "editing/property_edits.h"
#include "editor/edit_document.h"
#include "editor/element_list_view.h"
#include "editor/main_window.h"
#include "editor/property_panel.h"
#include "emulation/page_view.h"
#include "model/project.h"
#include "support/window_rig.h"

namespace velk {
namespace {

// Page 1 by index: 0 "First" and 1 "Second" overlap at device (161..199,
// 151..179); 2 is the GROUP entry "Pair" of a closed group holding 3 "Member
// A" and 4 "Member B"; 5 "Loose" follows the group. While the group is
// closed the list's rows are First, Second, Pair, Loose.
constexpr char kFixture[] =
    "COLOR_PALETTE.1=0xFFFFFFFF;\n"
    "COLOR_PALETTE.2=0xFF808080;\n"
    "RECTANGLE=X:100|Y:100|W:100|H:80|COLOUR1:1;//First\n"
    "RECTANGLE=X:160|Y:150|W:100|H:80|COLOUR1:2;//Second\n"
    "RECTANGLE=X:400|Y:100|W:60|H:40|COLOUR1:1|GROUP:\"Pair\";//Member A\n"
    "RECTANGLE=X:500|Y:120|W:60|H:40|COLOUR1:2|GROUP:\"Pair\";//Member B\n"
    "RECTANGLE=X:700|Y:300|W:50|H:50|COLOUR1:1;//Loose\n"
    "GREND;\nEND;\n";
const QStringList kOrder = {"First", "Second", "Pair", "Member A", "Member B", "Loose"};
const QList<QPoint> kPlaces = {{100, 100}, {160, 150}, {0, 0}, {400, 100}, {500, 120}, {700, 300}};
constexpr int kRowFirst = 0;
constexpr int kRowSecond = 1;
constexpr int kRowPair = 2;
constexpr int kRowLoose = 3;
const QSize kFirstSize(100, 80);
const QSize kSecondSize(100, 80);
const QSize kMemberSize(60, 40);

// The selection marks: a selected element's outline, a selected group's members' outlines.
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 128, 0);

// Where device pixel (0, 0) lies on the canvas before scrolling.
constexpr int kMargin = 10;

// How many sides of the device rectangle (`at`, `size`) carry the preview's
// 2-pixel outline in `colour`, read at 100 % just outside the middle of each
// side; -1 before a frame at 100 % is shown.
int MarkedSides(const QImage& preview, QPoint at, QSize size, QRgb colour) {
  if (preview.width() != 1025) return -1;
  const int w = size.width();
  const int h = size.height();
  const std::array<QPoint, 4> sides = {at + QPoint(w / 2, -1), at + QPoint(w, h / 2), at + QPoint(w / 2, h),
                                       at + QPoint(-1, h / 2)};
  int marked = 0;
  for (const QPoint side : sides) marked += preview.pixel(side) == colour ? 1 : 0;
  return marked;
}

}  // namespace

class ElementEditorTest : public QObject {
  Q_OBJECT

 private:
  test::ScriptFolder folder_;

  QString Options() const { return folder_.Options(); }
  QString WriteScript(const QByteArray& text) { return folder_.Write(text); }
  static bool Start(TForm1& window, const QString& script) { return test::StartWindow(window, script); }
  static QAction* Action(const QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }

  static QList<QPoint> Places(TForm1& window) {
    std::lock_guard lock(window.model());
    QList<QPoint> places;
    for (const Struct_gr_element& element : window.project().Page(1).elements) places << QPoint(element.x, element.y);
    return places;
  }
  static QStringList Order(TForm1& window) {
    std::lock_guard lock(window.model());
    QStringList order;
    for (const Struct_gr_element& element : window.project().Page(1).elements)
      order << QString::fromStdString(element.comment);
    return order;
  }
  // The comment of the element whose row is selected, empty for none.
  static QString Selected(TForm1& window) {
    const int row = window.editor().selected_row;
    if (row < 0 || static_cast<size_t>(row) >= window.editor().rows.size()) return {};
    return Order(window).value(static_cast<qsizetype>(window.editor().rows[static_cast<size_t>(row)]));
  }

  // The canvas point over device point `device` at `zoom` device pixels per
  // screen pixel, with the scroll bars where they are.
  static QPoint CanvasAt(TForm1& window, QPoint device, float zoom = 1.0f) {
    const PageView& view = window.page_view();
    return {kMargin + qRound(static_cast<float>(device.x()) / zoom) - view.horizontalScrollBar()->value(),
            kMargin + qRound(static_cast<float>(device.y()) / zoom) - view.verticalScrollBar()->value()};
  }
  static void ClickCanvas(TForm1& window, QPoint device, float zoom = 1.0f) {
    QTest::mouseClick(window.page_view().viewport(), Qt::LeftButton, {}, CanvasAt(window, device, zoom));
  }
  // Presses over device point `from`, moves by `by` screen pixels in three steps and releases.
  static void Drag(TForm1& window, QPoint from, QPoint by, float zoom = 1.0f, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = {}) {
    QWidget* canvas = window.page_view().viewport();
    const QPoint start = CanvasAt(window, from, zoom);
    QTest::mousePress(canvas, button, modifiers, start);
    for (int step = 1; step <= 3; ++step)
      QTest::mouseMove(canvas, start + QPoint(by.x() * step / 3, by.y() * step / 3));
    QTest::mouseRelease(canvas, button, modifiers, start + by);
  }
  static void ClickRow(TForm1& window, int row) {
    ElementListView& list = window.element_list();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
  }

  // The project saved into a folder of its own, as the lines of its script.
  static QStringList SavedLines(TForm1& window) {
    const QTemporaryDir copy;
    const QString path = copy.filePath("scr.txt");
    if (!window.SaveScript(path, true)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split("\r\n");
  }
  static QString LineOf(const QStringList& lines, const QString& comment) {
    for (const QString& line : lines)
      if (line.endsWith("//" + comment)) return line;
    return {};
  }
  static QString PlaceText(QPoint place) { return QString("|X:%1|Y:%2|").arg(place.x()).arg(place.y()); }

 private Q_SLOTS:
  void ADragMovesByTheScreenDistanceTimesTheZoom_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("zoom");  // device pixels per screen pixel
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("device");
    QTest::newRow("200%") << 15 << 0.5f << QPoint(0, 0) << 10 << 5;
    QTest::newRow("200% scrolled") << 15 << 0.5f << QPoint(120, 40) << 10 << 5;
    QTest::newRow("100%") << 10 << 1.0f << QPoint(0, 0) << 10 << 10;
    QTest::newRow("50%") << 0 << 2.0f << QPoint(0, 0) << 10 << 20;
    QTest::newRow("50% up and left") << 0 << 2.0f << QPoint(0, 0) << -10 << -20;
  }
  void ADragMovesByTheScreenDistanceTimesTheZoom() {
    QFETCH(int, position);
    QFETCH(float, zoom);
    QFETCH(QPoint, scroll);
    QFETCH(int, screen);
    QFETCH(int, device);
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    window.SelectZoom(position);
    PageView& view = window.page_view();
    QTRY_COMPARE(view.preview().width(), static_cast<int>(1025 / zoom));
    view.horizontalScrollBar()->setValue(scroll.x());
    view.verticalScrollBar()->setValue(scroll.y());
    QCOMPARE(QPoint(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()), scroll);

    ClickCanvas(window, {120, 120}, zoom);  // a canvas click on First selects it
    QCOMPARE(Selected(window), QString("First"));
    Drag(window, {120, 120}, {screen, screen}, zoom);
    const QPoint moved = kPlaces[0] + QPoint(device, device);
    QCOMPARE(Places(window).value(0), moved);
    QCOMPARE(window.property_panel().spin(Axis::kX).value(), moved.x());
    QCOMPARE(window.property_panel().spin(Axis::kY).value(), moved.y());
    QCOMPARE(Selected(window), QString("First"));  // a drag's release is no click
    QCOMPARE(window.document().undo_stack().count(), 1);
    QVERIFY(LineOf(SavedLines(window), "First").contains(PlaceText(moved)));
    window.SelectZoom(10);
    QTRY_COMPARE(MarkedSides(view.preview(), moved, kFirstSize, kBlue), 4);
  }

  void ThreeClicksOnTwoElementsSelectTheEarlierTheLaterThenNothing() {
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    const PageView& view = window.page_view();
    const QPoint both(180, 165);
    ClickCanvas(window, both);
    QCOMPARE(window.editor().selected_row, kRowFirst);
    QCOMPARE(window.editor().mode, 1);
    QCOMPARE(window.element_list().currentIndex().row(), kRowFirst);
    QTRY_COMPARE(MarkedSides(view.preview(), kPlaces[0], kFirstSize, kBlue), 4);
    QCOMPARE(MarkedSides(view.preview(), kPlaces[1], kSecondSize, kBlue), 0);

    ClickCanvas(window, both);
    QCOMPARE(window.editor().selected_row, kRowSecond);
    QCOMPARE(window.editor().mode, 1);
    QTRY_COMPARE(MarkedSides(view.preview(), kPlaces[1], kSecondSize, kBlue), 4);
    QCOMPARE(MarkedSides(view.preview(), kPlaces[0], kFirstSize, kBlue), 0);

    ClickCanvas(window, both);
    QCOMPARE(window.editor().selected_row, -1);
    QCOMPARE(window.editor().mode, 0);
    QVERIFY(window.element_list().selectionModel()->selectedIndexes().isEmpty());
    QTRY_COMPARE(MarkedSides(view.preview(), kPlaces[1], kSecondSize, kBlue), 0);
    QCOMPARE(MarkedSides(view.preview(), kPlaces[0], kFirstSize, kBlue), 0);
    QCOMPARE(Places(window), kPlaces);
  }

  void ClickingAMemberSelectsItsGroupAndADragMovesEveryMember() {
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    const PageView& view = window.page_view();
    ClickCanvas(window, {520, 140});  // inside Member B
    QCOMPARE(window.editor().selected_row, kRowPair);
    QCOMPARE(window.editor().mode, 3);
    QTRY_COMPARE(MarkedSides(view.preview(), kPlaces[3], kMemberSize, kGreen), 4);
    QCOMPARE(MarkedSides(view.preview(), kPlaces[4], kMemberSize, kGreen), 4);

    Drag(window, {420, 120}, {30, 20});  // pressed inside Member A
    QList<QPoint> expected = kPlaces;
    expected[3] += QPoint(30, 20);
    expected[4] += QPoint(30, 20);
    QCOMPARE(Places(window), expected);  // the GROUP entry's own X and Y among them, unchanged
    QCOMPARE(window.property_panel().spin(Axis::kX).value(), expected[3].x());
    QCOMPARE(window.document().undo_stack().count(), 1);
    QTRY_COMPARE(MarkedSides(view.preview(), expected[3], kMemberSize, kGreen), 4);
    QCOMPARE(MarkedSides(view.preview(), expected[4], kMemberSize, kGreen), 4);
    const QStringList saved = SavedLines(window);
    QVERIFY(LineOf(saved, "Member A").contains(PlaceText(expected[3])));
    QVERIFY(LineOf(saved, "Member B").contains(PlaceText(expected[4])));
  }

  void TheSpinEditsMoveTheSelection_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("axis");  // 0 X, 1 Y
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("moved");
    QTest::addColumn<QPoint>("by");
    // The group's place is its first member's: 300 puts Member A there and Member B 100 to its right.
    QTest::newRow("300 in X, a GROUP entry selected")
        << kRowPair << 0 << "300" << 0 << QList<int>{3, 4} << QPoint(-100, 0);
    QTest::newRow("123 in Y, an element selected")
        << kRowLoose << 1 << "123" << 0 << QList<int>{5} << QPoint(0, -177);
    QTest::newRow("Up in X moves right") << kRowFirst << 0 << "" << int{Qt::Key_Up} << QList<int>{0} << QPoint(1, 0);
    QTest::newRow("Up in Y moves up") << kRowFirst << 1 << "" << int{Qt::Key_Up} << QList<int>{0} << QPoint(0, -1);
  }
  void TheSpinEditsMoveTheSelection() {
    QFETCH(int, row);
    QFETCH(int, axis);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QList<int>, moved);
    QFETCH(QPoint, by);
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    ClickRow(window, row);
    QSpinBox& spin = window.property_panel().spin(axis == 0 ? Axis::kX : Axis::kY);
    spin.setFocus();
    QTRY_VERIFY(spin.hasFocus());
    if (!typed.isEmpty()) {
      spin.selectAll();
      QTest::keyClicks(&spin, typed);
    }
    if (key != 0) QTest::keyClick(&spin, static_cast<Qt::Key>(key));

    QList<QPoint> expected = kPlaces;
    for (const int index : moved) expected[index] += by;
    QCOMPARE(Places(window), expected);
    const QPoint first = expected[moved.first()];
    QCOMPARE(spin.value(), axis == 0 ? first.x() : first.y());
    const QStringList saved = SavedLines(window);
    for (const int index : moved) QVERIFY(LineOf(saved, kOrder[index]).contains(PlaceText(expected[index])));
  }

  void TheMoveOptionGatesDragsAndArrows_data() {
    QTest::addColumn<bool>("with_shift");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::newRow("with Shift, Shift held") << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("with Shift, without it") << true << Qt::KeyboardModifiers() << false;
    QTest::newRow("without Shift, without it") << false << Qt::KeyboardModifiers() << true;
    QTest::newRow("without Shift, Shift held") << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
  }
  void TheMoveOptionGatesDragsAndArrows() {
    QFETCH(bool, with_shift);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, moves);
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    QAction* move = Action(window, with_shift ? "with Shift" : "without Shift");
    QVERIFY(move);
    move->trigger();
    ClickRow(window, kRowFirst);
    QCOMPARE(QApplication::focusWidget(), &window.element_list());

    Drag(window, {120, 120}, {30, 20}, 1.0f, Qt::LeftButton, modifiers);
    const QPoint dragged = kPlaces[0] + (moves ? QPoint(30, 20) : QPoint());
    QCOMPARE(Places(window).value(0), dragged);
    // An undragged press and release is a click: the click cycle finds First again.
    QCOMPARE(Selected(window), QString("First"));
    QCOMPARE(QApplication::focusWidget(), &window);  // the canvas press gave the window the keys

    QTest::keyClick(&window, Qt::Key_Left, modifiers);
    QTest::keyClick(&window, Qt::Key_Up, modifiers);
    QCOMPARE(Places(window).value(0), dragged + (moves ? QPoint(-1, -1) : QPoint()));
    QCOMPARE(window.document().undo_stack().count(), moves ? 2 : 0);  // the drag, then the run of nudges
  }

  void UpAndDown_data() {
    QTest::addColumn<bool>("open");  // the group open, its members listed
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Up on the first member stays") << true << 3 << int{Qt::Key_Z} << kOrder;
    QTest::newRow("Down before a group goes below it all")
        << false << kRowSecond << int{Qt::Key_X}
        << QStringList{"First", "Pair", "Member A", "Member B", "Second", "Loose"};
    QTest::newRow("Up after a group goes above it all")
        << false << kRowLoose << int{Qt::Key_Z}
        << QStringList{"First", "Second", "Loose", "Pair", "Member A", "Member B"};
    QTest::newRow("Down on the last member stays") << true << 4 << int{Qt::Key_X} << kOrder;
  }
  void UpAndDown() {
    QFETCH(bool, open);
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QStringList, order);
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    if (open) {
      ClickRow(window, kRowPair);
      QTest::keyClick(&window.element_list(), Qt::Key_Right);  // the list's Right opens a group
      QCOMPARE(window.element_list().model()->rowCount(), 6);
    }
    ClickRow(window, row);
    const QString chosen = Selected(window);
    QVERIFY(!chosen.isEmpty());
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus, &window.element_list());
    QTest::keyClick(focus, static_cast<Qt::Key>(key), Qt::ControlModifier);
    QCOMPARE(Order(window), order);
    QCOMPARE(Selected(window), chosen);  // the moved element's row is selected
    QCOMPARE(window.document().undo_stack().count(), order == kOrder ? 0 : 1);
  }

  // The row the list shows is the row the editor works on: a right press,
  // End or typed letters never leave Delete acting on another one.
  void TheListShowsTheRowTheEditorHas() {
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    ClickRow(window, 0);
    ElementListView& list = window.element_list();
    const QRect second = list.visualRect(list.model()->index(kRowSecond, 0));
    QTest::mousePress(list.viewport(), Qt::RightButton, {}, second.center());
    QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, second.center());
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    QCOMPARE(list.currentIndex().row(), 0);
    QCOMPARE(window.editor().selected_row, 0);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_L);  // no type-ahead
    QCOMPARE(list.currentIndex().row(), 0);
    QTest::keyClick(&list, Qt::Key_End);
    const int last = list.model()->rowCount() - 1;
    QCOMPARE(list.currentIndex().row(), last);
    QCOMPARE(window.editor().selected_row, last);
    const QString shown = Selected(window);
    QTest::keyClick(&list, Qt::Key_Delete);
    QVERIFY(!Order(window).contains(shown));
    QVERIFY(Order(window).contains("First"));
  }

  // Digits typed into a spin edit are one undo step: the value typed.
  void TypingAPositionIsOneStep() {
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    ClickRow(window, 0);
    QSpinBox& x = window.property_panel().spin(Axis::kX);
    x.setFocus();
    QTRY_VERIFY(x.hasFocus());
    x.selectAll();
    QTest::keyClicks(&x, "300");
    QCOMPARE(Places(window).first().x(), 300);
    QCOMPARE(window.document().undo_stack().count(), 1);
    QTest::keyClick(&x, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(Places(window).first(), kPlaces[0]);
  }

  void DeleteInAnEditDeletesTheSelectedElement_data() {
    QTest::addColumn<int>("axis");  // 0 X, 1 Y
    QTest::addColumn<bool>("spin");  // else the offset edit beside it
    QTest::newRow("X spin edit") << 0 << true;
    QTest::newRow("Y spin edit") << 1 << true;
    QTest::newRow("X offset edit") << 0 << false;
    QTest::newRow("Y offset edit") << 1 << false;
  }
  void DeleteInAnEditDeletesTheSelectedElement() {
    QFETCH(int, axis);
    QFETCH(bool, spin);
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    ClickRow(window, kRowSecond);
    ElementPropertyPanel& panel = window.property_panel();
    const Axis which = axis == 0 ? Axis::kX : Axis::kY;
    QWidget& control = spin ? static_cast<QWidget&>(panel.spin(which)) : panel.offset(which);
    if (!spin) {
      panel.offset(which).setText("12");
      panel.offset(which).setCursorPosition(0);  // Delete in the edit would take the "1"
    }
    control.setFocus();
    QTRY_VERIFY(control.hasFocus());
    const QString text = control.property("text").toString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);

    QList<QPoint> places = kPlaces;
    places.removeAt(1);
    QCOMPARE(Places(window), places);
    QCOMPARE(Order(window), QStringList({"First", "Pair", "Member A", "Member B", "Loose"}));
    QCOMPARE(control.property("text").toString(), text);
    // The row at the deleted one's place stays selected, in mode 0.
    QCOMPARE(window.editor().selected_row, 1);
    QCOMPARE(window.editor().mode, 0);
    QCOMPARE(window.element_list().currentIndex().row(), 1);
    QTRY_COMPARE(MarkedSides(window.page_view().preview(), kPlaces[1], kSecondSize, kBlue), 0);
    QCOMPARE(MarkedSides(window.page_view().preview(), kPlaces[3], kMemberSize, kGreen), 0);
    window.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &window);
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Down);
    QCOMPARE(Places(window), places);
    QCOMPARE(window.document().undo_stack().count(), 1);
  }

  void UndoAndRedoKeys_data() {
    QTest::addColumn<int>("focus");  // 0 the window, 1 the X spin edit, 2 the X offset edit
    QTest::addColumn<int>("redo");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers ctrl_shift(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Y") << 0 << int{Qt::Key_Y} << ctrl;
    QTest::newRow("Ctrl+Shift+Z") << 0 << int{Qt::Key_Z} << ctrl_shift;
    // An edit keeps the focus after a typed position or offset; its own undo
    // and redo of its text must not take these keys.
    QTest::newRow("Ctrl+Y in the X spin edit") << 1 << int{Qt::Key_Y} << ctrl;
    QTest::newRow("Ctrl+Shift+Z in the X spin edit") << 1 << int{Qt::Key_Z} << ctrl_shift;
    QTest::newRow("Ctrl+Y in the X offset edit") << 2 << int{Qt::Key_Y} << ctrl;
    QTest::newRow("Ctrl+Shift+Z in the X offset edit") << 2 << int{Qt::Key_Z} << ctrl_shift;
  }
  void UndoAndRedoKeys() {
    QFETCH(int, focus);
    QFETCH(int, redo);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    ClickCanvas(window, {720, 320});
    QCOMPARE(Selected(window), QString("Loose"));
    // Two drags, two steps: a key taken twice would show.
    Drag(window, {720, 320}, {25, 15});
    QList<QPoint> first = kPlaces;
    first[5] += QPoint(25, 15);
    QCOMPARE(Places(window), first);
    Drag(window, {740, 330}, {-7, 9});
    QList<QPoint> second = first;
    second[5] += QPoint(-7, 9);
    QCOMPARE(Places(window), second);
    QWidget* target = &window;
    if (focus == 1) target = &window.property_panel().spin(Axis::kX);
    if (focus == 2) target = &window.property_panel().offset(Axis::kX);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(Places(window), first);  // the whole second drag, back exactly
    QCOMPARE(window.document().undo_stack().index(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(Places(window), kPlaces);

    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(redo), modifiers);
    QCOMPARE(Places(window), first);
    QCOMPARE(window.document().undo_stack().index(), 1);
    QCOMPARE(Order(window), kOrder);  // redone, and not also moved up
    QCOMPARE(Selected(window), QString("Loose"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);  // Up: above the group before it
    QCOMPARE(Order(window), QStringList({"First", "Second", "Loose", "Pair", "Member A", "Member B"}));
    QCOMPARE(window.document().undo_stack().count(), 2);  // the first drag and Up; the redone drag's successor dropped
  }

  void TheOffsetEdits_data() {
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("axis");  // 0 X, 1 Y
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // what the edit took
    QTest::addColumn<QString>("left");   // what Enter leaves in it
    QTest::addColumn<int>("by");
    QTest::newRow("-15 on X") << true << 0 << "-15" << "-15" << "" << -15;
    QTest::newRow("+7 on Y") << true << 1 << "+7" << "+7" << "" << 7;
    QTest::newRow("letters refused") << true << 0 << "4x2b" << "42" << "" << 42;
    QTest::newRow("beyond 32 bits") << true << 0 << "4294967296" << "4294967296" << "4294967296" << 0;
    QTest::newRow("no row selected") << false << 0 << "12" << "" << "" << 0;
  }
  void TheOffsetEdits() {
    QFETCH(bool, select);
    QFETCH(int, axis);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    QFETCH(int, by);
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    if (select) ClickRow(window, kRowFirst);
    QLineEdit& edit = window.property_panel().offset(axis == 0 ? Axis::kX : Axis::kY);
    edit.setFocus();
    QTRY_VERIFY(edit.hasFocus());
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), shown);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.text(), left);
    QList<QPoint> expected = kPlaces;
    expected[0] += axis == 0 ? QPoint(by, 0) : QPoint(0, by);
    QCOMPARE(Places(window), expected);
    QCOMPARE(window.document().undo_stack().count(), by != 0 ? 1 : 0);
  }

  void APressOffThePagesTopLeftSelectsAndDragsNothing_data() {
    QTest::addColumn<QPoint>("canvas");
    QTest::newRow("left of device pixel 0") << QPoint(kMargin - 5, 60);
    QTest::newRow("above device pixel 0") << QPoint(60, kMargin - 5);
  }
  void APressOffThePagesTopLeftSelectsAndDragsNothing() {
    QFETCH(QPoint, canvas);
    // An element over the canvas's top-left corner: read as negative device
    // points, the presses would land inside it.
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript("COLOR_PALETTE.1=0xFFFFFFFF;\n"
                                      "RECTANGLE=X:-50|Y:-50|W:200|H:200|COLOUR1:1;//Corner\nGREND;\nEND;\n")));
    QWidget* viewport = window.page_view().viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, canvas);
    QCOMPARE(window.editor().selected_row, -1);

    ClickRow(window, 0);
    QCOMPARE(Selected(window), QString("Corner"));
    QTest::mousePress(viewport, Qt::LeftButton, {}, canvas);
    QTest::mouseMove(viewport, canvas + QPoint(20, 20));
    QTest::mouseMove(viewport, canvas + QPoint(40, 40));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, canvas + QPoint(40, 40));
    QCOMPARE(Places(window), QList<QPoint>({{-50, -50}}));
    QCOMPARE(window.document().undo_stack().count(), 0);
  }

  void TheRightButtonNeverDrags() {
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    ClickRow(window, kRowFirst);
    Drag(window, {120, 120}, {30, 20}, 1.0f, Qt::RightButton);
    QTRY_VERIFY(QApplication::activePopupWidget());  // the release opens the popup menu
    QApplication::activePopupWidget()->close();
    QCOMPARE(Places(window), kPlaces);
    QCOMPARE(Selected(window), QString("First"));  // and runs no click cycle
    QCOMPARE(window.document().undo_stack().count(), 0);
  }

  void OpeningAnotherScriptEmptiesTheUndoStack_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("elements");
    QTest::newRow("a failed open") << QByteArray("RECTANGLE=STYLE:DOTTED;\nGREND;\nEND;\n") << 0;
    QTest::newRow("another project")
        << QByteArray("COLOR_PALETTE.1=0xFFFFFFFF;\nRECTANGLE=X:300|Y:300|W:10|H:10|COLOUR1:1;//Other\nGREND;\nEND;\n")
        << 1;
  }
  void OpeningAnotherScriptEmptiesTheUndoStack() {
    QFETCH(QByteArray, script);
    QFETCH(int, elements);
    TForm1 window(Options());
    QVERIFY(Start(window, WriteScript(kFixture)));
    ClickRow(window, kRowFirst);
    QLineEdit& edit = window.property_panel().offset(Axis::kX);
    edit.setFocus();
    QTest::keyClicks(&edit, "5");
    QTest::keyClick(&edit, Qt::Key_Return);
    QVERIFY(window.document().undo_stack().canUndo());

    window.OpenScript(WriteScript(script));
    QCOMPARE(window.document().undo_stack().count(), 0);
    const QList<QPoint> opened = Places(window);
    QCOMPARE(opened.size(), elements);
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(Places(window), opened);
  }
};

}  // namespace velk

QTEST_MAIN(velk::ElementEditorTest)
#include "element_editor_test.moc"
