// The element dialogs offscreen, driven as a user drives them: every kind's
// window built from its form, keys typed into its fields (each change
// reported through the change hook at once), the minus keys, Circular and
// Re Color, the Text rule, the limits of every field, and how a use ends.
// A modal dialog is answered from a queued call, never waited on.
#include "assets/colour_row_delegate.h"
#include "editor/element_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "editor/spin_edit.h"

namespace velk {
namespace {

// Tests ElementDialog by building each kind's window with hooks that record into this test object
// instead of reaching an editor. The libraries hook hands back libraries_. The image-choice hook
// logs the preselected index and the name it was given, then answers with chosen_image_ and
// typed_in_choice_. The change hook appends each reported record and name to reports_. Opened,
// Control, Retype and Reported let each test slot open a dialog, find a control by object name,
// type into it and read the last report, and init clears most of that state before every slot and
// data row.
const std::vector<uint32_t> kThreeColours = {0xFF0000FF, 0xFF00FF00, 0x80FF0000};
const std::vector<std::string> kTwoFonts = {"big.fon", "small.fon"};

// A Circular bar (type 2, shown as "Circular" in fillsTheControlsFromTheRecord) with non-zero
// angles and inputs, so the minus keys have something to negate, and a width of 20 that typing "3"
// then "0" turns into 30.
BarSParams BarS() {
  BarSParams p;
  p.w = 20, p.h = 100, p.type = 2, p.colour1 = 0, p.colour2 = 1;
  p.first_input = 0.5f, p.last_input = 5, p.first_angle = -120, p.last_angle = 120;
  return p;
}

// A record of each kind as an add would make it.
ElementParams Fresh(uint32_t kind) {
  // Any kind not listed, kKindText among them, falls to the default and gets a Text record; its
  // text starts as "12345" because the Text field may never store an empty string, and the
  // rectangle starts 50 wide so a stored width of 80 or 2 shows a change.
  switch (kind) {
    case kKindBarS:
      return BarS();
    case kKindBarL:
      return BarLParams{};
    case kKindBarT:
      return BarTParams{};
    case kKindTicks:
      return TicksParams{};
    case kKindArrow:
      return ArrowParams{};
    case kKindDigt:
      return DigtParams{};
    case kKindPictogram:
      return PictogramParams{};
    case kKindRectangle:
      return RectangleParams{50, 50, 0, 0, 0};
    default:
      return TextParams{0, 0, 0, "12345"};
  }
}

// Runs `act` on the modal window the next call shows, once it is up.
void WhenModal(std::function<void(QDialog&)> act) {
  // A zero-delay timer runs the lambda only once control returns to the event loop, that is inside
  // the modal loop the following Run call starts, so the dialog is already up; `act` is captured
  // by copy because WhenModal has returned by then.
  QTimer::singleShot(0, [act] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // QVERIFY2 inside the lambda only returns from the lambda, but it still marks the running test
    // as failed.
    QVERIFY2(modal, "no modal dialog came up");
    act(*modal);
  });
}

}  // namespace

class ElementDialogTest : public QObject {
  Q_OBJECT

 private:
  // Returned by the libraries hook on each Open, so reassigning it between uses simulates colour
  // and font libraries that changed.
  DialogLibraries libraries_{kThreeColours, kTwoFonts};
  // One entry per change-hook call, in call order: the whole record and the name at that moment.
  std::vector<std::pair<ElementParams, std::string>> reports_;
  // The index the image-choice hook received on each click.
  std::vector<int> preselected_;
  // What the image-choice hook answers; the tests use -1 for a choice with no image picked, after
  // which the record stays and nothing is reported.
  int chosen_image_ = -1;
  std::vector<std::string> names_seen_;  // what the image choice's Name field showed
  std::string typed_in_choice_;          // what the user left there

  // The three lambdas are, in order, the libraries, image-choice and change hooks; the choice
  // hook's name is in-out, replaced with typed_in_choice_ whatever image it answers.
  ElementDialogHooks Hooks() {
    return {[this] { return libraries_; },
            [this](int preselected, std::string& name) {
              preselected_.push_back(preselected);
              names_seen_.push_back(name);
              name = typed_in_choice_;
              return chosen_image_;
            },
            [this](const ElementParams& params, const std::string& name) { reports_.emplace_back(params, name); }};
  }
  // Heap-allocated so the shown dialog outlives this call; passing no caption keeps the kind's own
  // title, as captionsAndPlacement checks.
  std::unique_ptr<ElementDialog> Opened(uint32_t kind, const ElementParams& params, const std::string& name = "") {
    auto dialog = std::make_unique<ElementDialog>(kind, Hooks());
    dialog->Open(params, name, std::nullopt, QPoint(40, 30));
    dialog->show();
    return dialog;
  }
  // The warning names the missing object so a failure points at the form rather than only at a
  // null control.
  template <class T>
  static T* Control(const ElementDialog& dialog, const char* name) {
    T* control = dialog.findChild<T*>(name);
    if (!control) qWarning("no control %s", name);
    return control;
  }
  // Replaces a field's text by typing, as the user does: all selected, then the keys.
  static void Retype(QWidget* control, const QString& text) {
    // Key events go to the focus widget's window, so the field takes focus first; Ctrl+A then
    // selects everything so the typed keys replace it.
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    // keyClicks with an empty string sends no key at all, so clearing needs an explicit Backspace
    // over the selection.
    if (text.isEmpty())
      QTest::keyClick(control, Qt::Key_Backspace);
    else
      QTest::keyClicks(control, text);
  }
  // Finds the label through its buddy, so it still works after the dialog rewrites the label text;
  // returns an empty string when no label points at the control.
  static QString LabelOf(const ElementDialog& dialog, QWidget* control) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
      if (label->buddy() == control) return label->text();
    return {};
  }
  // The record of the last change reported; an empty one when none came.
  template <class P>
  P Reported() const {
    // Checking the variant first turns a wrong or missing report into a warning plus a default
    // record whose fields then fail the caller's QCOMPARE, instead of std::get throwing.
    if (reports_.empty() || !std::holds_alternative<P>(reports_.back().first)) {
      qWarning("no change of this kind reported");
      return {};
    }
    return std::get<P>(reports_.back().first);
  }

 private Q_SLOTS:
  // Qt Test calls init before every slot and every data row, so each starts with the full
  // libraries and no reports, preselections or chosen image.
  void init() {
    libraries_ = {kThreeColours, kTwoFonts};
    reports_.clear();
    preselected_.clear();
    chosen_image_ = -1;
  }

  // `window` is the expected object name and `caption` the title; `labels` gives one text per grid
  // row, so its length is also the expected row count.
  void builtForItsKind_data() {
    QTest::addColumn<uint32_t>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels");  // in the window's order
    QTest::newRow("bar S") << uint32_t{kKindBarS} << QString("TfBARS") << QString("fBARS")
                           << QStringList{"Name",        "Width",      "Radius",   "First angle", "Last angle",
                                          "First input", "Last input", "Colour 1", "Colour 2",    "Type"};
    QTest::newRow("bar L") << uint32_t{kKindBarL} << QString("TfBARL") << QString("fBARL")
                           << QStringList{"Name", "Type", "First input", "Last input", "Select Img 1", "Select Img 2"};
    QTest::newRow("bar T") << uint32_t{kKindBarT} << QString("TfBART") << QString("fBART")
                           << QStringList{"Name",   "Delta",    "First input", "Last input",
                                          "Colour", "Re Color", "Type",        "Select Img"};
    QTest::newRow("ticks") << uint32_t{kKindTicks} << QString("TfTicks") << QString("fTicks")
                           << QStringList{"Name",   "First", "Last",     "Y offsen",    "Div",
                                          "Colour", "Type",  "Re Color", "Select Picto"};
    QTest::newRow("arrow") << uint32_t{kKindArrow} << QString("TfArrow") << QString("fArrow")
                           << QStringList{"Name",       "X offset",    "Y offset",   "First angle",
                                          "Last angle", "First input", "Last input", "Select Img"};
    QTest::newRow("digt") << uint32_t{kKindDigt} << QString("TfDigt") << QString("fDigt")
                          << QStringList{"Name", "DPS", "Colour", "Font", "Alignment", "Format:"};
    QTest::newRow("pictogram") << uint32_t{kKindPictogram} << QString("TfPicto") << QString("Picto")
                               << QStringList{"Name", "Colour", "Select"};
    QTest::newRow("rectangle") << uint32_t{kKindRectangle} << QString("TfAddRect") << QString("RECTANGLE")
                               << QStringList{"Name", "Width", "Height", "Style", "Color", "Color"};
    QTest::newRow("text") << uint32_t{kKindText} << QString("TfEditTXT") << QString("EditTXT")
                          << QStringList{"Name", "Text", "Colour", "Font", "Alignment"};
  }
  void builtForItsKind() {
    QFETCH(uint32_t, kind);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    // The same record is compared after Open, proving that filling the controls changes no field.
    const ElementParams params = Fresh(kind);
    ElementDialog dialog(kind, Hooks());
    QCOMPARE(dialog.objectName(), window);
    QCOMPARE(dialog.windowTitle(), caption);
    dialog.Open(params, "Gauge", std::nullopt, QPoint(20, 20));
    dialog.show();
    QVERIFY(reports_.empty());  // filling the controls writes nothing
    QVERIFY(dialog.params() == params);
    QCOMPARE(dialog.name(), std::string("Gauge"));

    // A label left of each control (a check box and a button carry their
    // own), in the form's order, one under the other; Ok and Cancel below all.
    auto* grid = dialog.findChild<QGridLayout*>();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), labels.size());
    int last_bottom = -1;
    for (int line = 0; line < grid->rowCount(); ++line) {
      // Column 1 always holds the control; column 0 holds its label, or nothing for a check box or
      // button that carries its own text.
      QWidget* control = grid->itemAtPosition(line, 1)->widget();
      QLayoutItem* left = grid->itemAtPosition(line, 0);
      QString label;
      // A label must be the control's buddy and end to the left of where the control begins.
      if (left) {
        auto* text = qobject_cast<QLabel*>(left->widget());
        label = text->text();
        QCOMPARE(text->buddy(), control);
        QVERIFY(text->geometry().right() < control->geometry().left());
      } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        label = button->text();
      }
      QCOMPARE(label, labels[line]);
      // The accessible name must equal the visible label, so assistive tools read the same word.
      QCOMPARE(control->accessibleName(), label);
      QVERIFY(!control->objectName().isEmpty());
      // Each control's top lies strictly below the previous bottom, which means one control per
      // line with no overlap.
      QVERIFY(control->geometry().top() > last_bottom);
      last_bottom = control->geometry().bottom();
    }
    // Both buttons must sit below the last form row.
    for (const char* name : {"ok", "cancel"}) {
      auto* button = dialog.findChild<QPushButton*>(name);
      QVERIFY(button);
      QVERIFY(button->geometry().top() > last_bottom);
    }
    QCOMPARE(dialog.findChild<QPushButton*>("ok")->text(), QString("Ok"));
  }

  void captionsAndPlacement() {
    ElementDialog dialog(kKindDigt, Hooks());
    dialog.Open(DigtParams{}, "", std::nullopt, QPoint(50, 60));
    QCOMPARE(dialog.windowTitle(), QString("fDigt"));  // the DIGT add sets none
    QCOMPARE(dialog.pos(), QPoint(50, 60));
    // An explicit caption replaces the default title.
    dialog.Open(DigtParams{}, "", QString("Edit digt"), QPoint(50, 60));
    QCOMPARE(dialog.windowTitle(), QString("Edit digt"));
    // A point far off every screen must be pulled back so the whole dialog lies inside the primary
    // screen's available area.
    dialog.Open(DigtParams{}, "", std::nullopt, QPoint(100000, 100000));
    QCOMPARE(dialog.windowTitle(), QString("Edit digt"));  // the last use's
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(QRect(dialog.pos(), dialog.size())),
             qPrintable(QString("at %1,%2").arg(dialog.pos().x()).arg(dialog.pos().y())));
  }

  // colour2 = 2 appears as "Color 3": entries are named "Color n" with n one more than the index,
  // and kColourRole carries the library value for the row delegate to paint.
  void fillsTheControlsFromTheRecord() {
    BarSParams bar = BarS();
    bar.first_input = 0.25f;
    bar.colour2 = 2;
    auto dialog = Opened(kKindBarS, bar, "Needle");
    QCOMPARE(Control<QLineEdit>(*dialog, "name")->text(), QString("Needle"));
    QCOMPARE(Control<SpinEdit>(*dialog, "w")->text(), QString("20"));
    QCOMPARE(Control<SpinEdit>(*dialog, "first_angle")->text(), QString("-120"));
    QCOMPARE(Control<SpinEdit>(*dialog, "first_input")->text(), QString("0.25"));
    auto* colour2 = Control<QComboBox>(*dialog, "colour2");
    QCOMPARE(colour2->count(), 3);
    QCOMPARE(colour2->itemText(0), QString("Color 1"));
    QCOMPARE(colour2->currentText(), QString("Color 3"));
    QCOMPARE(colour2->itemData(2, ColourRowDelegate::kColourRole).toUInt(), kThreeColours[2]);
    QVERIFY(qobject_cast<ColourRowDelegate*>(colour2->view()->itemDelegate()));
    // The closed box shows its entry's swatch: Color 1 is opaque red.
    const auto red_pixels = [](QWidget* box) {
      const QImage image = box->grab().toImage();
      int count = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(255, 0, 0);
      return count;
    };
    auto* colour1 = Control<QComboBox>(*dialog, "colour1");
    QVERIFY2(red_pixels(colour1) >= 16 * 16, qPrintable(QString::number(red_pixels(colour1))));
    QCOMPARE(red_pixels(colour2), 0);
    // Type 2 shows "Circular", and the list order Horizontal, Vertical, Circular makes the stored
    // type equal to the box index.
    QCOMPARE(Control<QComboBox>(*dialog, "type")->currentText(), QString("Circular"));
    QStringList types;
    for (int i = 0; i < 3; ++i) types << Control<QComboBox>(*dialog, "type")->itemText(i);
    QCOMPARE(types, QStringList({"Horizontal", "Vertical", "Circular"}));
  }

  void typingChangesTheRecordAtOnce() {
    auto dialog = Opened(kKindBarS, BarS(), "Needle");
    auto* width = Control<SpinEdit>(*dialog, "w");
    Retype(width, "3");  // not above 3: nothing stored
    QCOMPARE(std::get<BarSParams>(dialog->params()).w, 20);
    // Appending "0" gives "30", which passes the limit, so it is stored and reported at once.
    QTest::keyClick(width, Qt::Key_0);
    QCOMPARE(std::get<BarSParams>(dialog->params()).w, 30);
    QCOMPARE(Reported<BarSParams>().w, 30);
    Retype(Control<SpinEdit>(*dialog, "last_input"), "7.25");
    QCOMPARE(Reported<BarSParams>().last_input, 7.25f);
    Retype(Control<SpinEdit>(*dialog, "first_angle"), "45");
    QCOMPARE(Reported<BarSParams>().first_angle, 45.0f);
    // Up steps h from 100 to 101.
    QTest::keyClick(Control<SpinEdit>(*dialog, "h"), Qt::Key_Up);  // the arrows step the number
    QCOMPARE(Reported<BarSParams>().h, 101);
    // Setting the index from code reports too, so the hook follows any change of the index, not
    // only clicks.
    Control<QComboBox>(*dialog, "colour1")->setCurrentIndex(2);
    QCOMPARE(Reported<BarSParams>().colour1, 2);
    // A name change is reported as the second element, with the full record alongside.
    Retype(Control<QLineEdit>(*dialog, "name"), "Tacho");
    QCOMPARE(reports_.back().second, std::string("Tacho"));
    QCOMPARE(dialog->name(), std::string("Tacho"));
    QCOMPARE(Reported<BarSParams>().w, 30);  // the record keeps every change
  }

  void minusKeys() {
    auto dialog = Opened(kKindBarS, BarS());
    auto* first_angle = Control<SpinEdit>(*dialog, "first_angle");
    auto* last_angle = Control<SpinEdit>(*dialog, "last_angle");
    // Keypad minus negates the angle in place: -120 becomes 120, both in the record and in the
    // text.
    QTest::keyClick(first_angle, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(std::get<BarSParams>(dialog->params()).first_angle, 120.0f);
    QCOMPARE(first_angle->text(), QString("120"));
    // The main keyboard's minus too, and it types no "-" of its own, even at the start.
    QTest::keyClick(last_angle, Qt::Key_Home);
    // With the cursor at the start, main minus negates 120 to -120 instead of inserting a
    // character.
    QTest::keyClick(last_angle, Qt::Key_Minus);
    QCOMPARE(std::get<BarSParams>(dialog->params()).last_angle, -120.0f);
    QCOMPARE(last_angle->text(), QString("-120"));
    QCOMPARE(Reported<BarSParams>().last_angle, -120.0f);

    auto* first_input = Control<SpinEdit>(*dialog, "first_input");
    auto* last_input = Control<SpinEdit>(*dialog, "last_input");
    // In the inputs, keypad minus first turns first_input from 0.5 into -0.5.
    QTest::keyClick(first_input, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(first_input->text(), QString("-0.5"));
    // first_input now holds -0.5, so last_input is replaced by its negation, 0.5, and its earlier
    // 5 is gone.
    QTest::keyClick(last_input, Qt::Key_Minus, Qt::KeypadModifier);  // minus the first input
    QCOMPARE(std::get<BarSParams>(dialog->params()).last_input, 0.5f);
    QCOMPARE(last_input->text(), QString("0.5"));
    // The main keyboard's minus has no rule in the inputs: it types a "-".
    QTest::keyClick(last_input, Qt::Key_Home);
    QTest::keyClick(last_input, Qt::Key_Minus);
    QCOMPARE(last_input->text(), QString("-0.5"));
    QCOMPARE(std::get<BarSParams>(dialog->params()).last_input, -0.5f);

    // The arrow's angles have no minus-key rule: "-" is typed.
    ArrowParams arrow;
    arrow.last_angle = 120;
    auto arrow_dialog = Opened(kKindArrow, arrow);
    auto* arrow_last = Control<SpinEdit>(*arrow_dialog, "last_angle");
    arrow_last->setFocus();
    // Selecting all and typing "-" leaves the field showing only the sign while the record keeps
    // 120.
    Retype(arrow_last, "-");  // a lone "-" stores nothing until a digit follows
    QCOMPARE(std::get<ArrowParams>(arrow_dialog->params()).last_angle, 120.0f);
    // Typed after the sign, "90" makes "-90", which is stored as -90.
    QTest::keyClicks(arrow_last, "90");
    QCOMPARE(std::get<ArrowParams>(arrow_dialog->params()).last_angle, -90.0f);
    Retype(arrow_last, "120");
    QTest::keyClick(arrow_last, Qt::Key_Home);
    // On an arrow, keypad minus is an ordinary character: at the start of "120" it gives "-120".
    QTest::keyClick(arrow_last, Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(arrow_last->text(), QString("-120"));
    QCOMPARE(std::get<ArrowParams>(arrow_dialog->params()).last_angle, -120.0f);
    QTest::keyClick(arrow_last, Qt::Key_Minus, Qt::KeypadModifier);  // "-120-" is no number: refused
    QCOMPARE(arrow_last->text(), QString("-120"));
  }

  void circularSwitchesHeightAndTheAngles() {
    BarSParams bar = BarS();
    // Type 0 is Horizontal, so the dialog opens in its non-circular layout.
    bar.type = 0;
    auto dialog = Opened(kKindBarS, bar);
    auto* height = Control<SpinEdit>(*dialog, "h");
    auto* first_angle = Control<SpinEdit>(*dialog, "first_angle");
    auto* last_angle = Control<SpinEdit>(*dialog, "last_angle");
    // Outside Circular, h is labelled Height and both angle fields are disabled.
    QCOMPARE(LabelOf(*dialog, height), QString("Height"));
    QVERIFY(!first_angle->isEnabled());
    QVERIFY(!last_angle->isEnabled());
    // Picking Circular relabels h as Radius, in its label and its accessible name, enables the
    // angles and reports type 2.
    Control<QComboBox>(*dialog, "type")->setCurrentIndex(2);
    QCOMPARE(LabelOf(*dialog, height), QString("Radius"));
    QCOMPARE(height->accessibleName(), QString("Radius"));
    QVERIFY(first_angle->isEnabled());
    QVERIFY(last_angle->isEnabled());
    QCOMPARE(Reported<BarSParams>().type, 2);
    // Index 1, Vertical, goes back to Height and disables the angles again.
    Control<QComboBox>(*dialog, "type")->setCurrentIndex(1);
    QCOMPARE(LabelOf(*dialog, height), QString("Height"));
    QVERIFY(!first_angle->isEnabled());
  }

  void reColorEnablesTheColour() {
    BarTParams bar;
    bar.recolour = 0;
    // With recolour off and colour -1, the colour box opens disabled with no current entry.
    bar.colour = -1;
    auto dialog = Opened(kKindBarT, bar);
    auto* colour = Control<QComboBox>(*dialog, "colour");
    auto* recolour = Control<QCheckBox>(*dialog, "recolour");
    QVERIFY(!colour->isEnabled());
    QCOMPARE(colour->currentIndex(), -1);
    // Space toggles the focused check box, which enables the colour box and reports recolour 1.
    QTest::keyClick(recolour, Qt::Key_Space);
    QVERIFY(recolour->isChecked());
    QVERIFY(colour->isEnabled());
    QCOMPARE(Reported<BarTParams>().recolour, 1);
    colour->setCurrentIndex(1);
    QCOMPARE(Reported<BarTParams>().colour, 1);
    // Unchecking disables the box again but leaves colour at 1.
    recolour->setChecked(false);
    QVERIFY(!colour->isEnabled());
    QCOMPARE(Reported<BarTParams>().colour, 1);  // kept, only not written to the script
  }

  void theTextNeverBecomesEmpty() {
    auto dialog = Opened(kKindText, TextParams{0, 0, 0, "12345"});
    auto* text = Control<QLineEdit>(*dialog, "text");
    // The field may show nothing while the record keeps the last non-empty text, "12345".
    Retype(text, "");
    QCOMPARE(text->text(), QString());
    QCOMPARE(std::get<TextParams>(dialog->params()).text, std::string("12345"));
    QTest::keyClicks(text, "ab");
    QCOMPARE(Reported<TextParams>().text, std::string("ab"));
    // The first Backspace stores "a"; the second empties the field, so "a" stays both in the
    // record and in the last report.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(Reported<TextParams>().text, std::string("a"));
    QCOMPARE(std::get<TextParams>(dialog->params()).text, std::string("a"));
  }

  void textsStayWithinTheirBytes() {
    auto dialog = Opened(kKindText, TextParams{0, 0, 0, "12345"});
    auto* text = Control<QLineEdit>(*dialog, "text");
    // Of 205 typed x's the field keeps 199, and the record gets those same 199 bytes.
    Retype(text, QString(205, 'x'));  // typing stops at 199 bytes
    QCOMPARE(text->text(), QString(199, 'x'));
    QCOMPARE(std::get<TextParams>(dialog->params()).text, std::string(199, 'x'));
    // A paste of two-byte characters and a line break keeps whole characters only.
    Retype(text, "ab");
    // The paste starts and ends with line breaks around 120 two-byte characters and a "z".
    QApplication::clipboard()->setText(QString("\n") + QString(120, QChar(0x44F)) + "\r\nz");
    QTest::keyClick(text, Qt::Key_Home);
    // Home then Right puts the cursor between "a" and "b", so the paste lands there.
    QTest::keyClick(text, Qt::Key_Right);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    const std::string stored = std::get<TextParams>(dialog->params()).text;
    // Trace: the limit is 199 bytes and "a" plus "b" take 2, leaving 197; each я takes 2 bytes in
    // UTF-8, so 98 fit in 196 and a 99th would need 198. The line breaks and "z" do not appear.
    QCOMPARE(stored.size(), size_t{198});  // "a", 98 × "я", "b": one more byte would split a character
    QCOMPARE(QString::fromUtf8(stored.c_str()), "a" + QString(98, QChar(0x44F)) + "b");
    QCOMPARE(text->text(), QString::fromUtf8(stored.c_str()));
    // Cursor positions count characters, not bytes: 1 for "a" plus 98 pasted gives 99.
    QCOMPARE(text->cursorPosition(), 99);  // after what was pasted

    auto* name = Control<QLineEdit>(*dialog, "name");
    name->setFocus();
    // 1200 characters followed by a NUL are pasted into the name, which keeps 999 bytes and
    // reports exactly that.
    QApplication::clipboard()->setText(QString(1200, 'n') + QChar(0));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dialog->name(), std::string(999, 'n'));
    QCOMPARE(reports_.back().second, std::string(999, 'n'));
  }

  // `typed` is sent key by key, `shown` is the field's text afterwards and `stored` the record's
  // value read back as a double.
  void numbersNeverPassTheirFieldsType_data() {
    QTest::addColumn<uint32_t>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    // Each digit that would push the value past its type is refused: after nine nines, a tenth
    // would exceed 2147483647, so all later digits are dropped.
    QTest::newRow("32 bits") << uint32_t{kKindBarS} << "w"
                             << "99999999999"
                             << "999999999" << 999999999.0;
    QTest::newRow("32 bits, held") << uint32_t{kKindBarT} << "length"
                                   << "21474836479"
                                   << "2147483647" << 2147483647.0;
    // Typing past -2147483648 is refused, so the signed 32-bit minimum is the last value that
    // fits.
    QTest::newRow("no minus below") << uint32_t{kKindTicks} << "first_value"
                                    << "-21474836489"
                                    << "-2147483648" << -2147483648.0;
    // 300 would exceed 255, so the final "0" is refused and "30" remains.
    QTest::newRow("DPS a byte") << uint32_t{kKindDigt} << "dps"
                                << "300"
                                << "30" << 30.0;
    QTest::newRow("DPS no sign") << uint32_t{kKindDigt} << "dps"
                                 << "-7"
                                 << "7" << 7.0;
    // 256 and then 257 both exceed 255, so after "25" the "6" and "7" are refused.
    QTest::newRow("Div at most 255") << uint32_t{kKindTicks} << "divider"
                                     << "2567"
                                     << "25" << 25.0;
    // Div may not be 0; a typed "0" is shown and stored as 1.
    QTest::newRow("Div 0 is 1") << uint32_t{kKindTicks} << "divider"
                                << "0"
                                << "1" << 1.0;
    // "e" is refused in a real field, so "2e9" leaves "29".
    QTest::newRow("a real, no exponent") << uint32_t{kKindArrow} << "first_input"
                                         << "2e9"
                                         << "29" << 29.0;
    // The rectangle's width shows the typed "1" while the record holds 2, its least value.
    QTest::newRow("rectangle at least 2") << uint32_t{kKindRectangle} << "w"
                                          << "1"
                                          << "1" << 2.0;
  }
  void numbersNeverPassTheirFieldsType() {
    QFETCH(uint32_t, kind);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    auto dialog = Opened(kind, Fresh(kind));
    auto* spin = Control<SpinEdit>(*dialog, qPrintable(field));
    Retype(spin, typed);
    QCOMPARE(spin->text(), shown);
    // Finds the record member whose name matches the control's object name, so one row needs only
    // the field name to read the stored value back.
    const RecordField member = [&] {
      for (const FormField& f : FormOf(kind)->fields)
        if (MemberName(f.field) == field.toStdString()) return f.field;
      return RecordField::kNone;
    }();
    QCOMPARE(ReadField(dialog->params(), member), stored);
  }

  void boxesOverLibrariesThatChanged() {
    // Colour 2 and font 1 are what the boxes show as "Color 3" and "small.fon".
    TextParams text{0, 2, 1, "12345"};
    auto dialog = Opened(kKindText, text);
    auto* font = Control<QComboBox>(*dialog, "font");
    auto* colour = Control<QComboBox>(*dialog, "colour");
    QCOMPARE(font->currentText(), QString("small.fon"));
    QCOMPARE(colour->currentText(), QString("Color 3"));
    // The next use finds no fonts and one colour: the boxes show nothing, the record keeps its indexes.
    libraries_ = {{0xFF000000}, {}};
    // The second use reads libraries_ again: no font entries, and one colour entry that index 2
    // can't select, so both boxes show nothing while the record keeps its indexes and nothing is
    // reported.
    dialog->Open(text, "", std::nullopt, QPoint(0, 0));
    QCOMPARE(font->count(), 0);
    QCOMPARE(font->currentIndex(), -1);
    QCOMPARE(colour->count(), 1);
    QCOMPARE(colour->currentIndex(), -1);
    QVERIFY(dialog->params() == ElementParams(text));
    QVERIFY(reports_.empty());
    // Choosing a colour stores index 0, and font still holds 1 although the font box has no
    // entries.
    colour->setCurrentIndex(0);
    QCOMPARE(std::get<TextParams>(dialog->params()).colour, 0);
    QCOMPARE(std::get<TextParams>(dialog->params()).font, 1);
  }

  void imageButtonsRunTheChoice() {
    BarLParams bar;
    bar.image1 = 57;  // an index the library no longer has
    bar.image2 = 1;
    auto dialog = Opened(kKindBarL, bar);
    chosen_image_ = -1;
    // The hook receives the out-of-range 57 as its preselection; its -1 answer leaves image1 at 57
    // and reports nothing.
    QTest::mouseClick(Control<QPushButton>(*dialog, "image1"), Qt::LeftButton);
    QCOMPARE(preselected_, std::vector<int>{57});
    QCOMPARE(std::get<BarLParams>(dialog->params()).image1, 57);
    QVERIFY(reports_.empty());
    chosen_image_ = 3;
    // An answer of 3 is stored in image2 and reported, with image1 left at 57.
    QTest::mouseClick(Control<QPushButton>(*dialog, "image2"), Qt::LeftButton);
    QCOMPARE(preselected_.back(), 1);
    QCOMPARE(Reported<BarLParams>().image2, 3);
    QCOMPARE(Reported<BarLParams>().image1, 57);
  }

  // The image choice shows the dialog's name; what is typed there counts
  // only with a chosen image.
  void theImageChoiceEditsTheName() {
    auto dialog = Opened(kKindPictogram, PictogramParams{}, "Lamp");
    auto* name = Control<QLineEdit>(*dialog, "name");
    // With -1 answered, the name typed in the choice is dropped: the field, the record and the
    // hook's view all keep "Lamp".
    typed_in_choice_ = "Lamp left";
    chosen_image_ = -1;
    QTest::mouseClick(Control<QPushButton>(*dialog, "image"), Qt::LeftButton);
    QCOMPARE(names_seen_.back(), std::string("Lamp"));
    QCOMPARE(dialog->name(), std::string("Lamp"));
    QCOMPARE(name->text(), QString("Lamp"));
    chosen_image_ = 2;
    // With image 2 chosen, the typed name replaces the dialog's name in its field and in the
    // report, which also carries image 2.
    QTest::mouseClick(Control<QPushButton>(*dialog, "image"), Qt::LeftButton);
    QCOMPARE(dialog->name(), std::string("Lamp left"));
    QCOMPARE(name->text(), QString("Lamp left"));
    QCOMPARE(reports_.back().second, std::string("Lamp left"));
    QCOMPARE(std::get<PictogramParams>(reports_.back().first).image, 2);
  }

  void howAUseEnds_data() {
    QTest::addColumn<QString>("how");
    // 1 for an accepted use (Ok, or Enter in a field) and 0 for Cancel, Escape or closing the
    // window.
    QTest::addColumn<int>("result");
    QTest::newRow("Ok") << "ok" << 1;
    QTest::newRow("Enter in a field") << "enter" << 1;
    QTest::newRow("Cancel") << "cancel" << 0;
    QTest::newRow("Escape") << "escape" << 0;
    QTest::newRow("closed") << "close" << 0;
  }
  void howAUseEnds() {
    QFETCH(QString, how);
    QFETCH(int, result);
    ElementDialog dialog(kKindRectangle, Hooks());
    // The action is queued before Run, since Run blocks in its modal loop until the dialog ends;
    // it types 80 into the width and then ends the use in the row's way.
    WhenModal([how](QDialog& modal) {
      auto* width = modal.findChild<SpinEdit*>("w");
      Retype(width, "80");
      if (how == "ok")
        QTest::mouseClick(modal.findChild<QPushButton*>("ok"), Qt::LeftButton);
      else if (how == "cancel")
        QTest::mouseClick(modal.findChild<QPushButton*>("cancel"), Qt::LeftButton);
      else if (how == "enter")
        QTest::keyClick(width, Qt::Key_Return);
      else if (how == "escape")
        QTest::keyClick(width, Qt::Key_Escape);
      else
        modal.close();
    });
    const RectangleParams rectangle{50, 50, 0, 0, 0};
    // Run opens the dialog with a caption, shows it modally and returns the result once it closes.
    QCOMPARE(dialog.Run(rectangle, "box", QString("Edit rect"), QPoint(10, 10)), result);
    QVERIFY(!dialog.isVisible());
    // The dialog's copy holds the change either way; the caller restores on 0.
    QCOMPARE(std::get<RectangleParams>(dialog.params()).w, 80);
    QCOMPARE(Reported<RectangleParams>().w, 80);
  }
};

}  // namespace velk

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot; the moc include
// is needed because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(velk::ElementDialogTest)
#include "element_dialog_test.moc"
