// SPDX-License-Identifier: MIT
#include "model/readers/valuegrammar.h"

#include <algorithm>
#include <utility>

#include "model/colourcode/bandkinds.h"
#include "model/readers/quoting.h"

namespace veskarn {

// Longer spellings are tried first, "ohms" before "ohm", so a plural is taken whole and no "s" is
// left behind. A bare R or r also counts as the unit; TakeWholeUnit decides whether it stands as a
// word of its own.
bool TakeUnit(TCursor& cursor)
{
    return cursor.TakeFolded("ohms") || cursor.TakeFolded("ohm") || cursor.Take("\u03A9")
        || cursor.Take("\u2126") || cursor.Take("R") || cursor.Take("r")
        || cursor.Take("\u041E\u043C") || cursor.Take("\u043E\u043C")
        || cursor.Take("\u041E\u041C");  // Ом, ом, ОМ
}

namespace {

// The letter code with nothing before the point: R47, K47.
std::optional<TDecimal> TakeLeadingLetterCode(TCursor& cursor, bool& milli)
{
    return cursor.Try([&cursor, &milli]() -> std::optional<TDecimal> {
        const TPrefixSpelling* letter = cursor.TakePrefixSpelling(true);
        if (letter == nullptr || !cursor.AtDigit())
            return std::nullopt;
        const std::string digits = cursor.TakeDigits();
        // The letter sets the power and the digits are a fraction after it. With K at power 3,
        // "K47" gives digits "47" and exponent 3 - 2 = 1, which is 470.
        TDecimal value{digits, letter->power - static_cast<long long>(digits.size())};
        Normalise(value);
        // A negative power marks the value as typed in milli. ValueError then also quotes a
        // too-small value in milli units.
        milli = letter->power < 0;
        return value;
    });
}

// The letter code with the letter as the point: 4K7, 2M2, 0R1.
std::optional<TDecimal> TakeInnerLetterCode(TCursor& cursor, bool& milli)
{
    return cursor.Try([&cursor, &milli]() -> std::optional<TDecimal> {
        const std::string whole = cursor.TakeDigits();
        if (whole.empty())
            return std::nullopt;
        const TPrefixSpelling* letter = cursor.TakePrefixSpelling(true);
        if (letter == nullptr || !cursor.AtDigit())
            return std::nullopt;
        const std::string fraction = cursor.TakeDigits();
        // The two digit runs join into one significand, and the letter stands where the point
        // would be. With K at power 3, "4K7" gives digits "47" and exponent 3 - 1 = 2, which is
        // 4700.
        TDecimal value{whole + fraction, letter->power - static_cast<long long>(fraction.size())};
        Normalise(value);
        milli = letter->power < 0;
        return value;
    });
}

// A unit that is a word of its own: the R of "RES" is none.
bool TakeWholeUnit(TCursor& cursor)
{
    // The unit must not run on into more letters. So the R of "RES" or the "ohm" of "ohmic" is
    // refused, and the Try gives the letters back.
    return cursor.Try([&cursor]() { return TakeUnit(cursor) && cursor.LetterLength() == 0; });
}

}  // namespace

// A value with its unit, if any: "4.7 kΩ", "4k7", "470 ohm".
std::optional<TTypedValue> TakeResistance(TCursor& cursor, bool grouping)
{
    TTypedValue resistance;
    const std::size_t start = cursor.Position();
    bool unitTaken = false;
    if (auto value = TakeLeadingLetterCode(cursor, resistance.milli)) {
        resistance.value = std::move(*value);
    } else if (auto inner = TakeInnerLetterCode(cursor, resistance.milli)) {
        resistance.value = std::move(*inner);
    } else {
        resistance.number = cursor.TakeNumber(grouping);
        if (!resistance.number)
            return std::nullopt;
        resistance.value = resistance.number->value;
        // A prefix is no prefix where a word goes on after it ("4.7 Keramik"),
        // unless that word is the unit ("4.7KOHM").
        bool unitAfterPrefix = false;
        // In "4.7KOHM", K is followed by letters, but they read as a whole unit, so the prefix is
        // kept. In "4.7 Keramik" the letters after K are no unit, so nullptr comes back and the K
        // is left unread.
        const TPrefixSpelling* prefix = cursor.Try([&cursor, &unitAfterPrefix]() {
            cursor.SkipBlanks();
            const TPrefixSpelling* taken = cursor.TakePrefixSpelling(false);
            if (taken != nullptr && !taken->includesUnit && cursor.LetterLength() > 0)
                unitAfterPrefix = TakeWholeUnit(cursor);
            return taken != nullptr && !taken->includesUnit && cursor.LetterLength() > 0 ? nullptr
                                                                                         : taken;
        });
        if (prefix != nullptr) {
            // A zero keeps its exponent, so "0k" reads as the same decimal as "0".
            if (!resistance.value.IsZero())
                resistance.value.exponent += prefix->power;
            resistance.milli = prefix->power < 0;
            unitTaken = prefix->includesUnit || unitAfterPrefix;
        }
    }
    // typed covers the number with any prefix or joined unit ("4.7KOHM"), but not a unit after
    // blanks. Messages quote this text.
    resistance.typed = cursor.Slice(start, cursor.Position());
    // The unit may still follow after blanks ("470 ohm"). The Try keeps the cursor in place where
    // none does.
    resistance.unit = unitTaken || cursor.Try([&cursor]() {
        cursor.SkipBlanks();
        return TakeWholeUnit(cursor);
    });
    return resistance;
}

// A tolerance, perhaps after a comma: ±5%, +-5%, +/-5% or 5%. Sets signOnly
// where a sign stands with no percentage after it.
std::optional<TDecimal> TakeTolerance(TCursor& cursor, std::string_view& typed, bool& signOnly)
{
    return cursor.Try([&]() -> std::optional<TDecimal> {
        cursor.SkipBlanks();
        cursor.Take(",");
        cursor.SkipBlanks();
        const bool hasSign = cursor.Take("\u00B1") || cursor.Take("+/-") || cursor.Take("+-");
        cursor.SkipBlanks();
        const std::size_t percentStart = cursor.Position();
        const std::optional<TNumberRead> percent = cursor.TakeNumber();
        // signOnly and typed are set through references, so they keep their values even when the
        // Try fails. "±5" leaves signOnly true, and so does "±" alone; "5" and "±5%" leave it
        // false.
        signOnly = hasSign && !percent;
        if (!percent)
            return std::nullopt;
        typed = cursor.Slice(percentStart, cursor.Position());
        cursor.SkipBlanks();
        signOnly = hasSign;
        if (!cursor.Take("%"))
            return std::nullopt;
        signOnly = false;
        return percent->value;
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
        // "c°" is tried before a bare "c", so the degree sign is not left over.
        return cursor.TakeFolded("c\u00B0") || cursor.Take("\u00B0C") || cursor.Take("\u00B0c")
            || cursor.Take("\u2103") || cursor.TakeFolded("c") || cursor.TakeFolded("k");
    });
}

std::optional<TDecimal> TakePpmNumber(TCursor& cursor, std::string_view& typed)
{
    const std::size_t start = cursor.Position();
    const std::optional<TNumberRead> number = cursor.TakeNumber();
    if (!number)
        return std::nullopt;
    typed = cursor.Slice(start, cursor.Position());
    cursor.SkipBlanks();
    if (!cursor.TakeFolded("ppm"))
        return std::nullopt;
    // The per-kelvin unit is optional and its result is ignored, so "100 ppm" alone is accepted.
    TakePerKelvin(cursor);
    return number->value;
}

std::string QuotableOrEmpty(std::string_view text)
{
    return text.empty() || text.size() > MaxQuoted ? std::string() : QuotedText(text);
}

namespace {

// The reason a value the syntax accepts is one the bands cannot hold, or
// nothing where they hold it.
std::optional<TMessage> ValueError(const TDecimal& value, std::string_view typed, bool milli,
                                   std::string_view separator)
{
    if (value.IsZero())
        return std::nullopt;
    // The message starts as BelowSmallest and is switched to another kind below where the value is
    // too large or too precise.
    TMessage message{TMessageKind::BelowSmallest, QuotableOrEmpty(typed)};
    message.separator = separator;
    message.milli = milli;
    const long long top = value.TopPlace();
    const auto size = static_cast<long long>(value.digits.size());
    // The leading digit lies below the hundredths place (0.004 has its top at -3). A milli value
    // is also given in milli units: 4×10^-3 becomes 4×10^0, written "4".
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
    if (value.exponent >= last)
        return std::nullopt;
    // exponent < last means the value has more digits than kept, so digits[kept] exists. Example:
    // 4.705k is 4705×10^0 with top 3 and last 1; kept is 3, 470 rounds up on the 5 to 471, and
    // nearest is 471×10^1, "4.71K".
    const long long kept = top - last + 1;
    long long rounded = 0;
    for (long long i = 0; i < kept; ++i)
        rounded = 10 * rounded + (value.digits[static_cast<std::size_t>(i)] - '0');
    if (value.digits[static_cast<std::size_t>(kept)] >= '5')
        ++rounded;
    message.nearest = ValueText(rounded, static_cast<int>(last), separator);
    // 0.125 has top -1 and last -2, so kept is 2 and 12 rounds to 13, "0.13". The kind is
    // FinerThanStep because the top is below the ones place.
    message.kind = top >= 0 ? TMessageKind::TooManyDigits : TMessageKind::FinerThanStep;
    message.count = size;
    return message;
}

}  // namespace

TValueParse Rejected(const TMessage& message)
{
    TValueParse parse;
    // Only error is set. entry stays empty, which tells callers the text was refused.
    parse.error = MessageText(message);
    return parse;
}

TValueParse Rejected(TMessageKind kind, std::string_view subject)
{
    return Rejected(TMessage{kind, QuotableOrEmpty(subject)});
}

// The text after a value, without the blanks around it.
std::string_view Trimmed(std::string_view text)
{
    // Only blanks and tabs are trimmed at the front, but line endings are trimmed at the back too,
    // so a copied line with its CR LF trims cleanly.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty()
           && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'
               || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string_view Unwrapped(std::string_view text)
{
    const auto withoutSeparator = [](std::string_view cell) {
        cell = Trimmed(cell);
        if (!cell.empty() && (cell.back() == ',' || cell.back() == ';'))
            cell = Trimmed(cell.substr(0, cell.size() - 1));
        return cell;
    };
    text = withoutSeparator(text);
    // Example: `"4k7";` first loses the semicolon, then the quotes, giving 4k7. `"a" "b"` holds an
    // inner quote and stays as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"'
        && text.substr(1, text.size() - 2).find('"') == std::string_view::npos)
        text = withoutSeparator(text.substr(1, text.size() - 2));
    return text;
}

std::optional<int> TakeToleranceLetter(TCursor& cursor)
{
    return cursor.Try([&cursor]() -> std::optional<int> {
        // The letter must follow a blank, so "2k2F" is not read here.
        if (!cursor.AtBlank())
            return std::nullopt;
        cursor.SkipBlanks();
        const char letter = cursor.Peek();
        // upper case only, as the pickers write them: m is milli, k kilo
        if (letter < 'A' || letter > 'Z')
            return std::nullopt;
        cursor.Take(std::string_view(&letter, 1));
        const char next = cursor.Peek();
        // The letter must end a word: at the end, or before a blank, a comma, a parenthesis or a
        // semicolon. So "2k2 Foo" is refused.
        if (!cursor.AtEnd() && !cursor.AtBlank() && next != ',' && next != '(' && next != ';')
            return std::nullopt;
        return TolerancePositionOfLetter(letter);
    });
}

std::optional<TMessage> AmbiguityOf(const TTypedValue& resistance)
{
    // Only a number with a thousands reading is ambiguous; letter codes and ungrouped numbers
    // never are.
    if (!resistance.number || !resistance.number->asThousands)
        return std::nullopt;
    TMessage message(TMessageKind::AmbiguousThousands, QuotableOrEmpty(resistance.typed));
    // the prefix or unit as typed, after the number
    TCursor digits(resistance.typed, {});
    // The number is read again from typed to find what followed it, such as the "k" of "4,700k".
    // Both readings in the message then carry that prefix or unit.
    digits.TakeNumber(true);
    const std::string after(Trimmed(digits.Rest()));
    message.first = *resistance.number->asThousands + after;
    message.second = resistance.number->asDecimal + after;
    // Text too long to quote leaves subject empty, so a generic subject stands in.
    if (message.subject.empty())
        message.subject = "The number";
    return message;
}

TValueParse EntryForResistance(const TTypedValue& resistance, std::string_view separator,
                               bool thirdBandInUse)
{
    // Ambiguity is checked before ValueError, so "4,700" is never refused for its size under one
    // guess.
    if (const std::optional<TMessage> ambiguity = AmbiguityOf(resistance))
        return Rejected(*ambiguity);
    const TDecimal& value = resistance.value;
    if (const std::optional<TMessage> error =
            ValueError(value, resistance.typed, resistance.milli, separator))
        return Rejected(*error);
    const std::optional<TValueBands> bands =
        BandsForValue(SignificandOf(value), static_cast<int>(value.exponent), thirdBandInUse);
    if (!bands)
        return Rejected(TMessageKind::BandsCannotHold);  // ValueError rules this out
    TValueParse parse;
    // The value alone sets only bands. Tolerance and temperature stay empty for callers to fill
    // from the rest of the text.
    parse.entry = TValueEntry{*bands, std::nullopt, std::nullopt};
    return parse;
}

std::string EntryText(const TValueEntry& entry, std::string_view separator)
{
    const TValueBands& bands = entry.bands;
    // Tolerance position -1 is passed because only the reading's value is used here, not its
    // range.
    std::string text =
        ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4, -1, separator).value + " \u03A9";
    // An absent position becomes -1 and an absent code becomes -1, so each clause is written only
    // where the entry names one.
    if (const TToleranceKind* kind = ToleranceAt(entry.tolerancePosition.value_or(-1))) {
        text += ' ';
        text += ToleranceTextWith(*kind, separator);
    }
    if (const TTemperatureKind* kind = TemperatureWithCode(entry.temperatureCode.value_or(-1))) {
        text += ", ";
        text += std::to_string(kind->ppm);
        text += " ppm/C\u00B0";
    }
    return text;
}

}  // namespace veskarn
