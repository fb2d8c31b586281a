// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veskarn {

// A length on paper in tenths of a micrometre: both a template's millimetres
// and its inches (3/16 in is 47,625) come out whole.
using TLength = std::int64_t;
inline constexpr TLength LengthPerMm = 10'000;
inline constexpr TLength LengthPerInch = 254'000;

// A sheet of labels: the page, the grid, each label's size, the distance
// from one label to the next (the pitch) and the first label's corner.
struct TSheet {
    std::string name;  // "Avery 5260"; empty for a sheet set by numbers
    TLength pageWidth = 0;
    TLength pageHeight = 0;
    int columns = 0;
    int rows = 0;
    TLength labelWidth = 0;
    TLength labelHeight = 0;
    TLength pitchX = 0;  // from one column's left edge to the next one's
    TLength pitchY = 0;
    TLength left = 0;  // the first column's left edge from the page's
    TLength top = 0;
    TLength cornerRadius = 0;
    friend bool operator==(const TSheet&, const TSheet&) = default;
};

// The sheets sold ready cut, with the numbers of their makers' templates.
std::span<const TSheet> SheetPresets();

// A preset by its name or its number alone, in any case: "Avery L7157",
// "l7157"; nothing for any other name.
std::optional<TSheet> SheetPresetByName(std::string_view name);

// Why a sheet cannot be printed, in a sentence, or empty: no labels, a
// label past the page's edge, or labels that overlap.
std::string SheetProblem(const TSheet& sheet);

inline int LabelsPerSheet(const TSheet& sheet)
{
    return sheet.columns * sheet.rows;
}

struct TRect {
    TLength x = 0;
    TLength y = 0;
    TLength width = 0;
    TLength height = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Where one label is printed.
struct TPlacement {
    int page = 0;  // from 0
    int slot = 0;  // on its page, from 0, along the rows
    TRect rect;    // from the page's top left corner
    friend bool operator==(const TPlacement&, const TPlacement&) = default;
};

// Where each of count labels goes, filling the sheet along its rows from the
// label numbered start (1 for the top left one) and going on to as many
// further sheets as needed, each then whole. The start must be within the
// sheet (SheetProblem and StartProblem say so beforehand).
std::vector<TPlacement> PlaceLabels(const TSheet& sheet, int count, int start);

// The pages count labels take from start.
int PageCount(const TSheet& sheet, int count, int start);

// Why a start cannot be used on the sheet, or empty: "The sheet has 30
// labels; it cannot start at label 31."
std::string StartProblem(const TSheet& sheet, int start);

}  // namespace veskarn
