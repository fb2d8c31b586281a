// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace veskarn::tests {

// A band picture, and so each strip of the resistor, is 182 x 21 and opaque
// only in the band section, where the body runs.
inline constexpr QSize StripSize(182, 21);
inline constexpr QRect BandSection(63, 0, 67, 21);

// The middle of a band: the middle column of the band section, a few rows down.
inline constexpr QPoint BandMiddle(96, 5);

// Where the picture stands in the window: its left edge, the top of each
// strip, slot 1 first, and its last row. scripts/lib/windowshots.sh reads the
// bands of its screenshots at the same places.
inline constexpr int PictureLeft = 16;
inline constexpr std::array<int, 6> StripTops{127, 148, 169, 190, 211, 232};
inline constexpr int PictureBottom = 391;

// The strip of slot (1 to 6) in window coordinates.
inline constexpr QRect StripInWindow(int slot)
{
    return {QPoint(PictureLeft, StripTops.at(static_cast<std::size_t>(slot - 1))), StripSize};
}

}  // namespace veskarn::tests
