// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QColor>

#include "model/colourcode/colortable.h"

namespace veskarn::tests {

// A colour as the pictures paint it, measured in the middle of a band. The
// painted colours vary a little with the shading, so they match within
// ColourTolerance; the metal ones are streaked, so they are given as a range.
struct TColourRange {
    const char* name;  // the table's, written as string literals
    QColor low;
    QColor high;
};

inline constexpr int ColourTolerance = 6;

// By colour code, from the model's paints: the twelve band colours, then
// None, the bare body.
inline const std::array<TColourRange, ColorCount> BandColours = [] {
    const auto colour = [](TRgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); };
    std::array<TColourRange, ColorCount> ranges;
    for (std::size_t code = 0; code < ranges.size(); ++code) {
        const TBandPaint& paint = BandPaints[code];
        ranges[code] = {ColorTable[code].name.data(), colour(paint.dark), colour(paint.bright)};
    }
    return ranges;
}();

inline bool Within(const QColor& c, const QColor& low, const QColor& high)
{
    const auto in = [](int v, int lo, int hi) {
        return v >= lo - ColourTolerance && v <= hi + ColourTolerance;
    };
    return in(c.red(), low.red(), high.red()) && in(c.green(), low.green(), high.green())
        && in(c.blue(), low.blue(), high.blue());
}

inline bool Within(const QColor& c, const TColourRange& range)
{
    return Within(c, range.low, range.high);
}

}  // namespace veskarn::tests
