#pragma once

#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>

#include "emulation/led_colours.h"

namespace velk {

// The strip of ten LEDs, 300 x 25: the window's face colour, then for LED i
// the LED picture at (30 i, 0), each pixel in the LED's 0x00RRGGBB colour
// with the picture's alpha as its opacity.
QImage DrawLedStrip(const std::array<uint32_t, kLedCount>& colours, QColor face);

}  // namespace velk
