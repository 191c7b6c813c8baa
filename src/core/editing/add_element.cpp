/*
 * Supplies the pieces of an add: a fixed table of per-kind captions, library checks and positions,
 * each kind's starting record, the place before the selection, and the element built from them.
 * BeginAdd runs first and may refuse. NewElement copies the comment that BeginAdd emptied, and
 * InsertNewElement puts the element at the place PlaceForAdd found and reveals it.
 */
#include "editing/add_element.h"

#include <array>

#include "editing/selection.h"
#include "model/project.h"
#include "script/references.h"

namespace velk {
namespace {

// Fields are kind, caption, needs_colour, needs_font, x, y, preset_x, preset_y; e.g. bar L stands
// at 100, 100 but sets the spin edits to 0, 0.
constexpr std::array<AddKind, 10> kAddTable = {{
    {kKindText, "Add text", true, true, 0, 0, 0, 0},
    {kKindDigt, "Add digt", true, true, 0, 0, 0, 0},
    {kKindImage, "Image select", false, false, 0, 0, 0, 0},
    {kKindRectangle, "Add rect", true, false, 0, 0, 0, 0},
    {kKindPictogram, "Add pictogramm", true, false, 0, 0, 0, 0},
    {kKindArrow, "Add arrow", false, false, 512, 300, 512, 300},
    {kKindTicks, "Add ticks", false, false, 100, 100, 100, 100},
    {kKindBarT, "Add bar T", true, false, 100, 100, 100, 100},
    {kKindBarL, "Add bar L", false, false, 100, 100, 0, 0},
    {kKindBarS, "Add bar S", false, false, 100, 100, 0, 0},
}};

// The first analogue input of the table of input references.
Link FirstAnalogue(const Project& project) { return ResolveAnalogue(project, "ADC.1"); }

}  // namespace

// Linear search of the ten rows; a kind missing from the table yields nullptr.
const AddKind* AddKindOf(uint32_t kind) {
  for (const AddKind& add : kAddTable) {
    if (add.kind == kind) return &add;
  }
  return nullptr;
}

std::optional<std::string> BeginAdd(Project& project, EditorState& state, const AddKind& add) {
  // The presets are set after this check but before the library checks, so a full page leaves the
  // spin edits alone, while a refused colour or font check has already set them.
  if (project.Page(state.page).count() >= kMaxElements) return kPageFull;  // before anything changes
  state.panel.x = add.preset_x;
  state.panel.y = add.preset_y;
  if (add.needs_colour && project.palette.count == 0) return kNoColours;
  if (add.needs_font && project.fonts.names.empty()) return kNoFonts;
  project.current_comment.clear();
  return std::nullopt;
}

ElementParams NewParams(const Project& project, uint32_t kind) {
  const Link adc1 = FirstAnalogue(project);
  switch (kind) {
    case kKindText: return TextParams{.alignment = 2, .colour = 0, .font = 0, .text = "12345"};
    case kKindDigt: return DigtParams{.input_name = {}, .alignment = 0, .input = adc1};
    case kKindImage: return ImageParams{};
    case kKindRectangle: return RectangleParams{.w = 50, .h = 50};
    case kKindPictogram: return PictogramParams{};
    case kKindArrow:
      return ArrowParams{.input_name = {}, .first_angle = -120, .last_angle = 120, .first_input = 0, .last_input = 100, .input = adc1};
    case kKindTicks: return TicksParams{.yc = 200, .first_value = -120, .last_value = 120, .divider = 2};
    case kKindBarT: return BarTParams{.input_name = {}, .length = 200, .colour = 0, .last_input = 5, .input = adc1, .recolour = 1};
    case kKindBarL: return BarLParams{.input_name = {}, .last_input = 5, .input = adc1};
    case kKindBarS:
      return BarSParams{.input_name = {}, .w = 20, .h = 100, .colour2 = 1, .last_input = 5, .input = adc1, .first_angle = -120,
                        .last_angle = 120};
    // Any other kind gets std::monostate, an empty record.
    default: return std::monostate{};
  }
}

AddPlace PlaceForAdd(const Project& project, const EditorState& state) {
  const int index = SelectedElement(project, state);
  // Without a selection the place is index 0, group 0, row 0.
  if (index < 0) return {};
  const Struct_gr_element& selected = project.Page(state.page).elements[static_cast<size_t>(index)];
  // The new element takes the selected element's index, so it is inserted before it, and the
  // selected row is kept.
  return {static_cast<size_t>(index), selected.group_number, state.selected_row};
}

Struct_gr_element NewElement(const Project& project, const EditorState& state, const AddKind& add,
                             const AddPlace& place, ElementParams params) {
  Struct_gr_element element;
  element.enable = ResolveDigital(project, "HI");
  element.page = static_cast<uint8_t>(state.page);
  element.kind = add.kind;
  element.group_number = place.group;
  element.x = add.x;
  element.y = add.y;
  element.params = std::move(params);
  element.comment = project.current_comment;
  return element;
}

bool InsertNewElement(Project& project, EditorState& state, const AddPlace& place, const Struct_gr_element& element) {
  if (!InsertElement(project, state.page, place.index, element)) return false;
  RevealElement(project, state, state.page, place.index);
  return true;
}

}  // namespace velk
