// The editor's document: every edit one undo step (drags and nudge runs
// merged), undo restoring the elements exactly and selecting them, and a long
// random session on the demo project undone and redone whole.
#include "editor/edit_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "editing/paste_elements.h"
#include "editing/selection.h"
#include "model/project.h"
#include "script/open_project.h"
#include "script/references.h"
#include "script/writer.h"
#include "support/editing_rig.h"
#include "support/project_snapshot.h"

namespace velk {
namespace {

// A pointer at device point (x, y) at 100%, the canvas unscrolled.
CanvasPointer At(int x, int y) { return {{x + kCanvasOrigin, y + kCanvasOrigin, 0, 0}, MouseButton::kLeft, false}; }

// Tests the editor document's undo behaviour by driving EditDocument through the same calls the
// window makes and checking the undo stack's count and the elements before and after undo and
// redo. Each fixture test starts from a page-1 list of a loose box, a two-member group G and a
// second loose box, plus one element on page 2. The rig owns the project and the editor state, and
// the document works on both under the fixture's mutex. A seeded random session then applies 500
// actions to the demo project and requires a full undo to reproduce the opening snapshot and a
// full redo the final one.
class EditDocumentTest : public testing::Test {
 protected:
  // Page 1 holds five elements, a, the G entry, g1, g2 and b, so the closed list shows three rows:
  // a (row 0), G (row 1) and b (row 2, element 4).
  void SetUp() override {
    rig.AddBox(100, 100, 50, 50, "", "a");
    rig.AddBox(300, 300, 50, 50, "G", "g1");  // [G, g1
    rig.AddBox(400, 300, 50, 50, "G", "g2");
    rig.AddBox(500, 500, 50, 50, "", "b");
    rig.Add("RECTANGLE=PAGE:2|W:5|H:5");
    rig.project->logic_valid = true;
    // Cleared after the boxes are added, so each test starts with an empty undo stack on page 1.
    document.Clear();
  }
  // Indexes the page's elements, not the list's rows: with G closed, row 2 is element 4.
  const Struct_gr_element& Element(size_t index, int page = 1) { return rig.project->Page(page).elements[index]; }
  QUndoStack& stack() { return document.undo_stack(); }

  // The rig and the mutex are declared before the document, which binds to both by reference;
  // members are built in declaration order.
  test::EditingRig rig;
  std::mutex model;
  EditDocument document{*rig.project, model, rig.state};
};

// Three nudges right take x from 100 to 103 and the list arrow takes y from 100 to 110, yet all
// four merge into one step.
TEST_F(EditDocumentTest, ARunOfNudgesOfOneElementIsOneStep) {
  document.SelectRow(0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(document.WindowArrow(Arrow::kRight, false, true));
  ASSERT_TRUE(document.ListArrow(Arrow::kDown, true, true));
  EXPECT_EQ(stack().count(), 1);
  EXPECT_EQ(Element(0).x, 103);
  EXPECT_EQ(Element(0).y, 110);
  document.SelectRow(0);  // another action ends the run
  // With the run ended, this nudge starts a second step, and two undos bring back 100, 100.
  document.WindowArrow(Arrow::kRight, false, true);
  EXPECT_EQ(stack().count(), 2);
  stack().undo();
  stack().undo();
  EXPECT_EQ(Element(0).x, 100);
  EXPECT_EQ(Element(0).y, 100);
}

// Right then left returns the element to where the run began, so the merged run records nothing.
TEST_F(EditDocumentTest, NudgesThatComeBackLeaveNoStep) {
  document.SelectRow(0);
  document.WindowArrow(Arrow::kRight, false, true);
  document.WindowArrow(Arrow::kLeft, false, true);
  EXPECT_EQ(stack().count(), 0);
}

// The first drag presses at 110, inside a (100 to 150), and releases 20 to the right, so x goes
// 100 to 120; the second goes from 130 to 150, so x goes 120 to 140.
TEST_F(EditDocumentTest, ADragIsOneStepAndEachDragItsOwn) {
  document.SelectRow(0);
  for (int drag = 0; drag < 2; ++drag) {
    const int x = 110 + drag * 20;
    document.PressCanvas(At(x, 110));
    for (int step = 1; step <= 4; ++step) document.MoveCanvas(At(x + 5 * step, 110));
    document.ReleaseCanvas(At(x + 20, 110));
  }
  EXPECT_EQ(stack().count(), 2);
  EXPECT_EQ(Element(0).x, 140);
  stack().undo();
  EXPECT_EQ(Element(0).x, 120);
}

// 2, 20 and 200 merge into one step ending at x 200, EndRun closes it, 250 is the second step and
// the -5 offset the third.
TEST_F(EditDocumentTest, TypedPositionsAndOffsetsAreAStepEach) {
  document.SelectRow(0);
  // "2", "20", "200" typed into X: the value typed is one step.
  for (const int32_t typed : {2, 20, 200}) document.TypePosition(Axis::kX, typed);
  document.EndRun();  // the spin edit's editing finished
  document.TypePosition(Axis::kX, 250);
  EXPECT_TRUE(document.EnterOffset(Axis::kY, "-5"));
  // An offset that overflows is refused and adds no step, so the count stays at 3.
  EXPECT_FALSE(document.EnterOffset(Axis::kY, "99999999999"));
  EXPECT_EQ(stack().count(), 3);
  stack().undo();
  EXPECT_EQ(Element(0).y, 100);
  stack().undo();
  EXPECT_EQ(Element(0).x, 200);
}

// Row 1 is the G entry: typing X 0 moves g1 from 300 to 0 and g2 from 400 to 100, keeping their
// 100 spacing.
TEST_F(EditDocumentTest, AGroupMoveIsUndoneForEveryMemberAndSelectsTheEntry) {
  document.SelectRow(1);
  document.TypePosition(Axis::kX, 0);
  EXPECT_EQ(Element(2).x, 0);
  EXPECT_EQ(Element(3).x, 100);
  document.SelectRow(0);
  // Undone from row 0, the move restores both members and selects the G entry again in group mode.
  stack().undo();
  EXPECT_EQ(Element(2).x, 300);
  EXPECT_EQ(Element(3).x, 400);
  EXPECT_EQ(rig.state.selected_row, 1);
  EXPECT_EQ(rig.state.mode, kSelectGroup);
}

// Undo from page 2 returns to page 1, puts b back at element 4 and selects row 2 in element mode;
// redo leaves rows a and G, so row 1 is selected with no mode.
TEST_F(EditDocumentTest, UndoingADeletePutsTheElementBackAndSelectsIt) {
  document.SelectRow(1);
  document.DeleteSelected();  // a GROUP entry: left to the group commands
  EXPECT_EQ(stack().count(), 0);
  document.SelectRow(2);
  const Struct_gr_element deleted = Element(4);
  document.DeleteSelected();
  ASSERT_EQ(rig.project->Page(1).count(), 4u);
  document.ChoosePage(2);
  stack().undo();
  EXPECT_EQ(rig.state.page, 1);
  ASSERT_EQ(rig.project->Page(1).count(), 5u);
  EXPECT_EQ(Element(4), deleted);
  EXPECT_EQ(rig.state.selected_row, 2);
  EXPECT_EQ(rig.state.mode, kSelectElement);
  stack().redo();
  EXPECT_EQ(rig.project->Page(1).count(), 4u);
  EXPECT_EQ(rig.state.selected_row, 1);  // the list is shorter: its last row, in mode 0
  EXPECT_EQ(rig.state.mode, kSelectNone);
}

// BeginAdd returning no value lets the add go on. The new element is inserted at index 4, ahead of
// b, which moves to 5.
TEST_F(EditDocumentTest, AnAddIsOneStepThatUndoTakesOffThePage) {
  document.SelectRow(2);  // b, element 4 (the group is closed)
  ASSERT_EQ(document.BeginAdd(kKindArrow), std::nullopt);
  EXPECT_EQ(rig.state.panel.x, 512);  // the spin edits' presets while the dialog is open
  ASSERT_TRUE(document.AddElement(kKindArrow, document.NewParams(kKindArrow), "needle"));
  ASSERT_EQ(rig.project->Page(1).count(), 6u);
  const Struct_gr_element added = Element(4);
  EXPECT_EQ(added.comment, "needle");
  EXPECT_NE(added.drawn_bounds, (std::array<int32_t, 5>{}));  // measured for the preview's hit tests
  EXPECT_EQ(stack().count(), 1);
  stack().undo();
  EXPECT_EQ(rig.project->Page(1).count(), 5u);
  EXPECT_EQ(Element(4).comment, "b");
  stack().redo();
  EXPECT_EQ(Element(4), added);
  EXPECT_EQ(rig.state.selected_row, 2);
  EXPECT_EQ(SelectedElement(*rig.project, rig.state), 4);
}

// ShowEdit writes the params into the project at once, drawn bounds included; Cancel restores the
// element and leaves no step, Ok leaves one.
TEST_F(EditDocumentTest, ADialogEditIsShownLiveAndIsOneStepOnlyOnOk) {
  document.SelectRow(0);  // a
  const auto edit = document.StartEdit();
  ASSERT_TRUE(edit);
  RectangleParams wide = std::get<RectangleParams>(edit->before.params);
  wide.w = 300;
  document.ShowEdit(*edit, wide, "wide");
  EXPECT_EQ(std::get<RectangleParams>(Element(0).params).w, 300);  // the preview draws it at once
  EXPECT_EQ(Element(0).drawn_bounds[3], 300);
  document.FinishEdit(*edit, false);
  EXPECT_EQ(Element(0), edit->before);
  EXPECT_EQ(stack().count(), 0);

  const auto again = document.StartEdit();
  document.ShowEdit(*again, wide, "wide");
  document.FinishEdit(*again, true);
  ASSERT_EQ(stack().count(), 1);
  const Struct_gr_element edited = Element(0);
  stack().undo();
  EXPECT_EQ(Element(0), again->before);
  stack().redo();
  EXPECT_EQ(Element(0), edited);

  const auto unchanged = document.StartEdit();
  // Ok with the element unchanged adds nothing, so the count stays at 1.
  document.FinishEdit(*unchanged, true);  // Ok without a change
  EXPECT_EQ(stack().count(), 1);
}

// MoveUp takes b from element 4 to element 1, ahead of the G entry; choosing LO replaces the box's
// kLinkHi, and the two undos restore the link and then the place.
TEST_F(EditDocumentTest, UndoingUpPutsTheElementBackAndAChosenLinkComesBackToo) {
  document.SelectRow(2);
  document.MoveUp();
  EXPECT_EQ(Element(1).comment, "b");
  document.ChooseNameEntry(PanelRow::kVisible, 1);  // "LO"
  EXPECT_EQ(Element(1).enable, kLinkLo);
  EXPECT_EQ(stack().count(), 2);
  stack().undo();
  EXPECT_EQ(Element(1).enable, kLinkHi);
  stack().undo();
  EXPECT_EQ(Element(4).comment, "b");
  EXPECT_EQ(rig.state.selected_row, 2);
}

// With G open the rows are a, G, g1, g2, b, so row 3 is g2 (element 3). Undo after G is closed
// reopens it, giving five rows, so that row 3 can be selected.
TEST_F(EditDocumentTest, UndoOpensTheGroupOfAMemberToSelectIt) {
  document.DoubleClickRow(1);  // open G
  document.SelectRow(3);        // g2
  document.WindowArrow(Arrow::kUp, false, true);
  document.DoubleClickRow(1);  // close G
  stack().undo();
  EXPECT_EQ(Element(3).y, 300);
  EXPECT_EQ(rig.state.rows.size(), 5u);
  EXPECT_EQ(rig.state.selected_row, 3);
}

TEST_F(EditDocumentTest, ClearEmptiesTheStackAndShowsPageOne) {
  document.SelectRow(0);
  document.WindowArrow(Arrow::kRight, false, true);
  document.ChoosePage(2);
  document.Clear();
  EXPECT_EQ(stack().count(), 0);
  EXPECT_EQ(rig.state.page, 1);
}

// Each action reports page and element: b is element 4 on page 1 for the select, the nudge and the
// undo, and page 2 has no selection, hence -1.
TEST_F(EditDocumentTest, TellsTheWindowWhatToShowAfterEveryAction) {
  std::vector<std::pair<int, int>> told;
  QObject::connect(&document, &EditDocument::Changed, [&](int page, int element) { told.emplace_back(page, element); });
  document.SelectRow(2);
  document.WindowArrow(Arrow::kRight, false, true);
  stack().undo();
  document.ChoosePage(2);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 4}, {1, 4}, {1, 4}, {2, -1}}));
}

using Snapshot = test::ProjectSnapshot;
constexpr auto Take = test::TakeSnapshot;

// The size check is an ASSERT so the element loop never indexes past the shorter page; it returns
// from this helper only, not from the calling test.
void ExpectSame(const Snapshot& seen, const Snapshot& expected) {
  EXPECT_EQ(seen.script, expected.script);
  EXPECT_EQ(seen.groups, expected.groups);
  EXPECT_EQ(seen.next_group, expected.next_group);
  for (size_t page = 0; page < kPageCount; ++page) {
    ASSERT_EQ(seen.pages[page].size(), expected.pages[page].size()) << "page " << page + 1;
    for (size_t i = 0; i < seen.pages[page].size(); ++i)
      EXPECT_TRUE(seen.pages[page][i] == expected.pages[page][i]) << "page " << page + 1 << " element " << i;
  }
}

// A random session of the editor's actions on the demo project.
class RandomSession {
 public:
  // The sequence of picks depends only on the seed, so a given seed always replays the same
  // session.
  RandomSession(EditDocument& document, uint32_t seed) : document_(document), random_(seed) {}

  // Uniform in 0 to count - 1; count must be at least 1.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  void Navigate() {
    const EditorState& state = document_.state();
    switch (Pick(5)) {
      case 0: document_.ChoosePage(1 + Pick(4)); break;
      // Pick(rows + 1) - 1 ranges from -1 to the last row, so rows outside the list are tried as
      // well.
      case 1: document_.SelectRow(Pick(static_cast<int>(state.rows.size()) + 1) - 1); break;
      case 2: document_.DoubleClickRow(Pick(static_cast<int>(state.rows.size()) + 1) - 1); break;
      case 3: document_.ListArrow(Pick(2) ? Arrow::kLeft : Arrow::kRight, false, false); break;
      default: {
        // Press and release at the same point, anywhere in 1024 by 600, with no move between.
        const CanvasPointer click = At(Pick(1024), Pick(600));
        document_.PressCanvas(click);
        document_.ReleaseCanvas(click);
      }
    }
  }

  void Edit() {
    const std::array<Arrow, 4> arrows = {Arrow::kLeft, Arrow::kRight, Arrow::kUp, Arrow::kDown};
    // Cases 0 to 18 except 10 are listed, so the default nudge is only case 10.
    switch (Pick(19)) {
      case 0: Drag(); break;
      case 11: Add(); break;
      case 12: DialogEdit(); break;
      case 13: document_.CreateGroup("group " + std::to_string(Pick(100))); break;
      case 14: JoinOrLeave(); break;
      case 15: document_.RenameGroup("renamed " + std::to_string(Pick(100))); break;
      case 16: Copy(); break;
      case 17: Paste(); break;
      case 18: document_.SwapPages(1 + Pick(4), 1 + Pick(4)); break;
      case 1: document_.WindowArrow(arrows[static_cast<size_t>(Pick(4))], Pick(2) == 1, true); break;
      case 2: document_.ListArrow(arrows[static_cast<size_t>(Pick(4))], true, Pick(2) == 1); break;
      // One typed position in ten is INT32_MIN or INT32_MIN + 1; the rest lie from -100 to 1099.
      case 3: document_.TypePosition(Pick(2) ? Axis::kX : Axis::kY, Pick(10) == 0 ? INT32_MIN + Pick(2) : Pick(1200) - 100); break;
      case 4: {
        // Besides valid offsets these include INT32_MAX, a number too large for 32 bits and a bare
        // minus sign.
        const std::array<const char*, 6> texts = {"7", "-13", "+250", "2147483647", "99999999999", "-"};
        document_.EnterOffset(Pick(2) ? Axis::kX : Axis::kY, texts[static_cast<size_t>(Pick(6))]);
        break;
      }
      case 5: ChooseEntry(PanelRow::kVisible, document_.state().panel.visible); break;
      case 6: ChooseEntry(PanelRow::kInput, document_.state().panel.input); break;
      case 7: document_.MoveUp(); break;
      case 8: document_.MoveDown(); break;
      case 9:
        // A GROUP entry asks first: Yes deletes the group with its members.
        if (document_.DeleteSelected() == DeleteOutcome::kGroupEntry && Pick(2)) document_.DeleteGroup();
        break;
      default: document_.WindowArrow(arrows[static_cast<size_t>(Pick(4))], false, true);
    }
  }

 private:
  // An add of a random kind with the dialog's Ok, or its Cancel.
  void Add() {
    constexpr std::array<uint32_t, 10> kinds = {kKindText, kKindDigt,  kKindImage, kKindRectangle, kKindPictogram,
                                                kKindArrow, kKindTicks, kKindBarT, kKindBarL,      kKindBarS};
    const uint32_t kind = kinds[static_cast<size_t>(Pick(10))];
    // A value from BeginAdd stops the add, and one add in four stands for Cancel, so AddElement is
    // not called.
    if (document_.BeginAdd(kind) || Pick(4) == 0) return;
    document_.AddElement(kind, document_.NewParams(kind), "added " + std::to_string(Pick(100)));
  }

  // A dialog session: a few changes shown live, then Ok or Cancel.
  void DialogEdit() {
    const auto edit = document_.StartEdit();
    if (!edit || edit->before.kind == kKindGroup) return;
    ElementParams params = edit->before.params;
    std::string comment = edit->before.comment;
    // Pick(3) + 1 changes, one to three, each shown live; the comment grows by a star each time.
    for (int change = Pick(3); change >= 0; --change) {
      std::visit(
          [this](auto& p) {
            // The requires-expressions change only the fields the current params type has.
            if constexpr (requires { p.first_input; }) p.first_input += static_cast<float>(Pick(9));
            if constexpr (requires { p.w; }) p.w = 3 + Pick(200);
            if constexpr (requires { p.colour; }) p.colour = Pick(3);
          },
          params);
      comment += "*";
      document_.ShowEdit(*edit, params, comment);
    }
    document_.FinishEdit(*edit, Pick(2) == 1);
  }

  // A press in the middle of the selected element, a few moves, a release.
  void Drag() {
    // A negative index means no element is selected, so there is nothing to drag.
    const int index = SelectedElement(document_.project(), document_.state());
    if (index < 0) return;
    const Struct_gr_element& element =
        document_.project().Page(document_.state().page).elements[static_cast<size_t>(index)];
    // An element moved far off the page is pressed at the page's edge, and misses.
    const auto middle = [](int64_t at, int32_t offset, int32_t size) {
      // The sum is taken in 64 bits so an element near INT32_MIN cannot overflow, then clamped to
      // 0 to 2000; x 100 with offset 0 and width 50 gives 125.
      return static_cast<int>(std::clamp<int64_t>(at + offset + size / 2, 0, 2000));
    };
    int x = middle(element.x, element.drawn_bounds[1], element.drawn_bounds[3]);
    int y = middle(element.y, element.drawn_bounds[2], element.drawn_bounds[4]);
    document_.PressCanvas(At(x, y));
    // One to four moves, each shifting by -20 to 20 on both axes.
    for (int step = Pick(4); step >= 0; --step) {
      x += Pick(41) - 20;
      y += Pick(41) - 20;
      document_.MoveCanvas(At(x, y));
    }
    document_.ReleaseCanvas(At(x, y));
  }

  // Add to group: one of the page's groups, or "Remove from group".
  void JoinOrLeave() {
    // No value means the selection offers no group choices.
    const std::optional<GroupChoices> choices = document_.OfferedGroups();
    if (!choices) return;
    // A member leaves half the time; otherwise a random group is joined, if the page has one.
    if (choices->member && Pick(2)) document_.LeaveGroup();
    else if (!choices->groups.empty())
      document_.JoinGroup(choices->groups[static_cast<size_t>(Pick(static_cast<int>(choices->groups.size())))]);
  }

  // The clipboard between copies: the last payload copied.
  void Copy() {
    const PayloadWrite copy = document_.Copy();
    // An empty payload leaves the earlier clipboard in place.
    if (!copy.bytes.empty()) clipboard_ = copy.bytes;
  }
  void Paste() {
    if (clipboard_.empty()) return;
    const PayloadRead read = document_.ReadPaste(clipboard_);
    // Only a read with no refusal is pasted, under the name PastedGroupName proposes.
    if (read.refusal.empty()) document_.Paste(read.content, PastedGroupName(read.content));
  }

  void ChooseEntry(PanelRow which, const NameRow& row) {
    if (row.entries.empty()) return;
    // Instances are numbered from 1 to instance_count.
    if (row.instance_shown && Pick(2)) document_.ChooseNameInstance(which, 1 + Pick(row.instance_count));
    else document_.ChooseNameEntry(which, Pick(static_cast<int>(row.entries.size())));
  }

  EditDocument& document_;
  std::mt19937 random_;
  std::vector<uint8_t> clipboard_;
};

TEST(EditDocumentSession, FiveHundredRandomEditsUndoToTheStartAndRedoToTheEnd) {
  constexpr uint32_t kSeed = 20240613;
  // The seed is printed so a failing run can be reproduced.
  std::printf("random session seed %u\n", kSeed);
  auto project = std::make_unique<Project>();
  ASSERT_EQ(OpenProject(*project, std::string(VELK_DEMO) + "/scr.txt").code, 0);
  // The drawn bounds are what the preview keeps of every element; have them all measured from the start.
  for (Page_Def& page : project->pages)
    for (Struct_gr_element& element : page.elements) RefreshDrawnBounds(*project, element);
  std::mutex model;
  EditorState state;
  EditDocument document(*project, model, state);
  document.Clear();
  // Taken after Clear, with every element's drawn bounds measured, so it is the state a full undo
  // must return to.
  const Snapshot start = Take(*project);

  RandomSession session(document, kSeed);
  for (int edit = 0; edit < 500; ++edit) {
    // Half the iterations navigate before the edit.
    if (session.Pick(2)) session.Navigate();
    session.Edit();
  }
  const Snapshot end = Take(*project);
  // Guards against a session that changed nothing, which would pass trivially.
  ASSERT_NE(end.script, start.script) << "the session edited nothing";
  QUndoStack& stack = document.undo_stack();
  ASSERT_GT(stack.count(), 0);
  // The session's steps take in the group, clipboard and page commands.
  std::set<QString> steps;
  for (int i = 0; i < stack.count(); ++i) steps.insert(stack.text(i));
  // Each named step must be on the stack, so this seed has to exercise every one of these commands
  // at least once.
  for (const char* step : {"Create group", "Join group", "Leave group", "Rename group", "Delete group", "Paste",
                           "Swap pages"})
    EXPECT_TRUE(steps.contains(step)) << step;

  while (stack.canUndo()) stack.undo();
  // Undoing every step restores the start exactly, groups and next_group included.
  ExpectSame(Take(*project), start);
  while (stack.canRedo()) stack.redo();
  // Redoing every step rebuilds the end state exactly.
  ExpectSame(Take(*project), end);
}

}  // namespace
}  // namespace velk
