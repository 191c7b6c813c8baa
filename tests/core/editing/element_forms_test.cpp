/*
 * Checks the element property forms that FormOf gives for each kind. BeginForm fills a FormRecord
 * from a kind's parameters and a name. The field functions then type into a field, release a minus
 * key in it, choose one of its entries, and label, enable and show it, all against that record.
 * The parameterised cases start from Starting, do one Action on one field found by its label, and
 * check the single member it reaches while every other member and the name stay as they were. The
 * plain tests cover field-to-member coverage, clamping in WriteField, dependent labels and
 * enabling, displayed values, change reports and the length rules for text and name.
 */
#include "editing/element_forms.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <variant>

#include "script/loader.h"

namespace velk {
namespace {

using enum RecordField;

// Each kind's record before an action: values apart from one another so that
// a field that writes the wrong member shows.
ElementParams Starting(uint32_t kind) {
  // Kinds without a case fall to the default, which value-initialises ElementParams; as a
  // std::variant it then holds its first alternative.
  switch (kind) {
    case kKindBarS: {
      BarSParams p;
      // Type 2 is the start that shows Height as Radius with the angle fields enabled. colour2 of
      // 1 is why Choose(-1) on Colour 2 reads back 1, and first_input 0.5 gives the -0.5 of the
      // keypad minus cases.
      p.w = 20, p.h = 100, p.type = 2, p.colour1 = 0, p.colour2 = 1;
      p.first_input = 0.5f, p.last_input = 5, p.first_angle = -120, p.last_angle = 120;
      return p;
    }
    case kKindBarL: {
      BarLParams p;
      p.type = 0, p.image1 = 0, p.image2 = 1, p.first_input = 1, p.last_input = 5;
      return p;
    }
    case kKindBarT: {
      BarTParams p;
      // recolour 1 keeps Colour enabled until Re Color is set to entry 0; first_input 2 is the -2
      // that a keypad minus in Last input stores.
      p.length = 200, p.type = 0, p.image = 0, p.colour = 0, p.first_input = 2, p.last_input = 5, p.recolour = 1;
      return p;
    }
    case kKindTicks: {
      TicksParams p;
      // divider 2 is what an empty Div text or a refused 256 leaves in place.
      p.yc = 200, p.first_value = -120, p.last_value = 120, p.divider = 2, p.type = 0;
      return p;
    }
    case kKindArrow: {
      ArrowParams p;
      // first_input 1.5 and last_input 100 show which input a keypad minus in Last input negates:
      // the cases expect -1.5, not -100.
      p.first_angle = -120, p.last_angle = 120, p.first_input = 1.5f, p.last_input = 100, p.xc = 3, p.yc = 4;
      return p;
    }
    case kKindDigt: {
      DigtParams p;
      // Only dps is set, so DPS cases that store nothing read back 2.
      p.dps = 2;
      return p;
    }
    case kKindPictogram:
      return PictogramParams{};
    case kKindRectangle:
      return RectangleParams{50, 50, 0, 0, 0};
    case kKindText:
      // The text 12345 is what an emptied Text field keeps at the start of a use.
      return TextParams{2, 0, 0, "12345"};
    default:
      return {};
  }
}

// Returns the nth field labelled label, counting from 0. Because of &&, nth is decremented only on
// a label match, so with nth 1 the first match turns it to 0 and the second match is returned. A
// missing label records a non-fatal failure and returns a shared default field so the test can go
// on.
const FormField& FieldOf(uint32_t kind, std::string_view label, int nth = 0) {
  for (const FormField& field : FormOf(kind)->fields)
    if (field.label == label && nth-- == 0) return field;
  ADD_FAILURE() << "no field " << label;
  static const FormField none;
  return none;
}

// What the user does in one field.
struct Action {
  // how picks the form operation; text is used only by kType and entry only by kChoose.
  enum How { kType, kPadMinus, kMainMinus, kChoose } how;
  std::string text;
  int entry = 0;
};
Action Type(std::string text) { return {Action::kType, std::move(text)}; }
Action Choose(int entry) { return {Action::kChoose, {}, entry}; }
// Releases of the keypad minus and of the main minus key, which some fields treat differently.
const Action kPad{Action::kPadMinus, {}};
const Action kMain{Action::kMainMinus, {}};

// Runs one action through the form functions. Their results (change reports, texts to show) are
// ignored here because the case reads the record instead.
void Do(const FormField& field, const Action& action, FormRecord& record) {
  switch (action.how) {
    case Action::kType:
      TypeIntoField(field, action.text, record);
      return;
    case Action::kPadMinus:
      ReleaseMinusKey(field, MinusKey::kKeypad, record);
      return;
    case Action::kMainMinus:
      ReleaseMinusKey(field, MinusKey::kMain, record);
      return;
    case Action::kChoose:
      ChooseEntry(field, action.entry, record);
      return;
  }
}

struct Case {
  uint32_t kind;
  std::string_view label;
  Action action;
  RecordField member;  // the member looked at afterwards
  // Expected value of member after the action, compared as the double ReadField returns; a value
  // equal to the starting one means the action must store nothing.
  double stored;
  int nth = 0;  // which of two fields of the same label
};

// Names the case in test output by the kind's keyword, the label, the typed text and the action's
// enum value.
void PrintTo(const Case& c, std::ostream* out) {
  *out << kElementKeywords[c.kind] << " \"" << c.label << "\" " << c.action.text << '/' << c.action.how;
}

class FieldActionTest : public testing::TestWithParam<Case> {};

TEST_P(FieldActionTest, StoresWhatTheDialogsRuleSays) {
  const Case& c = GetParam();
  FormRecord record;
  BeginForm(record, Starting(c.kind), "name");
  // Copy kept so the untouched remainder can be compared after the action.
  const ElementParams before = record.params;
  Do(FieldOf(c.kind, c.label, c.nth), c.action, record);
  EXPECT_EQ(ReadField(record.params, c.member), c.stored);
  // Nothing else of the record moved.
  ElementParams rest = record.params;
  // Writing the old value of the one checked member back into a copy of the new record makes it
  // equal to before only if no other member moved.
  WriteField(rest, c.member, ReadField(before, c.member));
  EXPECT_EQ(rest, before);
  EXPECT_EQ(record.name, "name");
}

// Largest 32-bit whole number as a double: typed as a Width it is stored, while one more is
// refused and leaves the starting 20.
constexpr double kWholeMax = std::numeric_limits<int32_t>::max();

// Width and Height take only numbers above 3, so 3 and 2 keep 20 and 100; a lone "-" and a text
// with an exponent store nothing. Both minus keys negate an angle. In an input only the keypad
// minus acts, and in Last input it stores the first input negated (0.5 gives -0.5, not -5).
// Choose(-1) and Type entry 3 leave the member as it was.
INSTANTIATE_TEST_SUITE_P(
    BarS, FieldActionTest,
    testing::Values(
        Case{kKindBarS, "Width", Type("40"), kW, 40}, Case{kKindBarS, "Width", Type("4"), kW, 4},
        Case{kKindBarS, "Width", Type("3"), kW, 20}, Case{kKindBarS, "Width", Type(""), kW, 20},
        Case{kKindBarS, "Width", Type("2147483647"), kW, kWholeMax},
        Case{kKindBarS, "Width", Type("2147483648"), kW, 20}, Case{kKindBarS, "Height", Type("2"), kH, 100},
        Case{kKindBarS, "Height", Type("250"), kH, 250}, Case{kKindBarS, "First angle", Type("-"), kFirstAngle, -120},
        Case{kKindBarS, "First angle", Type("-45"), kFirstAngle, -45},
        Case{kKindBarS, "First angle", kPad, kFirstAngle, 120}, Case{kKindBarS, "First angle", kMain, kFirstAngle, 120},
        Case{kKindBarS, "Last angle", kMain, kLastAngle, -120},
        Case{kKindBarS, "First input", Type("2.5"), kFirstInput, 2.5},
        Case{kKindBarS, "First input", kPad, kFirstInput, -0.5},
        Case{kKindBarS, "First input", kMain, kFirstInput, 0.5}, Case{kKindBarS, "Last input", kPad, kLastInput, -0.5},
        Case{kKindBarS, "Last input", kMain, kLastInput, 5},
        Case{kKindBarS, "Last input", Type("7.25"), kLastInput, 7.25},
        Case{kKindBarS, "Last input", Type("1e5"), kLastInput, 5}, Case{kKindBarS, "Colour 1", Choose(3), kColour1, 3},
        Case{kKindBarS, "Colour 2", Choose(0), kColour2, 0}, Case{kKindBarS, "Colour 2", Choose(-1), kColour2, 1},
        Case{kKindBarS, "Type", Choose(0), kType, 0}, Case{kKindBarS, "Type", Choose(3), kType, 2}));

// Type entry 2 leaves the starting 0, and Choose(-1) on Select Img 2 keeps 1; Last input takes a
// typed negative as it stands.
INSTANTIATE_TEST_SUITE_P(BarL, FieldActionTest,
                         testing::Values(Case{kKindBarL, "Type", Choose(1), kType, 1},
                                         Case{kKindBarL, "Type", Choose(2), kType, 0},
                                         Case{kKindBarL, "First input", kPad, kFirstInput, -1},
                                         Case{kKindBarL, "Last input", kPad, kLastInput, -1},
                                         Case{kKindBarL, "Last input", Type("-3.5"), kLastInput, -3.5},
                                         Case{kKindBarL, "Select Img 1", Choose(4), kImage1, 4},
                                         Case{kKindBarL, "Select Img 2", Choose(-1), kImage2, 1}));

// Delta writes length and takes negative numbers; a text that is not a number, such as "x", leaves
// First input at 2.
INSTANTIATE_TEST_SUITE_P(BarT, FieldActionTest,
                         testing::Values(Case{kKindBarT, "Delta", Type("350"), kLength, 350},
                                         Case{kKindBarT, "Delta", Type("-5"), kLength, -5},
                                         Case{kKindBarT, "First input", Type("x"), kFirstInput, 2},
                                         Case{kKindBarT, "Last input", kPad, kLastInput, -2},
                                         Case{kKindBarT, "Colour", Choose(2), kColour, 2},
                                         Case{kKindBarT, "Re Color", Choose(0), kRecolour, 0},
                                         Case{kKindBarT, "Type", Choose(1), kType, 1},
                                         Case{kKindBarT, "Select Img", Choose(9), kImage, 9}));

// First takes a typed -200, but the keypad minus leaves it alone. Div ignores an empty text, turns
// 0 or less into 1 and refuses 256, keeping 2.
INSTANTIATE_TEST_SUITE_P(
    Ticks, FieldActionTest,
    testing::Values(
        Case{kKindTicks, "First", Type("-200"), kFirstValue, -200}, Case{kKindTicks, "First", kPad, kFirstValue, -120},
        Case{kKindTicks, "Last", Type("2147483648"), kLastValue, 120},
        Case{kKindTicks, "Y offsen", Type("15"), kYc, 15}, Case{kKindTicks, "Div", Type(""), kDivider, 2},
        Case{kKindTicks, "Div", Type("0"), kDivider, 1}, Case{kKindTicks, "Div", Type("-3"), kDivider, 1},
        Case{kKindTicks, "Div", Type("12"), kDivider, 12}, Case{kKindTicks, "Div", Type("256"), kDivider, 2},
        Case{kKindTicks, "Colour", Choose(5), kColour, 5}, Case{kKindTicks, "Type", Choose(2), kType, 2},
        Case{kKindTicks, "Re Color", Choose(1), kRecolour, 1}, Case{kKindTicks, "Select Picto", Choose(3), kImage, 3}));

// Unlike BAR_S, the arrow's angle fields ignore both minus keys, so -120 and 120 stay; its input
// fields follow the same keypad rule as BAR_S.
INSTANTIATE_TEST_SUITE_P(Arrow, FieldActionTest,
                         testing::Values(Case{kKindArrow, "X offset", Type("-12"), kXc, -12},
                                         Case{kKindArrow, "Y offset", Type("7"), kYc, 7},
                                         Case{kKindArrow, "First angle", Type("-"), kFirstAngle, -120},
                                         Case{kKindArrow, "First angle", Type("-90"), kFirstAngle, -90},
                                         Case{kKindArrow, "First angle", kPad, kFirstAngle, -120},
                                         Case{kKindArrow, "Last angle", kMain, kLastAngle, 120},
                                         Case{kKindArrow, "First input", kPad, kFirstInput, -1.5},
                                         Case{kKindArrow, "Last input", kPad, kLastInput, -1.5},
                                         Case{kKindArrow, "Select Img", Choose(2), kImage, 2}));

// DPS is a byte that refuses 256 and -1, keeping 2; choosing Format entry 6 is expected to leave
// format at 0.
INSTANTIATE_TEST_SUITE_P(Digt, FieldActionTest,
                         testing::Values(Case{kKindDigt, "DPS", Type("3"), kDps, 3},
                                         Case{kKindDigt, "DPS", Type("256"), kDps, 2},
                                         Case{kKindDigt, "DPS", Type("-1"), kDps, 2},
                                         Case{kKindDigt, "Colour", Choose(1), kColour, 1},
                                         Case{kKindDigt, "Font", Choose(2), kFont, 2},
                                         Case{kKindDigt, "Alignment", Choose(1), kAlignment, 1},
                                         Case{kKindDigt, "Format:", Choose(5), kFormat, 5},
                                         Case{kKindDigt, "Format:", Choose(6), kFormat, 0}));

// Rectangle sizes below 2 store 2. Its two fields labelled Color are told apart by nth: the first
// reaches colour1 and the second colour2.
INSTANTIATE_TEST_SUITE_P(
    PictogramRectangleText, FieldActionTest,
    testing::Values(
        Case{kKindPictogram, "Colour", Choose(2), kColour, 2}, Case{kKindPictogram, "Select", Choose(7), kImage, 7},
        Case{kKindRectangle, "Width", Type("1"), kW, 2}, Case{kKindRectangle, "Width", Type("-40"), kW, 2},
        Case{kKindRectangle, "Width", Type("60"), kW, 60}, Case{kKindRectangle, "Height", Type("0"), kH, 2},
        Case{kKindRectangle, "Style", Choose(2), kStyle, 2}, Case{kKindRectangle, "Color", Choose(3), kColour1, 3, 0},
        Case{kKindRectangle, "Color", Choose(4), kColour2, 4, 1}, Case{kKindText, "Colour", Choose(1), kColour, 1},
        Case{kKindText, "Font", Choose(1), kFont, 1}, Case{kKindText, "Alignment", Choose(0), kAlignment, 0}));

// Also checks that each form begins with its name field and that the member names within a form
// are distinct. For every numeric or list field, writing 1 into the kind's starting record must
// read back 1, so the field's member exists in that kind's alternative. IMAGE and GROUP elements
// have no form.
TEST(ElementFormsTest, EveryFieldOfEveryFormReachesAMemberOfItsKindsRecord) {
  for (const uint32_t kind : {kKindBarS, kKindBarL, kKindBarT, kKindTicks, kKindArrow, kKindDigt, kKindPictogram,
                              kKindRectangle, kKindText}) {
    const ElementForm* form = FormOf(kind);
    ASSERT_NE(form, nullptr) << kind;
    EXPECT_EQ(form->kind, kind);
    EXPECT_EQ(form->fields.front().control, Control::kName);
    std::set<std::string_view> names;
    for (const FormField& field : form->fields) {
      // insert returns false as second when the member name is already in the set, which flags two
      // fields reaching one member.
      EXPECT_TRUE(names.insert(MemberName(field.field)).second) << form->window_name << ' ' << field.label;
      // The name and text controls edit the record's name and the text string, not a numeric
      // member, so they skip the write check.
      if (field.control == Control::kName || field.control == Control::kText) continue;
      ElementParams params = Starting(kind);
      WriteField(params, field.field, 1);
      EXPECT_EQ(ReadField(params, field.field), 1) << form->window_name << ' ' << field.label;
    }
  }
  EXPECT_EQ(FormOf(kKindImage), nullptr);
  EXPECT_EQ(FormOf(kKindGroup), nullptr);
}

// WriteField holds values at the member's own type. dps saturates at 0 and 255, a whole member at
// the 32-bit limit and a real at the float range, and NaN stores 0. A member the kind lacks is
// ignored, leaving the record unchanged.
TEST(ElementFormsTest, MembersTakeValuesHeldAtTheirTypes) {
  ElementParams digt = DigtParams{};
  WriteField(digt, kDps, 300);
  EXPECT_EQ(std::get<DigtParams>(digt).dps, 255);
  WriteField(digt, kDps, -5);
  EXPECT_EQ(std::get<DigtParams>(digt).dps, 0);
  ElementParams bar = BarSParams{};
  WriteField(bar, kW, 1e12);
  EXPECT_EQ(std::get<BarSParams>(bar).w, std::numeric_limits<int32_t>::max());
  WriteField(bar, kFirstInput, -1e300);
  EXPECT_EQ(std::get<BarSParams>(bar).first_input, -std::numeric_limits<float>::max());
  WriteField(bar, kLastInput, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(std::get<BarSParams>(bar).last_input, 0.0f);
  const ElementParams held = bar;
  WriteField(bar, kFont, 3);  // a member BAR_S does not have
  EXPECT_EQ(bar, held);
}

// Starting type 2 shows the Height field as Radius with the angles enabled. Choosing Type entry 1
// relabels it Height and disables both angle fields, while the angle labels stay the same.
TEST(ElementFormsTest, CircularSwitchesTheHeightLabelAndTheAngleFields) {
  FormRecord record;
  BeginForm(record, Starting(kKindBarS), "");
  const FormField& height = FieldOf(kKindBarS, "Height");
  const FormField& first_angle = FieldOf(kKindBarS, "First angle");
  const FormField& last_angle = FieldOf(kKindBarS, "Last angle");
  EXPECT_EQ(FieldLabel(height, record.params), "Radius");
  EXPECT_TRUE(FieldEnabled(first_angle, record.params));
  ChooseEntry(FieldOf(kKindBarS, "Type"), 1, record);
  EXPECT_EQ(FieldLabel(height, record.params), "Height");
  EXPECT_FALSE(FieldEnabled(first_angle, record.params));
  EXPECT_FALSE(FieldEnabled(last_angle, record.params));
  EXPECT_TRUE(FieldEnabled(height, record.params));
  EXPECT_EQ(FieldLabel(first_angle, record.params), "First angle");
}

// Re Color entry 0 disables BAR_T's Colour, and ChooseEntry reports true because recolour moved
// from 1 to 0.
TEST(ElementFormsTest, ReColorEnablesTheBarTColour) {
  FormRecord record;
  BeginForm(record, Starting(kKindBarT), "");
  const FormField& colour = FieldOf(kKindBarT, "Colour");
  EXPECT_TRUE(FieldEnabled(colour, record.params));
  EXPECT_TRUE(ChooseEntry(FieldOf(kKindBarT, "Re Color"), 0, record));
  EXPECT_FALSE(FieldEnabled(colour, record.params));
  EXPECT_TRUE(FieldEnabled(FieldOf(kKindTicks, "Colour"), Starting(kKindTicks)));  // ticks' has no such rule
}

// FieldText shows the name, and shows numbers by their rule (whole -120, decimal 0.5).
// FieldEntry's last argument is the number of entries: colour2 1 shows entry 1 of 3 but -1 with
// only one entry. A BAR_T colour of -1 shows no entry, and a recolour of 7 shows entry 1 of 2.
TEST(ElementFormsTest, FieldsShowTheRecord) {
  FormRecord record;
  BeginForm(record, Starting(kKindBarS), "Needle");
  EXPECT_EQ(FieldText(FieldOf(kKindBarS, "Name"), record), "Needle");
  EXPECT_EQ(FieldText(FieldOf(kKindBarS, "First angle"), record), "-120");
  EXPECT_EQ(FieldText(FieldOf(kKindBarS, "First input"), record), "0.5");
  EXPECT_EQ(FieldEntry(FieldOf(kKindBarS, "Colour 2"), record, 3), 1);
  EXPECT_EQ(FieldEntry(FieldOf(kKindBarS, "Colour 2"), record, 1), -1);  // the palette has one colour now
  EXPECT_EQ(FieldEntry(FieldOf(kKindBarS, "Type"), record, 3), 2);
  BeginForm(record, Starting(kKindBarT), "");
  std::get<BarTParams>(record.params).colour = -1;  // a bar T that never recoloured
  std::get<BarTParams>(record.params).recolour = 7;
  EXPECT_EQ(FieldEntry(FieldOf(kKindBarT, "Colour"), record, 3), -1);
  EXPECT_EQ(FieldEntry(FieldOf(kKindBarT, "Re Color"), record, 2), 1);
  EXPECT_EQ(FieldIndex(FieldOf(kKindBarT, "Select Img"), record), 0);
}

// changed is true only when the record differs: typing the same 5 again, emptying Div, or choosing
// the Type already held reports false. Typing 0 stores 1 and returns show "1" for the field to
// display. ReleaseMinusKey gives nullopt where the key does not act, and otherwise the new text,
// here -0.5.
TEST(ElementFormsTest, ChangesReportWhetherTheRecordMoved) {
  FormRecord record;
  BeginForm(record, Starting(kKindTicks), "n");
  const FormField& div = FieldOf(kKindTicks, "Div");
  EXPECT_TRUE(TypeIntoField(div, "5", record).changed);
  EXPECT_FALSE(TypeIntoField(div, "5", record).changed);
  const FieldEdit zero = TypeIntoField(div, "0", record);
  EXPECT_TRUE(zero.changed);
  EXPECT_EQ(zero.show, "1");
  EXPECT_FALSE(TypeIntoField(div, "", record).changed);
  EXPECT_FALSE(ChooseEntry(FieldOf(kKindTicks, "Type"), 0, record));
  EXPECT_TRUE(TypeIntoField(FieldOf(kKindTicks, "Name"), "m", record).changed);
  EXPECT_EQ(record.name, "m");
  EXPECT_EQ(ReleaseMinusKey(FieldOf(kKindTicks, "First"), MinusKey::kKeypad, record), std::nullopt);
  BeginForm(record, Starting(kKindBarS), "");
  EXPECT_EQ(ReleaseMinusKey(FieldOf(kKindBarS, "Last input"), MinusKey::kKeypad, record), "-0.5");
}

// An emptied Text field stores the last non-empty text instead. BeginForm resets that last text to
// the element's text when it has one. Otherwise it keeps the previous last text without writing it
// until the field is emptied.
TEST(ElementFormsTest, TheTextNeverBecomesEmptyAndKeepsItsLastTextFromUseToUse) {
  const FormField& text = FieldOf(kKindText, "Text");
  FormRecord record;
  BeginForm(record, Starting(kKindText), "");
  EXPECT_EQ(FieldText(text, record), "12345");
  EXPECT_FALSE(TypeIntoField(text, "", record).changed);
  EXPECT_EQ(std::get<TextParams>(record.params).text, "12345");
  TypeIntoField(text, "RPM", record);
  TypeIntoField(text, "", record);
  EXPECT_EQ(std::get<TextParams>(record.params).text, "RPM");
  // The next use starts from the element's text; an element without one
  // takes the last text of the dialog once its field is emptied.
  BeginForm(record, TextParams{0, 0, 0, "km/h"}, "");
  TypeIntoField(text, "", record);
  EXPECT_EQ(std::get<TextParams>(record.params).text, "km/h");
  BeginForm(record, TextParams{}, "");
  EXPECT_EQ(std::get<TextParams>(record.params).text, "");  // opening writes nothing
  TypeIntoField(text, "", record);
  EXPECT_EQ(std::get<TextParams>(record.params).text, "km/h");
}

TEST(ElementFormsTest, TextAndNameStayOneLineWithinTheirBytes) {
  FormRecord record;
  BeginForm(record, Starting(kKindText), "");
  // A two-byte UTF-8 character, so any byte limit that would split one must drop it whole.
  const std::string ya = "\xD1\x8F";  // two bytes
  std::string long_text;
  for (int i = 0; i < 100; ++i) long_text += ya;  // 200 bytes
  const FieldEdit text = TypeIntoField(FieldOf(kKindText, "Text"), long_text, record);
  // The 200 bytes are cut at a whole character within kMaxTextBytes, here to 198 bytes, and show
  // carries the cut text for the field to display.
  EXPECT_EQ(std::get<TextParams>(record.params).text, long_text.substr(0, 198));
  EXPECT_EQ(text.show, long_text.substr(0, 198));
  EXPECT_LE(std::get<TextParams>(record.params).text.size(), kMaxTextBytes);
  // Line breaks are removed rather than kept, so the text stays on one line.
  TypeIntoField(FieldOf(kKindText, "Text"), "a\r\nb", record);
  EXPECT_EQ(std::get<TextParams>(record.params).text, "ab");

  const FormField& name = FieldOf(kKindText, "Name");
  // A name of kMaxLineBytes bytes plus one more character keeps only the x's, and show has a value
  // because the field must be corrected.
  const FieldEdit cut = TypeIntoField(name, std::string(kMaxLineBytes, 'x') + ya, record);
  EXPECT_EQ(record.name, std::string(kMaxLineBytes, 'x'));
  EXPECT_TRUE(cut.show.has_value());
  // The length-5 constructor keeps the embedded NUL, which is dropped along with the newline.
  const FieldEdit clean = TypeIntoField(name, std::string("a\nb\0c", 5), record);
  EXPECT_EQ(record.name, "abc");
  EXPECT_EQ(clean.show, "abc");
}

}  // namespace
}  // namespace velk
