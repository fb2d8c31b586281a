// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "tests/shared/colourcodes.h"

namespace veskarn::tests {

// Positions in the tolerance picker.
[[maybe_unused]] inline constexpr int Tol1 = 0, Tol2 = 1, Tol05 = 2, Tol025 = 3, Tol01 = 4,
                                      Tol005 = 5, Tol5 = 6, Tol10 = 7, Tol20 = 8;

// Resistors whose reading was worked out by hand, in codes the pickers offer.
// The reading is checked against them, and so is the exact reference that
// the sweep then compares every selection with.
struct TKnownReading {
    const char* name;
    int c1;
    int c2;
    int c3;
    int c4;
    int tolerancePosition;
    const char* value;
    const char* range;
};

inline constexpr std::array<TKnownReading, 14> KnownReadings{{
    {"defaults: 0 ohm at 5 %", Black, Black, None, Black, Tol5, "0", "0 - 0"},
    {"4.7K at 5 %", Yellow, Purple, None, Red, Tol5, "4.7K", "4.465K - 4.935K"},
    {"1K from three digits at 1 %", Brown, Black, Black, Brown, Tol1, "1K", "0.99K - 1.01K"},
    {"4.7 with a Gold divider", Yellow, Purple, None, Gold, Tol5, "4.7", "4.465 - 4.935"},
    {"1 with a Silver divider", Brown, Black, Black, Silver, Tol5, "1", "0.95 - 1.05"},
    {"greatest value 999G, 12 digits, at 20 %", White, White, White, White, Tol20, "999G",
     "799.2G - 1198.8G"},
    {"leading Black digit 47K", Black, Yellow, Purple, Orange, Tol5, "47K", "44.65K - 49.35K"},
    {"220 without prefix", Red, Red, None, Brown, Tol5, "220", "209 - 231"},
    {"270K at 1 %", Red, Purple, None, Yellow, Tol1, "270K", "267.3K - 272.7K"},
    {"1.5M at 2 %", Brown, Green, None, Green, Tol2, "1.5M", "1.47M - 1.53M"},
    {"4.7K at 0.05 % needs three decimals", Yellow, Purple, None, Red, Tol005, "4.7K",
     "4.698K - 4.702K"},
    {"0.12 at 0.1 % rounds to itself", Brown, Red, None, Silver, Tol01, "0.12", "0.12 - 0.12"},
    // These two hinge on the extended rounding: exact decimals would give
    // 0.998 - 1.003 and 0.299 - 0.302, plain doubles 0.299 - 0.302.
    {"1 at 0.25 %: high bound just below a half", Black, Black, Brown, Black, Tol025, "1",
     "0.998 - 1.002"},
    {"0.3 at 0.5 %: both bounds near a half", Black, Black, Orange, Gold, Tol05, "0.3",
     "0.298 - 0.301"},
}};

}  // namespace veskarn::tests
