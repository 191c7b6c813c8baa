// Groups, the clipboard and the page swap on the undo stack: each change one
// step that undo takes back whole (elements, group records, the next group
// number) and redo makes again.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "editing/element_list.h"
#include "editing/kind_table.h"
#include "editor/edit_document.h"
#include "emulation/emulator.h"
#include "model/project.h"
#include "script/writer.h"
#include "support/editing_rig.h"
#include "support/project_snapshot.h"

namespace velk {
namespace {

using Snapshot = test::ProjectSnapshot;
// Take(project) gives a snapshot that can be compared with == to check undo and redo.
constexpr auto Take = test::TakeSnapshot;

// Page 1: a, the closed group G (g1, g2), b, c. Page 2: x.
class GroupUndoTest : public testing::Test {
 public:
  // Page 1 gets a, g1, g2, b and c in that order, with g1 and g2 in the group G; x goes to page 2
  // from a raw script line.
  void SetUp() override {
    rig.AddBox(1, 1, 5, 5, "", "a");
    rig.AddBox(2, 2, 5, 5, "G", "g1");
    rig.AddBox(3, 3, 5, 5, "G", "g2");
    rig.AddBox(4, 4, 5, 5, "", "b");
    rig.AddBox(5, 5, 5, 5, "", "c");
    rig.Add("RECTANGLE=PAGE:2|W:5|H:5|ENABLE:LO", "x");
    // Paste and swap do nothing without an accepted logic, as group_windows_test shows, so it is
    // marked accepted here.
    rig.project->logic_valid = true;
    // The preview keeps every element's drawn bounds; have them measured from the start.
    for (Page_Def& page : rig.project->pages)
      for (Struct_gr_element& element : page.elements) RefreshDrawnBounds(*rig.project, element);
    document.Clear();
  }
  // Selects the element whose comment is `comment` on the current page, its group opened.
  void Select(const std::string& comment) {
    // Only the current page is searched; a miss records a failure and selects nothing.
    const auto& elements = rig.project->Page(rig.state.page).elements;
    for (size_t i = 0; i < elements.size(); ++i) {
      if (elements[i].comment != comment) continue;
      // The group is opened first, so that a member such as g2 has a row of its own to select.
      SetGroupOpen(*rig.project, elements[i].group_number, true);
      RefreshElementList(*rig.project, rig.state);
      document.SelectRow(RowOfElement(rig.state, i));
      return;
    }
    ADD_FAILURE() << comment;
  }
  // Copies the element through the document, reads the bytes back as a paste would (expecting no
  // refusal at either step), and returns the decoded content for a later Paste.
  ClipboardContent CopyOf(const std::string& comment) {
    Select(comment);
    const PayloadWrite copy = document.Copy();
    EXPECT_EQ(copy.refusal, "");
    const PayloadRead read = document.ReadPaste(copy.bytes);
    EXPECT_EQ(read.refusal, "");
    return read.content;
  }
  QUndoStack& stack() { return document.undo_stack(); }

  test::EditingRig rig;
  std::mutex model;
  EditDocument document{*rig.project, model, rig.state};
};

// One case: name names the test, text is the expected undo text, and run returns whether the
// change was made.
struct Operation {
  const char* name;
  const char* text;  // the step's name on the stack
  std::function<bool(GroupUndoTest&)> run;
};
// Makes gtest print a case by its name.
void PrintTo(const Operation& c, std::ostream* out) { *out << c.name; }


class GroupStep : public GroupUndoTest, public testing::WithParamInterface<Operation> {};

// Every operation must change the snapshot, leave exactly one step with the expected text, and
// undo, redo, undo must move exactly between before and after.
TEST_P(GroupStep, IsOneStepThatUndoTakesBackWholeAndRedoMakesAgain) {
  const Operation& operation = GetParam();
  const Snapshot before = Take(*rig.project);
  ASSERT_TRUE(operation.run(*this));
  const Snapshot after = Take(*rig.project);
  ASSERT_NE(after, before);
  ASSERT_EQ(stack().count(), 1);
  EXPECT_EQ(stack().undoText(), operation.text);
  stack().undo();
  EXPECT_EQ(Take(*rig.project), before);
  stack().redo();
  EXPECT_EQ(Take(*rig.project), after);
  stack().undo();
  EXPECT_EQ(Take(*rig.project), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupStep,
    testing::Values(
        Operation{"CreateGroup", "Create group",
                  [](GroupUndoTest& t) {
                    t.Select("b");
                    return t.document.CreateGroup("New");
                  }},
        Operation{"JoinFromBelow", "Join group",
                  [](GroupUndoTest& t) {
                    t.Select("c");
                    // c lies below the group, so the element is moved up to join it.
                    return t.document.JoinGroup(t.rig.Group("G"));
                  }},
        Operation{"JoinFromAbove", "Join group",
                  [](GroupUndoTest& t) {
                    t.Select("a");
                    // a lies above the group, so it becomes the first member.
                    return t.document.JoinGroup(t.rig.Group("G"));
                  }},
        Operation{"Leave", "Leave group",
                  [](GroupUndoTest& t) {
                    t.Select("g2");
                    return t.document.LeaveGroup();
                  }},
        Operation{"Rename", "Rename group",
                  [](GroupUndoTest& t) {
                    t.Select("G");
                    return t.document.RenameGroup("Кнопки");
                  }},
        Operation{"DeleteGroupWithItsHiddenMembers", "Delete group",
                  [](GroupUndoTest& t) {
                    t.Select("G");
                    // The group is closed after its entry is selected, so its members are hidden;
                    // the delete must still take them, and undo must return them.
                    SetGroupOpen(*t.rig.project, t.rig.Group("G"), false);
                    return t.document.DeleteGroup();
                  }},
        Operation{"PasteGroupOnAnotherPage", "Paste",
                  [](GroupUndoTest& t) {
                    // G is copied from page 1, then pasted at row 0 of page 2 under the name
                    // G_add_1.
                    const ClipboardContent group = t.CopyOf("G");
                    t.document.ChoosePage(2);
                    t.document.SelectRow(0);
                    return t.document.Paste(group, "G_add_1");
                  }},
        Operation{"PasteElementIntoAGroup", "Paste",
                  [](GroupUndoTest& t) {
                    const ClipboardContent a = t.CopyOf("a");
                    t.Select("g2");
                    return t.document.Paste(a, "");
                  }},
        Operation{"SwapPages", "Swap pages", [](GroupUndoTest& t) { return t.document.SwapPages(1, 2); }}),
    [](const testing::TestParamInfo<Operation>& info) { return info.param.name; });

TEST_F(GroupUndoTest, UndoingACreateGivesItsNumberBackAndRedoTakesItAgain) {
  Select("b");
  ASSERT_TRUE(document.CreateGroup("New"));
  // G holds number 1 and next_group is 2; creating New takes 2 and moves on to 3, undo sets it
  // back to 2, and redo gives New the number 2 again.
  EXPECT_EQ(rig.project->next_group, 3);
  stack().undo();
  EXPECT_EQ(rig.project->next_group, 2);
  EXPECT_EQ(rig.state.selected_row, 2);  // b shown again where its group's entry was
  EXPECT_EQ(SelectedElement(*rig.project, rig.state), 4);
  stack().redo();
  EXPECT_EQ(FindGroup(*rig.project, "New", 1), 2);
  // After redo, element 4 of page 1 is New's GROUP entry, in b's old place, and the selection is
  // on it.
  EXPECT_EQ(rig.project->Page(1).elements[4].kind, static_cast<uint32_t>(kKindGroup));
  EXPECT_EQ(SelectedElement(*rig.project, rig.state), 4);
}

TEST_F(GroupUndoTest, WhatChangesNothingLeavesNoStep) {
  Select("G");
  // Renaming to the same name succeeds but makes no step.
  EXPECT_TRUE(document.RenameGroup("G"));  // Ok with the name as it was
  EXPECT_FALSE(document.CreateGroup("H"));  // a GROUP entry
  Select("g1");
  EXPECT_FALSE(document.JoinGroup(rig.Group("G")));  // its own group
  EXPECT_FALSE(document.CreateGroup("H"));           // a member
  Select("a");
  EXPECT_FALSE(document.LeaveGroup());
  EXPECT_FALSE(document.DeleteGroup());
  // Swapping a page with itself is refused.
  EXPECT_FALSE(document.SwapPages(2, 2));
  document.ReapplyRows();  // the rows show a's own links
  // With next_group at 100, CreateGroup is refused with the limit message and returns false.
  rig.project->next_group = 100;
  EXPECT_EQ(document.CreateGroupRefusal(), "Достигнут лимит по группам");
  EXPECT_FALSE(document.CreateGroup("H"));
  // None of the calls above pushed a step.
  EXPECT_EQ(stack().count(), 0);
}

TEST_F(GroupUndoTest, APasteThatThePageCannotTakeIsRefusedBeforeAnythingIsPasted) {
  const ClipboardContent group = CopyOf("G");
  // The copy's bytes are taken while G is still selected.
  const PayloadWrite copy = document.Copy();  // G still selected
  rig.project->next_group = 100;
  // The group limit is checked when the paste is read, so the refusal comes before anything is
  // pasted.
  EXPECT_EQ(document.ReadPaste(copy.bytes).refusal, "Group limit reached");
  EXPECT_FALSE(document.Paste(group, "G_add_1"));
  // A block one byte short must also be refused.
  std::vector<uint8_t> foreign(copy.bytes.begin(), copy.bytes.end() - 1);
  EXPECT_NE(document.ReadPaste(foreign).refusal, "");
  EXPECT_EQ(stack().count(), 0);
}

TEST_F(GroupUndoTest, UndoingADeletedGroupPutsBackEveryMemberAndSelectsTheEntry) {
  Select("G");
  SetGroupOpen(*rig.project, rig.Group("G"), false);
  RefreshElementList(*rig.project, rig.state);
  ASSERT_TRUE(document.DeleteGroup());
  // Six elements become three: G's entry and both hidden members are gone.
  EXPECT_EQ(rig.project->Page(1).count(), 3u);
  // Page 2 is shown before the undo, to check that undo brings the view back to page 1.
  document.ChoosePage(2);
  stack().undo();
  EXPECT_EQ(rig.state.page, 1);
  EXPECT_EQ(rig.project->Page(1).count(), 6u);
  // Undo selects element 1, the GROUP entry, in group selection mode.
  EXPECT_EQ(SelectedElement(*rig.project, rig.state), 1);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
}

}  // namespace
}  // namespace velk
