#pragma once

#include <QString>
#include <functional>

namespace velk {

// A message box of the CAN windows (an information box with an OK button);
// tests record the texts instead.
using CanInform = std::function<void(const QString& text)>;

}  // namespace velk
