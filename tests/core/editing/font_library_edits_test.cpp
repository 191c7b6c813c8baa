/*
 * Tests the font library edits of a project: removing, adding and replacing a font, each against a
 * fixture whose script loads a.fon, b.fon and c.fon into slots 0 to 2. A removal first logs a
 * statistics title and one usage line per TEXT or DIGT element drawing the font, and is refused
 * while any exist; otherwise the later fonts and the element font numbers shift down by one. A
 * successful edit returns an edit object that UndoFontEdit and RedoFontEdit apply in turn. A
 * refusal returns no edit and leaves names, slots, loaded fonts and the package list as they were.
 */
#include "editing/font_library_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/element_sources.h"
#include "package/package_list.h"
#include "support/editing_rig.h"
#include "support/font_builder.h"
#include "support/sample_font.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using Names = std::vector<std::string>;

// Three fonts a, b, c in the project folder and the script, and elements
// that name them by number.
class FontLibraryEdits : public testing::Test {
 protected:
  void SetUp() override {
    project().folder = folder.Path();
    ResetPackageList(project());
    // d.fon is written but never loaded, so the add and replace tests have a readable file that is
    // not yet in the library.
    for (const char* name : {"a.fon", "b.fon", "c.fon", "d.fon"}) WriteFont(name);
    // FONT_LOAD numbers are 1-based, so these three statements fill the 0-based slots 0, 1 and 2
    // that the tests address.
    rig.Add("FONT_LOAD.1=\"a.fon\"");
    rig.Add("FONT_LOAD.2=\"b.fon\"");
    rig.Add("FONT_LOAD.3=\"c.fon\"");
  }
  Project& project() { return *rig.project; }
  void WriteFont(const std::string& name) { folder.Write(name, test::BuildFont(test::SampleFont())); }
  // A TEXT or DIGT element of `page` drawing font `font` (0-based).
  void AddText(int page, int32_t font, const std::string& text, const std::string& comment) {
    // With an empty text the TEXT field is left out entirely, and the usage line then shows "TXT:
    // " followed directly by the comment marker.
    const std::string field = text.empty() ? "" : "TEXT:\"" + text + "\"|";
    rig.Add("TEXT=" + field + "PAGE:" + std::to_string(page), comment);
    // The statement names no font, so the font number is set afterwards on the element just added,
    // which is the last of its page.
    std::get<TextParams>(project().Page(page).elements.back().params).font = font;
  }
  void AddDigt(int page, int32_t font, const std::string& comment) {
    rig.Add("DIGT=INPUT:ADC.1|PAGE:" + std::to_string(page), comment);
    // The DIGT statement likewise names no font, so its font goes straight into the page's last
    // element.
    std::get<DigtParams>(project().Page(page).elements.back().params).font = font;
  }
  // Both readers take the element's index within its page, and std::get throws if that element
  // holds parameters of another kind.
  int32_t TextFont(int page, size_t index) { return std::get<TextParams>(rig.Element(index, page).params).font; }
  int32_t DigtFont(int page, size_t index) { return std::get<DigtParams>(rig.Element(index, page).params).font; }
  // Only the lines written from `first` on, so each test checks just what its own edit logged.
  Names Log(size_t first) { return project().log.Lines(first); }
  Names Package() { return project().package.names; }

  test::TempFolder folder;
  test::EditingRig rig;
};

struct UseCase {
  const char* what;
  // The 0-based font to remove: 0 is a.fon, 1 is b.fon, 2 is c.fon.
  size_t removed;
  Names expected;  // the log lines after the statistics line; empty: removed
};

void PrintTo(const UseCase& c, std::ostream* os) { *os << c.what; }

class FontUses : public FontLibraryEdits, public testing::WithParamInterface<UseCase> {};

// Page 1 gets a TEXT on font 0, then a DIGT and an empty TEXT on font 1; page 2 gets a TEXT on
// font 1; page 3 gets a DIGT on font 1, added first. The expected lines are in page order and then
// element order, not in the order the elements were added, and font 2 has no user.
TEST_P(FontUses, AreListedAndRefuseTheRemoval) {
  AddDigt(3, 1, "speed");
  AddText(1, 0, "Oil  temp", "oil label");
  AddText(2, 1, "Масло", "масло");
  AddDigt(1, 1, "");
  AddText(1, 1, "", "empty");
  const size_t before = project().log.Size();
  const FontResult result = RemoveFont(project(), GetParam().removed);
  const Names lines = Log(before);
  ASSERT_FALSE(lines.empty());
  // The statistics title is logged even for an unused font, so every case checks it before
  // comparing the usage lines.
  EXPECT_EQ(lines[0], "Статистика по шрифту:");
  EXPECT_EQ(Names(lines.begin() + 1, lines.end()), GetParam().expected);
  if (GetParam().expected.empty()) {
    EXPECT_EQ(result.outcome, FontOutcome::kDone);
    // Removing c.fon, which nothing uses, logs only the title and leaves two names.
    EXPECT_EQ(project().fonts.names.size(), 2u);
    return;
  }
  EXPECT_EQ(result.outcome, FontOutcome::kInUse);
  EXPECT_EQ(result.message, "The font is in use so it cannot be deleted!");
  EXPECT_FALSE(result.edit);
  EXPECT_EQ(project().fonts.names, (Names{"a.fon", "b.fon", "c.fon"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontUses,
    testing::Values(UseCase{"one TEXT", 0, {"PAGE.1 TXT:Oil  temp //oil label"}},
                    UseCase{"TEXT and DIGT in page and element order, DIGT without its text",
                            1,
                            {"PAGE.1 DIGT: //", "PAGE.1 TXT: //empty", "PAGE.2 TXT:Масло //масло",
                             "PAGE.3 DIGT: //speed"}},
                    UseCase{"unused", 2, {}}),
    [](const auto& info) { return std::to_string(info.index); });

// Removing b.fon: the TEXT on a keeps font 0, and both elements on c move from 2 to 1, so each
// still draws the same font object, as the slot checks confirm.
TEST_F(FontLibraryEdits, RemovalMovesTheFollowingFontsDownAndEveryElementKeepsItsFont) {
  AddText(1, 0, "a", "on a");
  AddDigt(4, 2, "on c");
  AddText(10, 2, "c", "on c too");
  rig.AddBox(0, 0, 5, 5);
  const DeviceFont* a = SlotFont(project(), 0);
  const DeviceFont* c = SlotFont(project(), 2);
  const FontResult result = RemoveFont(project(), 1);
  ASSERT_EQ(result.outcome, FontOutcome::kDone);
  EXPECT_EQ(project().fonts.names, (Names{"a.fon", "c.fon"}));
  // The package list keeps its leading logo.png and scr.txt entries and drops only b.fon.
  EXPECT_EQ(Package(), (Names{"logo.png", "scr.txt", "a.fon", "c.fon"}));
  EXPECT_EQ(TextFont(1, 0), 0);
  EXPECT_EQ(DigtFont(4, 0), 1);
  EXPECT_EQ(TextFont(10, 0), 1);
  EXPECT_EQ(SlotFont(project(), 0), a);
  EXPECT_EQ(SlotFont(project(), 1), c);
  // Slot 2 is empty afterwards because the slots shift down with the names instead of leaving a
  // gap.
  EXPECT_EQ(SlotFont(project(), 2), nullptr);
  EXPECT_EQ(project().fonts.loaded[1].get(), c);

  // Undo and redo take the same edit object: undo puts b.fon back at index 1 and raises the c
  // elements to 2, and redo lowers them again.
  UndoFontEdit(project(), *result.edit);
  EXPECT_EQ(project().fonts.names, (Names{"a.fon", "b.fon", "c.fon"}));
  EXPECT_EQ(DigtFont(4, 0), 2);
  EXPECT_EQ(TextFont(10, 0), 2);
  EXPECT_EQ(SlotFont(project(), 2), c);
  RedoFontEdit(project(), *result.edit);
  EXPECT_EQ(DigtFont(4, 0), 1);
  EXPECT_EQ(SlotFont(project(), 1), c);
}

// Only three fonts are loaded, so index 3 names none; both edits report kNothing and log nothing,
// not even the statistics title.
TEST_F(FontLibraryEdits, NoSuchFontIsNothingToDo) {
  const size_t before = project().log.Size();
  EXPECT_EQ(RemoveFont(project(), 3).outcome, FontOutcome::kNothing);
  EXPECT_EQ(ReplaceFont(project(), 3, "d.fon").outcome, FontOutcome::kNothing);
  EXPECT_EQ(project().log.Size(), before);
}

struct AddCase {
  const char* what;
  std::string name;
  FontOutcome outcome;
  std::string message_start;
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.what; }

class AddFontCase : public FontLibraryEdits, public testing::WithParamInterface<AddCase> {};

TEST_P(AddFontCase, AddsOrChangesNothing) {
  // bad.fon holds bytes the loader rejects, and the second file has Cyrillic letters and spaces in
  // its name; both are written for every case.
  folder.Write("bad.fon", std::string_view("\x04\x00\x10\x00\xFF\xFF\xFF\x7F", 8));
  folder.Write("имя с пробелом.fon", test::BuildFont(test::SampleFont()));
  const FontResult result = AddFont(project(), GetParam().name);
  EXPECT_EQ(result.outcome, GetParam().outcome);
  // Only the start of the message is compared, because the corrupt-file case ends with the
  // loader's reason; an empty expected start matches any message.
  EXPECT_EQ(result.message.substr(0, GetParam().message_start.size()), GetParam().message_start) << result.message;
  if (GetParam().outcome != FontOutcome::kDone) {
    EXPECT_FALSE(result.edit);
    // A refused add must leave the library and package exactly as SetUp made them, with slot 3
    // still empty.
    EXPECT_EQ(project().fonts.names, (Names{"a.fon", "b.fon", "c.fon"}));
    EXPECT_EQ(SlotFont(project(), 3), nullptr);
    EXPECT_EQ(Package(), (Names{"logo.png", "scr.txt", "a.fon", "b.fon", "c.fon"}));
    return;
  }
  // A new font is appended after c.fon, so it takes slot 3 and becomes the last package entry.
  EXPECT_EQ(project().fonts.names.back(), GetParam().name);
  EXPECT_EQ(Package().back(), GetParam().name);
  ASSERT_NE(SlotFont(project(), 3), nullptr);
  EXPECT_EQ(SlotFont(project(), 3), project().fonts.loaded[3].get());
  // Undo removes the appended font and empties its slot again.
  UndoFontEdit(project(), *result.edit);
  EXPECT_EQ(project().fonts.names.size(), 3u);
  EXPECT_EQ(SlotFont(project(), 3), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddFontCase,
    testing::Values(AddCase{"a new file", "d.fon", FontOutcome::kDone, ""},
                    AddCase{"Cyrillic letters and spaces", "имя с пробелом.fon", FontOutcome::kDone, ""},
                    AddCase{"the name of a font", "b.fon", FontOutcome::kSameName,
                            "A font with the same name has already been downloaded!"},
                    AddCase{"a file that is not there", "gone.fon", FontOutcome::kNotLoaded,
                            "Font not loaded: gone.fon: the file cannot be opened"},
                    AddCase{"a corrupt font", "bad.fon", FontOutcome::kNotLoaded, "Font not loaded: bad.fon: "}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(FontLibraryEdits, AFullLibraryRefusesNamingTheLimit) {
  // Seventeen more fonts, f4 to f20, take the library from three fonts to twenty.
  for (int i = 4; i <= 20; ++i) {
    WriteFont("f" + std::to_string(i) + ".fon");
    ASSERT_EQ(AddFont(project(), "f" + std::to_string(i) + ".fon").outcome, FontOutcome::kDone) << i;
  }
  // The next add is refused, its message names the limit, and the count stays at 20.
  const FontResult result = AddFont(project(), "d.fon");
  EXPECT_EQ(result.outcome, FontOutcome::kFull);
  EXPECT_NE(result.message.find("20 fonts"), std::string::npos) << result.message;
  EXPECT_EQ(project().fonts.names.size(), 20u);
}

TEST_F(FontLibraryEdits, ReplacementGoesIntoEverySlotThatDrewTheOldFontAndRenamesThePackageEntry) {
  // FONT_LOAD.5 also loads b.fon's font object into a second slot by hand.
  project().fonts.slots[4] = project().fonts.slots[1];
  // The shared pointer that slots 1 and 4 both hold, kept so that identity can be compared after
  // the replace and after the undo.
  const auto old_font = project().fonts.slots[1];
  const uint32_t memory = project().device_memory;
  const FontResult result = ReplaceFont(project(), 1, "d.fon");
  ASSERT_EQ(result.outcome, FontOutcome::kDone) << result.message;
  EXPECT_EQ(project().fonts.names, (Names{"a.fon", "d.fon", "c.fon"}));
  EXPECT_EQ(Package(), (Names{"logo.png", "scr.txt", "a.fon", "d.fon", "c.fon"}));
  const auto font = project().fonts.loaded[1];
  // The replacement is a newly loaded object, and it also lands in slot 4 because that slot held
  // the old font.
  EXPECT_NE(font, old_font);
  EXPECT_EQ(project().fonts.slots[1], font);
  EXPECT_EQ(project().fonts.slots[4], font);
  // Device memory grows by the new font's file size, and undo brings it back to the saved value.
  EXPECT_EQ(project().device_memory, memory + font->FileSize());
  // The command keeps the old font, so undo draws it again.
  UndoFontEdit(project(), *result.edit);
  EXPECT_EQ(project().fonts.slots[1], old_font);
  EXPECT_EQ(project().fonts.slots[4], old_font);
  EXPECT_EQ(project().fonts.names[1], "b.fon");
  EXPECT_EQ(project().device_memory, memory);
}

struct ReplaceRefusal {
  const char* what;
  std::string name;
  FontOutcome outcome;
};

void PrintTo(const ReplaceRefusal& c, std::ostream* os) { *os << c.what; }

class ReplaceFontRefusal : public FontLibraryEdits, public testing::WithParamInterface<ReplaceRefusal> {};

TEST_P(ReplaceFontRefusal, KeepsThePreviousFont) {
  // bad.fon is four bytes that the loader rejects, written for every case.
  folder.Write("bad.fon", std::string_view("\x05\x00\x10\x00", 4));
  const auto old_font = project().fonts.slots[1];
  // Refused cases: a name that is b.fon's own or c.fon's, a missing file, and an unreadable one;
  // in each, both slots[1] and loaded[1] still hold the old font.
  const FontResult result = ReplaceFont(project(), 1, GetParam().name);
  EXPECT_EQ(result.outcome, GetParam().outcome);
  EXPECT_FALSE(result.message.empty());
  EXPECT_FALSE(result.edit);
  EXPECT_EQ(project().fonts.names, (Names{"a.fon", "b.fon", "c.fon"}));
  EXPECT_EQ(project().fonts.slots[1], old_font);
  EXPECT_EQ(project().fonts.loaded[1], old_font);
  EXPECT_EQ(Package(), (Names{"logo.png", "scr.txt", "a.fon", "b.fon", "c.fon"}));
}

// The test names are the case indexes, and PrintTo shows the readable `what` in failure output.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFontRefusal,
                         testing::Values(ReplaceRefusal{"its own name", "b.fon", FontOutcome::kSameName},
                                         ReplaceRefusal{"another font's name", "c.fon", FontOutcome::kSameName},
                                         ReplaceRefusal{"a missing file", "gone.fon", FontOutcome::kNotLoaded},
                                         ReplaceRefusal{"a corrupt file", "bad.fon", FontOutcome::kNotLoaded}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace velk
