// SPDX-License-Identifier: MIT
#pragma once

namespace veskarn::tests {

// The colour codes by name, so that a row of codes reads as the bands do.
// Written out here rather than taken from the model, so that a test does not
// agree with a wrong table of the model's.
[[maybe_unused]] inline constexpr int Black = 0, Brown = 1, Red = 2, Orange = 3, Yellow = 4,
                                      Green = 5, Blue = 6, Purple = 7, Gray = 8, White = 9,
                                      Gold = 10, Silver = 11, None = 12;

// In a row of codes to pick by hand: leave that slot as it is.
[[maybe_unused]] inline constexpr int Keep = -1;

}  // namespace veskarn::tests
