/*
 * Lays out each element kind's edit dialog as a constant table of fields and carries out every
 * dialog action on a FormRecord. A field names a record member by RecordField. ReadField and
 * WriteField reach that member through WithMember over whichever ElementParams alternative the
 * record holds; they pass values as double and hold written ones at the member's type. BeginForm
 * seats the record for a use of the dialog. FieldText, FieldEntry and FieldIndex fill the
 * controls, while TypeIntoField, ChooseEntry and ReleaseMinusKey write back and report a change by
 * comparing the member before and after. FieldEnabled and FieldLabel test each field's conditions
 * against the current params.
 */
#include "editing/element_forms.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "script/loader.h"

namespace velk {
namespace {

using enum RecordField;

// A choice box stores the chosen entry's position, so the order here fixes the stored type:
// Horizontal 0, Vertical 1, Circular 2.
constexpr std::string_view kThreeTypes[] = {"Horizontal", "Vertical", "Circular"};
constexpr std::string_view kTwoTypes[] = {"Horizontal", "Vertical"};
constexpr std::string_view kAlignments[] = {"ALIGNMENT:R", "ALIGNMENT:L", "ALIGNMENT:C"};
constexpr std::string_view kFormats[] = {"Numeric",         "Time (XX:XX)",    "Time (XX:XX:XX)",
                                         "Time (X:XX.XXX)", "Data (XX/XX/XX)", "MS (MIN/SEC/MS)"};
constexpr std::string_view kStyles[] = {"SOLID", "V_SHADE", "H_SHADE"};

// Holds while the type member reads 2, the position of Circular in kThreeTypes.
constexpr FieldCondition kCircular{kType, 2};

// Name is not a record member: WithMember has no case for kName, so FieldText and TypeIntoField
// serve this control from FormRecord::name instead.
constexpr FormField kNameField{.label = "Name", .control = Control::kName, .field = kName};

// Number rows default to whole numbers with no minus-key action; the rule decides how the typed
// text is parsed, held and shown.
constexpr FormField Number(std::string_view label, RecordField field, NumberRule rule = NumberRule::kWhole,
                           MinusKeys minus = MinusKeys::kNone) {
  return {.label = label, .control = Control::kNumber, .field = field, .rule = rule, .minus = minus};
}

constexpr FormField Row(std::string_view label, Control control, RecordField field) {
  return {.label = label, .control = control, .field = field};
}

// The span views the static choice array, and entry k of the box stores k into the member.
constexpr FormField Choice(std::string_view label, RecordField field, std::span<const std::string_view> choices) {
  return {.label = label, .control = Control::kChoiceBox, .field = field, .choices = choices};
}

// First input negates itself on the numeric pad's minus; last input takes
// minus the first input.
constexpr FormField kFirstInputField =
    Number("First input", kFirstInput, NumberRule::kDecimal, MinusKeys::kNegateOnPad);
constexpr FormField kLastInputField =
    Number("Last input", kLastInput, NumberRule::kDecimal, MinusKeys::kMinusFirstOnPad);

// Height reads Radius, and the two angles are enabled, only while the type is Circular. With type
// 2 the window shows Radius and live angle rows; with type 0 or 1 it shows Height and greyed
// angles.
constexpr FormField kBarSFields[] = {
    kNameField,
    Number("Width", kW, NumberRule::kAbove3),
    {.label = "Height",
     .control = Control::kNumber,
     .field = kH,
     .rule = NumberRule::kAbove3,
     .relabelled_when = kCircular,
     .other_label = "Radius"},
    {.label = "First angle",
     .control = Control::kNumber,
     .field = kFirstAngle,
     .minus = MinusKeys::kNegate,
     .enabled_when = kCircular},
    {.label = "Last angle",
     .control = Control::kNumber,
     .field = kLastAngle,
     .minus = MinusKeys::kNegate,
     .enabled_when = kCircular},
    kFirstInputField,
    kLastInputField,
    Row("Colour 1", Control::kColourBox, kColour1),
    Row("Colour 2", Control::kColourBox, kColour2),
    Choice("Type", kType, kThreeTypes),
};

// Type offers only the first two entries, so a stored 2 lies outside a two-entry box and
// FieldEntry gives -1 for it.
constexpr FormField kBarLFields[] = {
    kNameField,
    Choice("Type", kType, kTwoTypes),
    kFirstInputField,
    kLastInputField,
    Row("Select Img 1", Control::kImageButton, kImage1),
    Row("Select Img 2", Control::kImageButton, kImage2),
};

// Colour is enabled only while Re Color is ticked, since the check box stores 1 when ticked and 0
// otherwise.
constexpr FormField kBarTFields[] = {
    kNameField,
    Number("Delta", kLength),
    kFirstInputField,
    kLastInputField,
    {.label = "Colour", .control = Control::kColourBox, .field = kColour, .enabled_when = {kRecolour, 1}},
    Row("Re Color", Control::kCheck, kRecolour),
    Choice("Type", kType, kTwoTypes),
    Row("Select Img", Control::kImageButton, kImage),
};

// Div under kDivider accepts negatives within its range, but ReadNumberText turns any value of 0
// or less into 1 and has the field show "1".
constexpr FormField kTicksFields[] = {
    kNameField,
    Number("First", kFirstValue),
    Number("Last", kLastValue),
    Number("Y offsen", kYc),
    Number("Div", kDivider, NumberRule::kDivider),
    Row("Colour", Control::kColourBox, kColour),
    Choice("Type", kType, kThreeTypes),
    Row("Re Color", Control::kCheck, kRecolour),
    Row("Select Picto", Control::kImageButton, kImage),
};

// The arrow's angles take a typed "-" like any other character.
constexpr FormField kArrowFields[] = {
    kNameField,
    Number("X offset", kXc),
    Number("Y offset", kYc),
    Number("First angle", kFirstAngle),
    Number("Last angle", kLastAngle),
    kFirstInputField,
    kLastInputField,
    Row("Select Img", Control::kImageButton, kImage),
};

constexpr FormField kDigtFields[] = {
    kNameField,
    Number("DPS", kDps, NumberRule::kByte),
    Row("Colour", Control::kColourBox, kColour),
    Row("Font", Control::kFontBox, kFont),
    Choice("Alignment", kAlignment, kAlignments),
    Choice("Format:", kFormat, kFormats),
};

constexpr FormField kPictogramFields[] = {
    kNameField,
    Row("Colour", Control::kColourBox, kColour),
    Row("Select", Control::kImageButton, kImage),
};

// Width and height typed below 2 are stored as 2. The two rows labelled Color write colour1 and
// colour2.
constexpr FormField kRectangleFields[] = {
    kNameField,
    Number("Width", kW, NumberRule::kAtLeast2),
    Number("Height", kH, NumberRule::kAtLeast2),
    Choice("Style", kStyle, kStyles),
    Row("Color", Control::kColourBox, kColour1),
    Row("Color", Control::kColourBox, kColour2),
};

constexpr FormField kTextFields[] = {
    kNameField,
    Row("Text", Control::kText, kText),
    Row("Colour", Control::kColourBox, kColour),
    Row("Font", Control::kFontBox, kFont),
    Choice("Alignment", kAlignment, kAlignments),
};

// Holds one entry per kind that has a dialog; FormOf scans in this order and returns the first
// match. Kinds not listed here get nullptr.
constexpr ElementForm kForms[] = {
    {kKindBarS, "TfBARS", "fBARS", "Edit bar S", kBarSFields},
    {kKindBarL, "TfBARL", "fBARL", "Edit bar L", kBarLFields},
    {kKindBarT, "TfBART", "fBART", "Edit bar T", kBarTFields},
    {kKindTicks, "TfTicks", "fTicks", "Edit ticks", kTicksFields},
    {kKindArrow, "TfArrow", "fArrow", "Edit arrow", kArrowFields},
    {kKindDigt, "TfDigt", "fDigt", "Edit digt", kDigtFields},
    {kKindPictogram, "TfPicto", "Picto", "Edit pictogram", kPictogramFields},
    {kKindRectangle, "TfAddRect", "RECTANGLE", "Edit rect", kRectangleFields},
    {kKindText, "TfEditTXT", "EditTXT", "Edit text", kTextFields},
};

// Calls `visit` with the record's member for `field`; a member the record
// does not have is not visited. `Record` may be const.
template <class Record, class Visit>
void WithMember(Record& p, RecordField field, Visit&& visit) {
  using R = std::remove_const_t<Record>;
  // Dispatches at compile time on the record type. Each switch lists only the fields that record
  // has, and any other field falls to default without calling visit, so ReadField keeps its 0 and
  // WriteField changes nothing. A record type with no branch visits nothing at all.
  if constexpr (std::is_same_v<R, RectangleParams>) {
    switch (field) {
      case kW: return visit(p.w);
      case kH: return visit(p.h);
      case kStyle: return visit(p.style);
      case kColour1: return visit(p.colour1);
      case kColour2: return visit(p.colour2);
      default: return;
    }
  } else if constexpr (std::is_same_v<R, PictogramParams>) {
    switch (field) {
      case kImage: return visit(p.image);
      case kColour: return visit(p.colour);
      default: return;
    }
  } else if constexpr (std::is_same_v<R, TextParams>) {
    switch (field) {
      case kAlignment: return visit(p.alignment);
      case kColour: return visit(p.colour);
      case kFont: return visit(p.font);
      default: return;
    }
  } else if constexpr (std::is_same_v<R, DigtParams>) {
    switch (field) {
      case kAlignment: return visit(p.alignment);
      case kColour: return visit(p.colour);
      case kFont: return visit(p.font);
      case kFormat: return visit(p.format);
      case kDps: return visit(p.dps);
      default: return;
    }
  } else if constexpr (std::is_same_v<R, BarLParams>) {
    switch (field) {
      case kType: return visit(p.type);
      case kImage1: return visit(p.image1);
      case kImage2: return visit(p.image2);
      case kFirstInput: return visit(p.first_input);
      case kLastInput: return visit(p.last_input);
      default: return;
    }
  } else if constexpr (std::is_same_v<R, BarSParams>) {
    switch (field) {
      case kW: return visit(p.w);
      case kH: return visit(p.h);
      case kType: return visit(p.type);
      case kColour1: return visit(p.colour1);
      case kColour2: return visit(p.colour2);
      case kFirstInput: return visit(p.first_input);
      case kLastInput: return visit(p.last_input);
      case kFirstAngle: return visit(p.first_angle);
      case kLastAngle: return visit(p.last_angle);
      default: return;
    }
  } else if constexpr (std::is_same_v<R, BarTParams>) {
    switch (field) {
      case kLength: return visit(p.length);
      case kType: return visit(p.type);
      case kImage: return visit(p.image);
      case kColour: return visit(p.colour);
      case kFirstInput: return visit(p.first_input);
      case kLastInput: return visit(p.last_input);
      case kRecolour: return visit(p.recolour);
      default: return;
    }
  } else if constexpr (std::is_same_v<R, ArrowParams>) {
    switch (field) {
      case kImage: return visit(p.image);
      case kXc: return visit(p.xc);
      case kYc: return visit(p.yc);
      case kFirstAngle: return visit(p.first_angle);
      case kLastAngle: return visit(p.last_angle);
      case kFirstInput: return visit(p.first_input);
      case kLastInput: return visit(p.last_input);
      default: return;
    }
  } else if constexpr (std::is_same_v<R, TicksParams>) {
    switch (field) {
      case kYc: return visit(p.yc);
      case kFirstValue: return visit(p.first_value);
      case kLastValue: return visit(p.last_value);
      case kDivider: return visit(p.divider);
      case kImage: return visit(p.image);
      case kColour: return visit(p.colour);
      case kType: return visit(p.type);
      case kRecolour: return visit(p.recolour);
      default: return;
    }
  }
}

// A value as a member of type T takes it: held at T's range, whole types cut
// toward zero, NaN as 0.
template <class T>
T Held(double value) {
  if (std::isnan(value)) return T{};
  // For a floating T, numeric_limits::min is the smallest positive value, so the low end is -max
  // instead; for whole types it is the true minimum.
  const double low = std::is_floating_point_v<T> ? -double{std::numeric_limits<T>::max()}
                                                  : double{std::numeric_limits<T>::min()};
  // Clamping before the cast keeps the conversion in range, since converting an out-of-range real
  // to a whole type is undefined. Example: Held<uint8_t>(300.7) gives 255 and Held<int32_t>(-2.9)
  // gives -2.
  const double held = std::clamp(value, low, double{std::numeric_limits<T>::max()});
  if constexpr (std::is_floating_point_v<T>) return static_cast<T>(held);
  else return static_cast<T>(std::trunc(held));
}

// A kNone condition always holds. Otherwise the member's double is compared with the int value; a
// member the record lacks reads 0, so a condition testing 0 holds for such a record.
bool Holds(const FieldCondition& condition, const ElementParams& params) {
  return condition.field == kNone || ReadField(params, condition.field) == condition.value;
}

}  // namespace

const ElementForm* FormOf(uint32_t kind) {
  for (const ElementForm& form : kForms)
    if (form.kind == kind) return &form;
  return nullptr;
}

// Maps each RecordField to its member spelling, used as the control's object name. The return
// after the switch covers a value outside the enumerators.
std::string_view MemberName(RecordField field) {
  switch (field) {
    case kNone: return "";
    case kName: return "name";
    case kText: return "text";
    case kW: return "w";
    case kH: return "h";
    case kLength: return "length";
    case kType: return "type";
    case kStyle: return "style";
    case kAlignment: return "alignment";
    case kFormat: return "format";
    case kDps: return "dps";
    case kColour: return "colour";
    case kColour1: return "colour1";
    case kColour2: return "colour2";
    case kFont: return "font";
    case kImage: return "image";
    case kImage1: return "image1";
    case kImage2: return "image2";
    case kRecolour: return "recolour";
    case kFirstInput: return "first_input";
    case kLastInput: return "last_input";
    case kFirstAngle: return "first_angle";
    case kLastAngle: return "last_angle";
    case kFirstValue: return "first_value";
    case kLastValue: return "last_value";
    case kXc: return "xc";
    case kYc: return "yc";
    case kDivider: return "divider";
  }
  return "";
}

// std::visit picks the record's alternative, and the member converts to double on assignment. A
// field the record lacks leaves value at 0.
double ReadField(const ElementParams& params, RecordField field) {
  double value = 0;
  std::visit([&](const auto& record) { WithMember(record, field, [&](const auto& member) { value = member; }); },
             params);
  return value;
}

// The template lambda deduces the member's type T so Held<T> can hold the value at that type's
// range; for example, 3e9 written into an int32_t member stores 2147483647.
void WriteField(ElementParams& params, RecordField field, double value) {
  std::visit(
      [&](auto& record) {
        WithMember(record, field, [&]<class T>(T& member) { member = Held<T>(value); });
      },
      params);
}

void BeginForm(FormRecord& record, ElementParams params, std::string name) {
  record.params = std::move(params);
  record.name = std::move(name);
  const TextParams* text = std::get_if<TextParams>(&record.params);
  // Only a non-empty text replaces last_text, so an empty TEXT keeps the last text of an earlier
  // use.
  if (text && !text->text.empty()) record.last_text = text->text;
}

// Only name, text and number controls have text. A number is formatted by ShowNumber under the
// field's rule, and any other control gets an empty string.
std::string FieldText(const FormField& field, const FormRecord& record) {
  switch (field.control) {
    case Control::kName: return record.name;
    case Control::kText: {
      const TextParams* text = std::get_if<TextParams>(&record.params);
      return text ? text->text : std::string();
    }
    case Control::kNumber: return ShowNumber(field.rule, ReadField(record.params, field.field));
    default: return {};
  }
}

// A check box shows 1 for any nonzero member. Otherwise the value must lie in [0, entries): with 3
// entries, 2.0 shows entry 2, while 3 or -1 give -1. A fractional value in range is truncated by
// the cast.
int FieldEntry(const FormField& field, const FormRecord& record, int entries) {
  const double value = ReadField(record.params, field.field);
  if (field.control == Control::kCheck) return value != 0 ? 1 : 0;
  if (value < 0 || value >= entries) return -1;
  return static_cast<int>(value);
}

int FieldIndex(const FormField& field, const FormRecord& record) {
  return Held<int32_t>(ReadField(record.params, field.field));
}

FieldEdit TypeIntoField(const FormField& field, std::string_view text, FormRecord& record) {
  FieldEdit edit;
  switch (field.control) {
    case Control::kName: {
      // FitLine, with the cursor at the end, strips line breaks and cuts to kMaxLineBytes. show is
      // set only when that changed the typed text, so the window replaces it.
      std::string line = FitLine(text, text.size(), kMaxLineBytes, LineKind::kComment).text;
      if (line != text) edit.show = line;
      edit.changed = line != record.name;
      record.name = std::move(line);
      return edit;
    }
    case Control::kText: {
      TextParams* params = std::get_if<TextParams>(&record.params);
      if (!params) return edit;
      const std::string line = FitLine(text, text.size(), kMaxTextBytes, LineKind::kQuotedText).text;
      if (line != text) edit.show = line;
      // An empty typed text stores the last non-empty text instead; a non-empty one also becomes
      // last_text.
      std::string stored = TextToStore(line, record.last_text);
      edit.changed = stored != params->text;
      params->text = std::move(stored);
      return edit;
    }
    case Control::kNumber: {
      // ReadNumberText leaves store empty for unfinished, refused or below-rule text, so the
      // record keeps its value. show may still carry a replacement, such as "1" for a non-positive
      // divider.
      const NumberEntry entry = ReadNumberText(field.rule, text);
      edit.show = entry.show;
      if (!entry.store) return edit;
      const double before = ReadField(record.params, field.field);
      WriteField(record.params, field.field, *entry.store);
      // Because reads before and after are compared, a value held to the member's existing value
      // reports no change.
      edit.changed = ReadField(record.params, field.field) != before;
      return edit;
    }
    default: return edit;
  }
}

bool ChooseEntry(const FormField& field, int entry, FormRecord& record) {
  // Negative entries, including the image choice's -1, change nothing. A choice-box entry past the
  // list is refused too.
  if (entry < 0) return false;
  if (field.control == Control::kChoiceBox && static_cast<size_t>(entry) >= field.choices.size()) return false;
  if (field.control == Control::kCheck) entry = entry != 0 ? 1 : 0;
  const double before = ReadField(record.params, field.field);
  WriteField(record.params, field.field, entry);
  return ReadField(record.params, field.field) != before;
}

std::optional<std::string> ReleaseMinusKey(const FormField& field, MinusKey key, FormRecord& record) {
  if (!MinusKeyActs(field.minus, key)) return std::nullopt;
  // kMinusFirstOnPad reads the first input, so last input becomes its negation: first 2.5 gives
  // last -2.5. Every other acting rule negates the field's own value.
  const RecordField source = field.minus == MinusKeys::kMinusFirstOnPad ? kFirstInput : field.field;
  WriteField(record.params, field.field, -ReadField(record.params, source));
  return FieldText(field, record);
}

bool FieldEnabled(const FormField& field, const ElementParams& params) { return Holds(field.enabled_when, params); }

std::string_view FieldLabel(const FormField& field, const ElementParams& params) {
  // The kNone test is needed because Holds treats kNone as true, which would otherwise give every
  // unconditioned field its empty other_label.
  if (field.relabelled_when.field != kNone && Holds(field.relabelled_when, params)) return field.other_label;
  return field.label;
}

}  // namespace velk
