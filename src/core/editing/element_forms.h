#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editing/field_rules.h"
#include "model/elements.h"

// The element dialogs as tables: one form per kind with a dialog, its fields
// in the window's order, each with its label, control, the record member it
// reads and writes and its rule. The window (ElementDialog) builds itself from
// a form and hands every user action to the functions below, which change the
// record it edits; it keeps nothing of its own but the controls.

namespace velk {

// The record members the dialogs write. The name is the element's comment.
enum class RecordField {
  kNone,
  kName,
  kText,
  kW,
  kH,
  kLength,
  kType,
  kStyle,
  kAlignment,
  kFormat,
  kDps,
  kColour,
  kColour1,
  kColour2,
  kFont,
  kImage,
  kImage1,
  kImage2,
  kRecolour,
  kFirstInput,
  kLastInput,
  kFirstAngle,
  kLastAngle,
  kFirstValue,
  kLastValue,
  kXc,
  kYc,
  kDivider,
};

enum class Control {
  kName,         // a one-line text, the comment
  kText,         // a one-line text, TEXT
  kNumber,       // a spin edit read by its NumberRule
  kColourBox,    // "Color 1" … over the palette; entry k is index k
  kFontBox,      // the font library's names; entry k is index k
  kChoiceBox,    // the field's choices; entry k stores k
  kCheck,        // ticked stores 1
  kImageButton,  // runs the image choice
};

// A member of the record holding `value` (kNone: always holds).
struct FieldCondition {
  RecordField field = RecordField::kNone;
  int32_t value = 0;
};

struct FormField {
  std::string_view label;  // also the text of a check box or a button
  Control control = Control::kName;
  RecordField field = RecordField::kNone;
  NumberRule rule = NumberRule::kWhole;
  MinusKeys minus = MinusKeys::kNone;
  std::span<const std::string_view> choices = {};
  FieldCondition enabled_when = {};
  FieldCondition relabelled_when = {};  // then the label reads `other_label`
  std::string_view other_label = {};
};

struct ElementForm {
  uint32_t kind = 0;
  std::string_view window_name;     // TfBARS …
  std::string_view design_caption;  // the caption until a use sets one
  std::string_view edit_caption;    // the Edit command's caption
  std::span<const FormField> fields;
};

// The form of a kind, or nothing for IMAGE (the image choice) and GROUP.
const ElementForm* FormOf(uint32_t kind);

// The record member's name as the code spells it ("first_input"): the
// control's object name, unique within a form.
std::string_view MemberName(RecordField field);

// What a dialog edits: its own copy of the record and the name, and the TEXT
// dialog's last non-empty text, which outlives a use of the dialog.
struct FormRecord {
  ElementParams params;
  std::string name;
  std::string last_text;
};

// A use of the dialog begins: the record and name to edit. Filling the
// controls writes nothing; a TEXT record's text becomes the last non-empty
// text when it has one.
void BeginForm(FormRecord& record, ElementParams params, std::string name);

// What a name, text or number field shows for the record.
std::string FieldText(const FormField& field, const FormRecord& record);

// The entry a box or check box shows (0 or 1 for a check box), -1 when the
// record's index is not one of the `entries` the box lists now.
int FieldEntry(const FormField& field, const FormRecord& record, int entries);

// The value an image button preselects.
int FieldIndex(const FormField& field, const FormRecord& record);

// A change of a name, text or number field's text: whether the record or the
// name changed, and the text the field is to show instead, if any.
struct FieldEdit {
  bool changed = false;
  std::optional<std::string> show;
};

FieldEdit TypeIntoField(const FormField& field, std::string_view text, FormRecord& record);

// An entry chosen in a box, a check box (un)ticked (0 or 1), or an image
// chosen (its index, -1 for none): whether the record changed. A negative
// entry changes nothing.
bool ChooseEntry(const FormField& field, int entry, FormRecord& record);

// A minus key released in the field: the text the field then shows, or
// nothing when the key has no rule there.
std::optional<std::string> ReleaseMinusKey(const FormField& field, MinusKey key, FormRecord& record);

bool FieldEnabled(const FormField& field, const ElementParams& params);
std::string_view FieldLabel(const FormField& field, const ElementParams& params);

// A member's value (0 for a member the record does not have), and a value
// written into it, held at the member's type (never wrapped; NaN is 0).
double ReadField(const ElementParams& params, RecordField field);
void WriteField(ElementParams& params, RecordField field, double value);

}  // namespace velk
