// The program's two threads on one project: the render thread runs the
// emulator cycle under the model lock while the editing side, under the same
// lock, changes elements, rebuilds the logic, replaces images and fonts and
// reopens the project. Every cycle must draw the model as the last edit left
// it. Built in CI under ThreadSanitizer with thousands of edits; the normal
// test run does fewer (VELK_STRESS_EDITS sets the number).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/font_assets.h"
#include "assets/image_assets.h"
#include "emulation/build.h"
#include "emulation/emulator.h"
#include "emulation/frame_buffer.h"
#include "emulation/logic_cycle.h"
#include "model/project.h"
#include "script/open_project.h"
#include "support/font_builder.h"
#include "support/png_writer.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;   // palette entry 1 by default
constexpr uint32_t kGreen = 0xFF00FF00; // entry 2
constexpr uint32_t kBlue = 0xFF0000FF;  // entry 3
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Where each edit shows: the probe pixels of the project's elements.
struct Probe {
  int x, y;
};
constexpr Probe kRectangle{15, 15};  // RECTANGLE X:10 Y:10 20 x 20, COLOUR1 edited
constexpr Probe kGated{65, 15};      // RECTANGLE X:60 Y:10, shown while NOT.1 is on
constexpr Probe kImage{102, 102};    // IMAGE X:100 Y:100, 4 x 4, its file replaced
constexpr Probe kText{195, 205};     // TEXT "A" ending at X:200, Y:200, 2 x 2 or 8 x 8 by its font
constexpr Probe kOwn{155, 15};       // RECTANGLE X:150 Y:10 in script B alone: which script is open

// What the cycle must draw at the probes, kept beside the model and changed
// under the same lock as the model.
struct Expected {
  uint32_t rectangle = kRed;
  uint32_t gated = kWhite;
  uint32_t image = kRed;
  uint32_t text = kBlack;
  uint32_t own = kBlack;
};

// Script A opens with the colours of `Expected{}`; script B with other ones,
// and an element of its own.
std::string Script(int colour, const std::string& image, const std::string& font, const std::string& gate,
                   const std::string& own) {
  return "IMAGE_LOAD.1=\"" + image + "\";\nFONT_LOAD.1=\"" + font + "\";\nCOLOR_PALETTE.4=0xFFFFFFFF;\n" +
         "RECTANGLE=X:10|Y:10|W:20|H:20|COLOUR1:" + std::to_string(colour) + ";\n" +
         "RECTANGLE=ENABLE:NOT.1|X:60|Y:10|W:20|H:20|COLOUR1:4;\n" + "IMAGE=X:100|Y:100|IMAGE:1;\n" +
         "TEXT=X:200|Y:200|ALIGNMENT:L|COLOUR:4|FONT:1|TEXT:\"A\";\n" + own + "GREND;\n" + gate + "\nEND;\n";
}

// The project folder: two scripts, two pictures, two fonts.
struct StressFolder {
  test::TempFolder folder;
  StressFolder() {
    EXPECT_TRUE(test::WriteRgbaPng(folder.Path("red.png"), 4, 4, std::vector<uint32_t>(16, 0xFF0000FF)));
    EXPECT_TRUE(test::WriteRgbaPng(folder.Path("blue.png"), 4, 4, std::vector<uint32_t>(16, 0x0000FFFF)));
    folder.Write("small.fon", FontOfSide(2));
    folder.Write("large.fon", FontOfSide(8));
    folder.Write("a.txt", Script(1, "red.png", "small.fon", "NOT.1=DI.1;", ""));
    folder.Write("b.txt", Script(2, "blue.png", "large.fon", "NOT.1=HI;", "RECTANGLE=X:150|Y:10|W:20|H:20|COLOUR1:3;\n"));
  }
  static std::vector<uint8_t> FontOfSide(uint16_t side) {
    test::FontContent content;
    content.ranges.push_back(test::RangeContent{65, 65, {test::SolidGlyph(side, side, side)}});
    return test::BuildFont(content);
  }
};

uint32_t FrameWordOf(uint32_t palette_word) {
  return 0xFF000000 | (palette_word & 0xFF) << 16 | (palette_word & 0xFF00) | (palette_word >> 16 & 0xFF);
}

// VELK_STRESS_EDITS, or 1000; 0 for a value that is not a whole number.
size_t EditCount() {
  const char* text = std::getenv("VELK_STRESS_EDITS");
  if (!text) return 1000;
  char* end = nullptr;
  const unsigned long count = std::strtoul(text, &end, 10);
  return end != text && *end == '\0' ? count : 0;
}

class EmulatorStress {
 public:
  explicit EmulatorStress(const StressFolder& files) : files_(files) {}

  void RenderUntilStopped() {
    FrameBuffer frame;
    while (!stop_.load()) {
      Expected expected;
      {
        std::lock_guard lock(model_);
        RunEmulatorCycle(frame, *project_, EditorView{}, std::tm{}, {});
        expected = expected_;
      }
      Check(frame, expected);
      {
        std::lock_guard lock(model_);
        SetClock(*project_, project_->clock_ms + 50);
      }
      {
        std::lock_guard lock(cycles_mutex_);
        ++cycles_;
      }
      cycle_done_.notify_all();
      // The program's render thread sleeps between cycles too; without a
      // pause this loop would take the lock back before the editing side
      // ever got it.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // One edit of the editing side, under the lock, then the wait for the cycle
  // after it, which must show it.
  void Edit(size_t i) {
    {
      std::lock_guard lock(model_);
      Apply(i);
    }
    std::unique_lock lock(cycles_mutex_);
    const uint64_t after = cycles_ + 1;
    ASSERT_TRUE(cycle_done_.wait_for(lock, std::chrono::seconds(30), [&] { return cycles_ > after; }))
        << "no cycle after edit " << i;
  }

  void Open(const std::string& script) {
    ASSERT_EQ(OpenProject(*project_, files_.folder.Path(script)).code, 0) << script;
    const bool a = script == "a.txt";
    expected_ = a ? Expected{} : Expected{kGreen, kBlack, kBlue, kWhite, kBlue};
    colour_ = a ? 0 : 1;
  }

  void Stop() { stop_.store(true); }
  uint64_t Cycles() {
    std::lock_guard lock(cycles_mutex_);
    return cycles_;
  }
  std::vector<std::string> Failures() {
    std::lock_guard lock(failures_mutex_);
    return failures_;
  }

 private:
  void Apply(size_t i) {
    switch (i % 5) {
      case 0: {  // an element's field, as the element editor changes it
        colour_ = (colour_ + 1) % 3;  // the model numbers palette entries from 0
        std::get<RectangleParams>(project_->Page(1).elements[0].params).colour1 = colour_;
        expected_.rectangle = FrameWordOf(project_->palette.colours[static_cast<size_t>(colour_)]);
        break;
      }
      case 1: {  // the logic text rewritten and built
        const bool shown = expected_.gated != kWhite;
        project_->logic_text = {shown ? "NOT.1=DI.1;" : "NOT.1=HI;", "END;"};
        if (!Build(*project_).ok) Fail("Build refused the logic text");
        expected_.gated = shown ? kWhite : kBlack;
        break;
      }
      case 2: {  // another picture for image 1; the caller puts it in the slot the elements draw
        const bool red = expected_.image != kRed;
        project_->images.slots[0] = ReplaceImageAsset(*project_, red ? "red.png" : "blue.png", 0);
        if (!project_->images.slots[0]) Fail("image not replaced");
        expected_.image = red ? kRed : kBlue;
        break;
      }
      case 3: {  // another font for font 1, into its slot likewise
        const bool large = expected_.text != kWhite;
        project_->fonts.slots[0] = ReplaceFontAsset(*project_, large ? "large.fon" : "small.fon", 0);
        if (!project_->fonts.slots[0]) Fail("font not replaced");
        expected_.text = large ? kWhite : kBlack;
        break;
      }
      case 4:  // the other project opened
        Open(i / 5 % 2 ? "a.txt" : "b.txt");
        break;
    }
  }

  void Check(const FrameBuffer& frame, const Expected& expected) {
    const struct {
      const char* what;
      Probe probe;
      uint32_t word;
    } checks[] = {{"rectangle", kRectangle, expected.rectangle},
                  {"gated rectangle", kGated, expected.gated},
                  {"image", kImage, expected.image},
                  {"text", kText, expected.text},
                  {"script B's own rectangle", kOwn, expected.own}};
    for (const auto& c : checks) {
      const uint32_t drawn = frame.Pixel(c.probe.x, c.probe.y);
      if (drawn == c.word) continue;
      Fail(std::string(c.what) + ": drew " + std::to_string(drawn) + ", the model says " + std::to_string(c.word));
    }
  }

  void Fail(const std::string& why) {
    std::lock_guard lock(failures_mutex_);
    if (failures_.size() < 10) failures_.push_back(why);
  }

  const StressFolder& files_;
  std::mutex model_;  // the model lock of the program
  std::unique_ptr<Project> project_ = std::make_unique<Project>();
  Expected expected_;
  int colour_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex cycles_mutex_;
  std::condition_variable cycle_done_;
  uint64_t cycles_ = 0;
  std::mutex failures_mutex_;
  std::vector<std::string> failures_;
};

TEST(EmulatorStress, EveryEditUnderTheModelLockShowsInTheNextCycle) {
  const StressFolder files;
  EmulatorStress stress(files);
  const size_t edits = EditCount();
  ASSERT_GT(edits, 0u) << "VELK_STRESS_EDITS must be a whole number above 0";
  stress.Open("a.txt");
  std::thread render([&stress] { stress.RenderUntilStopped(); });
  for (size_t i = 0; i < edits && !HasFatalFailure(); ++i) stress.Edit(i);
  stress.Stop();
  render.join();
  EXPECT_EQ(stress.Failures(), std::vector<std::string>{});
  EXPECT_GT(stress.Cycles(), edits);
}

}  // namespace
}  // namespace velk
