// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QColor>

namespace veskarn::tests {

// A colour as the pictures paint it, measured in the middle of a band. The
// painted colours vary a little with the shading, so they match within
// ColourTolerance; the metal ones are streaked, so they are given as a range.
struct TColourRange {
    const char* name;
    QColor low;
    QColor high;
};

inline constexpr int ColourTolerance = 6;

// By colour code: the twelve band colours, then None, the bare body.
inline const std::array<TColourRange, 13> BandColours{{
    {"Black", {13, 13, 13}, {17, 17, 17}},
    {"Brown", {104, 57, 23}, {104, 57, 23}},
    {"Red", {204, 34, 33}, {204, 34, 33}},
    {"Orange", {254, 136, 10}, {254, 136, 10}},
    {"Yellow", {217, 210, 54}, {217, 210, 54}},
    {"Green", {24, 159, 49}, {24, 159, 49}},
    {"Blue", {36, 73, 118}, {36, 73, 118}},
    {"Purple", {156, 60, 183}, {156, 60, 183}},
    {"Gray", {126, 117, 104}, {126, 117, 104}},
    {"White", {248, 235, 224}, {248, 235, 224}},
    {"Gold", {125, 101, 45}, {211, 195, 116}},
    {"Silver", {88, 78, 69}, {236, 222, 210}},
    {"None", {163, 114, 79}, {163, 114, 79}},
}};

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
