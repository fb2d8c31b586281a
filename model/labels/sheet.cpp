// SPDX-License-Identifier: MIT
#include "model/labels/sheet.h"

#include <algorithm>
#include <array>

namespace veskarn {

namespace {

// hundredths of a millimetre
constexpr TLength Mm100(std::int64_t hundredths)
{
    // Multiplying before dividing keeps whole hundredths exact: 21000 gives 21000 × 10,000 / 100 =
    // 2,100,000, which is 210 mm.
    return hundredths * LengthPerMm / 100;
}

// sixteenths of an inch
constexpr TLength Sixteenths(std::int64_t sixteenths)
{
    // Each sixteenth is a whole 15,875: 136 gives 136 × 254,000 / 16 = 2,159,000, which is 8.5 in.
    return sixteenths * LengthPerInch / 16;
}

constexpr TLength A4Width = Mm100(21000);
constexpr TLength A4Height = Mm100(29700);
constexpr TLength LetterWidth = Sixteenths(136);  // 8 1/2 in
constexpr TLength LetterHeight = Sixteenths(176);

// Address labels 2 5/8 x 1 in, 30 a sheet; 5260 and 5160 differ in their
// glue, not in their layout.
TSheet LetterThirty(std::string name)
{
    // In field order: 3 columns by 10 rows, labels 42 by 16 sixteenths, a pitch of 44 across and
    // 16 down (1/8 in between columns, none between rows), the first label 3/16 in from the left
    // and 1/2 in from the top, corners of 1/16 in.
    return {std::move(name),
            LetterWidth,
            LetterHeight,
            3,
            10,
            Sixteenths(42),
            Sixteenths(16),
            Sixteenths(44),
            Sixteenths(16),
            Sixteenths(3),
            Sixteenths(8),
            Sixteenths(1)};
}

const std::array<TSheet, 5>& Presets()
{
    // A function-local static, built on the first call; SheetPresets returns a span over it, which
    // the static's lifetime keeps valid. SheetPresetByName returns the first match in this order.
    static const std::array<TSheet, 5> presets{{
        LetterThirty("Avery 5260"),
        // The template's margins are not centred: 7.2 mm left and 6.8 mm
        // right, 14.5 mm top and 15.2 mm bottom.
        {"Avery L7157", A4Width, A4Height, 3, 11, Mm100(6400), Mm100(2430), Mm100(6600),
         Mm100(2430), Mm100(720), Mm100(1450), Mm100(150)},
        LetterThirty("Avery 5160"),
        {"Avery L7160", A4Width, A4Height, 3, 7, Mm100(6350), Mm100(3810), Mm100(6600), Mm100(3810),
         Mm100(725), Mm100(1515), Mm100(150)},
        {"Avery L7651", A4Width, A4Height, 5, 13, Mm100(3810), Mm100(2120), Mm100(4060),
         Mm100(2120), Mm100(475), Mm100(1070), Mm100(150)},
    }};
    return presets;
}

// Lowers ASCII letters only; every other byte, UTF-8 included, is compared as it is.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

}  // namespace

std::span<const TSheet> SheetPresets()
{
    return Presets();
}

std::optional<TSheet> SheetPresetByName(std::string_view name)
{
    for (const TSheet& sheet : Presets()) {
        const std::string_view full = sheet.name;
        // The number is what follows the last space; with no space rfind gives npos, npos + 1
        // wraps to 0, and the number is the whole name.
        const std::string_view number = full.substr(full.rfind(' ') + 1);
        if (SameText(name, full) || SameText(name, number))
            return sheet;
    }
    return std::nullopt;
}

std::string SheetProblem(const TSheet& sheet)
{
    // The checks run in this order, and only the first that fails is reported.
    if (sheet.pageWidth <= 0 || sheet.pageHeight <= 0)
        return "The page has no size.";
    if (sheet.columns < 1 || sheet.rows < 1)
        return "The sheet needs at least one column and one row.";
    if (sheet.labelWidth <= 0 || sheet.labelHeight <= 0)
        return "The labels have no size.";
    // The pitch is checked only along an axis with more than one label, since a single column or
    // row never uses it.
    if ((sheet.columns > 1 && sheet.pitchX < sheet.labelWidth)
        || (sheet.rows > 1 && sheet.pitchY < sheet.labelHeight))
        return "The labels overlap: the pitch is less than a label.";
    // The last label's far edge must stay on the page: for Avery 5260 that is 3 + 2 × 44 + 42 =
    // 133 of 136 sixteenths across, and 8 + 9 × 16 + 16 = 168 of 176 down.
    if (sheet.left < 0 || sheet.top < 0
        || sheet.left + (sheet.columns - 1) * sheet.pitchX + sheet.labelWidth > sheet.pageWidth
        || sheet.top + (sheet.rows - 1) * sheet.pitchY + sheet.labelHeight > sheet.pageHeight)
        return "The labels run past the page's edge.";
    // A negative radius gets the same sentence.
    if (2 * sheet.cornerRadius > std::min(sheet.labelWidth, sheet.labelHeight)
        || sheet.cornerRadius < 0)
        return "The corners' radius is more than half a label.";
    return {};
}

std::string StartProblem(const TSheet& sheet, int start)
{
    const int most = LabelsPerSheet(sheet);
    // A start runs from 1 to the number of labels on one sheet.
    if (start >= 1 && start <= most)
        return {};
    return "The sheet has " + std::to_string(most) + " labels; it cannot start at label "
        + std::to_string(start) + ".";
}

std::vector<TPlacement> PlaceLabels(const TSheet& sheet, int count, int start)
{
    std::vector<TPlacement> placements;
    const int perSheet = LabelsPerSheet(sheet);
    // An empty grid or a start off the sheet gives no placements at all; a count of 0 or less
    // gives none either.
    if (perSheet < 1 || start < 1 || start > perSheet)
        return placements;
    placements.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // The position counts slots across sheets: on Avery 5260 (30 a sheet, 3 columns), start 29
        // and i = 3 give position 31, so page 1, slot 1, column 1, row 0.
        const int position = start - 1 + i;
        const int slot = position % perSheet;
        const int column = slot % sheet.columns;
        const int row = slot / sheet.columns;
        placements.push_back({position / perSheet,
                              slot,
                              {sheet.left + column * sheet.pitchX, sheet.top + row * sheet.pitchY,
                               sheet.labelWidth, sheet.labelHeight}});
    }
    return placements;
}

int PageCount(const TSheet& sheet, int count, int start)
{
    const int perSheet = LabelsPerSheet(sheet);
    // The start is not checked here; it is assumed to be within the sheet.
    if (count < 1 || perSheet < 1)
        return 0;
    // The pages from the start's page through the last label's: start 29 and 5 labels, 30 a sheet,
    // give (28 + 4) / 30 + 1 = 2.
    return (start - 1 + count - 1) / perSheet + 1;
}

}  // namespace veskarn
