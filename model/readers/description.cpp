// SPDX-License-Identifier: MIT
#include "model/readers/description.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/colourcode/bandkinds.h"
#include "model/readers/colourlist.h"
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

// The body sizes of leaded parts, as European lines write them: 0207 is
// 2 mm by 7 mm.
constexpr std::array<std::string_view, 7> AxialSizes{"0204", "0207", "0309", "0411",
                                                     "0414", "0617", "0922"};

// Words after which a lone letter names a revision, a type or a size rather
// than a tolerance: "Type B", "Rev B", "Class D", "Size M", "Bauform C".
constexpr std::array<std::string_view, 24> LetterWords{
    "type",  "typ",     "rev",     "revision", "class",   "klasse", "size",    "series",
    "serie", "bauform", "form",    "grade",    "style",   "case",   "version", "ver",
    "model", "option",  "variant", "code",     "package", "pkg",    "bauart",  "gr\u00F6\u00DFe",
};

bool IsPunctuation(char c)
{
    return std::string_view(",;[]()\"").find(c) != std::string_view::npos;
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
            || cursor.TakeFolded("watt") || cursor.TakeFolded("w")
            || cursor.Take("\u043C\u0412\u0442") || cursor.Take("\u0412\u0442");  // мВт, Вт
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
        for (const std::string_view word : {"pcs.", "pcs", "pc.", "pc", "pieces", "piece",
                                            "st\u00FCck", "stk.", "stk", "st.", "-pack", "pack"}) {
            if (cursor.TakeFolded(word))
                return true;
        }
        return false;
    };
    // Pack of 100, Reel of 5000
    const auto packOf = [&cursor]() {
        const bool pack = cursor.TakeFolded("pack") || cursor.TakeFolded("reel")
            || cursor.TakeFolded("bag") || cursor.TakeFolded("box");
        if (!pack)
            return false;
        cursor.SkipBlanks();
        if (!cursor.TakeFolded("of"))
            return false;
        cursor.SkipBlanks();
        return !cursor.TakeDigits().empty();
    };
    return TakeToken(cursor, [&]() { return times() && !cursor.TakeDigits().empty(); })
        || TakeToken(cursor, count) || TakeToken(cursor, pieces) || TakeToken(cursor, packOf);
}

// 75V, 200 V
bool TakeVoltage(TCursor& cursor)
{
    return TakeToken(cursor, [&cursor]() {
        if (!cursor.TakeNumber())
            return false;
        cursor.SkipBlanks();
        return cursor.TakeFolded("kv") || cursor.TakeFolded("v") || cursor.Take("\u043A\u0412")
            || cursor.Take("\u0412");  // кВ, В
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
    const auto axial = [&cursor]() {
        return std::any_of(AxialSizes.begin(), AxialSizes.end(),
                           [&cursor](std::string_view size) { return cursor.Take(size); });
    };
    return TakeToken(cursor, [&]() { return code(false); }) || TakeToken(cursor, axial)
        || TakeToken(cursor, [&]() {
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
        // TK is the German TC
        const bool named =
            cursor.TakeFolded("tcr") || cursor.TakeFolded("tc") || cursor.TakeFolded("tk");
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

// A part number: a letter, then letters and at least two digits mixed,
// perhaps with dashes, points and slashes between them: CRCW06034K70FKEA,
// ERJ-3EKF1002V, AEC-Q200. It is tried after everything a description
// reads, so a value is never one, and a typo after a value (47KJ) is none.
bool TakePartNumber(TCursor& cursor)
{
    return TakeToken(cursor, [&cursor]() {
        const char first = cursor.Peek();
        if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')))
            return false;
        int digits = 0;
        while (!AtTokenEnd(cursor)) {
            const char c = cursor.Peek();
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            if (c >= '0' && c <= '9')
                ++digits;
            else if (!letter && c != '-' && c != '.' && c != '/' && c != '_' && c != '#'
                     && c != '+')
                return false;
            cursor.Reset(cursor.Position() + 1);
        }
        return digits >= 2;
    });
}

bool IsLetterWord(std::string_view word)
{
    return std::any_of(LetterWords.begin(), LetterWords.end(), [word](std::string_view known) {
        TCursor cursor(word, {});
        return cursor.TakeFolded(known) && cursor.AtEnd();
    });
}

// A run of at least three colour names at the cursor, as a colour list
// reads them ("red red red gold", "brown-black-orange-gold"), or nothing
// and no move.
std::optional<std::string_view> TakeColourRun(TCursor& cursor)
{
    return cursor.Try([&cursor]() -> std::optional<std::string_view> {
        const std::size_t start = cursor.Position();
        std::size_t end = start;
        int names = 0;
        for (;;) {
            const std::size_t nameStart = cursor.Position();
            while ((cursor.Peek() >= 'A' && cursor.Peek() <= 'Z')
                   || (cursor.Peek() >= 'a' && cursor.Peek() <= 'z'))
                cursor.Reset(cursor.Position() + 1);
            const std::size_t nameEnd = cursor.Position();
            if (nameEnd == nameStart || !ColorCodeForName(cursor.Slice(nameStart, nameEnd))
                || !(cursor.AtEnd() || cursor.AtBlank() || cursor.Peek() == ','
                     || cursor.Peek() == '-' || cursor.Peek() == '.'
                     || IsPunctuation(cursor.Peek()))) {
                cursor.Reset(end);
                break;
            }
            ++names;
            end = nameEnd;
            cursor.SkipBlanks();
            while (cursor.Take(",") || cursor.Take("-"))
                cursor.SkipBlanks();
        }
        if (names < 3)
            return std::nullopt;
        return cursor.Slice(start, end);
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

// Reads a description token by token, keeping what it names.
class TDescriptionReader {
public:
    TDescriptionReader(std::string_view text, std::string_view localeSeparator)
        : text_(text)
        , separator_(localeSeparator.empty() ? "." : localeSeparator)
        , cursor_(text, localeSeparator)
    {
        cursor_.AllowSpaceGroups();
    }

    void Read()
    {
        while (!refusal_) {
            const std::size_t previousEnd = cursor_.Position();
            SkipBetweenTokens(cursor_);
            if (cursor_.AtEnd())
                break;
            // a word's own letter follows it after blanks alone: "Type B"
            TCursor between(text_.substr(0, cursor_.Position()), {});
            between.Reset(previousEnd);
            between.SkipBlanks();
            const std::string_view word = between.AtEnd() ? lastWord_ : std::string_view();
            lastWord_ = {};
            ++tokens_;
            ReadToken(word);
        }
    }

    // Whether the text reads as a description at all: several tokens, one of
    // which only a description has.
    bool Describes() const
    {
        return tokens_ >= 2
            && (describing_ || (designator_ && secondDesignator_)
                || (refusal_ && refusal_->kind == TMessageKind::DescriptionTwoResistances));
    }

    TValueParse Result(bool thirdBandInUse) const;

private:
    void ReadToken(std::string_view wordBefore)
    {
        const bool inBrackets = cursor_.Position() > 0
            && (text_[cursor_.Position() - 1] == '[' || text_[cursor_.Position() - 1] == '(');
        const std::size_t start = cursor_.Position();
        if (ReadTolerance(wordBefore) || ReadTemperature())
            return;
        if (TakePower(cursor_) || TakeVoltage(cursor_) || TakePackage(cursor_, inBrackets)
            || TakeQuantity(cursor_)) {
            describing_ = true;
            return;
        }
        if (ReadResistance(start) || ReadColours())
            return;
        if (TakeWord(cursor_) || TakePartNumber(cursor_)) {
            lastWord_ = cursor_.Slice(start, cursor_.Position());
            describing_ = true;
            return;
        }
        refusal_ =
            TMessage(TMessageKind::DescriptionUnknownToken, QuotableOrEmpty(TakeUnknown(cursor_)));
    }

    void SetTolerance(int position)
    {
        if (tolerance_ && *tolerance_ != position) {
            refusal_ = TMessage(TMessageKind::DescriptionTwoTolerances);
            refusal_->first = ToleranceTextWith(
                ToleranceKinds[static_cast<std::size_t>(*tolerance_)], separator_);
            refusal_->second =
                ToleranceTextWith(ToleranceKinds[static_cast<std::size_t>(position)], separator_);
        }
        tolerance_ = position;
    }

    bool ReadTolerance(std::string_view wordBefore)
    {
        std::string_view percentTyped;
        bool signOnly = false;
        const std::optional<TDecimal> percent =
            TakeToken(cursor_, [&]() { return TakeTolerance(cursor_, percentTyped, signOnly); });
        if (percent) {
            const std::optional<int> position = TolerancePositionOf(WholeValue(*percent, 2));
            if (!position) {
                refusal_ =
                    TMessage(TMessageKind::ToleranceNotOffered, QuotableOrEmpty(percentTyped));
                refusal_->separator = separator_;
                return true;
            }
            SetTolerance(*position);
            return true;
        }
        // F, J, K: a tolerance letter standing as a word of its own; joined
        // to digits (47K, 01C) it is something else
        const std::size_t start = cursor_.Position();
        const std::optional<int> letter = TakeToken(cursor_, [this]() -> std::optional<int> {
            const char c = cursor_.Peek();
            if (c < 'A' || c > 'Z')
                return std::nullopt;
            cursor_.Reset(cursor_.Position() + 1);
            return TolerancePositionOfLetter(c);
        });
        if (!letter)
            return false;
        if (!wordBefore.empty()) {
            // "Type B" names a type; after another word it may be either
            if (!IsLetterWord(wordBefore)) {
                refusal_ = TMessage(TMessageKind::DescriptionLetterAfterWord,
                                    QuotableOrEmpty(cursor_.Slice(start, cursor_.Position())));
                refusal_->first = QuotableOrEmpty(wordBefore);
            }
            describing_ = true;
            return true;
        }
        SetTolerance(*letter);
        return true;
    }

    bool ReadTemperature()
    {
        std::string_view ppmTyped;
        const std::optional<TDecimal> ppm = TakeTemperature(cursor_, ppmTyped);
        if (!ppm)
            return false;
        const TTemperatureKind* kind = TemperatureWithPpm(WholeValue(*ppm, 0));
        if (kind == nullptr)
            refusal_ = TMessage(TMessageKind::TemperatureNotOffered, QuotableOrEmpty(ppmTyped));
        else
            SetTemperature(kind);
        return true;
    }

    void SetTemperature(const TTemperatureKind* kind)
    {
        if (temperature_ && *temperature_ != kind) {
            refusal_ = TMessage(TMessageKind::DescriptionTwoTemperatures);
            refusal_->first = std::to_string((*temperature_)->ppm) + " ppm/C\u00B0";
            refusal_->second = std::to_string(kind->ppm) + " ppm/C\u00B0";
        }
        temperature_ = kind;
    }

    bool ReadResistance(std::size_t start)
    {
        const std::optional<TTypedValue> value =
            TakeToken(cursor_, [&]() { return TakeResistance(cursor_, true); });
        if (!value)
            return false;
        const std::string_view typed = cursor_.Slice(start, cursor_.Position());
        const bool marked = value->unit || !value->number
            || value->value.exponent != value->number->value.exponent
            || typed.find_first_of("kKmMgG") != std::string_view::npos;
        if (!marked) {
            if (!bareNumber_)
                bareNumber_ = TMessage(TMessageKind::DescriptionBareNumber, QuotableOrEmpty(typed));
            return true;
        }
        // R1, R2: a reference designator where the line names a value too
        const bool designator = !value->number && !value->unit && !typed.empty()
            && (typed.front() == 'R' || typed.front() == 'r');
        std::optional<TTypedValue>& kept = designator ? designator_ : resistance_;
        if (kept && kept->value != value->value) {
            if (designator) {
                secondDesignator_ = value;
                return true;
            }
            refusal_ = TMessage(TMessageKind::DescriptionTwoResistances);
            refusal_->first = QuotableOrEmpty(Trimmed(kept->typed));
            refusal_->second = QuotableOrEmpty(Trimmed(value->typed));
            if (refusal_->first.empty() || refusal_->second.empty())
                refusal_->first = refusal_->second = "";
            return true;
        }
        // the same value named twice, as distributors do, is one value
        if (!kept)
            kept = value;
        return true;
    }

    bool ReadColours()
    {
        const std::optional<std::string_view> run = TakeColourRun(cursor_);
        if (!run)
            return false;
        std::optional<TValueParse> colours = ParseColourList(*run, separator_);
        if (!colours || !colours->entry) {
            refusal_ = TMessage(TMessageKind::DescriptionColours);
            refusal_->first = colours ? colours->error : std::string();
            return true;
        }
        if (colourEntry_ && !(*colourEntry_ == *colours->entry)) {
            refusal_ = TMessage(TMessageKind::DescriptionTwoResistances);
            return true;
        }
        colourEntry_ = colours->entry;
        describing_ = true;
        return true;
    }

    std::string_view text_;
    std::string_view separator_;
    TCursor cursor_;
    bool describing_ = false;  // a token only a description has
    int tokens_ = 0;
    std::string_view lastWord_;  // the token before, where it was a word
    std::optional<TTypedValue> resistance_;
    std::optional<TTypedValue> designator_;
    std::optional<TTypedValue> secondDesignator_;
    std::optional<TValueEntry> colourEntry_;
    std::optional<int> tolerance_;
    std::optional<const TTemperatureKind*> temperature_;
    std::optional<TMessage> refusal_;
    std::optional<TMessage> bareNumber_;
};

TValueParse TDescriptionReader::Result(bool thirdBandInUse) const
{
    if (refusal_)
        return Rejected(*refusal_);
    std::optional<TTypedValue> resistance = resistance_;
    if (!resistance && designator_) {
        // R47 alone names the value; R1 and R2 alone name two
        if (secondDesignator_) {
            TMessage message(TMessageKind::DescriptionTwoResistances);
            message.first = QuotableOrEmpty(Trimmed(designator_->typed));
            message.second = QuotableOrEmpty(Trimmed(secondDesignator_->typed));
            if (message.first.empty() || message.second.empty())
                message.first = message.second = "";
            return Rejected(message);
        }
        resistance = designator_;
    }
    if (bareNumber_)
        return Rejected(*bareNumber_);
    if (!resistance && !colourEntry_)
        return Rejected(TMessageKind::DescriptionNoResistance);

    TValueParse parse;
    if (resistance) {
        parse = EntryForResistance(*resistance, separator_, thirdBandInUse);
        parse.readAs = TReadAs::Description;
        if (!parse.entry)
            return parse;
    } else {
        parse.entry = colourEntry_;
    }
    TValueEntry& entry = *parse.entry;
    std::optional<int> tolerance = tolerance_;
    std::optional<TColorCode> temperature;
    if (temperature_)
        temperature = (*temperature_)->code;
    if (colourEntry_) {
        // the colours must name the part the words name
        const auto reading = [this](const TValueEntry& e) {
            const TValueBands& b = e.bands;
            return ComputeReading(b.c1, b.c2, b.c3, b.c4, -1, separator_).value;
        };
        const bool sameValue = reading(*colourEntry_) == reading(entry);
        const bool sameTolerance = !tolerance || !colourEntry_->tolerancePosition
            || *tolerance == *colourEntry_->tolerancePosition;
        const bool sameTemperature = !temperature || *temperature == colourEntry_->temperatureCode;
        if (!sameValue || !sameTolerance || !sameTemperature) {
            TValueEntry named = entry;
            named.tolerancePosition = tolerance;
            named.temperatureCode = temperature;
            TMessage message(TMessageKind::DescriptionColoursDisagree);
            message.first = EntryText(named, separator_);
            message.second = EntryText(*colourEntry_, separator_);
            return Rejected(message);
        }
        entry = *colourEntry_;
        if (tolerance)
            entry.tolerancePosition = tolerance;
    } else {
        entry.tolerancePosition = tolerance;
        // A description tells the whole part, as a copied reading does: where
        // it names no ppm, the part has no temperature band, whatever was shown.
        entry.temperatureCode = temperature.value_or(clNone);
    }
    parse.readAs = TReadAs::Description;
    TMessage message(TMessageKind::ReadFromDescription);
    message.first = EntryText(entry, separator_);
    parse.note = MessageText(message);
    return parse;
}

}  // namespace

TValueParse ParseDescription(std::string_view typed, std::string_view localeSeparator,
                             bool thirdBandInUse, bool* describes)
{
    const std::string readable = ReadableText(typed);
    if (!IsUsableSeparator(localeSeparator))
        localeSeparator = {};
    TDescriptionReader reader(readable, localeSeparator);
    reader.Read();
    if (describes != nullptr)
        *describes = reader.Describes();
    return reader.Result(thirdBandInUse);
}

}  // namespace veskarn
