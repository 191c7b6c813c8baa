/*
 * Fits a window rectangle onto the available screen areas. The screen nearest the rectangle's
 * centre is chosen by squared distance, then the rectangle is cut to that screen's size and
 * clamped inside it.
 */
#include "editor/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace velk {
namespace {

// Squared distance from a point to a rectangle (0 inside).
qint64 Distance(const QPoint& point, const QRect& area) {
  // QRect's right() is left + width - 1, so a point on the last column counts as inside and gives
  // 0.
  const qint64 dx = point.x() < area.left() ? area.left() - point.x() : std::max(0, point.x() - area.right());
  const qint64 dy = point.y() < area.top() ? area.top() - point.y() : std::max(0, point.y() - area.bottom());
  return dx * dx + dy * dy;
}

}  // namespace

QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& screens) {
  if (screens.isEmpty()) return wanted;
  const QPoint centre = wanted.center();
  QRect area = screens.first();
  // Only a strictly smaller distance replaces the choice, so among screens at equal distance the
  // first listed wins.
  qint64 nearest = std::numeric_limits<qint64>::max();
  for (const QRect& screen : screens) {
    const qint64 distance = Distance(centre, screen);
    if (distance < nearest) {
      nearest = distance;
      area = screen;
    }
  }
  const int width = std::min(wanted.width(), area.width());
  const int height = std::min(wanted.height(), area.height());
  // Example: left 1800 and width 400 on a screen from 0 with width 1920 gives clamp(1800, 0, 1520)
  // = 1520.
  const int left = std::clamp(wanted.left(), area.left(), area.left() + area.width() - width);
  const int top = std::clamp(wanted.top(), area.top(), area.top() + area.height() - height);
  return {left, top, width, height};
}

QRect PlaceOnScreens(const QRect& wanted) {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
  return PlaceOnScreens(wanted, areas);
}

}  // namespace velk
