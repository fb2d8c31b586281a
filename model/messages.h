// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>

// The sentences the readers of typed and pasted text show the user, in one
// place, so that the window and the command line say the same and a
// translation has one file to work on.

namespace veskarn {

enum class TMessageKind {
    // refusals of a value
    EmptyValue,
    NegativeValue,
    NotANumber,
    BelowSmallest,          // subject; first: the value in milliohms where typed with m
    AboveLargest,           // subject
    TeraValue,              // subject
    TooManyDigits,          // subject, count, nearest
    FinerThanStep,          // subject, nearest
    AmbiguousThousands,     // subject; first: as thousands; second: as a decimal
    TextAfterValue,         // subject: the text after the value
    ToleranceNotOffered,    // subject: the percentage as typed
    TemperatureNotOffered,  // subject: the ppm as typed
    RangeNotTwoValues,
    RangeMismatch,     // first: the value; second: its tolerance or empty; nearest: its range
    RangeFitsSeveral,  // first: the tolerances that fit
    BandsCannotHold,
    // refusals of an SMD marking
    EmptyMarking,
    MarkingForm,            // subject
    MarkingCodeOutOfRange,  // subject
    // refusals of a part description
    DescriptionNoResistance,
    DescriptionTwoResistances,   // first, second
    DescriptionBareNumber,       // subject
    DescriptionTwoTolerances,    // first, second
    DescriptionTwoTemperatures,  // first, second
    DescriptionUnknownToken,     // subject
    // refusals of a colour list
    ColourListLength,  // count
    ColourNotOffered,  // count: the band, 1 first; first: its role; second: the colour
    // notices of what was read
    ReadFromDescription,    // first: the reading
    ReadFromColours,        // first: the reading
    ReadAsMarking,          // subject: the marking
    MarkingSetsPrecision,   // subject: the marking; first: the value
    MarkingKeepsTolerance,  // subject: the marking; first: the value
    AlsoAMarking,           // subject: the marking; first: the value
};

struct TMessage {
    explicit TMessage(TMessageKind kind_, std::string subject_ = {})
        : kind(kind_)
        , subject(std::move(subject_))
    { }

    TMessageKind kind;
    // Outside text to quote back; empty where it could not be quoted safely
    // (see IsQuotable), and the sentence then names it in general words.
    std::string subject;
    std::string first;
    std::string second;
    std::string nearest;
    std::string separator = ".";  // the regional decimal separator
    long long count = 0;
    bool milli = false;  // the value was typed with m, which is easily taken for M
};

// One or two sentences, each ending in a full stop.
std::string MessageText(const TMessage& message);

// "±0.05%, ±0.1%, … and ±20%", smallest first, with the given separator.
std::string OfferedTolerances(const std::string& separator);

}  // namespace veskarn
