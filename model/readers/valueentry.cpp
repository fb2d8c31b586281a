// SPDX-License-Identifier: MIT
#include "model/readers/valueentry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "model/colourcode/bandkinds.h"
#include "model/readers/colourlist.h"
#include "model/readers/description.h"
#include "model/readers/marking.h"
#include "model/readers/messages.h"
#include "model/readers/scanner.h"
#include "model/readers/valuegrammar.h"

namespace veskarn {

namespace {

bool TakeRangeDash(TCursor& cursor)
{
    // a hyphen, an en dash or a minus sign
    return cursor.Take("-") || cursor.Take("\u2013") || cursor.Take("\u2212");
}

// One bound of a range, with its prefix: "4.465K".
std::optional<TDecimal> TakeBound(TCursor& cursor)
{
    std::optional<TNumberRead> bound = cursor.TakeNumber();
    if (!bound)
        return std::nullopt;
    TDecimal value = bound->value;
    const TPrefixSpelling* prefix = cursor.Try([&cursor]() {
        cursor.SkipBlanks();
        return cursor.TakePrefixSpelling(false);
    });
    if (prefix != nullptr && !value.IsZero())
        value.exponent += prefix->power;
    return value;
}

using TRange = std::array<TDecimal, 2>;

// The range of a copied reading: (4.465K - 4.935K). Sets broken where a
// parenthesis opens but no range follows.
std::optional<TRange> TakeRange(TCursor& cursor, bool& broken)
{
    return cursor.Try([&]() -> std::optional<TRange> {
        cursor.SkipBlanks();
        if (!cursor.Take("("))
            return std::nullopt;
        broken = true;
        TRange bounds;
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            cursor.SkipBlanks();
            std::optional<TDecimal> bound = TakeBound(cursor);
            if (!bound)
                return std::nullopt;
            bounds[i] = std::move(*bound);
            cursor.SkipBlanks();
            if (!(i == 0 ? TakeRangeDash(cursor) : cursor.Take(")")))
                return std::nullopt;
        }
        broken = false;
        return bounds;
    });
}

// The temperature coefficient of a copied reading: ", 100 ppm/C°".
std::optional<TDecimal> TakePpm(TCursor& cursor, std::string_view& typed)
{
    return cursor.Try([&]() -> std::optional<TDecimal> {
        cursor.SkipBlanks();
        cursor.Take(",");
        cursor.SkipBlanks();
        return TakePpmNumber(cursor, typed);
    });
}

// The range that the bands and tolerance give, as decimals.
TRange ComputedRange(const TValueBands& bands, int position)
{
    const TReading plain = ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4, position, ".");
    TCursor expected(plain.range, {});
    TRange bounds;
    for (TDecimal& bound : bounds) {
        bound = TakeBound(expected).value_or(TDecimal{});
        expected.Take(" - ");
    }
    return bounds;
}

// Reads the text as a value alone, as the window writes one. errorKind
// tells, on failure, whether another reader may still make sense of it.
TValueParse ReadPlainValue(std::string_view text, std::string_view localeSeparator,
                           bool thirdBandInUse, TMessageKind& errorKind)
{
    const std::string_view separator = localeSeparator.empty() ? "." : localeSeparator;
    TCursor cursor(text, localeSeparator);
    cursor.AllowSpaceGroups();
    const auto rejected = [&errorKind](TMessageKind kind, std::string_view subject = {}) {
        errorKind = kind;
        return Rejected(kind, subject);
    };

    cursor.SkipBlanks();
    if (cursor.AtEnd())
        return rejected(TMessageKind::EmptyValue);
    // A sign before a number; a dash standing alone may start a description.
    const bool negative = cursor.Try([&cursor]() {
        return (cursor.Take("-") || cursor.Take("\u2212"))
            && (cursor.AtDigit() || cursor.Peek() == '.');
    });
    if (negative)
        return rejected(TMessageKind::NegativeValue);

    const std::optional<TTypedValue> resistance = TakeResistance(cursor, true);
    if (!resistance)
        return rejected(TMessageKind::NotANumber);

    std::string_view toleranceTyped;
    bool signOnly = false;
    const std::size_t beforeTolerance = cursor.Position();
    const std::optional<TDecimal> tolerance = TakeTolerance(cursor, toleranceTyped, signOnly);
    if (signOnly)
        return rejected(TMessageKind::TextAfterValue,
                        Trimmed(cursor.Slice(beforeTolerance, text.size())));
    const std::optional<int> toleranceLetter =
        tolerance ? std::nullopt : TakeToleranceLetter(cursor);

    bool brokenRange = false;
    const std::optional<TRange> range = TakeRange(cursor, brokenRange);
    if (brokenRange)
        return rejected(TMessageKind::RangeNotTwoValues);

    std::string_view ppmTyped;
    const std::optional<TDecimal> ppm = TakePpm(cursor, ppmTyped);

    cursor.SkipBlanks();
    if (!cursor.AtEnd()) {
        // 1T: tera is no prefix the bands reach
        const bool tera = !resistance->unit
            && resistance->typed.find_first_of("kKmMgGrR") == std::string_view::npos
            && cursor.Try([&cursor]() {
                   if (!cursor.Take("T"))
                       return false;
                   cursor.SkipBlanks();
                   TakeUnit(cursor);
                   cursor.SkipBlanks();
                   return cursor.AtEnd();
               });
        if (tera)
            return rejected(TMessageKind::TeraValue, Trimmed(text));
        return rejected(TMessageKind::TextAfterValue, Trimmed(cursor.Rest()));
    }

    // The whole text reads as a value; now whether the bands and pickers hold it.
    errorKind = TMessageKind::BandsCannotHold;
    TValueParse parse = EntryForResistance(*resistance, separator, thirdBandInUse);
    if (!parse.entry)
        return parse;
    TValueEntry& entry = *parse.entry;
    const TValueBands bands = entry.bands;

    if (tolerance) {
        entry.tolerancePosition = TolerancePositionOf(WholeValue(*tolerance, 2));
        if (!entry.tolerancePosition) {
            TMessage message(TMessageKind::ToleranceNotOffered, QuotableOrEmpty(toleranceTyped));
            message.separator = separator;
            return Rejected(message);
        }
    }
    if (toleranceLetter)
        entry.tolerancePosition = toleranceLetter;

    if (ppm) {
        const TTemperatureKind* kind = TemperatureWithPpm(WholeValue(*ppm, 0));
        if (kind == nullptr)
            return Rejected(TMessageKind::TemperatureNotOffered, ppmTyped);
        entry.temperatureCode = kind->code;
    }

    if (range) {
        // A copied reading's range must be the one its value and tolerance
        // give; where it names no tolerance, the range may tell it.
        const int position = entry.tolerancePosition.value_or(-1);
        if (ComputedRange(bands, position) != *range) {
            std::vector<int> fitting;
            if (!entry.tolerancePosition)
                for (int p = 0; p < static_cast<int>(ToleranceKinds.size()); ++p)
                    if (ComputedRange(bands, p) == *range)
                        fitting.push_back(p);
            if (fitting.size() == 1) {
                entry.tolerancePosition = fitting.front();
            } else if (fitting.size() > 1) {
                TMessage message(TMessageKind::RangeFitsSeveral);
                for (std::size_t i = 0; i < fitting.size(); ++i) {
                    if (i > 0)
                        message.first += i + 1 == fitting.size() ? " and " : ", ";
                    message.first += ToleranceTextWith(
                        ToleranceKinds[static_cast<std::size_t>(fitting[i])], separator);
                }
                return Rejected(message);
            } else {
                // the message writes the reading as the window does
                const TReading reading =
                    ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4, position, separator);
                TMessage message(TMessageKind::RangeMismatch);
                message.first = reading.value;
                if (const TToleranceKind* kind = ToleranceAt(position))
                    message.second = ToleranceTextWith(*kind, separator);
                message.nearest = reading.range;
                return Rejected(message);
            }
        }
        // A full reading describes the whole part: no ppm means no band.
        if (!entry.temperatureCode)
            entry.temperatureCode = clNone;
    }
    return parse;
}

// Whether a failed plain value may be another kind of text instead: only
// where the reader stopped at something it did not know.
bool MayBeOtherText(TMessageKind kind)
{
    return kind == TMessageKind::TextAfterValue || kind == TMessageKind::NotANumber;
}

}  // namespace

TValueParse ParseValue(std::string_view typed, std::string_view localeSeparator,
                       bool thirdBandInUse)
{
    const std::string readable = ReadableText(typed);
    std::string_view text = readable;
    text = Unwrapped(text);
    if (!IsUsableSeparator(localeSeparator))
        localeSeparator = {};
    const std::string_view separator = localeSeparator.empty() ? "." : localeSeparator;

    TMessageKind errorKind = TMessageKind::EmptyValue;
    TValueParse value = ReadPlainValue(text, localeSeparator, thirdBandInUse, errorKind);
    // 472 is 472 ohms here, but the user may hold a part marked so; the
    // dialog says what the marking reads, even where the value is refused.
    const std::string_view trimmed = Trimmed(text);
    const TValueParse marking = ParseMarking(trimmed, separator, thirdBandInUse);
    if (marking.entry && (value.entry || !IsEia96Marking(trimmed))) {
        TMessage message(TMessageKind::AlsoAMarking, std::string(trimmed));
        message.first = EntryText({marking.entry->bands, {}, {}}, separator);
        if (!value.entry || message.first != EntryText({value.entry->bands, {}, {}}, separator))
            value.markingNote = MessageText(message);
    }
    if (value.entry)
        return value;
    // "4k7 (3216)" opens no range but names a package.
    if (errorKind == TMessageKind::RangeNotTwoValues) {
        TValueParse description = ParseDescription(text, separator, thirdBandInUse);
        return description.entry ? description : value;
    }
    if (!MayBeOtherText(errorKind))
        return value;

    // 01C is no value in ohms, so it can only be an EIA-96 marking.
    if (IsEia96Marking(Trimmed(text))) {
        TValueParse marking = ParseMarking(Trimmed(text), separator, thirdBandInUse);
        if (marking.entry)
            marking.note =
                MessageText(TMessage(TMessageKind::ReadAsMarking, std::string(Trimmed(text))));
        marking.readAs = TReadAs::Marking;
        return marking;
    }
    if (std::optional<TValueParse> colours = ParseColourList(text, separator)) {
        colours->readAs = TReadAs::ColourList;
        return *colours;
    }
    bool describes = false;
    TValueParse description = ParseDescription(text, separator, thirdBandInUse, &describes);
    if (description.entry || describes) {
        description.readAs = TReadAs::Description;
        return description;
    }
    return value;
}

std::optional<TValueBands> BandsForValue(long long significand, int exponent, bool thirdBandInUse)
{
    if (significand < 0)
        return std::nullopt;
    if (significand == 0)
        return TValueBands{clBlack, clBlack, thirdBandInUse ? clBlack : clNone, clBlack};
    long long power = exponent;
    while (significand % 10 == 0) {
        significand /= 10;
        ++power;
    }
    if (significand > 999)
        return std::nullopt;
    const long long digits = significand >= 100 ? 3 : significand >= 10 ? 2 : 1;
    const long long top = digits - 1 + power;
    // Three digits of at most 999 × 10^9 and nothing finer than 0.01 ohm.
    if (power < -2 || top > 11)
        return std::nullopt;
    // Two digit bands reach 99 × 10^9; beyond that only three do. Below 1
    // ohm three would start with Black, which no maker prints: two show it.
    const bool three = digits == 3 || (thirdBandInUse && top >= 0) || top > 10;
    const long long multiplier = std::max(top - (three ? 2 : 1), -2LL);
    long long shown = significand;
    for (long long i = multiplier; i < power; ++i)
        shown *= 10;

    TValueBands bands;
    if (three) {
        bands.c1 = static_cast<TColorCode>(shown / 100);
        bands.c2 = static_cast<TColorCode>(shown / 10 % 10);
        bands.c3 = static_cast<TColorCode>(shown % 10);
    } else {
        bands.c1 = static_cast<TColorCode>(shown / 10);
        bands.c2 = static_cast<TColorCode>(shown % 10);
        bands.c3 = clNone;
    }
    // Gold divides by 10 and Silver by 100.
    bands.c4 = static_cast<TColorCode>(multiplier >= 0 ? multiplier : 9 - multiplier);
    return bands;
}

TValueEntry WithoutLeadingBlack(const TValueEntry& entry)
{
    const TValueBands& bands = entry.bands;
    const bool zero = bands.c1 == clBlack && bands.c2 == clBlack && bands.c3 == clBlack;
    const bool namesTemperature = entry.temperatureCode && *entry.temperatureCode != clNone;
    if (bands.c1 != clBlack || bands.c3 == clNone || zero || namesTemperature)
        return entry;
    // 0, 4, 7 has at most two significant digits, which two bands hold
    const int exponent = bands.c4 <= 9 ? bands.c4 : 9 - bands.c4;
    const std::optional<TValueBands> two =
        BandsForValue(10LL * bands.c2 + bands.c3, exponent, false);
    if (!two)
        return entry;
    TValueEntry moved = entry;
    moved.bands = *two;
    moved.temperatureCode = clNone;  // the four-band layout has none
    return moved;
}

std::string ValueText(long long significand, int exponent, std::string_view decimalSeparator)
{
    const std::optional<TValueBands> bands = BandsForValue(significand, exponent, false);
    if (!bands)
        return {};
    return ComputeReading(bands->c1, bands->c2, bands->c3, bands->c4, -1, decimalSeparator).value;
}

std::string_view ToleranceText(int tolerancePosition)
{
    const TToleranceKind* kind = ToleranceAt(tolerancePosition);
    return kind != nullptr ? kind->text : std::string_view();
}

std::string CopyReadingText(const TReading& reading, int tolerancePosition,
                            TColorCode temperatureCode, std::string_view decimalSeparator)
{
    std::string text = reading.value;
    text += " \u03A9";
    if (const TToleranceKind* kind = ToleranceAt(tolerancePosition)) {
        text += ' ';
        text += ToleranceTextWith(*kind, decimalSeparator);
    }
    text += " (";
    text += reading.range;
    text += ')';
    if (const TTemperatureKind* kind = TemperatureWithCode(temperatureCode)) {
        text += ", ";
        text += std::to_string(kind->ppm);
        text += " ppm/C\u00B0";
    }
    return text;
}

std::string EntryColoursText(const TValueEntry& entry, std::string_view decimalSeparator)
{
    const TValueBands& bands = entry.bands;
    std::string text(ColorName(bands.c1));
    for (const TColorCode code : {bands.c2, bands.c3, bands.c4}) {
        if (code == clNone)
            continue;  // only the third band can be None here
        text += ", ";
        text += ColorName(code);
    }
    const TToleranceKind* tolerance = ToleranceAt(entry.tolerancePosition.value_or(-1));
    // Four colours of three digits and a multiplier read as a four-band code
    // with its tolerance: say which is the multiplier wherever roles follow.
    if (bands.c3 != clNone && (tolerance == nullptr || entry.temperatureCode))
        text += " (multiplier)";
    if (!entry.temperatureCode) {
        // value bands and a tolerance read as a plain list
        if (tolerance != nullptr) {
            text += ", ";
            text += ColorName(tolerance->code);
        } else if (bands.c3 != clNone) {
            text += "; tolerance unchanged";
        }
        return text;
    }
    // With a temperature band a plain list would read as more digits.
    if (tolerance != nullptr)
        text += "; " + ToleranceTextWith(*tolerance, decimalSeparator) + " "
            + std::string(ColorName(tolerance->code));
    else
        text += "; tolerance unchanged";
    if (const TTemperatureKind* kind = TemperatureWithCode(*entry.temperatureCode))
        text += "; " + std::to_string(kind->ppm) + " ppm " + std::string(ColorName(kind->code));
    else
        text += "; no temperature band";
    return text;
}

}  // namespace veskarn
