// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/labels/sheet.h"

namespace veskarn {

// The texts that set a sheet by numbers, as typed; each one not given keeps
// the base sheet's own.
struct TSheetTexts {
    std::optional<std::string_view> page;     // "A4", "Letter" or "210x297mm"
    std::optional<std::string_view> grid;     // "3x10": columns by rows
    std::optional<std::string_view> label;    // "64x24.3mm": width by height
    std::optional<std::string_view> pitch;    // "66x24.3mm": across by down
    std::optional<std::string_view> margins;  // "7.2x14.5mm": left by top
    std::optional<std::string_view> corner;   // "1.5mm": the corners' radius
};

// A sheet, or the reason in a sentence that the texts give none.
struct TSheetRead {
    std::optional<TSheet> sheet;
    std::string error;
};

// Reads two lengths "AxB" with a unit, mm or in, after both ("64x24.3mm") or
// after each ("2.625inx1in"); decimals with a point, kept to a tenth of a
// micrometre. Each length is from 0 to 1 m; the whole text is read or
// refused.
struct TLengthPairRead {
    TLength first = 0;
    TLength second = 0;
    std::string error;
};
TLengthPairRead ReadLengthPair(std::string_view text, std::string_view what);

// The sheet the texts make of base, or with no base a sheet of their own:
// then the page, the grid and the label are needed, the pitch is the label's
// size and the margins centre the labels on the page. The sheet is checked
// with SheetProblem.
TSheetRead ReadSheet(const std::optional<TSheet>& base, const TSheetTexts& texts);

// A label number from 1, as typed after --start, or nothing.
std::optional<int> ReadStart(std::string_view text);

}  // namespace veskarn
