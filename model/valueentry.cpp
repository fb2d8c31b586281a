// SPDX-License-Identifier: MIT
#include "model/valueentry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace veskarn {

namespace {

// An exact non-negative decimal, digits × 10^exponent. The digits carry no
// leading or trailing zeros, so equal values compare equal; no digits is zero.
// Typed values are kept as text because a pasted value may have thousands of
// digits, and no binary fraction holds 0.1 exactly.
struct TDecimal {
    std::string digits;
    long long exponent = 0;

    bool IsZero() const { return digits.empty(); }
    // The power of ten of the leading digit.
    long long TopPlace() const { return static_cast<long long>(digits.size()) - 1 + exponent; }
    friend bool operator==(const TDecimal&, const TDecimal&) = default;
};

void Normalise(TDecimal& number)
{
    const std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number = {};
        return;
    }
    number.digits.erase(0, first);
    const std::size_t last = number.digits.find_last_not_of('0');
    number.exponent += static_cast<long long>(number.digits.size() - 1 - last);
    number.digits.erase(last + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Blanks that people and word processors put between a number and its unit.
constexpr std::array<std::string_view, 7> Blanks{
    " ",      "\t", "\r", "\n",
    "\u00A0",  // no-break space
    "\u202F",  // narrow no-break space
    "\u2009",  // thin space
};

// Reads the text front to back; every Take... either consumes what it names
// and returns true, or leaves the position alone.
class TCursor {
public:
    TCursor(std::string_view text, std::string_view localeSeparator)
        : text_(text)
        , localeSeparator_(localeSeparator)
    { }

    std::size_t Position() const { return position_; }
    void Reset(std::size_t position) { position_ = position; }
    void Advance(std::size_t count) { position_ = std::min(position_ + count, text_.size()); }
    bool AtEnd() const { return position_ >= text_.size(); }
    std::string_view Rest() const { return text_.substr(std::min(position_, text_.size())); }
    std::string_view Slice(std::size_t from, std::size_t to) const
    {
        return text_.substr(from, to - from);
    }

    char Peek(std::size_t ahead = 0) const
    {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }

    bool Take(std::string_view literal)
    {
        if (Rest().substr(0, literal.size()) != literal || literal.empty())
            return false;
        position_ += literal.size();
        return true;
    }

    // literal in lower-case ASCII, matched without regard to ASCII case.
    bool TakeFolded(std::string_view literal)
    {
        const std::string_view rest = Rest();
        if (rest.size() < literal.size())
            return false;
        for (std::size_t i = 0; i < literal.size(); ++i) {
            char c = rest[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != literal[i])
                return false;
        }
        position_ += literal.size();
        return true;
    }

    void SkipBlanks()
    {
        bool more = true;
        while (more) {
            more = false;
            for (const std::string_view blank : Blanks)
                more = more || Take(blank);
        }
    }

    std::string TakeDigits()
    {
        const std::size_t start = position_;
        while (IsDigit(Peek()))
            ++position_;
        return std::string(text_.substr(start, position_ - start));
    }

    // The length of a decimal separator at the position, 0 when none.
    std::size_t SeparatorLength() const
    {
        const std::string_view rest = Rest();
        if (!rest.empty() && (rest.front() == '.' || rest.front() == ','))
            return 1;
        if (!localeSeparator_.empty()
            && rest.substr(0, localeSeparator_.size()) == localeSeparator_)
            return localeSeparator_.size();
        return 0;
    }

    // Digits with at most one separator among them, which must have a digit
    // after it: "4.7", ".47", "470"; not "47." nor "4.7.1" beyond "4.7".
    std::optional<TDecimal> TakeNumber()
    {
        const std::size_t start = position_;
        std::string whole = TakeDigits();
        std::string fraction;
        const std::size_t separator = SeparatorLength();
        if (separator != 0 && IsDigit(Peek(separator))) {
            position_ += separator;
            fraction = TakeDigits();
        }
        if (whole.empty() && fraction.empty()) {
            position_ = start;
            return std::nullopt;
        }
        TDecimal number{whole + fraction, -static_cast<long long>(fraction.size())};
        Normalise(number);
        return number;
    }

private:
    std::string_view text_;
    std::string_view localeSeparator_;
    std::size_t position_ = 0;
};

// A unit prefix after a number: k, M, G and SPICE's meg multiply; m is milli.
std::optional<int> TakePrefix(TCursor& cursor)
{
    if (cursor.TakeFolded("meg"))
        return 6;
    int power = 0;
    switch (cursor.Peek()) {
    case 'k':
    case 'K':
        power = 3;
        break;
    case 'M':
        power = 6;
        break;
    case 'm':
        power = -3;
        break;
    case 'g':
    case 'G':
        power = 9;
        break;
    default:
        return std::nullopt;
    }
    cursor.Advance(1);
    return power;
}

// The letters of the letter code, where the letter stands for the point.
std::optional<int> LetterCodePower(char letter)
{
    switch (letter) {
    case 'R':
    case 'r':
        return 0;
    case 'k':
    case 'K':
        return 3;
    case 'M':
        return 6;
    case 'm':
        return -3;
    case 'g':
    case 'G':
        return 9;
    default:
        return std::nullopt;
    }
}

bool TakeUnit(TCursor& cursor)
{
    return cursor.TakeFolded("ohms") || cursor.TakeFolded("ohm") || cursor.Take("\u03A9")
        || cursor.Take("\u2126") || cursor.Take("R") || cursor.Take("r");
}

// The tolerance picker's entries in picker order, in hundredths of a percent.
constexpr std::array<int, 9> ToleranceHundredths{100, 200, 50, 25, 10, 5, 500, 1000, 2000};
constexpr std::array<std::string_view, 9> ToleranceTexts{
    "\u00B11%",    "\u00B12%", "\u00B10.5%", "\u00B10.25%", "\u00B10.1%",
    "\u00B10.05%", "\u00B15%", "\u00B110%",  "\u00B120%",
};

// The temperature picker's codes 1..4, by ppm/C°.
constexpr std::array<int, 4> TemperaturePpm{100, 50, 15, 25};

// A small whole value of the decimal, or -1 where it is not whole or too big.
long long WholeValue(const TDecimal& number, long long scalePower)
{
    if (number.IsZero())
        return 0;
    const long long exponent = number.exponent + scalePower;
    if (exponent < 0 || number.TopPlace() + scalePower > 12)
        return -1;
    long long value = 0;
    for (const char digit : number.digits)
        value = 10 * value + (digit - '0');
    for (long long i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// Whether outside text may be quoted back in a message: short, valid UTF-8,
// and free of controls and of marks that reorder what follows them.
bool IsQuotable(std::string_view text)
{
    constexpr std::size_t MaxQuoted = 24;
    if (text.empty() || text.size() > MaxQuoted)
        return false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t point = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            point = lead & 0x0Fu;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            point = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            return false;
        }
        if (lead >= 0xF5 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            point = (point << 6) | (next & 0x3Fu);
        }
        const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
        const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
        const bool surrogate = point >= 0xD800 && point < 0xE000;
        const bool reordering = point == 0x200E || point == 0x200F
            || (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069)
            || point == 0x061C;
        if (overlong || control || surrogate || reordering || point > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// A separator the parser can take beside "." and ",": valid, and nothing the
// syntax already gives a meaning to.
bool IsUsableSeparator(std::string_view separator)
{
    const bool blank = std::find(Blanks.begin(), Blanks.end(), separator) != Blanks.end();
    return !blank && IsQuotable(separator)
        && std::none_of(separator.begin(), separator.end(), [](char c) {
               const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
               return IsDigit(c) || letter
                   || std::string_view("+-()%/ ").find(c) != std::string_view::npos;
           });
}

// digits × 10^exponent written out, or nothing where that would be long.
std::string PlainDecimal(const TDecimal& number, std::string_view separator)
{
    if (number.IsZero())
        return "0";
    const long long count = static_cast<long long>(number.digits.size());
    if (count > 20 || number.exponent > 20 || number.exponent < -20)
        return {};
    std::string text = number.digits;
    if (number.exponent >= 0)
        return text.append(static_cast<std::size_t>(number.exponent), '0');
    const long long fraction = -number.exponent;
    if (fraction >= count)
        text.insert(0, static_cast<std::size_t>(fraction - count + 1), '0');
    text.insert(text.size() - static_cast<std::size_t>(fraction), separator);
    return text;
}

std::string_view Subject(std::string_view typed)
{
    return IsQuotable(typed) ? typed : std::string_view("The value");
}

// The reason a value the syntax accepts is one the bands cannot hold, or
// nothing where they hold it.
std::optional<std::string> ValueError(const TDecimal& value, std::string_view typed, bool milli,
                                      std::string_view separator)
{
    if (value.IsZero())
        return std::nullopt;
    const std::string subject(Subject(typed));
    const long long top = value.TopPlace();
    const auto size = static_cast<long long>(value.digits.size());
    std::string sep(separator);
    std::string reason;
    std::string nearest;
    if (top < -2) {
        // 2m2: say what was read, as m and M are easily swapped.
        TDecimal inMilli = value;
        inMilli.exponent += 3;
        const std::string written = milli ? PlainDecimal(inMilli, separator) : std::string();
        reason = subject + (written.empty() ? " is" : " is " + written + " m\u03A9,") + " below 0"
            + sep + "01 \u03A9, the smallest value the bands hold other than 0";
    } else {
        // Above 999G: past the twelfth place, or 999G with more digits after.
        const bool above =
            top > 11 || (top == 11 && size > 3 && value.digits.compare(0, 3, "999") == 0);
        if (above) {
            reason = subject + " is above 999G, the largest value the bands hold";
        } else {
            // The last place the bands can hold: three significant digits,
            // and nothing finer than 0.01 ohm.
            const long long last = std::max(top - 2, -2LL);
            if (value.exponent >= last)
                return std::nullopt;
            const long long kept = top - last + 1;
            long long rounded = 0;
            for (long long i = 0; i < kept; ++i)
                rounded = 10 * rounded + (value.digits[static_cast<std::size_t>(i)] - '0');
            if (value.digits[static_cast<std::size_t>(kept)] >= '5')
                ++rounded;
            nearest = ValueText(rounded, static_cast<int>(last), separator);
            if (top >= 0)
                reason = subject + " needs " + std::to_string(size)
                    + " significant digits; the bands hold 3";
            else
                reason = subject + " is finer than the smallest step the bands hold, 0" + sep
                    + "01 \u03A9";
        }
    }
    if (milli)
        reason += ": m means milli and M mega";
    reason += '.';
    if (!nearest.empty())
        reason += " Nearest: " + nearest + '.';
    return reason;
}

std::string AfterValueError(std::string_view rest)
{
    std::string_view trimmed = rest;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
        trimmed.remove_prefix(1);
    while (!trimmed.empty()
           && (trimmed.back() == ' ' || trimmed.back() == '\t' || trimmed.back() == '\r'
               || trimmed.back() == '\n'))
        trimmed.remove_suffix(1);
    if (IsQuotable(trimmed))
        return "\u201C" + std::string(trimmed)
            + "\u201D after the value is not a unit or a tolerance.";
    return "The text after the value is not a unit or a tolerance.";
}

TValueParse Rejected(std::string reason)
{
    return {std::nullopt, std::move(reason)};
}

}  // namespace

TValueParse ParseValue(std::string_view text, std::string_view localeSeparator, bool thirdBandInUse)
{
    if (!IsUsableSeparator(localeSeparator))
        localeSeparator = {};
    const std::string_view separator = localeSeparator.empty() ? "." : localeSeparator;
    TCursor cursor(text, localeSeparator);

    cursor.SkipBlanks();
    if (cursor.AtEnd())
        return Rejected("Type a value, such as 4700, 4.7K or 4K7.");
    if (cursor.Peek() == '-' || cursor.Take("\u2212"))
        return Rejected("A resistance cannot be negative.");

    // The value: a number with an optional prefix, or the letter code.
    const std::size_t valueStart = cursor.Position();
    TDecimal value;
    bool milli = false;
    const std::optional<int> leadingLetter = LetterCodePower(cursor.Peek());
    if (leadingLetter && IsDigit(cursor.Peek(1))) {
        // R47, K47: nothing before the point
        cursor.Advance(1);
        value.digits = cursor.TakeDigits();
        value.exponent = *leadingLetter - static_cast<long long>(value.digits.size());
        milli = *leadingLetter < 0;
        Normalise(value);
    } else {
        const std::string whole = cursor.TakeDigits();
        const std::optional<int> letter = LetterCodePower(cursor.Peek());
        if (!whole.empty() && letter && IsDigit(cursor.Peek(1))) {
            // 4K7, 2M2, 0R1
            cursor.Advance(1);
            const std::string fraction = cursor.TakeDigits();
            value = {whole + fraction, *letter - static_cast<long long>(fraction.size())};
            milli = *letter < 0;
            Normalise(value);
        } else {
            cursor.Reset(valueStart);
            const std::optional<TDecimal> number = cursor.TakeNumber();
            if (!number)
                return Rejected("Not a value: write a number, such as 4700, 4.7K or 4K7.");
            value = *number;
            const std::size_t beforePrefix = cursor.Position();
            cursor.SkipBlanks();
            if (const std::optional<int> power = TakePrefix(cursor)) {
                if (!value.IsZero())
                    value.exponent += *power;
                milli = *power < 0;
            } else {
                cursor.Reset(beforePrefix);
            }
        }
    }
    const std::size_t valueEnd = cursor.Position();

    const std::size_t beforeUnit = cursor.Position();
    cursor.SkipBlanks();
    if (!TakeUnit(cursor))
        cursor.Reset(beforeUnit);

    // A tolerance, perhaps after a comma: ±5%, +-5%, +/-5% or 5%.
    std::optional<TDecimal> tolerance;
    std::string_view toleranceTyped;
    const std::size_t beforeTolerance = cursor.Position();
    cursor.SkipBlanks();
    cursor.Take(",");
    cursor.SkipBlanks();
    const bool hasSign = cursor.Take("\u00B1") || cursor.Take("+/-") || cursor.Take("+-");
    cursor.SkipBlanks();
    const std::size_t percentStart = cursor.Position();
    if (const std::optional<TDecimal> percent = cursor.TakeNumber()) {
        toleranceTyped = cursor.Slice(percentStart, cursor.Position());
        cursor.SkipBlanks();
        if (cursor.Take("%"))
            tolerance = percent;
    }
    if (!tolerance) {
        if (hasSign)
            return Rejected(AfterValueError(cursor.Slice(beforeTolerance, text.size())));
        cursor.Reset(beforeTolerance);
    }

    // The range of a copied reading: (4.465K - 4.935K).
    std::optional<std::array<TDecimal, 2>> range;
    const std::size_t beforeRange = cursor.Position();
    cursor.SkipBlanks();
    if (cursor.Take("(")) {
        std::array<TDecimal, 2> bounds;
        bool complete = true;
        for (std::size_t i = 0; i < bounds.size() && complete; ++i) {
            cursor.SkipBlanks();
            const std::optional<TDecimal> bound = cursor.TakeNumber();
            complete = bound.has_value();
            if (!complete)
                break;
            bounds[i] = *bound;
            cursor.SkipBlanks();
            if (const std::optional<int> power = TakePrefix(cursor); power && !bound->IsZero())
                bounds[i].exponent += *power;
            cursor.SkipBlanks();
            complete = cursor.Take(i == 0 ? "-" : ")");
        }
        if (!complete)
            return Rejected(
                "The range in parentheses is not two values, such as (4.465K - 4.935K).");
        range = bounds;
    } else {
        cursor.Reset(beforeRange);
    }

    // The temperature coefficient of a copied reading: ", 100 ppm/C°".
    std::optional<TDecimal> ppm;
    std::string_view ppmTyped;
    const std::size_t beforePpm = cursor.Position();
    cursor.SkipBlanks();
    cursor.Take(",");
    cursor.SkipBlanks();
    const std::size_t ppmStart = cursor.Position();
    if (const std::optional<TDecimal> number = cursor.TakeNumber()) {
        ppmTyped = cursor.Slice(ppmStart, cursor.Position());
        cursor.SkipBlanks();
        if (cursor.TakeFolded("ppm")) {
            ppm = number;
            const std::size_t afterPpm = cursor.Position();
            cursor.SkipBlanks();
            if (cursor.Take("/")) {
                cursor.SkipBlanks();
                const bool unit = cursor.TakeFolded("c\u00B0") || cursor.Take("\u00B0C")
                    || cursor.Take("\u00B0c") || cursor.TakeFolded("c") || cursor.TakeFolded("k");
                if (!unit)
                    cursor.Reset(afterPpm);
            } else {
                cursor.Reset(afterPpm);
            }
        }
    }
    if (!ppm)
        cursor.Reset(beforePpm);

    cursor.SkipBlanks();
    if (!cursor.AtEnd())
        return Rejected(AfterValueError(cursor.Rest()));

    // The whole text reads as a value; now whether the bands and pickers hold it.
    std::string_view typed = cursor.Slice(valueStart, valueEnd);
    if (const std::optional<std::string> error = ValueError(value, typed, milli, separator))
        return Rejected(*error);

    TValueEntry entry;
    long long significand = 0;
    for (const char digit : value.digits)
        significand = 10 * significand + (digit - '0');
    const std::optional<TValueBands> bands =
        BandsForValue(significand, static_cast<int>(value.exponent), thirdBandInUse);
    if (!bands)
        return Rejected("The bands cannot hold this value.");  // ValueError rules this out
    entry.bands = *bands;

    if (tolerance) {
        const long long hundredths = WholeValue(*tolerance, 2);
        const auto* found =
            std::find(ToleranceHundredths.begin(), ToleranceHundredths.end(), hundredths);
        if (found == ToleranceHundredths.end()) {
            const std::string written = IsQuotable(toleranceTyped)
                ? "\u00B1" + std::string(toleranceTyped) + "%"
                : std::string("That tolerance");
            return Rejected(written
                            + " is not a tolerance the bands offer: \u00B10.05%, \u00B10.1%, "
                              "\u00B10.25%, \u00B10.5%, \u00B11%, \u00B12%, \u00B15%, \u00B110% "
                              "and \u00B120%.");
        }
        entry.tolerancePosition = static_cast<int>(found - ToleranceHundredths.begin());
    }

    if (ppm) {
        const long long whole = WholeValue(*ppm, 0);
        const auto* found = std::find(TemperaturePpm.begin(), TemperaturePpm.end(), whole);
        if (found == TemperaturePpm.end()) {
            const std::string written = IsQuotable(ppmTyped)
                ? std::string(ppmTyped) + " ppm/C\u00B0"
                : std::string("That temperature coefficient");
            return Rejected(written
                            + " is not a temperature band: the bands offer 100, 50, 25 and 15 "
                              "ppm/C\u00B0.");
        }
        entry.temperatureCode = static_cast<TColorCode>(found - TemperaturePpm.begin()) + 1;
    }

    if (range) {
        // A copied reading's range must be the one its value and tolerance give.
        const int position = entry.tolerancePosition.value_or(-1);
        const TReading plain =
            ComputeReading(bands->c1, bands->c2, bands->c3, bands->c4, position, ".");
        TCursor expected(plain.range, {});
        std::array<TDecimal, 2> bounds;
        for (TDecimal& bound : bounds) {
            bound = expected.TakeNumber().value_or(TDecimal{});
            if (const std::optional<int> power = TakePrefix(expected); power && !bound.IsZero())
                bound.exponent += *power;
            expected.Take(" - ");
        }
        if (bounds != *range) {
            // the message writes the reading as the window does
            const TReading reading =
                ComputeReading(bands->c1, bands->c2, bands->c3, bands->c4, position, separator);
            const std::string tolerancePart = position >= 0
                ? " at " + std::string(ToleranceText(position))
                : std::string(" with no tolerance");
            return Rejected("The range in parentheses does not match " + reading.value
                            + tolerancePart + ", which spans " + reading.range + ".");
        }
    }
    return {entry, {}};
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
    // Two digit bands reach 99 × 10^9; beyond that only three do.
    const bool three = digits == 3 || thirdBandInUse || top > 10;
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

std::string ValueText(long long significand, int exponent, std::string_view decimalSeparator)
{
    const std::optional<TValueBands> bands = BandsForValue(significand, exponent, false);
    if (!bands)
        return {};
    return ComputeReading(bands->c1, bands->c2, bands->c3, bands->c4, -1, decimalSeparator).value;
}

std::string_view ToleranceText(int tolerancePosition)
{
    if (tolerancePosition < 0 || tolerancePosition >= static_cast<int>(ToleranceTexts.size()))
        return {};
    return ToleranceTexts[static_cast<std::size_t>(tolerancePosition)];
}

std::string CopyReadingText(const TReading& reading, int tolerancePosition,
                            TColorCode temperatureCode)
{
    std::string text = reading.value;
    text += " \u03A9";
    if (const std::string_view tolerance = ToleranceText(tolerancePosition); !tolerance.empty()) {
        text += ' ';
        text += tolerance;
    }
    text += " (";
    text += reading.range;
    text += ')';
    if (temperatureCode >= 1 && temperatureCode <= static_cast<int>(TemperaturePpm.size())) {
        text += ", ";
        text += std::to_string(TemperaturePpm[static_cast<std::size_t>(temperatureCode - 1)]);
        text += " ppm/C\u00B0";
    }
    return text;
}

}  // namespace veskarn
