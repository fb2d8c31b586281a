// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QIcon;
class QWidget;

namespace veskarn {

// Runs the calculator: opens its window and returns when the window is
// closed. afterFirstPaint, if given, is called once, right after the window
// has been painted for the first time. Command-line arguments other than
// Qt's own are ignored.
// The window icon in every size drawn for it, from 16 to 64 pixels, each
// at its own size, so that task bars and switchers need not scale one.
QIcon WindowIcon();

int RunApplication(int& argc, char** argv,
                   const std::function<void(QWidget&)>& afterFirstPaint = {});

}  // namespace veskarn
