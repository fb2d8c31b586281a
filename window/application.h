// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

namespace veskarn {

// Runs the calculator: opens its window and returns when the window is
// closed. afterFirstPaint, if given, is called once, right after the window
// has been painted for the first time. Command-line arguments other than
// Qt's own are ignored.
int RunApplication(int& argc, char** argv,
                   const std::function<void(QWidget&)>& afterFirstPaint = {});

}  // namespace veskarn
