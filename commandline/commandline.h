// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "model/readers/valueentry.h"

namespace veskarn {

// What the program does once its command line is read.
struct TCommandLineOutcome {
    // Set where the command line has done all that was asked (printed, or
    // refused the arguments): the program ends with this status.
    std::optional<int> exitStatus;
    // Otherwise the window opens, set to this entry where a value was given;
    // its tolerance and temperature are always set.
    std::optional<TValueEntry> windowEntry;
};

// Exit statuses beside EXIT_SUCCESS (0) and EXIT_FAILURE (1, the window
// cannot start or the output cannot be written).
inline constexpr int ExitRefused = 2;  // a text refused, or wrong arguments

// Reads the command line. The print, help and version forms run here and
// need nothing of Qt: no application object, no platform, no display.
TCommandLineOutcome RunCommandLine(int argc, const char* const* argv);

}  // namespace veskarn
