// SPDX-License-Identifier: MIT
#include "model/readers/description.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/colourcode/bandkinds.h"
#include "model/readers/messages.h"
#include "model/readers/scanner.h"
#include "model/readers/valuegrammar.h"

namespace veskarn {

namespace {

// Imperial package codes and their metric names.
struct TPackage {
    std::string_view imperial;
    std::string_view metric;
};

constexpr std::array<TPackage, 8> Packages{{
    {"0201", "0603"},
    {"0402", "1005"},
    {"0603", "1608"},
    {"0805", "2012"},
    {"1206", "3216"},
    {"1210", "3225"},
    {"2010", "5025"},
    {"2512", "6332"},
}};

bool IsPunctuation(char c)
{
    return std::string_view(",;[]()").find(c) != std::string_view::npos;
}

// Whether a token ends here: the end, a blank or punctuation.
bool AtTokenEnd(const TCursor& cursor)
{
    return cursor.AtEnd() || cursor.AtBlank() || IsPunctuation(cursor.Peek());
}

// Blanks and punctuation between tokens, and a dash standing alone.
void SkipBetweenTokens(TCursor& cursor)
{
    bool more = true;
    while (more) {
        cursor.SkipBlanks();
        if (IsPunctuation(cursor.Peek())) {
            cursor.Reset(cursor.Position() + 1);
            continue;
        }
        more = cursor.Try([&cursor]() {
            if (!(cursor.Take("-") || cursor.Take("\u2013") || cursor.Take("\u2014")))
                return false;
            return cursor.AtEnd() || cursor.AtBlank() || IsPunctuation(cursor.Peek());
        });
    }
}

// A token that ends where it should, or nothing and no move. step returns
// a bool or an optional.
template <typename Step> auto TakeToken(TCursor& cursor, Step step) -> decltype(step())
{
    return cursor.Try([&]() {
        auto result = step();
        if (result && !AtTokenEnd(cursor))
            result = {};
        return result;
    });
}

// 0.25W, 1/4W, 250mW, 1/10 W
bool TakePower(TCursor& cursor)
{
    return TakeToken(cursor, [&cursor]() {
        if (!cursor.TakeNumber())
            return false;
        if (cursor.Take("/") && !cursor.TakeNumber())
            return false;
        cursor.SkipBlanks();
        return cursor.TakeFolded("kw") || cursor.Take("mW") || cursor.TakeFolded("watts")
            || cursor.TakeFolded("watt") || cursor.TakeFolded("w");
    });
}

// A count of parts, which a BOM line often carries: x2, 2x, 2 pcs, qty 10,
// 10 St.
bool TakeQuantity(TCursor& cursor)
{
    const auto times = [&cursor]() { return cursor.TakeFolded("x") || cursor.Take("\u00D7"); };
    const auto count = [&cursor]() {
        if (!cursor.TakeFolded("qty") && !cursor.TakeFolded("pcs"))
            return false;
        cursor.Take(":");
        cursor.Take(".");
        cursor.SkipBlanks();
        return !cursor.TakeDigits().empty();
    };
    const auto pieces = [&cursor, &times]() {
        if (cursor.TakeDigits().empty())
            return false;
        if (times())
            return true;
        cursor.SkipBlanks();
        for (const std::string_view word :
             {"pcs.", "pcs", "pc.", "pc", "pieces", "piece", "st\u00FCck", "stk.", "stk", "st."}) {
            if (cursor.TakeFolded(word))
                return true;
        }
        return false;
    };
    return TakeToken(cursor, [&]() { return times() && !cursor.TakeDigits().empty(); })
        || TakeToken(cursor, count) || TakeToken(cursor, pieces);
}

// 75V, 200 V
bool TakeVoltage(TCursor& cursor)
{
    return TakeToken(cursor, [&cursor]() {
        if (!cursor.TakeNumber())
            return false;
        cursor.SkipBlanks();
        return cursor.TakeFolded("kv") || cursor.TakeFolded("v");
    });
}

// 0805, or a metric name in brackets ([2012]) or before "Metric"
bool TakePackage(TCursor& cursor, bool inBrackets)
{
    const auto code = [&cursor](bool metric) {
        for (const TPackage& package : Packages)
            if (cursor.Take(metric ? package.metric : package.imperial))
                return true;
        return false;
    };
    return TakeToken(cursor, [&]() { return code(false); }) || TakeToken(cursor, [&]() {
               if (!code(true))
                   return false;
               if (inBrackets && (cursor.Peek() == ']' || cursor.Peek() == ')'))
                   return true;
               cursor.SkipBlanks();
               return cursor.TakeFolded("metric");
           });
}

// 50ppm, ±100ppm/℃, 100 ppm/°C, 25ppm/K, and after TC or TCR the number
// alone: TC50, TCR 50
std::optional<TDecimal> TakeTemperature(TCursor& cursor, std::string_view& typed)
{
    return TakeToken(cursor, [&]() -> std::optional<TDecimal> {
        const bool named = cursor.TakeFolded("tcr") || cursor.TakeFolded("tc");
        if (named) {
            cursor.Take(":");
            cursor.SkipBlanks();
        }
        if (!cursor.Take("\u00B1") && !cursor.Take("+/-"))
            cursor.Take("+-");
        if (!named)
            return TakePpmNumber(cursor, typed);
        const std::size_t start = cursor.Position();
        const std::optional<TNumberRead> number = cursor.TakeNumber();
        if (!number)
            return std::nullopt;
        typed = cursor.Slice(start, cursor.Position());
        cursor.Try([&cursor]() {
            cursor.SkipBlanks();
            if (!cursor.TakeFolded("ppm"))
                return false;
            TakePerKelvin(cursor);
            return true;
        });
        return number->value;
    });
}

// RES, Thick, Through-Hole, SMD/SMT, and words of any script: Résistance,
// Widerstände, Резистор
bool TakeWord(TCursor& cursor)
{
    return TakeToken(cursor, [&cursor]() {
        bool letter = false;
        while (true) {
            if (const std::size_t length = cursor.LetterLength(); length > 0) {
                letter = true;
                cursor.Reset(cursor.Position() + length);
            } else if (cursor.Peek() == '-' || cursor.Peek() == '/') {
                cursor.Reset(cursor.Position() + 1);
            } else {
                return letter;
            }
        }
    });
}

// The text of an unknown token, to quote it.
std::string_view TakeUnknown(TCursor& cursor)
{
    const std::size_t start = cursor.Position();
    while (!AtTokenEnd(cursor))
        cursor.Reset(cursor.Position() + 1);
    return cursor.Slice(start, cursor.Position());
}

}  // namespace

TValueParse ParseDescription(std::string_view text, std::string_view localeSeparator,
                             bool thirdBandInUse, bool* describes)
{
    if (!IsUsableSeparator(localeSeparator))
        localeSeparator = {};
    const std::string_view separator = localeSeparator.empty() ? "." : localeSeparator;
    bool describing = false;  // a token only a description has
    int tokens = 0;
    std::optional<TTypedValue> resistance;
    std::optional<int> tolerance;
    std::optional<const TTemperatureKind*> temperature;
    std::optional<TMessage> refusal;
    std::optional<TMessage> bareNumber;

    TCursor cursor(text, localeSeparator);
    while (!refusal) {
        SkipBetweenTokens(cursor);
        if (cursor.AtEnd())
            break;
        const bool inBrackets = cursor.Position() > 0
            && (text[cursor.Position() - 1] == '[' || text[cursor.Position() - 1] == '(');
        ++tokens;
        const std::size_t start = cursor.Position();

        std::string_view percentTyped;
        bool signOnly = false;
        const std::optional<TDecimal> percent =
            TakeToken(cursor, [&]() { return TakeTolerance(cursor, percentTyped, signOnly); });
        // F, J, K: a tolerance letter standing as a word of its own, wherever
        // it stands; joined to digits (47K, 01C) it is something else
        const std::optional<int> letter =
            percent ? std::nullopt : TakeToken(cursor, [&cursor]() -> std::optional<int> {
                const char c = cursor.Peek();
                if (c < 'A' || c > 'Z')
                    return std::nullopt;
                cursor.Reset(cursor.Position() + 1);
                return TolerancePositionOfLetter(c);
            });
        if (percent || letter) {
            const std::optional<int> position =
                letter ? letter : TolerancePositionOf(WholeValue(*percent, 2));
            if (!position) {
                refusal =
                    TMessage(TMessageKind::ToleranceNotOffered, QuotableOrEmpty(percentTyped));
                refusal->separator = separator;
            } else if (tolerance && *tolerance != *position) {
                refusal = TMessage(TMessageKind::DescriptionTwoTolerances);
                refusal->first = ToleranceTextWith(
                    ToleranceKinds[static_cast<std::size_t>(*tolerance)], separator);
                refusal->second = ToleranceTextWith(
                    ToleranceKinds[static_cast<std::size_t>(*position)], separator);
            }
            tolerance = position;
            continue;
        }
        std::string_view ppmTyped;
        if (const std::optional<TDecimal> ppm = TakeTemperature(cursor, ppmTyped)) {
            const TTemperatureKind* kind = TemperatureWithPpm(WholeValue(*ppm, 0));
            if (kind == nullptr) {
                refusal = TMessage(TMessageKind::TemperatureNotOffered, QuotableOrEmpty(ppmTyped));
            } else if (temperature && *temperature != kind) {
                refusal = TMessage(TMessageKind::DescriptionTwoTemperatures);
                refusal->first = std::to_string((*temperature)->ppm) + " ppm/C\u00B0";
                refusal->second = std::to_string(kind->ppm) + " ppm/C\u00B0";
            }
            temperature = kind;
            continue;
        }
        if (TakePower(cursor) || TakeVoltage(cursor) || TakePackage(cursor, inBrackets)
            || TakeQuantity(cursor)) {
            describing = true;
            continue;
        }
        const std::optional<TTypedValue> value =
            TakeToken(cursor, [&]() { return TakeResistance(cursor, true); });
        if (value) {
            const bool marked = value->unit || !value->number
                || value->value.exponent != value->number->value.exponent
                || cursor.Slice(start, cursor.Position()).find_first_of("kKmMgG")
                    != std::string_view::npos;
            if (!marked) {
                if (!bareNumber)
                    bareNumber = TMessage(TMessageKind::DescriptionBareNumber,
                                          QuotableOrEmpty(cursor.Slice(start, cursor.Position())));
                continue;
            }
            if (resistance) {
                refusal = TMessage(TMessageKind::DescriptionTwoResistances);
                refusal->first = std::string(Trimmed(resistance->typed));
                refusal->second = std::string(Trimmed(value->typed));
                if (!IsQuotable(refusal->first) || !IsQuotable(refusal->second))
                    refusal->first = refusal->second = "";
                continue;
            }
            resistance = value;
            continue;
        }
        if (TakeWord(cursor)) {
            describing = true;
            continue;
        }
        refusal =
            TMessage(TMessageKind::DescriptionUnknownToken, QuotableOrEmpty(TakeUnknown(cursor)));
    }

    if (describes != nullptr)
        *describes = tokens >= 2
            && (describing
                || (refusal && refusal->kind == TMessageKind::DescriptionTwoResistances));
    if (refusal)
        return Rejected(*refusal);
    if (bareNumber)
        return Rejected(*bareNumber);
    if (!resistance)
        return Rejected(TMessageKind::DescriptionNoResistance);

    TValueParse parse = EntryForResistance(*resistance, separator, thirdBandInUse);
    parse.readAs = TReadAs::Description;
    if (!parse.entry)
        return parse;
    parse.entry->tolerancePosition = tolerance;
    // A description tells the whole part, as a copied reading does: where it
    // names no ppm, the part has no temperature band, whatever was shown.
    parse.entry->temperatureCode = temperature ? (*temperature)->code : clNone;
    TMessage message(TMessageKind::ReadFromDescription);
    message.first = EntryText(*parse.entry, separator);
    parse.note = MessageText(message);
    return parse;
}

}  // namespace veskarn
