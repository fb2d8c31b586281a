// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veskarn {

// One of the thirteen band colours: Black (0) .. White (9), Gold, Silver, None.
using TColorCode = int;

// A band position, 1 at the top of the resistor down to 6.
using TBandSlot = int;

inline constexpr int ColorCount = 13;
inline constexpr int SlotCount = 6;
// The slots below the value bands: the tolerance, then the temperature
// coefficient.
inline constexpr TBandSlot ToleranceSlot = 5;
inline constexpr TBandSlot TemperatureSlot = 6;

inline constexpr TColorCode clBlack = 0;
inline constexpr TColorCode clGold = 10;
inline constexpr TColorCode clSilver = 11;
inline constexpr TColorCode clNone = 12;  // no band: the bare body

struct TRgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(TRgb, TRgb) = default;
};

// How a band is painted, by colour code: a plain colour flat; a metal one
// streaked between a dark and a bright end, and where one colour must stand
// for it, the middle of its streaks. None is the bare body. The pictures
// the artwork tool draws, the drawings of networks and the labels all take
// their colours from here.
struct TBandPaint {
    TRgb flat;
    TRgb dark;  // the streaks' ends: both the flat colour for a plain band
    TRgb bright;
    bool metal;
};

namespace detail {
constexpr TBandPaint PlainPaint(TRgb colour)
{
    return {colour, colour, colour, false};
}
}  // namespace detail

inline constexpr std::array<TBandPaint, ColorCount> BandPaints{{
    detail::PlainPaint({15, 15, 15}),                         // Black
    detail::PlainPaint({104, 57, 23}),                        // Brown
    detail::PlainPaint({204, 34, 33}),                        // Red
    detail::PlainPaint({254, 136, 10}),                       // Orange
    detail::PlainPaint({217, 210, 54}),                       // Yellow
    detail::PlainPaint({24, 159, 49}),                        // Green
    detail::PlainPaint({36, 73, 118}),                        // Blue
    detail::PlainPaint({156, 60, 183}),                       // Purple
    detail::PlainPaint({126, 117, 104}),                      // Gray
    detail::PlainPaint({248, 235, 224}),                      // White
    {{180, 152, 72}, {125, 101, 45}, {211, 195, 116}, true},  // Gold
    {{176, 166, 156}, {88, 78, 69}, {236, 222, 210}, true},   // Silver
    detail::PlainPaint({163, 114, 79}),                       // None: the bare body
}};

// A band's colour as one flat RGB, for a drawing that paints each band in
// one colour; the bare body for a code outside the table.
constexpr TRgb BandRgb(TColorCode code)
{
    return code >= 0 && code < ColorCount ? BandPaints[static_cast<std::size_t>(code)].flat
                                          : BandPaints[static_cast<std::size_t>(clNone)].flat;
}

struct TColorArr {
    std::string_view name;
    TRgb colour;  // the swatch shown in the pickers, not the painted band
};

inline constexpr std::array<TColorArr, ColorCount> ColorTable{{
    {"Black", {0, 0, 0}},
    {"Brown", {200, 100, 0}},
    {"Red", {255, 0, 0}},
    {"Orange", {255, 128, 0}},
    {"Yellow", {255, 255, 0}},
    {"Green", {0, 128, 0}},
    {"Blue", {0, 0, 255}},
    {"Purple", {176, 0, 176}},
    {"Gray", {128, 128, 128}},
    {"White", {255, 255, 255}},
    {"Gold", {220, 216, 41}},
    {"Silver", {192, 192, 192}},
    {"None", {170, 120, 80}},  // the body colour
}};

// Bit n set: the set holds colour code n.
using TColorSet = std::uint16_t;

constexpr TColorSet ColorSetOf(std::initializer_list<TColorCode> codes)
{
    TColorSet set = 0;
    for (const TColorCode code : codes)
        set = static_cast<TColorSet>(set | (1u << code));
    return set;
}

// The colours each slot offers; slots 1 and 2 share the digit set.
inline constexpr std::array<TColorSet, 5> BandColorSets{
    ColorSetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),          // digits
    ColorSetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}),      // optional third digit
    ColorSetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),  // multiplier
    ColorSetOf({1, 2, 5, 6, 7, 8, 10, 11, 12}),          // tolerance
    ColorSetOf({1, 2, 3, 4, 12}),                        // temperature coefficient
};

// The colour set of a slot (1..6); an unknown slot offers nothing.
TColorSet SlotColorSet(TBandSlot slot);
bool SlotOffers(TBandSlot slot, TColorCode code);

struct TBandEntry {
    std::string caption;  // UTF-8
    TColorCode code;
    friend bool operator==(const TBandEntry&, const TBandEntry&) = default;
};

// Index 0 holds slot 1.
using TBandLists = std::array<std::vector<TBandEntry>, SlotCount>;

TBandLists BuildBandLists();

// The entry each picker shows when the window opens: a four-band 0 ohm
// resistor at 5 % with no temperature band. Index 0 holds slot 1.
inline constexpr std::array<int, SlotCount> DefaultPositions{0, 0, 10, 0, 6, 4};

// The colour of the entry at a picker position, or nothing where the slot's
// picker has no such entry.
constexpr std::optional<TColorCode> CodeAtPosition(TBandSlot slot, int position)
{
    if (slot < 1 || slot > SlotCount || position < 0)
        return std::nullopt;
    const TColorSet set = BandColorSets[static_cast<std::size_t>(slot == 1 ? 0 : slot - 2)];
    for (TColorCode code = 0; code < ColorCount; ++code)
        if ((set >> code & 1u) != 0 && position-- == 0)
            return code;
    return std::nullopt;
}

// The colour of a slot's default entry (0 for an unknown slot).
constexpr TColorCode DefaultCode(TBandSlot slot)
{
    if (slot < 1 || slot > SlotCount)
        return clBlack;
    return CodeAtPosition(slot, DefaultPositions[static_cast<std::size_t>(slot - 1)])
        .value_or(clBlack);
}

// The colours of the four value bands, slot 1 first; c3 is clNone for a
// resistor with two digit bands.
struct TValueBands {
    TColorCode c1 = clBlack;
    TColorCode c2 = clBlack;
    TColorCode c3 = clNone;
    TColorCode c4 = clBlack;
    friend bool operator==(const TValueBands&, const TValueBands&) = default;
};

// What the value bands show: significand × 10^exponent ohms, with the
// significand 0..999 as the digit bands spell it and the exponent -2..9.
struct TBandValue {
    int significand = 0;
    int exponent = 0;
    friend bool operator==(const TBandValue&, const TBandValue&) = default;
};

// The value of the bands, or nothing where a code is not one its slot offers.
std::optional<TBandValue> BandValue(const TValueBands& bands);

// The bands with every code its slot does not offer replaced by the slot's
// default colour, as the reading treats them.
TValueBands OfferedOrDefault(const TValueBands& bands);

// The colour's name, or an empty view for a code outside the table.
std::string_view ColorName(TColorCode code);

// The colour a name stands for, in any case, taking "grey" for Gray and
// "violet" for Purple as well as the table's own names.
std::optional<TColorCode> ColorCodeForName(std::string_view name);

// The first colour of the set, in code order, whose name or other spelling
// begins with typed (in any case): what a picker selects as the user types.
// "gre" gives Green, "grey" Gray and "v" Purple.
std::optional<TColorCode> ColorCodeForTyped(std::string_view typed, TColorSet offered);

}  // namespace veskarn
