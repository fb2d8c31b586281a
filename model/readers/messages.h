// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The sentences the model shows the user (the readers' refusals and notices,
// what the standard series say about a value, the other readings of a part)
// in one place, so that the window and the command line say the same and a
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
    DescriptionLetterAfterWord,  // subject: the letter; first: the word before it
    DescriptionColours,          // first: why the colours are refused
    DescriptionColoursDisagree,  // first: as the words name it; second: as the colours read
    // refusals of a colour list
    ColourListLength,  // count
    ColourNotOffered,  // count: the band, 1 first; first: its role; second: the colour
    // refusals of a resistance that is not a band code (a target, a stock entry)
    ResistanceTooManyDigits,      // subject, count
    ResistanceTooSmall,           // subject; milli
    ResistanceTooLarge,           // subject
    ResistanceFinerThanMilliohm,  // subject
    TargetZero,
    TargetTooSmall,  // subject; milli
    TargetTooLarge,  // subject
    // refusals of a range of resistances
    RangeForm,     // subject
    RangeLowEnd,   // first: the reason
    RangeHighEnd,  // first: the reason
    // refusals of a stock list
    StockEmpty,
    StockTooManyEntries,  // count: the most
    StockEntryRefused,    // count: the entry, 1 first; subject; first: the reason
    StockNoValueBefore,   // subject: the tolerance or count
    StockZero,
    StockOutsideParts,
    StockFinerThanMilliohm,
    StockTwoTolerances,
    StockTwoCounts,
    StockZeroCount,
    StockCountTooLarge,
    StockTwoReadings,  // subject; first: as one part; second: as count parts
    StockListChanged,  // first: what it reads to now, or why it is refused
    StockListReadsAs,  // first: the values now; second: the values before
    // notices of what was read
    ReadFromDescription,    // first: the reading
    ReadFromColours,        // first: the reading
    ReadAsMarking,          // subject: the marking
    MarkingSetsPrecision,   // subject: the marking; first: the value
    MarkingKeepsTolerance,  // subject: the marking; first: the value
    AlsoAMarking,           // subject: the marking; first: the value
    MarkingAlsoOhms,        // subject: the marking (47R); first: the value it writes (47 Ω)
};

struct TMessage {
    explicit TMessage(TMessageKind kind_, std::string subject_ = {})
        : kind(kind_)
        , subject(std::move(subject_))
    { }

    TMessageKind kind;
    // Outside text to quote back, as QuotableOrEmpty writes it; empty where
    // it is too long to quote, and the sentence then names it in general words.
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

// What the standard series say about the value of the bands, and about a
// step to the next value of one.
enum class TSeriesMessageKind {
    ZeroLink,          // series, tolerance
    Standard,          // series, tolerance, others
    NotStandard,       // series, tolerance, others; first and second: the nearest below and above
    NothingBelowZero,  // a step down from a zero-ohm link
    NoLarger,          // series
    NoSmaller,         // series
    PassedOver,        // series, count; first and second: the first and the last passed over
};

// A value of a series as the window writes it.
struct TSeriesValue {
    std::string text;
    bool finer = false;  // than the bands can show
};

struct TSeriesMessage {
    explicit TSeriesMessage(TSeriesMessageKind kind_, std::string_view series_ = {})
        : kind(kind_)
        , series(series_)
    { }

    TSeriesMessageKind kind;
    std::string series;               // "E24"
    std::string tolerance;            // "±5%", the tolerance that implies the series
    std::vector<std::string> others;  // the other series that hold the value, coarsest first
    std::optional<TSeriesValue> first;
    std::optional<TSeriesValue> second;
    long long count = 0;
    std::string separator = ".";  // the regional decimal separator
};

// One or two sentences, each ending in a full stop.
std::string SeriesMessageText(const TSeriesMessage& message);

// Another reading of the same part: from its other end, or with one band
// taken for a colour that looks like it.
enum class TOtherMessageKind { OtherEnd, LookAlike };

struct TOtherMessage {
    explicit TOtherMessage(TOtherMessageKind kind_)
        : kind(kind_)
    { }

    TOtherMessageKind kind;
    int band = 0;           // the look-alike's band, counted from the top
    std::string from;       // the look-alike's colour as first read
    std::string to;         // the colour it is read as
    std::string value;      // "4.7K", as the window writes it
    std::string tolerance;  // "±5%"; a look-alike names it only where it is not empty
    std::string colours;    // the other end's bands in use, "Brown, Red, Black"
    std::string series;     // the series its tolerance implies
    bool standard = false;  // its value is in that series
    bool unlikely = false;  // no maker would mark a part so
};

// "read from the other end", "band 2 Purple instead of Blue"
std::string OtherReadingChange(const TOtherMessage& message);

// "Other end: 120 Ω ±1% (Brown, Red, Black, Black, Brown) – not in E96",
// "Band 2 Purple, not Blue: 4.7K Ω – standard E24"
std::string OtherReadingMenuText(const TOtherMessage& message);

// "Band 2 Purple instead of Blue reads 4.7K, a standard value.", naming the
// reading's series only where it is not `readSeries`, the series of the part
// as first read.
std::string StandardOtherReadingText(const TOtherMessage& message, std::string_view readSeries);

// What the search for a network of parts says: its refusals, and a count of
// parts that brings no answer nearer.
enum class TCombineMessageKind {
    PartsOutsideRange,  // first, second: the lowest and highest part the search takes
    RangeReversed,
    StockTolerance,     // first: the entry
    StockTooLong,       // first: the most values, as written
    StockBelowLowest,   // first: the entry; second: the lowest part
    StockAboveHighest,  // first: the entry; second: the highest part
    NoPartInRange,      // subject: the series; first, second: the range
    StockEmpty,
    TargetZero,
    TargetTooSmall,  // first: the smallest target
    TargetTooLarge,  // first: the largest target
    PartCount,       // count: the most parts
    NoneNearer,      // count: the parts; fewer: the fewer parts that came as near
    SearchIncomplete,
};

struct TCombineMessage {
    explicit TCombineMessage(TCombineMessageKind kind_, std::string first_ = {},
                             std::string second_ = {})
        : kind(kind_)
        , first(std::move(first_))
        , second(std::move(second_))
    { }

    TCombineMessageKind kind;
    std::string first;
    std::string second;
    std::string subject;
    long long count = 0;
    long long fewer = 0;
};

// One sentence ending in a full stop; NoneNearer is a line of a listing and
// has none.
std::string CombineMessageText(const TCombineMessage& message);

// The divider's refusals.
enum class TDividerMessageKind {
    RatioForm,             // subject
    RatioOutside,          // subject, or empty for a ratio computed from voltages
    RatioTooManyDigits,    // subject, count
    VoltageForm,           // subject
    VoltageOutside,        // subject
    VoltageTooManyDigits,  // subject, count
    VoutNotBelowVin,       // first: Vout; second: Vin
    VrefNotBelowVout,      // first: Vref; second: Vout
    TotalRangeOutside,     // first, second: the ends
    TotalRangeEmpty,       // first, second: the ends
    NoPairInRange,         // first, second: the ends
    StockTooFew,
    StockTooLarge,
};

struct TDividerMessage {
    explicit TDividerMessage(TDividerMessageKind kind_, std::string subject_ = {})
        : kind(kind_)
        , subject(std::move(subject_))
    { }

    TDividerMessageKind kind;
    std::string subject;  // outside text as QuotableOrEmpty writes it; empty where too long
    std::string first;
    std::string second;
    long long count = 0;
};

// One sentence ending in a full stop.
std::string DividerMessageText(const TDividerMessage& message);

}  // namespace veskarn
