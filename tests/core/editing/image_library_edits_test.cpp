#include "editing/image_library_edits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "package/package_list.h"
#include "support/editing_rig.h"
#include "support/png_writer.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using Names = std::vector<std::string>;

// One statement per kind that shows a library image, each naming image
// number `n` (1-based, as the script writes it).
std::string Statement(const std::string& kind, int n) {
  const std::string number = std::to_string(n);
  if (kind == "IMAGE") return "IMAGE=PAGE:1|X:0|Y:0|IMAGE:" + number;
  if (kind == "PICTOGRAM") return "PICTOGRAM=PAGE:1|X:0|Y:0|IMAGE:" + number + "|COLOUR:1";
  if (kind == "BARL_1") return "BAR_L=PAGE:1|X:0|Y:0|TYPE:H|IMAGE1:" + number + "|IMAGE2:1|INPUT:ADC.1";
  if (kind == "BARL_2") return "BAR_L=PAGE:1|X:0|Y:0|TYPE:H|IMAGE1:1|IMAGE2:" + number + "|INPUT:ADC.1";
  if (kind == "ARROW") return "ARROW=PAGE:1|X:0|Y:0|IMAGE:" + number + "|XC:1|YC:1|INPUT:ADC.1";
  if (kind == "BART") return "BAR_T=PAGE:1|X:0|Y:0|TYPE:H|W:100|IMAGE:" + number + "|INPUT:ADC.1";
  return "TICKS=PAGE:1|X:0|Y:0|YC:10|FIRST_VALUE:0|LAST_VALUE:90|DIVIDER:4|IMAGE:" + number + "|TYPE:C";
}

// The image number (0-based) that the single element of the kind shows
// through the field the usage line names.
int32_t ShownImage(const Struct_gr_element& element, const std::string& kind) {
  const ElementParams& p = element.params;
  if (kind == "IMAGE") return std::get<ImageParams>(p).image;
  if (kind == "PICTOGRAM") return std::get<PictogramParams>(p).image;
  if (kind == "BARL_1") return std::get<BarLParams>(p).image1;
  if (kind == "BARL_2") return std::get<BarLParams>(p).image2;
  if (kind == "ARROW") return std::get<ArrowParams>(p).image;
  if (kind == "BART") return std::get<BarTParams>(p).image;
  return std::get<TicksParams>(p).image;
}

const std::vector<std::string> kKinds = {"IMAGE", "PICTOGRAM", "BARL_1", "BARL_2", "ARROW", "BART", "TICKS"};

// A project of four images a.png .. d.png loaded as a script loads them
// (IMAGE_LOAD.1 to 4), each a 1 x 1 picture of its own colour.
class ImageLibraryEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    Project& project = *rig.project;
    project.folder = folder.Path();
    ResetPackageList(project);
    for (int i = 0; i < 4; ++i) {
      const std::string name = std::string(1, static_cast<char>('a' + i)) + ".png";
      Png(name, 0x10203000u + static_cast<uint32_t>(i) * 0x01000000u + 0xFF);
      rig.Add("IMAGE_LOAD." + std::to_string(i + 1) + "=\"" + name + "\"");
    }
    ASSERT_EQ(project.images.entries.size(), 4u);
  }
  void Png(const std::string& name, uint32_t rgba, int width = 1, int height = 1) {
    ASSERT_TRUE(test::WriteRgbaPng(folder.Path() + name, width, height,
                                   std::vector<uint32_t>(static_cast<size_t>(width * height), rgba)));
  }
  Names EntryNames() const {
    Names names;
    for (const ImageEntry& entry : rig.project->images.entries) names.push_back(entry.file_name);
    return names;
  }
  Names PackageNames() const { return rig.project->package.names; }
  std::vector<std::string> Log() const { return rig.project->log.Lines(); }
  const ImageLibrary& Images() const { return rig.project->images; }

  test::TempFolder folder;
  test::EditingRig rig;
};

class ImageUsage : public ImageLibraryEdits, public ::testing::WithParamInterface<std::string> {};

// Deleting an image that an element shows is refused for every kind of
// reference, with the element's usage line after the title.
TEST_P(ImageUsage, AnImageInUseIsNotDeleted) {
  const std::string kind = GetParam();
  std::string statement = Statement(kind, 3);
  statement.replace(statement.find("PAGE:1"), 6, "PAGE:7");
  rig.Add(statement, "my element");
  rig.Add(Statement("IMAGE", 4), "other");

  const Names names = EntryNames();
  const ImageEditOutcome outcome = DeleteImage(*rig.project, 2);
  EXPECT_EQ(outcome.result, ImageEditResult::kInUse);
  EXPECT_EQ(outcome.message, "The image is in use so it cannot be deleted!");
  EXPECT_EQ(Log(), (std::vector<std::string>{"Статистика по картинке:", "PAGE.7 " + kind + ": //my element"}));
  EXPECT_EQ(EntryNames(), names);
  EXPECT_EQ(ShownImage(rig.Element(0, 7), kind), 2);
}

// Deleting image 2 of 4: whatever showed image 3 or 4 still shows the same
// picture under its lowered number, image 1 is untouched, the slots move
// with the entries.
TEST_P(ImageUsage, DeletingRenumbersEveryReferenceAboveIt) {
  const std::string kind = GetParam();
  rig.Add(Statement(kind, 4), "fourth");
  rig.Add(Statement(kind, 3), "third");
  rig.Add(Statement("IMAGE", 1), "first");
  const auto picture_4 = Images().slots[3];
  const auto picture_3 = Images().slots[2];

  ASSERT_EQ(DeleteImage(*rig.project, 1).result, ImageEditResult::kDone);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Статистика по картинке:"}));
  EXPECT_EQ(EntryNames(), (Names{"a.png", "c.png", "d.png"}));
  EXPECT_EQ(PackageNames(), (Names{"logo.png", "scr.txt", "a.png", "c.png", "d.png"}));
  EXPECT_EQ(Images().slots[ShownImage(rig.Element(0), kind)], picture_4);
  EXPECT_EQ(Images().slots[ShownImage(rig.Element(1), kind)], picture_3);
  EXPECT_EQ(ShownImage(rig.Element(0), kind), 2);
  EXPECT_EQ(ShownImage(rig.Element(2), "IMAGE"), 0);
  EXPECT_FALSE(Images().slots[3]);
}

INSTANTIATE_TEST_SUITE_P(EveryReference, ImageUsage, ::testing::ValuesIn(kKinds));

TEST_F(ImageLibraryEdits, UsageLinesListEveryUseInPageAndListOrder) {
  rig.Add(Statement("BARL_2", 2), "bar");
  rig.Add("BAR_L=PAGE:3|X:0|Y:0|TYPE:H|IMAGE1:2|IMAGE2:2|INPUT:ADC.1", "both");
  rig.Add("IMAGE=PAGE:2|X:0|Y:0|IMAGE:2", "");
  rig.Add(Statement("ARROW", 1), "not this one");
  EXPECT_EQ(ImageUsageLines(*rig.project, 1),
            (std::vector<std::string>{"PAGE.1 BARL_2: //bar", "PAGE.2 IMAGE: //", "PAGE.3 BARL_1: //both",
                                      "PAGE.3 BARL_2: //both"}));
}

TEST_F(ImageLibraryEdits, RemoveAndInsertAreInverse) {
  rig.Add(Statement("TICKS", 4), "t");
  rig.Add(Statement("BARL_1", 2), "b");
  const Struct_gr_element ticks = rig.Element(0);
  const Struct_gr_element bar = rig.Element(1);
  ImageEntry removed = Images().entries[2];
  RemoveImageEntry(*rig.project, 2);
  EXPECT_EQ(ShownImage(rig.Element(0), "TICKS"), 2);
  InsertImageEntry(*rig.project, 2, std::move(removed));
  EXPECT_EQ(rig.Element(0), ticks);
  EXPECT_EQ(rig.Element(1), bar);
  EXPECT_EQ(EntryNames(), (Names{"a.png", "b.png", "c.png", "d.png"}));
}

TEST_F(ImageLibraryEdits, ImportAppendsTheImageAndItsSlot) {
  Png("e f ж.png", 0xFFFFFFFF, 3, 2);
  const uint32_t memory = rig.project->device_memory;
  ASSERT_EQ(ImportImage(*rig.project, "e f ж.png").result, ImageEditResult::kDone);
  EXPECT_EQ(EntryNames(), (Names{"a.png", "b.png", "c.png", "d.png", "e f ж.png"}));
  EXPECT_EQ(Images().slots[4], Images().entries[4].device);
  ASSERT_TRUE(Images().slots[4]);
  EXPECT_EQ(rig.project->device_memory, memory + 24);
  EXPECT_EQ(PackageNames().back(), "e f ж.png");
}

// Only the name counts: a file of an image's name is refused wherever it
// was chosen, before anything is read.
TEST_F(ImageLibraryEdits, ImportRefusesANameTheLibraryHas) {
  const ImageEditOutcome outcome = ImportImage(*rig.project, "c.png");
  EXPECT_EQ(outcome.result, ImageEditResult::kDuplicateName);
  EXPECT_EQ(EntryNames().size(), 4u);
  EXPECT_TRUE(Log().empty());
}

TEST_F(ImageLibraryEdits, ImportRefusesAFullLibraryNamingTheLimit) {
  for (int i = 4; i < 100; ++i) {
    const std::string name = "x" + std::to_string(i) + ".png";
    Png(name, 0xFF);
    ASSERT_EQ(ImportImage(*rig.project, name).result, ImageEditResult::kDone) << name;
  }
  Png("last.png", 0xFF);
  const Names package = PackageNames();
  const ImageEditOutcome outcome = ImportImage(*rig.project, "last.png");
  EXPECT_EQ(outcome.result, ImageEditResult::kLibraryFull);
  EXPECT_NE(outcome.message.find("100 images"), std::string::npos) << outcome.message;
  EXPECT_EQ(Images().entries.size(), 100u);
  EXPECT_EQ(PackageNames(), package);
}

// A file that cannot be used adds nothing: no entry, no slot, no package
// name; the reason is the loader's log line, handed to the window.
TEST_F(ImageLibraryEdits, ImportOfAFileThatDoesNotLoadAddsNothing) {
  folder.Write("text.png", "not a picture");
  Png("wide.png", 0xFF, 2048, 1);
  for (const char* name : {"text.png", "wide.png", "absent.png", "../a.png"}) {
    const size_t lines = Log().size();
    const Names package = PackageNames();
    const uint32_t memory = rig.project->device_memory;
    const ImageEditOutcome outcome = ImportImage(*rig.project, name);
    EXPECT_EQ(outcome.result, ImageEditResult::kNotLoaded) << name;
    EXPECT_EQ(outcome.message.rfind("Image not loaded: " + std::string(name) + ": ", 0), 0u) << outcome.message;
    ASSERT_EQ(Log().size(), lines + 1);
    EXPECT_EQ(Log().back(), outcome.message);
    EXPECT_EQ(EntryNames().size(), 4u);
    EXPECT_FALSE(Images().slots[4]);
    EXPECT_EQ(PackageNames(), package);
    EXPECT_EQ(rig.project->device_memory, memory);
  }
}

// Replacing puts the new device image into every slot that drew the old one
// and renames the package entry, so that a package carries the declared file.
TEST_F(ImageLibraryEdits, ReplacePutsTheNewPictureInEverySlotOfTheOld) {
  rig.project->images.slots[9] = Images().slots[1];  // the same picture under a second number
  Png("new.png", 0xABCDEFFF, 2, 2);
  const auto old = Images().entries[1].device;
  const uint32_t memory = rig.project->device_memory;
  ASSERT_EQ(ReplaceImage(*rig.project, 1, "new.png").result, ImageEditResult::kDone);
  const auto fresh = Images().entries[1].device;
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(Images().slots[1], fresh);
  EXPECT_EQ(Images().slots[9], fresh);
  EXPECT_EQ(Images().entries[1].picture.width, 2);
  EXPECT_EQ(EntryNames(), (Names{"a.png", "new.png", "c.png", "d.png"}));
  EXPECT_EQ(PackageNames(), (Names{"logo.png", "scr.txt", "a.png", "new.png", "c.png", "d.png"}));
  EXPECT_EQ(rig.project->device_memory, memory);
}

TEST_F(ImageLibraryEdits, ReplaceByAFileOfItsOwnNameIsAccepted) {
  Png("b.png", 0x00FF00FF, 4, 1);
  ASSERT_EQ(ReplaceImage(*rig.project, 1, "b.png").result, ImageEditResult::kDone);
  EXPECT_EQ(Images().entries[1].picture.width, 4);
  EXPECT_EQ(ReplaceImage(*rig.project, 1, "c.png").result, ImageEditResult::kDuplicateName);
  EXPECT_EQ(EntryNames(), (Names{"a.png", "b.png", "c.png", "d.png"}));
}

TEST_F(ImageLibraryEdits, AFailedReplaceKeepsThePreviousPicture) {
  folder.Write("broken.png", "\x89PNG\r\n\x1a\n broken");
  const ImageEntry before = Images().entries[2];
  const auto slots = Images().slots;
  const ImageEditOutcome outcome = ReplaceImage(*rig.project, 2, "broken.png");
  EXPECT_EQ(outcome.result, ImageEditResult::kNotLoaded);
  EXPECT_EQ(outcome.message.rfind("Image not loaded: broken.png: ", 0), 0u) << outcome.message;
  EXPECT_EQ(Images().entries[2].file_name, "c.png");
  EXPECT_EQ(Images().entries[2].device, before.device);
  EXPECT_EQ(Images().entries[2].picture.rgb, before.picture.rgb);
  EXPECT_EQ(Images().slots, slots);
  EXPECT_EQ(PackageNames(), (Names{"logo.png", "scr.txt", "a.png", "b.png", "c.png", "d.png"}));
}

// An image whose file did not load at Open is listed for the package as
// such; replacing it with a good file makes it a picture, drawn in its slot,
// and the package may carry it.
TEST_F(ImageLibraryEdits, ReplacingAnImageThatDidNotLoadMendsItsSlotAndPackageMark) {
  rig.Add("IMAGE_LOAD.5=\"gone.png\"");
  ASSERT_EQ(rig.project->package.unloaded.size(), 1u);
  Png("here.png", 0xFF);
  ASSERT_EQ(ReplaceImage(*rig.project, 4, "here.png").result, ImageEditResult::kDone);
  EXPECT_EQ(Images().slots[4], Images().entries[4].device);
  EXPECT_TRUE(rig.project->package.unloaded.empty());
  EXPECT_EQ(PackageNames().back(), "here.png");
}

// Deleting an image that did not load takes its mark off the package list,
// and the marks after it follow their names.
TEST_F(ImageLibraryEdits, DeletingKeepsThePackageMarksOnTheirFiles) {
  rig.Add("IMAGE_LOAD.5=\"gone.png\"");
  rig.Add("IMAGE_LOAD.6=\"lost.png\"");
  ASSERT_EQ(DeleteImage(*rig.project, 4).result, ImageEditResult::kDone);
  EXPECT_EQ(PackageNames(), (Names{"logo.png", "scr.txt", "a.png", "b.png", "c.png", "d.png", "lost.png"}));
  ASSERT_EQ(rig.project->package.unloaded.size(), 1u);
  EXPECT_EQ(rig.project->package.unloaded[0].index, 6u);
  ASSERT_EQ(DeleteImage(*rig.project, 0).result, ImageEditResult::kDone);
  EXPECT_EQ(rig.project->package.unloaded[0].index, 5u);
}

TEST_F(ImageLibraryEdits, EditsOfAnImageThatIsNotThereDoNothing) {
  EXPECT_EQ(DeleteImage(*rig.project, 4).result, ImageEditResult::kNothing);
  EXPECT_EQ(ReplaceImage(*rig.project, 4, "a.png").result, ImageEditResult::kNothing);
  EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace velk
