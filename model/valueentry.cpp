// SPDX-License-Identifier: MIT
#include "model/valueentry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "model/bandkinds.h"
#include "model/messages.h"
#include "model/scanner.h"

namespace veskarn {

namespace {

// A resistance as typed: the value, and the text that spelled it.
struct TResistance {
    TDecimal value;
    // The number and its prefix or letter code as they stand in the input, without the unit after
    // them. ValueError quotes it in its messages.
    std::string_view typed;
    bool milli = false;                 // typed with m, which is easily taken for M
    bool unit = false;                  // followed by a unit: Ω, ohm, R
    std::optional<TNumberRead> number;  // the plain number read, where not a letter code
};

// The longer spelling "ohms" is tried before "ohm", so its s is taken too rather than left as text
// after the value. Both the Greek capital omega and the ohm sign count as the unit.
bool TakeUnit(TCursor& cursor)
{
    return cursor.TakeFolded("ohms") || cursor.TakeFolded("ohm") || cursor.Take("\u03A9")
        || cursor.Take("\u2126") || cursor.Take("R") || cursor.Take("r");
}

// The letter code with nothing before the point: R47, K47.
std::optional<TDecimal> TakeLeadingLetterCode(TCursor& cursor, bool& milli)
{
    // A letter must come first and a digit must follow it. The digits then stand wholly after the
    // point, so "47" after a letter of power p gives 47 × 10^(p − 2). milli is written only when a
    // value is returned.
    return cursor.Try([&cursor, &milli]() -> std::optional<TDecimal> {
        const TPrefixSpelling* letter = cursor.TakePrefixSpelling(true);
        if (letter == nullptr || !cursor.AtDigit())
            return std::nullopt;
        const std::string digits = cursor.TakeDigits();
        TDecimal value{digits, letter->power - static_cast<long long>(digits.size())};
        Normalise(value);
        milli = letter->power < 0;
        return value;
    });
}

// The letter code with the letter as the point: 4K7, 2M2, 0R1.
std::optional<TDecimal> TakeInnerLetterCode(TCursor& cursor, bool& milli)
{
    // Whole digits, the letter, then fraction digits, none of which may be empty: "4" and "7"
    // around a letter of power p give 47 × 10^(p − 1). With no digit after the letter, as in "4K",
    // nothing is taken here, and the plain-number path reads the K as a prefix.
    return cursor.Try([&cursor, &milli]() -> std::optional<TDecimal> {
        const std::string whole = cursor.TakeDigits();
        if (whole.empty())
            return std::nullopt;
        const TPrefixSpelling* letter = cursor.TakePrefixSpelling(true);
        if (letter == nullptr || !cursor.AtDigit())
            return std::nullopt;
        const std::string fraction = cursor.TakeDigits();
        TDecimal value{whole + fraction, letter->power - static_cast<long long>(fraction.size())};
        Normalise(value);
        milli = letter->power < 0;
        return value;
    });
}

// A value with its unit, if any: "4.7 kΩ", "4k7", "470 ohm".
std::optional<TResistance> TakeResistance(TCursor& cursor, bool grouping)
{
    TResistance resistance;
    const std::size_t start = cursor.Position();
    bool unitTaken = false;
    // Letter codes are tried before a plain number, since the number reader would take the 4 of
    // "4K7" and leave K7 behind as text after the value.
    if (auto value = TakeLeadingLetterCode(cursor, resistance.milli)) {
        resistance.value = std::move(*value);
    } else if (auto inner = TakeInnerLetterCode(cursor, resistance.milli)) {
        resistance.value = std::move(*inner);
    } else {
        resistance.number = cursor.TakeNumber(grouping);
        if (!resistance.number)
            return std::nullopt;
        resistance.value = resistance.number->value;
        const TPrefixSpelling* prefix = cursor.Try([&cursor]() {
            cursor.SkipBlanks();
            return cursor.TakePrefixSpelling(false);
        });
        if (prefix != nullptr) {
            // A prefix never moves the exponent of zero, though it still sets milli and may still
            // supply the unit.
            if (!resistance.value.IsZero())
                resistance.value.exponent += prefix->power;
            resistance.milli = prefix->power < 0;
            // A prefix spelling that includes the unit counts as the unit, so none need follow it.
            unitTaken = prefix->includesUnit;
        }
    }
    // Taken before the unit is sought, so typed ends at the number or letter code.
    resistance.typed = cursor.Slice(start, cursor.Position());
    // The unit may follow after blanks, after a letter code as well as after a number.
    resistance.unit = unitTaken || cursor.Try([&cursor]() {
        cursor.SkipBlanks();
        return TakeUnit(cursor);
    });
    return resistance;
}

// A tolerance, perhaps after a comma: ±5%, +-5%, +/-5% or 5%. Sets signOnly
// where a sign stands with no percentage after it.
std::optional<TDecimal> TakeTolerance(TCursor& cursor, std::string_view& typed, bool& signOnly)
{
    // The comma and the sign are both optional, so a bare "5%" is a tolerance too.
    return cursor.Try([&]() -> std::optional<TDecimal> {
        cursor.SkipBlanks();
        cursor.Take(",");
        cursor.SkipBlanks();
        const bool hasSign = cursor.Take("\u00B1") || cursor.Take("+/-") || cursor.Take("+-");
        cursor.SkipBlanks();
        const std::size_t percentStart = cursor.Position();
        const std::optional<TNumberRead> percent = cursor.TakeNumber();
        // signOnly ends up true only where a sign was read and no complete percentage followed:
        // "±" alone, or "±5" without %. An unsigned number without %, as in "4.7k, 100 ppm",
        // leaves it false, so ParseValue goes on to read that number as the temperature
        // coefficient.
        signOnly = hasSign && !percent;
        if (!percent)
            return std::nullopt;
        // Holds the number without its % sign, for the ToleranceNotOffered message.
        typed = cursor.Slice(percentStart, cursor.Position());
        cursor.SkipBlanks();
        signOnly = hasSign;
        if (!cursor.Take("%"))
            return std::nullopt;
        signOnly = false;
        return percent->value;
    });
}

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
    // As in TakeResistance, a prefix leaves zero's exponent alone.
    if (prefix != nullptr && !value.IsZero())
        value.exponent += prefix->power;
    return value;
}

using TRange = std::array<TDecimal, 2>;

// The range of a copied reading: (4.465K - 4.935K). Sets broken where a
// parenthesis opens but no range follows.
std::optional<TRange> TakeRange(TCursor& cursor, bool& broken)
{
    // Once "(" is read, broken stays true through every failure until both bounds and the closing
    // parenthesis are read. ParseValue then reports a malformed range rather than text after the
    // value.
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
            // The first bound must be followed by a dash, the second by the closing parenthesis.
            if (!(i == 0 ? TakeRangeDash(cursor) : cursor.Take(")")))
                return std::nullopt;
        }
        broken = false;
        return bounds;
    });
}

// The unit of a temperature coefficient after its "ppm": /C°, /°C, /℃, /K.
bool TakePerKelvin(TCursor& cursor)
{
    return cursor.Try([&cursor]() {
        cursor.SkipBlanks();
        if (!cursor.Take("/"))
            return false;
        cursor.SkipBlanks();
        // "c°" is tried before the bare c, so its degree sign is taken too.
        return cursor.TakeFolded("c\u00B0") || cursor.Take("\u00B0C") || cursor.Take("\u00B0c")
            || cursor.Take("\u2103") || cursor.TakeFolded("c") || cursor.TakeFolded("k");
    });
}

// The temperature coefficient of a copied reading: ", 100 ppm/C°".
std::optional<TDecimal> TakePpm(TCursor& cursor, std::string_view& typed)
{
    return cursor.Try([&]() -> std::optional<TDecimal> {
        cursor.SkipBlanks();
        cursor.Take(",");
        cursor.SkipBlanks();
        const std::size_t start = cursor.Position();
        const std::optional<TNumberRead> number = cursor.TakeNumber();
        if (!number)
            return std::nullopt;
        typed = cursor.Slice(start, cursor.Position());
        cursor.SkipBlanks();
        if (!cursor.TakeFolded("ppm"))
            return std::nullopt;
        // The per-kelvin unit is optional: its result is ignored, so "100 ppm" alone reads as a
        // coefficient.
        TakePerKelvin(cursor);
        return number->value;
    });
}

std::string QuotableOrEmpty(std::string_view text)
{
    // Text that IsQuotable turns down gives an empty subject, so the message quotes nothing.
    return IsQuotable(text) ? std::string(text) : std::string();
}

// The reason a value the syntax accepts is one the bands cannot hold, or
// nothing where they hold it.
std::optional<TMessage> ValueError(const TDecimal& value, std::string_view typed, bool milli,
                                   std::string_view separator)
{
    // Zero always fits: BandsForValue gives it all black bands.
    if (value.IsZero())
        return std::nullopt;
    TMessage message{TMessageKind::BelowSmallest, QuotableOrEmpty(typed)};
    message.separator = separator;
    message.milli = milli;
    // top is the place of the leading digit as a power of ten (4.7K has top 3). The bands reach
    // from place -2 to place 11.
    const long long top = value.TopPlace();
    const auto size = static_cast<long long>(value.digits.size());
    // Below 0.01 ohm. Where m was typed, first holds the value in thousandths, which is the number
    // as written before the m.
    if (top < -2) {
        if (milli) {
            TDecimal inMilli = value;
            inMilli.exponent += 3;
            message.first = PlainDecimal(inMilli, separator);
        }
        return message;
    }
    // Above 999G: past the twelfth place, or 999G with more digits after.
    if (top > 11 || (top == 11 && size > 3 && value.digits.compare(0, 3, "999") == 0)) {
        message.kind = TMessageKind::AboveLargest;
        return message;
    }
    // The last place the bands can hold: three significant digits, and
    // nothing finer than 0.01 ohm.
    const long long last = std::max(top - 2, -2LL);
    // Every digit lies at or above the last place the bands hold, so they hold the value exactly.
    if (value.exponent >= last)
        return std::nullopt;
    // For 4.7125K: top 3, last 1 and exponent -1, so kept is 3 and gives 471; the next digit, 2,
    // does not round it up, so nearest is 4.71K, TooManyDigits. For 0.0347: top -2, last -2, kept
    // 1, nearest 0.03, FinerThanStep.
    const long long kept = top - last + 1;
    long long rounded = 0;
    for (long long i = 0; i < kept; ++i)
        rounded = 10 * rounded + (value.digits[static_cast<std::size_t>(i)] - '0');
    // digits[kept] exists: the lowest digit lies below last, so there are more than kept digits. A
    // carry to 1000, as from 9.996K, is harmless, since BandsForValue strips the zeros.
    if (value.digits[static_cast<std::size_t>(kept)] >= '5')
        ++rounded;
    message.nearest = ValueText(rounded, static_cast<int>(last), separator);
    message.kind = top >= 0 ? TMessageKind::TooManyDigits : TMessageKind::FinerThanStep;
    // count is the number of significant digits typed, for the message.
    message.count = size;
    return message;
}

TValueParse Rejected(const TMessage& message)
{
    // A refusal carries no entry, only the message's text.
    return {std::nullopt, MessageText(message)};
}

TValueParse Rejected(TMessageKind kind, std::string_view subject = {})
{
    return Rejected(TMessage{kind, QuotableOrEmpty(subject)});
}

// The text after a value, without the blanks around it.
std::string_view Trimmed(std::string_view text)
{
    // Only spaces and tabs are trimmed at the front. At the back line ends go too, since the rest
    // runs to the end of the input.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty()
           && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'
               || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The range that the bands and tolerance give, as decimals.
TRange ComputedRange(const TValueBands& bands, int position)
{
    // The window's reading is written with a point and read back with no locale separator, through
    // the same TakeBound the typed range used. Both ranges are therefore compared as decimals
    // rather than as text. A bound that does not read stays a default TDecimal.
    const TReading plain = ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4, position, ".");
    TCursor expected(plain.range, {});
    TRange bounds;
    for (TDecimal& bound : bounds) {
        bound = TakeBound(expected).value_or(TDecimal{});
        expected.Take(" - ");
    }
    return bounds;
}

}  // namespace

TValueParse ParseValue(std::string_view text, std::string_view localeSeparator, bool thirdBandInUse)
{
    // An unusable locale separator is dropped, and messages then write numbers with a point.
    if (!IsUsableSeparator(localeSeparator))
        localeSeparator = {};
    const std::string_view separator = localeSeparator.empty() ? "." : localeSeparator;
    TCursor cursor(text, localeSeparator);

    cursor.SkipBlanks();
    if (cursor.AtEnd())
        return Rejected(TMessageKind::EmptyValue);
    // The hyphen is only peeked and the minus sign is taken; either way a negative value is
    // refused before any number is read.
    if (cursor.Peek() == '-' || cursor.Take("\u2212"))
        return Rejected(TMessageKind::NegativeValue);

    // The parts are read in the order CopyReadingText writes them: value and unit, tolerance,
    // range, coefficient. Each part after the value is optional, and nothing may follow the last.
    const std::optional<TResistance> resistance = TakeResistance(cursor, false);
    if (!resistance)
        return Rejected(TMessageKind::NotANumber);

    std::string_view toleranceTyped;
    bool signOnly = false;
    const std::size_t beforeTolerance = cursor.Position();
    const std::optional<TDecimal> tolerance = TakeTolerance(cursor, toleranceTyped, signOnly);
    // The subject quoted runs from where the tolerance was sought to the end of the input,
    // trimmed.
    if (signOnly)
        return Rejected(TMessageKind::TextAfterValue,
                        Trimmed(cursor.Slice(beforeTolerance, text.size())));

    bool brokenRange = false;
    const std::optional<TRange> range = TakeRange(cursor, brokenRange);
    if (brokenRange)
        return Rejected(TMessageKind::RangeNotTwoValues);

    std::string_view ppmTyped;
    const std::optional<TDecimal> ppm = TakePpm(cursor, ppmTyped);

    cursor.SkipBlanks();
    if (!cursor.AtEnd())
        return Rejected(TMessageKind::TextAfterValue, Trimmed(cursor.Rest()));

    // The whole text reads as a value; now whether the bands and pickers hold it.
    const TDecimal& value = resistance->value;
    if (const std::optional<TMessage> error =
            ValueError(value, resistance->typed, resistance->milli, separator))
        return Rejected(*error);

    TValueEntry entry;
    const std::optional<TValueBands> bands =
        BandsForValue(SignificandOf(value), static_cast<int>(value.exponent), thirdBandInUse);
    if (!bands)
        return Rejected(TMessageKind::BandsCannotHold);  // ValueError rules this out
    entry.bands = *bands;

    // A tolerance that is typed but has no position in the picker refuses the whole entry rather
    // than being dropped.
    if (tolerance) {
        entry.tolerancePosition = TolerancePositionOf(WholeValue(*tolerance, 2));
        if (!entry.tolerancePosition) {
            TMessage message{TMessageKind::ToleranceNotOffered, QuotableOrEmpty(toleranceTyped)};
            message.separator = separator;
            return Rejected(message);
        }
    }

    if (ppm) {
        const TTemperatureKind* kind = TemperatureWithPpm(WholeValue(*ppm, 0));
        if (kind == nullptr)
            return Rejected(TMessageKind::TemperatureNotOffered, ppmTyped);
        entry.temperatureCode = kind->code;
    }

    if (range) {
        // A copied reading's range must be the one its value and tolerance give.
        const int position = entry.tolerancePosition.value_or(-1);
        if (ComputedRange(*bands, position) != *range) {
            // the message writes the reading as the window does
            const TReading reading =
                ComputeReading(bands->c1, bands->c2, bands->c3, bands->c4, position, separator);
            // The message gives the reading the value and tolerance actually produce, with the
            // locale separator, and its range as nearest.
            TMessage message{TMessageKind::RangeMismatch};
            message.first = reading.value;
            message.second = ToleranceText(position);
            message.nearest = reading.range;
            return Rejected(message);
        }
    }
    // Success carries the entry and an empty message.
    return {entry, {}};
}

std::optional<TValueBands> BandsForValue(long long significand, int exponent, bool thirdBandInUse)
{
    if (significand < 0)
        return std::nullopt;
    // Zero is all black; the third band is black where it is in use and absent otherwise.
    if (significand == 0)
        return TValueBands{clBlack, clBlack, thirdBandInUse ? clBlack : clNone, clBlack};
    long long power = exponent;
    // Trailing zeros move into the power: 4700 × 10^-1 becomes 47 × 10^1. A significand still
    // above 999 has more significant digits than three bands can show.
    while (significand % 10 == 0) {
        significand /= 10;
        ++power;
    }
    if (significand > 999)
        return std::nullopt;
    const long long digits = significand >= 100 ? 3 : significand >= 10 ? 2 : 1;
    // top is the place of the leading digit: 47 × 10^1 has top 2.
    const long long top = digits - 1 + power;
    // Three digits of at most 999 × 10^9 and nothing finer than 0.01 ohm.
    if (power < -2 || top > 11)
        return std::nullopt;
    // Two digit bands reach 99 × 10^9; beyond that only three do.
    const bool three = digits == 3 || thirdBandInUse || top > 10;
    // The multiplier is the place of the last shown digit, never below -2. For 0.05 (5, power -2,
    // top -2) with two bands it is clamped to -2, and shown stays 5: bands 0 and 5 at 10^-2.
    const long long multiplier = std::max(top - (three ? 2 : 1), -2LL);
    long long shown = significand;
    // Zeros are added for the places between the multiplier and the lowest digit: 1K with two
    // bands has multiplier 2 and power 3, so shown is 10.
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

std::string ValueText(long long significand, int exponent, std::string_view decimalSeparator)
{
    // Uses the fewest bands that hold the value, with no tolerance, so only the value text is
    // used. Empty where the bands cannot hold it.
    const std::optional<TValueBands> bands = BandsForValue(significand, exponent, false);
    if (!bands)
        return {};
    return ComputeReading(bands->c1, bands->c2, bands->c3, bands->c4, -1, decimalSeparator).value;
}

std::string_view ToleranceText(int tolerancePosition)
{
    const TToleranceKind* kind = ToleranceAt(tolerancePosition);
    // Empty for a position with no tolerance kind, which CopyReadingText then leaves out.
    return kind != nullptr ? kind->text : std::string_view();
}

std::string CopyReadingText(const TReading& reading, int tolerancePosition,
                            TColorCode temperatureCode)
{
    // Written in the order ParseValue reads, with "ppm/C°" the first spelling TakePerKelvin
    // accepts, so a copied reading can be pasted back into ParseValue.
    std::string text = reading.value;
    text += " \u03A9";
    if (const std::string_view tolerance = ToleranceText(tolerancePosition); !tolerance.empty()) {
        text += ' ';
        text += tolerance;
    }
    text += " (";
    text += reading.range;
    text += ')';
    // The coefficient is written only where the code names a known temperature kind.
    if (const TTemperatureKind* kind = TemperatureWithCode(temperatureCode)) {
        text += ", ";
        text += std::to_string(kind->ppm);
        text += " ppm/C\u00B0";
    }
    return text;
}

}  // namespace veskarn
