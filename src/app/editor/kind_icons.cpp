/*
 * Draws the element-kind icons with QPainter on first use and hands out references to the stored
 * pixmaps. KindIcon builds all twelve once through Draw, which picks a drawing routine by index
 * and paints it on a transparent, antialiased 16 x 16 canvas. After that, every call returns the
 * same stored pixmap, and an index out of range returns one shared null pixmap.
 */
#include "editor/kind_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

namespace velk {
namespace {

// Both sides of every icon canvas.
constexpr int kSide = 16;
const QColor kInk(0x30, 0x38, 0x48);
const QColor kBlue(0x2F, 0x80, 0xED);
const QColor kOrange(0xF2, 0x8C, 0x28);
const QColor kRed(0xE0, 0x3C, 0x31);
const QColor kFolder(0xE8, 0xB8, 0x4A);

void Rectangle(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kBlue);
  // One-pixel outlines sit on half-pixel coordinates, so that with antialiasing they cover whole
  // pixel columns rather than blurring across two.
  p.drawRect(QRectF(1.5, 3.5, 13, 9));
}

void Image(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(0xDD, 0xEE, 0xFF));
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3C, 0xA0, 0x50));
  // Hills across the picture's bottom edge, under a sun drawn next.
  p.drawPolygon(QPolygonF({{2, 13}, {6.5, 7}, {9.5, 10.5}, {11, 9}, {14, 13}}));
  p.setBrush(kOrange);
  p.drawEllipse(QPointF(11, 5.5), 1.6, 1.6);
}

void Text(QPainter& p) {
  p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::FlatCap));
  // A "T": a thick bar across the top and a stem down its middle.
  p.drawLine(QPointF(2.5, 3), QPointF(13.5, 3));
  p.drawLine(QPointF(8, 3), QPointF(8, 14));
}

// A seven-segment "8" and a decimal point: the readout.
void Digt(QPainter& p) {
  p.setPen(QPen(kRed, 1.8, Qt::SolidLine, Qt::FlatCap));
  const double l = 4, r = 10, t = 2.5, m = 8, b = 13.5;
  // Five strokes make the "8": top, middle and bottom bars, plus full-height left and right sides.
  p.drawLines(QList<QLineF>{{l, t, r, t}, {l, m, r, m}, {l, b, r, b}, {l, t, l, b}, {r, t, r, b}});
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawEllipse(QPointF(13.2, 13.2), 1.1, 1.1);
}

void Arrow(QPainter& p) {
  p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
  // A needle from a pivot dot at lower left to the upper right corner.
  p.drawLine(QPointF(4, 12), QPointF(13, 3));
  p.setPen(QPen(kInk, 1));
  p.setBrush(kInk);
  p.drawEllipse(QPointF(4, 12), 2.2, 2.2);
}

// Ticks on a quarter circle.
void Ticks(QPainter& p) {
  p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i <= 6; ++i) {
    // The angle runs from pi to 1.5 pi in seven steps of pi/12. With y pointing down, this sweeps
    // the quarter circle up and left of the centre at the bottom-right corner.
    const double a = std::numbers::pi * (1.0 + 0.5 * i / 6.0);
    // Ticks 0, 3 and 6 start at radius 7.5 and the others at 10, so every third tick is longer.
    // All of them end at radius 13. For i = 3, the angle is 1.25 pi, and the tick runs from about
    // (9.2, 9.2) to (5.3, 5.3).
    const double inner = i % 3 == 0 ? 7.5 : 10;
    const QPointF c(14.5, 14.5);
    p.drawLine(c + QPointF(std::cos(a) * inner, std::sin(a) * inner), c + QPointF(std::cos(a) * 13, std::sin(a) * 13));
  }
}

// A bar of two pictures: the filled part and the rest.
void BarL(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kOrange);
  p.drawRect(QRectF(1, 5, 9, 6));
  p.setBrush(QColor(0xC8, 0xCC, 0xD4));
  // The orange part fills 9 of the 14 inner pixels and the grey rest fills 5; the outline is drawn
  // over both.
  p.drawRect(QRectF(10, 5, 5, 6));
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 4.5, 15, 7));
}

// A track with its thumb.
void BarT(QPainter& p) {
  p.setPen(QPen(QColor(0x90, 0x96, 0xA0), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(2, 8), QPointF(14, 8));
  p.setPen(QPen(kInk, 1));
  p.setBrush(kBlue);
  p.drawRect(QRectF(8.5, 3.5, 3, 9));
}

// A ring bar, part filled.
void BarS(QPainter& p) {
  const QRectF ring(2.5, 2.5, 11, 11);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xC8, 0xCC, 0xD4), 2.6, Qt::SolidLine, Qt::FlatCap));
  // Arc angles are in sixteenths of a degree. The grey track starts at -45 degrees and runs 270
  // degrees counter-clockwise, leaving a gap at the bottom.
  p.drawArc(ring, -45 * 16, 270 * 16);
  p.setPen(QPen(kBlue, 2.6, Qt::SolidLine, Qt::FlatCap));
  // The blue fill starts at the track's other end, 225 degrees, and runs 160 degrees clockwise,
  // covering part of the track.
  p.drawArc(ring, 225 * 16, -160 * 16);
}

// A warning sign: a pictogram in its colour.
void Pictogram(QPainter& p) {
  p.setPen(QPen(kInk, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(QColor(0xF5, 0xC5, 0x18));
  p.drawPolygon(QPolygonF({{8, 1.5}, {14.8, 14}, {1.2, 14}}));
  p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
  p.drawPoint(QPointF(8, 12));
}

void Folder(QPainter& p, bool open) {
  p.setPen(QPen(kInk, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // The back with its tab is drawn a shade darker than the front.
  p.setBrush(kFolder.darker(115));
  p.drawPolygon(QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
  p.setBrush(kFolder);
  // The open folder's front is slanted; the closed folder's front is a flat rectangle.
  if (open)
    p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
  else
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

QPixmap Draw(int index) {
  QPixmap picture(kSide, kSide);
  // The canvas starts transparent, so an index with no drawing yields an empty transparent icon.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0: Rectangle(p); break;
    case 1: Image(p); break;
    case 2: Text(p); break;
    case 3: Digt(p); break;
    case 4: Arrow(p); break;
    case 5: Ticks(p); break;
    case 6: BarL(p); break;
    case 7: BarT(p); break;
    case 8: BarS(p); break;
    case 9: Pictogram(p); break;
    case 10: Folder(p, true); break;
    case 11: Folder(p, false); break;
    default: break;
  }
  return picture;
}

}  // namespace

const QPixmap& KindIcon(int index) {
  // The function-local static is built once, at the first call, under the language's thread-safe
  // initialisation.
  static const std::array<QPixmap, kKindIconCount> icons = [] {
    std::array<QPixmap, kKindIconCount> drawn;
    for (int i = 0; i < kKindIconCount; ++i) drawn[static_cast<size_t>(i)] = Draw(i);
    return drawn;
  }();
  static const QPixmap none;
  // Callers receive a reference into static storage that stays valid for the whole program.
  return index >= 0 && index < kKindIconCount ? icons[static_cast<size_t>(index)] : none;
}

}  // namespace velk
