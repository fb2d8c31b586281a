// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/numbers/resistance.h"
#include "model/readers/scanner.h"
#include "model/readers/valuegrammar.h"

// Resistances that are not band codes, read from outside text: a target, a
// stock entry, the end of a range. The grammar is the value reader's; only
// the bands' limits (three digits, 0.01 ohm steps, 999G) do not apply.

namespace veskarn {

struct TResistanceRead {
    std::optional<TResistance> value;
    std::string error;  // UTF-8, one sentence for the user; empty when value is set
    // A value was read, but lies beyond what the reader takes: the caller
    // may then name which of several fields it was.
    bool outOfBounds = false;
};

// The bounds of what ReadResistance takes other than 0: 1 µΩ up to, not
// including, 1000G.
inline constexpr int ResistanceLowestPlace = -6;
inline constexpr int ResistanceHighestPlace = 11;

// The bounds of a target, both taken: 0.01 Ω and 10G.
inline constexpr TResistance LowestTarget{1, -2};
inline constexpr TResistance HighestTarget{1, 10};

// A value as Paste Value reads a plain one: "4700", "4k7", "4.7 kΩ",
// "12.345K", "2M2", "1.5 meg", "R47", with the regional separator or "." or
// ","; at most 9 significant digits. A tolerance, range or ppm after it (a
// copied reading) must be one Paste Value takes, and is not used. Refused
// with the reason: a negative value, "4,700" where the comma could be
// either mark, and anything below 1 µΩ or from 1000G up; 0 is read.
TResistanceRead ReadResistance(std::string_view text, std::string_view localeSeparator);

// A target for a network: as ReadResistance, and within 0.01 Ω to 10G.
TResistanceRead ReadTarget(std::string_view text, std::string_view localeSeparator);

// The end of a parts range, in whole milliohms as the solver holds its
// parts: as ReadResistance, and refused where it is finer than a milliohm
// (outOfBounds), never rounded. How far the range may reach is the solver's
// to say.
struct TMilliohmsRead {
    std::optional<long long> milliohms;
    std::string error;  // as TResistanceRead's
    bool outOfBounds = false;
};
TMilliohmsRead ReadRangeEnd(std::string_view text, std::string_view localeSeparator);

// A range of resistances in whole milliohms, each end read as ReadRangeEnd
// reads it: what --range, --total and the search dialogs' two fields give.
// How far it may reach is the search's to say.
struct TRangeRead {
    long long lowMilliohms = 0;
    long long highMilliohms = 0;
    std::string error;  // one sentence naming the end at fault; empty when both are read
};

// The ends typed apart, as a dialog's two fields hold them.
TRangeRead ReadRange(std::string_view low, std::string_view high, std::string_view localeSeparator);

// One text with a dash between the ends: "10-1M", "4.7 kΩ - 47 kΩ". The
// dash that parts them is the last one with a value on either side; where
// no dash parts two values, the end that one of them could not read is
// named, or else the form.
TRangeRead ReadRange(std::string_view text, std::string_view localeSeparator);

// The checks of ReadResistance on a value the grammar has read (for readers
// that find the value inside a longer text): ambiguity, digits and bounds.
TResistanceRead ResistanceOfTyped(const TTypedValue& typed, std::string_view localeSeparator);

}  // namespace veskarn
