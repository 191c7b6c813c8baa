/*
 * Tests the Project model: its fresh state, the Digital, Analogue and Request lookups,
 * ClearProject, and the page and group functions. Digital and Analogue map a Link of row and
 * instance into kInputReferences to a pointer into the model. They return nullptr for the wrong
 * kind, an empty link or an instance outside 1..count. AppendElement, InsertElement and
 * DeleteElement edit a page's element list in order. RegisterGroup adds a GROUP element to the
 * page the first time a name is registered there.
 */
#include "model/project.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "script/references.h"

namespace velk {
namespace {

std::unique_ptr<Project> NewProject() { return std::make_unique<Project>(); }

// A minimal rectangle on a page, told apart from other elements by x. The page is cast to the
// element's uint8_t field, so 0 and 11 reach the out-of-range checks intact.
Struct_gr_element Rectangle(int page, int32_t x) {
  Struct_gr_element element;
  element.page = static_cast<uint8_t>(page);
  element.kind = kKindRectangle;
  element.params = RectangleParams{};
  element.enable = kLinkHi;
  element.x = x;
  return element;
}

TEST(Project, FreshModelHasInitialPaletteWithCountZeroAndNoElements) {
  auto project = NewProject();
  // These are the first six palette colours of a new model; count is still 0 although the colours
  // are set.
  const std::array<uint32_t, 6> initial = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF5F5F5F, 0, 0xFF000000};
  for (size_t i = 0; i < initial.size(); ++i) EXPECT_EQ(project->palette.colours[i], initial[i]) << i;
  EXPECT_EQ(project->palette.count, 0u);
  for (const Page_Def& page : project->pages) EXPECT_EQ(page.count(), 0u);
  // Group numbers start at 1, and the TV enable input starts at the LO constant.
  EXPECT_EQ(project->next_group, 1);
  EXPECT_EQ(project->device.tv.enable, kLinkLo);
}

TEST(Project, ConstantSlotsHoldOneAndZero) {
  auto project = NewProject();
  ASSERT_NE(project->Digital(kLinkHi), nullptr);
  EXPECT_EQ(*project->Digital(kLinkHi), 1);
  // Both constant links resolve to digital slots, holding 1 for HI and 0 for LO.
  EXPECT_EQ(*project->Digital(kLinkLo), 0);
}

// Every instance of every family is a slot of its own, of the family's kind only.
TEST(Project, EveryInstanceOfEveryFamilyHasItsOwnSlot) {
  auto project = NewProject();
  // Every slot address goes into one set, so a failed insert means two links share storage.
  std::set<const void*> seen;
  for (uint16_t row = 1; row <= kInputReferences.size(); ++row) {
    const InputReference& entry = kInputReferences[row - 1];
    for (uint16_t n = 1; n <= entry.count; ++n) {
      const Link link{row, n};
      // The family's kind decides which lookup must answer, and the other lookup must return
      // nullptr.
      const void* slot = entry.kind == ValueKind::Digital ? static_cast<const void*>(project->Digital(link))
                                                          : static_cast<const void*>(project->Analogue(link));
      ASSERT_NE(slot, nullptr) << entry.name << "." << n;
      EXPECT_TRUE(seen.insert(slot).second) << entry.name << "." << n << " shares a slot";
      if (entry.kind == ValueKind::Digital) EXPECT_EQ(project->Analogue(link), nullptr) << entry.name;
      else EXPECT_EQ(project->Digital(link), nullptr) << entry.name;
    }
    // Instance 0 and instance count + 1 are outside every family.
    EXPECT_EQ(project->Digital({row, 0}), nullptr) << entry.name;
    EXPECT_EQ(project->Analogue({row, static_cast<uint16_t>(entry.count + 1)}), nullptr) << entry.name;
  }
  EXPECT_EQ(project->Digital({}), nullptr);
  EXPECT_EQ(project->Analogue({66, 1}), nullptr);
}

TEST(Project, BlockOutputsAreTheSlotsOfTheirFamilies) {
  auto project = NewProject();
  // Instance n of a block family is index n - 1 of its array. The CAN families index channels by
  // bus first, so CAN2 is channels[1].
  EXPECT_EQ(project->Digital({RowOf("TIM"), 3}), &project->logic.tim[2].output);
  EXPECT_EQ(project->Digital({RowOf("OR"), 100}), &project->logic.or_[99].output);
  EXPECT_EQ(project->Digital({RowOf("CAN2_TIMEOUT"), 5}), &project->can.channels[1][4].timed_out);
  EXPECT_EQ(project->Analogue({RowOf("CAN1_CHANNEL"), 200}), &project->can.channels[0][199].value);
  EXPECT_EQ(project->Analogue({RowOf("MEMORY"), 1}), &project->logic.memory[0].output);
  EXPECT_EQ(project->Analogue({RowOf("CHECK_VARIABLE"), 10}), &project->logic.check_variable[9].output);
}

TEST(Project, RequestLinksDenoteTheReplyBlocks) {
  auto project = NewProject();
  // Request rows 1, 2 and 3 select uds, kwp and bmw blocks by instance. {2, 2} and an empty link
  // find no block.
  EXPECT_EQ(project->Request({1, 10}), &project->logic.uds[9]);
  EXPECT_EQ(project->Request({2, 1}), &project->logic.kwp[0]);
  EXPECT_EQ(project->Request({3, 5}), &project->logic.bmw[4]);
  EXPECT_EQ(project->Request({2, 2}), nullptr);
  EXPECT_EQ(project->Request({}), nullptr);
}

TEST(Project, ClearEmptiesTheModelButKeepsInputsPaletteEntriesAndLog) {
  auto project = NewProject();
  // Sets a field in every part of the model, then checks what ClearProject resets. The palette
  // colours, the input values, the constant slots and the log stay; palette.count and everything
  // else return to their fresh state.
  ASSERT_TRUE(AppendElement(*project, Rectangle(3, 1)));
  ASSERT_EQ(RegisterGroup(*project, "A", 3), 1);
  project->palette.colours[0] = 0xFF123456;
  project->palette.count = 4;
  project->names.push_back({"@a", kLinkHi, {}});
  project->logic.tim[0] = TimBlock{100, 200, kLinkHi, 1, 1, 55, 2, 1};
  project->can.channels[1][3].declared = 1;
  project->can.highest_channel = 4;
  project->can.outputs[0][2].signal_count = 3;
  project->logic.uds[1].pid = 0x2105;
  project->logic.uds_count = 2;
  project->device.logger_item.name = "Oil";
  project->images.entries.push_back(ImageEntry{"a.png", {}, {}, std::make_shared<DeviceImage>()});
  project->images.slots[0] = project->images.entries[0].device;
  project->device_memory = 8;
  project->fonts.names.push_back("f.fon");
  project->evaluation.push_back({BlockKind::Tim, 0});
  project->leds.push_back({});
  project->device.page_source = Link{RowOf("ADC"), 1};
  project->parser_message = "x";
  *project->Analogue({RowOf("ADC"), 2}) = 3.5f;
  project->log.AppendLog("kept");

  ClearProject(*project);

  for (const Page_Def& page : project->pages) EXPECT_EQ(page.count(), 0u);
  EXPECT_EQ(project->next_group, 1);
  EXPECT_TRUE(project->groups[1].name.empty());
  EXPECT_EQ(project->palette.count, 0u);
  EXPECT_EQ(project->palette.colours[0], 0xFF123456u);
  EXPECT_TRUE(project->names.empty());
  EXPECT_EQ(project->logic.tim[0].hi, 0);
  EXPECT_EQ(project->logic.tim[0].declared, 0);
  EXPECT_TRUE(project->logic.tim[0].enable.Empty());
  EXPECT_EQ(project->can.channels[1][3].declared, 0);
  EXPECT_EQ(project->can.highest_channel, 0);
  EXPECT_EQ(project->can.outputs[0][2].signal_count, 0);
  EXPECT_EQ(project->logic.uds[1].pid, 0u);
  EXPECT_EQ(project->logic.uds_count, 0);
  EXPECT_TRUE(project->device.logger_item.name.empty());
  EXPECT_TRUE(project->images.entries.empty());
  EXPECT_EQ(project->images.slots[0], nullptr);
  EXPECT_EQ(project->device_memory, 0u);
  EXPECT_TRUE(project->fonts.names.empty());
  EXPECT_TRUE(project->evaluation.empty());
  EXPECT_TRUE(project->leds.empty());
  EXPECT_TRUE(project->device.page_source.Empty());
  EXPECT_EQ(project->device.tv.enable, kLinkLo);
  EXPECT_TRUE(project->parser_message.empty());
  EXPECT_EQ(*project->Analogue({RowOf("ADC"), 2}), 3.5f);
  EXPECT_EQ(*project->Digital(kLinkHi), 1);
  EXPECT_EQ(project->log.Size(), 1u);
}

TEST(Project, AppendAndDeleteKeepListOrder) {
  auto project = NewProject();
  for (int x = 0; x < 4; ++x) ASSERT_TRUE(AppendElement(*project, Rectangle(2, x)));
  // Deleting index 1 shifts the later elements down; x records each element's original position.
  DeleteElement(*project, 2, 1);
  DeleteElement(*project, 2, 9);  // past the end: nothing happens
  // Page 1 stays empty, so the elements went only to their own page.
  const Page_Def& page = project->Page(2);
  ASSERT_EQ(page.count(), 3u);
  EXPECT_EQ(page.elements[0].x, 0);
  EXPECT_EQ(page.elements[1].x, 2);
  EXPECT_EQ(page.elements[2].x, 3);
  EXPECT_EQ(project->Page(1).count(), 0u);
}

TEST(Project, InsertPutsAnElementBackWhereADeleteTookIt) {
  auto project = NewProject();
  for (int x = 0; x < 3; ++x) ASSERT_TRUE(AppendElement(*project, Rectangle(2, x)));
  const Struct_gr_element taken = project->Page(2).elements[1];
  DeleteElement(*project, 2, 1);
  // Inserting at the index a delete took from puts the element back in its place, so x reads 0, 1,
  // 2 again.
  ASSERT_TRUE(InsertElement(*project, 2, 1, taken));
  ASSERT_EQ(project->Page(2).count(), 3u);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(project->Page(2).elements[static_cast<size_t>(x)].x, x);
  // An insert index may equal the count, which means the end. One past the count, or a page
  // outside 1..10, is refused.
  EXPECT_TRUE(InsertElement(*project, 2, 3, taken));  // at the end
  EXPECT_FALSE(InsertElement(*project, 2, 5, taken));
  EXPECT_FALSE(InsertElement(*project, 11, 0, taken));
  EXPECT_EQ(project->Page(2).count(), 4u);
}

TEST(Project, AppendRefusesAFullPageAndAPageOutsideOneToTen) {
  auto project = NewProject();
  // A page takes kMaxElements elements; past that, Insert is refused just as Append is.
  for (size_t i = 0; i < kMaxElements; ++i) ASSERT_TRUE(AppendElement(*project, Rectangle(1, 0)));
  EXPECT_FALSE(AppendElement(*project, Rectangle(1, 0)));
  EXPECT_EQ(project->Page(1).count(), kMaxElements);
  EXPECT_FALSE(AppendElement(*project, Rectangle(0, 0)));
  EXPECT_FALSE(AppendElement(*project, Rectangle(11, 0)));
  EXPECT_FALSE(InsertElement(*project, 1, 0, Rectangle(1, 0)));
  EXPECT_EQ(project->Page(1).count(), kMaxElements);
}

TEST(Project, RegisterGroupSharesANameOnAPageAndSeparatesPages) {
  auto project = NewProject();
  // Groups are kept per page: A twice on page 1 gives group 1 both times, and A on page 2 gives a
  // new group 2.
  const int a1 = RegisterGroup(*project, "A", 1);
  const int again = RegisterGroup(*project, "A", 1);
  const int a2 = RegisterGroup(*project, "A", 2);
  EXPECT_EQ(a1, 1);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(a2, 2);
  EXPECT_EQ(project->next_group, 3);
  // One GROUP entry per new group, on its own page, linking to its record.
  ASSERT_EQ(project->Page(1).count(), 1u);
  const Struct_gr_element& entry = project->Page(1).elements[0];
  EXPECT_EQ(entry.kind, kKindGroup);
  EXPECT_EQ(entry.page, 1);
  EXPECT_TRUE(entry.enable.Empty());
  // The GROUP entry links to its record through params, carries the name as its comment, and is
  // itself in no group: group_number is 0 and group is empty.
  EXPECT_EQ(entry.group_number, 0);
  EXPECT_EQ(std::get<GroupRef>(entry.params).group, 1);
  EXPECT_EQ(entry.comment, "A");
  EXPECT_TRUE(entry.group.empty());
  EXPECT_EQ(project->groups[2].page, 2);
  EXPECT_EQ(project->groups[2].number, 2);
  EXPECT_EQ(project->groups[2].name, "A");
}

TEST(Project, RegisterGroupRefusesAHundredthGroup) {
  auto project = NewProject();
  // Groups 1 to 99 fit, spread over pages 1..10 by 1 + g % 10. The hundredth new name gets 0,
  // while names already registered are still found.
  for (int g = 1; g <= 99; ++g) ASSERT_EQ(RegisterGroup(*project, "G" + std::to_string(g), 1 + g % 10), g);
  EXPECT_EQ(RegisterGroup(*project, "one more", 1), 0);
  EXPECT_EQ(RegisterGroup(*project, "G5", 6), 5);  // existing groups are still found
}

}  // namespace
}  // namespace velk
