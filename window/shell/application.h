// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>

#include "model/readers/valueentry.h"

class QIcon;
class QWidget;

namespace veskarn {

// Runs the calculator: opens its window and returns when the window is
// closed. afterFirstPaint, if given, is called once, right after the window
// has been painted for the first time. entry, if given, sets the bands
// before the window shows, as a paste would; where the pickers cannot show
// it, the window does not open and the exit status is 2. Command-line
// arguments other than Qt's own are ignored.
// The window icon in every size drawn for it, from 16 to 64 pixels, each
// at its own size, so that task bars and switchers need not scale one.
QIcon WindowIcon();

int RunApplication(int& argc, char** argv,
                   const std::function<void(QWidget&)>& afterFirstPaint = {},
                   const std::optional<TValueEntry>& entry = std::nullopt);

}  // namespace veskarn
