// A block from the clipboard pasted into the demo project as Paste does:
// ReadPayload checks it whole, PasteRefusal asks the page, PasteContent puts
// it there. Every input is one block of the payload's size: an input of that
// size is the block as it is; any other input, after ReadPayload has refused
// it as it stands, is written over one of the demo's own copies (a group or
// an element of its pages, chosen by the first byte) at a place the next
// three bytes name (a field of a slot, or anywhere), so that mutations start
// from blocks that paste and reach every field. The block is a heap buffer
// of exactly its size, so AddressSanitizer reports any read past it. Afterwards either every pasted element is one the program can
// have (a known kind with its own record, texts within their fields, links
// empty or to slots of their kind, on the page in the paste's group, its
// GROUP entry first for a group) or the page is as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "editing/clipboard_payload.h"
#include "editing/copy_selection.h"
#include "editing/editor_state.h"
#include "editing/kind_table.h"
#include "editing/page_selector.h"
#include "editing/paste_elements.h"
#include "editing/selection.h"
#include "model/element_input.h"
#include "model/project.h"
#include "script/open_project.h"

namespace {

struct Demo {
  std::unique_ptr<velk::Project> project = std::make_unique<velk::Project>();
  std::vector<std::vector<uint8_t>> copies;  // a payload of every row of every page
};

Demo& TheDemo() {
  static Demo demo = [] {
    Demo made;
    if (velk::OpenProject(*made.project, std::string(VELK_DEMO_FOLDER) + "/scr.txt").code != 0) {
      std::fprintf(stderr, "velk fuzz: the demo does not open\n");
      std::abort();
    }
    velk::EditorState state;
    for (int page = 1; page <= 10; ++page) {
      velk::ChoosePage(*made.project, state, page);
      for (size_t row = 0; row < state.rows.size(); ++row) {
        velk::SelectRow(*made.project, state, static_cast<int>(row));
        const std::optional<velk::ClipboardContent> content = velk::CopySelection(*made.project, state);
        if (!content) continue;
        velk::PayloadWrite written = velk::WritePayload(*content);
        if (!written.bytes.empty()) made.copies.push_back(std::move(written.bytes));
      }
    }
    if (made.copies.empty()) {
      std::fprintf(stderr, "velk fuzz: the demo gave no copy\n");
      std::abort();
    }
    return made;
  }();
  return demo;
}

// Where the patch of an input starts: byte `region` picks the count, a
// slot's element record, its data offset, its comment, the group flag and
// name, the data area or anywhere; `slot` and `at` the place inside it.
size_t PatchOffset(uint8_t region, uint8_t slot, uint8_t at) {
  const size_t s = slot % 16;
  switch (region % 7) {
    case 0: return velk::kCountOffset + at % 4;
    case 1: return velk::kRecordsOffset + s * velk::kElementRecordSize + at % velk::kElementRecordSize;
    case 2: return velk::kDataOffsetsOffset + s * 4 + at % 4;
    case 3: return velk::kCommentsOffset + s * velk::kCommentSlotSize + at;
    case 4: return velk::kGroupFlagOffset + at % (1 + velk::kGroupNameSlotSize);
    case 5: return velk::kDataAreaOffset + (s * 256 + at) % velk::kDataAreaSize;
    default: return (size_t{slot} << 8 | at) * velk::kPayloadSize / 65536;
  }
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "velk fuzz: %s\n", what);
  std::abort();
}

bool Fits(const std::string& text, size_t limit) { return text.size() <= limit; }

bool LinkOfKind(velk::Link link, velk::ValueKind kind) {
  if (link.Empty()) return link.instance == 0;
  const velk::InputReference* reference = velk::ReferenceOfRow(link.row);
  return reference && reference->kind == kind && link.instance >= 1 && link.instance <= reference->count;
}

// Whether the record is the one its kind has.
bool RecordOfKind(const velk::Struct_gr_element& element) {
  switch (element.kind) {
    case velk::kKindRectangle: return std::holds_alternative<velk::RectangleParams>(element.params);
    case velk::kKindPictogram: return std::holds_alternative<velk::PictogramParams>(element.params);
    case velk::kKindImage: return std::holds_alternative<velk::ImageParams>(element.params);
    case velk::kKindText: return std::holds_alternative<velk::TextParams>(element.params);
    case velk::kKindDigt: return std::holds_alternative<velk::DigtParams>(element.params);
    case velk::kKindBarL: return std::holds_alternative<velk::BarLParams>(element.params);
    case velk::kKindBarS: return std::holds_alternative<velk::BarSParams>(element.params);
    case velk::kKindBarT: return std::holds_alternative<velk::BarTParams>(element.params);
    case velk::kKindArrow: return std::holds_alternative<velk::ArrowParams>(element.params);
    case velk::kKindTicks: return std::holds_alternative<velk::TicksParams>(element.params);
    default: return false;
  }
}

void ExpectPastedElement(const velk::Struct_gr_element& element, int page, int group) {
  if (!velk::IsElementKind(element.kind) || !RecordOfKind(element)) Fail("a pasted element of no kind");
  if (element.page != page || element.group_number != group || !element.group.empty())
    Fail("a pasted element off its page or group");
  if (!Fits(element.enable_name, velk::kMaxNameBytes) || !Fits(element.comment, 999))
    Fail("a pasted name or comment past its field");
  if (!LinkOfKind(element.enable, velk::ValueKind::Digital)) Fail("a pasted ENABLE link to no digital input");
  velk::ElementParams params = element.params;
  const velk::ElementInput input = velk::InputOf(params);
  if (input.link && (!LinkOfKind(*input.link, velk::ValueKind::Analogue) || !Fits(*input.name, velk::kMaxNameBytes)))
    Fail("a pasted INPUT past its field or to no analogue input");
  if (const auto* text = std::get_if<velk::TextParams>(&element.params); text && !Fits(text->text, velk::kMaxTextBytes))
    Fail("a pasted TEXT past its field");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Demo& demo = TheDemo();
  velk::Project& project = *demo.project;
  if (size != velk::kPayloadSize && velk::ReadPayload({data, size}).refusal.empty())
    Fail("a block of the wrong size was taken");

  const std::unique_ptr<uint8_t[]> block(new uint8_t[velk::kPayloadSize]);
  if (size == velk::kPayloadSize) {
    std::copy_n(data, size, block.get());
  } else {
    const std::vector<uint8_t>& copy = demo.copies[size > 0 ? data[0] % demo.copies.size() : 0];
    std::copy(copy.begin(), copy.end(), block.get());
    if (size > 4) {
      const size_t at = PatchOffset(data[1], data[2], data[3]);
      std::copy_n(data + 4, std::min(size - 4, velk::kPayloadSize - at), block.get() + at);
    }
  }

  // The paste goes to a page and row the block's last byte picks.
  const uint8_t pick = block[velk::kPayloadSize - 1];
  const int page = 1 + pick % 4;
  velk::EditorState state;
  velk::ChoosePage(project, state, page);
  velk::SelectRow(project, state, static_cast<int>(pick / 4 % (state.rows.size() + 1)) - 1);
  const std::vector<velk::Struct_gr_element> before = project.Page(page).elements;
  // One element joins the group of the element it goes before.
  const int selected = velk::SelectedElement(project, state);
  const size_t target = selected >= 0 ? static_cast<size_t>(selected) : state.rows.empty() ? 0 : state.rows.front();
  const int target_group = target < before.size() ? before[target].group_number : 0;
  const auto groups = project.groups;
  const int next_group = project.next_group;

  const velk::PayloadRead read = velk::ReadPayload({block.get(), velk::kPayloadSize});
  velk::PlacedElements placed;
  if (read.refusal.empty() && !velk::PasteRefusal(project, state, read.content))
    placed = velk::PasteContent(project, state, read.content, velk::PastedGroupName(read.content));

  const std::vector<velk::Struct_gr_element>& after = project.Page(page).elements;
  if (placed.empty()) {
    if (after != before || project.next_group != next_group) Fail("a paste that was refused changed the page");
  } else {
    const velk::ClipboardContent& content = read.content;
    const size_t entries = content.group ? 1 : 0;
    if (placed.size() != content.elements.size() + entries || after.size() != before.size() + placed.size())
      Fail("a paste put down another number of elements than the block has");
    const int group = content.group ? velk::GroupOfEntry(placed.front().element) : target_group;
    if (content.group && (group != next_group || project.next_group != next_group + 1))
      Fail("a pasted group without its own new number");
    for (size_t i = 0; i < placed.size(); ++i) {
      if (placed[i].index >= after.size() || after[placed[i].index] != placed[i].element) Fail("a pasted element lost");
      if (i >= entries) ExpectPastedElement(placed[i].element, page, group);
    }
  }

  // The next input starts from the demo as it opened.
  project.Page(page).elements = before;
  project.groups = groups;
  project.next_group = next_group;
  return 0;
}
