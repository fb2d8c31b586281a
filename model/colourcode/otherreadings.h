// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/colourcode/colortable.h"
#include "model/colourcode/reading.h"
#include "model/readers/valueentry.h"
#include "model/series/eseries.h"

namespace veskarn {

// What the six pickers show, as colour codes; index 0 holds slot 1.
using TSelection = std::array<TColorCode, SlotCount>;

// The same selection as positions in the pickers' lists (BuildBandLists).
using TPickerPositions = std::array<int, SlotCount>;

// The position of a code in a slot's picker, or -1 where the picker does not
// offer it. The lists hold their colours in ascending code order.
int PickerPosition(TBandSlot slot, TColorCode code);

// What the pickers show for an entry, clNone where it leaves a band out;
// and the entry for what they show, where the tolerance picker offers its
// colour.
TSelection SelectionOf(const TValueEntry& entry);
std::optional<TValueEntry> EntryOf(const TSelection& selection);

// Every code offered by its slot's picker.
bool IsValidSelection(const TSelection& selection);

// -1 for a slot whose code its picker does not offer.
TPickerPositions PickerPositions(const TSelection& selection);
std::optional<TSelection> SelectionAt(const TPickerPositions& positions);

// The bands in use as a part is read that has that many: 3 (digit, digit,
// multiplier), 4 (+ tolerance), 5 (three digits, multiplier, tolerance) or 6
// (+ temperature coefficient); 0 for any other layout, such as a temperature
// band on a part with no tolerance band.
int BandCount(const TSelection& selection);

// The same part read from the other end, as a part of the same band count is
// read: only where every colour is offered in its new band's picker (gold or
// silver cannot be a first digit). Reading it again gives the selection back.
std::optional<TSelection> ReversedSelection(const TSelection& selection);

// Whether a maker would mark a part so: no leading Black digit, a value
// from 0.1 ohm to 100M, and a tolerance band that parts of that many bands
// carry (four bands: ±1%, ±2%, ±5%, ±10%; five or six: ±0.05% to ±2% and
// ±5%). A three-band part has no tolerance band to judge.
bool IsPlausiblePart(const TSelection& selection);

enum class TOtherKind {
    Reversed,   // read from the other end
    LookAlike,  // one band taken for a colour that looks like it
};

struct TOtherReading {
    TOtherKind kind = TOtherKind::Reversed;
    TSelection selection{};
    TPickerPositions positions{};  // the selection, as the window sets its pickers
    // The look-alike's band: its slot, its number counted from the top among
    // the bands in use (the tolerance of a four-band part is band 4), and
    // the colour it had and the one it is read as. Zero and clNone when
    // reversed.
    TBandSlot slot = 0;
    int band = 0;
    TColorCode from = clNone;
    TColorCode to = clNone;
    // "read from the other end" or "band 2 Purple instead of Blue"
    std::string change;
    // value and range, as the window writes them, with its decimal separator
    TReading reading;
    int tolerancePosition = -1;
    TESeries series = TESeries::E6;  // the series its tolerance implies
    bool standard = false;           // its value is in that series
    bool plausible = true;           // see IsPlausiblePart
    // "Other end: 120 Ω ±1% (Brown, Red, Black, Black, Brown) – not in E96"
    // or "Band 2 Purple, not Blue: 4.7K Ω – standard E24"
    std::string menuText;
};

// The other readings of the same physical part, at most 8: the other end
// first where there is one that reads differently, then the look-alikes whose value is standard in
// the series their tolerance implies, nearest to the selection's value first
// by ratio; the other look-alikes, in the same order, only where fewer than 3
// are standard. Readings no maker would print (IsPlausiblePart) follow all
// the others, in the same order, and their menu text ends "(unlikely)". The temperature band is
// left alone: a look-alike there would read as the same value. Nothing for a selection its pickers
// cannot show.
std::vector<TOtherReading> OtherReadings(const TSelection& selection,
                                         std::string_view decimalSeparator = ".");

// For the value's tooltip and screen-reader description, after
// StandardValueSentence and a blank: where the selection's value is not
// standard but a listed reading is, "Band 2 Purple instead of Blue reads
// 4.7K, a standard value.", preceded by the same about the other end where
// that is standard. Empty otherwise, and for a zero-ohm link; an unlikely
// reading is never named.
std::string OtherReadingSentence(const TSelection& selection, std::string_view decimalSeparator);

}  // namespace veskarn
