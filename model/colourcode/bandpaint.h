// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "model/colourcode/colortable.h"

namespace veskarn {

// The bands as the window's strips paint them, by colour code: measured in
// the middle of a band, the metal ones at the middle of their streaks. What
// draws a resistor beside the strips (the circuits, the labels) paints with
// these, so that a band looks alike everywhere.
inline constexpr std::array<TRgb, ColorCount> BandPaintColours{{
    {15, 15, 15},     // Black
    {104, 57, 23},    // Brown
    {204, 34, 33},    // Red
    {254, 136, 10},   // Orange
    {217, 210, 54},   // Yellow
    {24, 159, 49},    // Green
    {36, 73, 118},    // Blue
    {156, 60, 183},   // Purple
    {126, 117, 104},  // Gray
    {248, 235, 224},  // White
    {180, 152, 72},   // Gold
    {176, 166, 156},  // Silver
    {163, 114, 79},   // None: the bare body
}};

constexpr TRgb BandPaintColour(TColorCode code)
{
    return BandPaintColours[static_cast<std::size_t>(std::clamp(code, 0, ColorCount - 1))];
}

}  // namespace veskarn
