// demo_art FOLDER: draws the pictures of the demo project into FOLDER.
// Every picture is made of shapes here, so the demo owes nothing to anyone's
// artwork and can be drawn again at any time.
#include <cmath>
#include <cstdio>
#include <string>

#include "assets/png_writer.h"
#include "canvas.h"

namespace velk::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// White is the letters' colour and the colour of every pictogram mask.
const Colour kWhite = Rgb(0xFFFFFF);
const Colour kOrange = Rgb(0xFF8A1E);

// Block letters of the logo, each 40 high with strokes of 8, from (x, y).
void LetterV(Canvas& c, double x, double y) {
  // Seven points trace the outline: two arms 9 wide at the top, a notch whose apex is at (x+20,
  // y+30), and a base from x+15 to x+25. The letter is 40 wide.
  c.Fill(Polygon({{x, y}, {x + 9, y}, {x + 20, y + 30}, {x + 31, y}, {x + 40, y}, {x + 25, y + 40}, {x + 15, y + 40}}), kWhite);
}
void LetterE(Canvas& c, double x, double y) {
  // A stem 8 wide plus three bars 8 high at y, y+16 and y+32, with the middle bar shorter.
  // Overlaps are painted twice, and opaque white over opaque white stays the same.
  c.Fill(Rect(x, y, 8, 40), kWhite);
  c.Fill(Rect(x, y, 28, 8), kWhite);
  c.Fill(Rect(x, y + 16, 22, 8), kWhite);
  c.Fill(Rect(x, y + 32, 28, 8), kWhite);
}
void LetterL(Canvas& c, double x, double y) {
  c.Fill(Rect(x, y, 8, 40), kWhite);
  c.Fill(Rect(x, y + 32, 26, 8), kWhite);
}
void LetterK(Canvas& c, double x, double y) {
  c.Fill(Rect(x, y, 8, 40), kWhite);
  c.Fill(Polygon({{x + 8, y + 17}, {x + 22, y}, {x + 32, y}, {x + 8, y + 28}}), kWhite);
  // The lower leg starts inside the upper arm, at (x+13, y+20), so the two join without a seam.
  c.Fill(Polygon({{x + 13, y + 20}, {x + 19, y + 14}, {x + 33, y + 40}, {x + 23, y + 40}}), kWhite);
}
void Digit7(Canvas& c, double x, double y) {
  c.Fill(Rect(x, y, 30, 8), kOrange);
  c.Fill(Polygon({{x + 20, y + 8}, {x + 30, y + 8}, {x + 14, y + 40}, {x + 4, y + 40}}), kOrange);
}

Picture Logo() {
  Canvas c(260, 70);
  // The gradient spans the full 70 rows. The next Fill paints only the 2-pixel ring that Minus
  // leaves between the outer shape and its inset, which gives the frame.
  c.Fill(RoundRect(0, 0, 260, 70, 12), VerticalGradient(Rgb(0x2A3440), Rgb(0x0C1016), 0, 70));
  c.Fill(Minus(RoundRect(0, 0, 260, 70, 12), RoundRect(2, 2, 256, 66, 10)), Rgb(0x4A5868));
  for (int i = 0; i < 3; ++i) {  // speed lines before the name
    // Each line is a slanted band 30 wide and 5 high, set 6 right and 10 down from the one before.
    // Its alpha falls 1, 0.75, 0.5.
    const double y = 22 + i * 10;
    c.Fill(Polygon({{18.0 + i * 6, y}, {48.0 + i * 6, y}, {44.0 + i * 6, y + 5}, {14.0 + i * 6, y + 5}}),
           Rgb(0xFF8A1E, 1 - i * 0.25));
  }
  // Widths 40, 28, 26, 33 and 30 with these origins leave gaps of 4, 6, 6 and 7, and the 7 ends at
  // x = 242. At y = 15 the 40-high letters leave 15 rows above and 15 below in the 70-high logo.
  LetterV(c, 62, 15);
  LetterE(c, 106, 15);
  LetterL(c, 140, 15);
  LetterK(c, 172, 15);
  Digit7(c, 212, 15);
  return c.picture();
}

// A tapered needle pointing up, pivot (8, 200), with its hub.
Picture Needle() {
  Canvas c(16, 220);
  // The body widens from 2 at the top to 7 at the pivot row and ends in a short tail. The
  // highlight is drawn inside it, and the hub circles come last so they cover the body around (8,
  // 200). The radius-8 circle just reaches both side edges.
  c.Fill(Polygon({{7, 0}, {9, 0}, {11.5, 200}, {10, 218}, {6, 218}, {4.5, 200}}), Rgb(0xFF3B2F));
  c.Fill(Polygon({{7.6, 4}, {8.4, 4}, {9, 190}, {7, 190}}), Rgb(0xFFB0A0));
  c.Fill(Circle(8, 200, 8), Rgb(0x3A4048));
  c.Fill(Circle(8, 200, 4), Rgb(0x9AA4B0));
  return c.picture();
}

Picture Tick(int width, int height) {
  Canvas c(width, height);
  // A solid white block filling the whole canvas. main draws it at 6 x 26 and at 3 x 12.
  c.Fill(Rect(0, 0, width, height), kWhite);
  return c.picture();
}

// A bar of 15 segments: unlit, or lit from green through amber to red.
Picture Segments(bool lit) {
  constexpr int kCount = 15;
  constexpr double kPitch = 20;
  // 15 segments at a pitch of 20 give the 300-pixel width. Each segment is 16 wide and 24 high,
  // with 1 pixel before it and 3 after.
  Canvas c(300, 26);
  for (int i = 0; i < kCount; ++i) {
    // f runs from 0 to 1. Segment 8 gives 8/14 ≈ 0.57 and segment 11 gives ≈ 0.79, so segments 0–8
    // take the first colour, 9–11 the second and 12–14 the third.
    const double f = static_cast<double>(i) / (kCount - 1);
    Colour colour = Rgb(0x2A3038);
    if (lit) colour = f < 0.6 ? Rgb(0x30D050) : f < 0.85 ? Rgb(0xFFC020) : Rgb(0xFF3030);
    c.Fill(RoundRect(i * kPitch + 1, 1, kPitch - 4, 24, 3), colour);
  }
  return c.picture();
}

Picture Thumb() {
  Canvas c(20, 34);
  c.Fill(RoundRect(0, 0, 20, 34, 5), VerticalGradient(Rgb(0xF0F4F8), Rgb(0x9AA8B8), 0, 34));
  // A groove 2 wide, centred on the 20-wide thumb.
  c.Fill(Rect(9, 6, 2, 22), Rgb(0x404850));
  return c.picture();
}

// Pictograms: white masks that the display draws in one colour.
Picture OilCan() {
  Canvas c(64, 40);
  c.Fill(RoundRect(10, 14, 32, 20, 3), kWhite);
  c.Fill(Polygon({{42, 18}, {60, 10}, {62, 14}, {42, 28}}), kWhite);
  c.Fill(Rect(20, 8, 10, 6), kWhite);
  c.Fill(Rect(2, 16, 10, 4), kWhite);
  c.Fill(Circle(58, 30, 4), kWhite);
  return c.picture();
}

Picture Thermometer() {
  Canvas c(32, 52);
  c.Fill(RoundRect(12, 2, 8, 36, 4), kWhite);
  c.Fill(Circle(16, 42, 8), kWhite);
  for (int i = 0; i < 3; ++i) c.Fill(Rect(22, 8 + i * 8, 8, 3), kWhite);
  // Clears a slot 2 wide through the stem (x 12..20), which leaves walls 3 wide on either side.
  // The slot stops at y = 36, above the bulb.
  c.Cut(Rect(15, 6, 2, 30));
  return c.picture();
}

Picture Battery() {
  Canvas c(56, 38);
  // Subtracting the inner rect leaves a frame 4 thick on every side: 2..54 against 6..50, and
  // 8..36 against 12..32.
  c.Fill(Minus(RoundRect(2, 8, 52, 28, 3), Rect(6, 12, 44, 20)), kWhite);
  c.Fill(Rect(10, 3, 8, 5), kWhite);
  c.Fill(Rect(38, 3, 8, 5), kWhite);
  c.Fill(Rect(10, 20, 10, 3), kWhite);  // minus
  c.Fill(Rect(36, 20, 10, 3), kWhite);  // plus
  // Centred at x = 41 and y = 21.5, the same centre as the bar at 36..46 and 20..23, so the two
  // cross as a plus.
  c.Fill(Rect(39.5, 16.5, 3, 10), kWhite);
  return c.picture();
}

Picture Warning() {
  Canvas c(56, 50);
  // The inner triangle removed from the outer one leaves only the outline. The bar and dot are
  // then drawn inside the hollow.
  c.Fill(Minus(Polygon({{28, 1}, {55, 48}, {1, 48}}), Polygon({{28, 10}, {47, 43}, {9, 43}})), kWhite);
  c.Fill(RoundRect(25.5, 18, 5, 15, 2), kWhite);
  c.Fill(Circle(28, 38, 3), kWhite);
  return c.picture();
}

Picture FuelPump() {
  Canvas c(40, 48);
  // Subtracting the rect leaves the window as a hole in the pump body.
  c.Fill(Minus(RoundRect(4, 2, 22, 44, 3), Rect(9, 7, 12, 12)), kWhite);
  c.Fill(Rect(0, 42, 30, 6), kWhite);
  c.Fill(Polygon({{26, 14}, {34, 20}, {34, 36}, {31, 36}, {31, 22}, {26, 18}}), kWhite);
  c.Fill(Circle(32.5, 37, 3), kWhite);
  return c.picture();
}

Picture HighBeam() {
  Canvas c(56, 40);
  // Only points right of x = 22 count, which leaves the right half of a radius-18 disc. The rect
  // at 18..22 then closes its flat side.
  const Shape lamp = [](double x, double y) {  // a half disc facing right
    const double dx = x - 22, dy = y - 20;
    return x >= 22 && dx * dx + dy * dy <= 18 * 18;
  };
  c.Fill(lamp, kWhite);
  c.Fill(Rect(18, 2, 4, 36), kWhite);
  // Five rays 12 wide, each 3.5 high, starting 7 apart at y = 5.
  for (int i = 0; i < 5; ++i) c.Fill(Rect(44, 5 + i * 7, 12, 3.5), kWhite);
  return c.picture();
}

// The picture goes to folder/name. On failure, the reason that WritePicturePng filled in is
// printed.
bool Write(const std::string& folder, const char* name, const Picture& picture) {
  std::string reason;
  if (WritePicturePng(picture, folder + "/" + name, reason)) return true;
  std::fprintf(stderr, "demo_art: %s\n", reason.c_str());
  return false;
}

}  // namespace
}  // namespace velk::art

int main(int argc, char** argv) {
  using namespace velk::art;
  // Exactly one argument, the folder. Anything else is a usage error with exit status 64.
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_art FOLDER\n");
    return 64;
  }
  const std::string folder = argv[1];
  // Because && short-circuits, after the first failed write the remaining pictures are neither
  // drawn nor written.
  const bool written = Write(folder, "logo.png", Logo()) && Write(folder, "needle.png", Needle()) &&
                       Write(folder, "tick_major.png", Tick(6, 26)) && Write(folder, "tick_minor.png", Tick(3, 12)) &&
                       Write(folder, "bar_empty.png", Segments(false)) && Write(folder, "bar_full.png", Segments(true)) &&
                       Write(folder, "thumb.png", Thumb()) && Write(folder, "icon_oil.png", OilCan()) &&
                       Write(folder, "icon_temp.png", Thermometer()) && Write(folder, "icon_battery.png", Battery()) &&
                       Write(folder, "icon_warning.png", Warning()) && Write(folder, "icon_fuel.png", FuelPump()) &&
                       Write(folder, "icon_beam.png", HighBeam());
  // 0 when all thirteen files were written, 1 when any failed.
  return written ? 0 : 1;
}
