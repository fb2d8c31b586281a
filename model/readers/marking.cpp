// SPDX-License-Identifier: MIT
#include "model/readers/marking.h"

#include <array>
#include <string>

#include "model/colourcode/bandkinds.h"
#include "model/readers/messages.h"
#include "model/readers/scanner.h"
#include "model/readers/valuegrammar.h"
#include "model/series/eseries.h"

namespace veskarn {

namespace {

// A multiplier letter of an EIA-96 code, paired with the power of ten it applies to the code's E96
// value.
struct TEiaLetter {
    char letter;  // upper case; either case is read
    // This is the exponent applied to the E96 value. With Z at -3, the 976 of code 96 becomes
    // 0.976.
    int power;
};

// The multiplier letters of EIA-96; R and S are other makers' Y and X.
constexpr std::array<TEiaLetter, 12> EiaLetters{{
    {'Z', -3},
    {'Y', -2},
    {'R', -2},
    {'X', -1},
    {'S', -1},
    {'A', 0},
    {'B', 1},
    {'H', 1},
    {'C', 2},
    {'D', 3},
    {'E', 4},
    {'F', 5},
}};

// Folds an ASCII lower-case letter to upper case, then scans the twelve entries in order. The
// result points into the constexpr table, which lives for the whole program, or is nullptr for a
// letter not in it, so callers can use it as a test.
const TEiaLetter* EiaLetter(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    for (const TEiaLetter& entry : EiaLetters)
        if (entry.letter == letter)
            return &entry;
    return nullptr;
}

// The marking's characters: digits of any script as ASCII, and letters.
// Nothing where another character or a blank stands among them.
std::optional<std::string> Characters(std::string_view text)
{
    TCursor cursor(text, {});
    std::string characters;
    while (!cursor.AtEnd()) {
        if (cursor.AtDigit()) {
            characters += cursor.TakeDigits();
            continue;
        }
        // Anything other than an ASCII letter refuses the whole text instead of being skipped,
        // blanks included. So "4 7 2" yields nothing rather than "472".
        const char c = cursor.Peek();
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return std::nullopt;
        characters += c;
        // Consumes the one letter just appended before the loop looks again.
        cursor.Take(std::string_view(&c, 1));
    }
    return characters;
}

// This is also true for the empty string, since find_first_not_of then finds nothing. ReadCode
// relies on that to accept R47, whose part before the R is empty.
bool AllDigits(const std::string& text)
{
    return text.find_first_not_of("0123456789") == std::string::npos;
}

// digits × 10^power in full, also where the bands cannot hold it: "0.976".
std::string PlainDecimal(int digits, int power, std::string_view separator)
{
    // Trace 976 with power -3: "976" has no more digits than the fraction needs, so it is padded
    // to "0976", and the separator goes before the last three, giving "0.976". With power 1 the
    // same digits give "9760".
    std::string text = std::to_string(digits);
    if (power >= 0)
        return text + std::string(static_cast<std::size_t>(power), '0');
    const auto fraction = static_cast<std::size_t>(-power);
    if (text.size() <= fraction)
        text.insert(0, fraction - text.size() + 1, '0');
    text.insert(text.size() - fraction, separator);
    return text;
}

// What a marking's characters stand for, before any bands are chosen.
struct TMarkingCode {
    // Set when the code is refused; the other fields are then left as they were and carry no
    // reading.
    std::optional<TMessageKind> refusal;
    TDecimal value;
    int eia96 = 0;         // the E96 value of an EIA-96 code, 0 for another
    int eiaPower = 0;      // and its power of ten
    bool precise = false;  // a ±1 % part
};

// The branches are tried in order, and the order decides readings. 000 is taken as a jumper before
// the digit branch. 47R matches the EIA-96 branch, as 47 × 10^-2 via R, before the R-as-point
// branch, which so sees 4R7, R47 and 10R0. As examples, 472 gives digits 47 with power 2, and 4702
// gives 470 with power 2.
TMarkingCode ReadCode(const std::string& code)
{
    TMarkingCode read;
    const std::size_t point = code.find_first_of("Rr");
    if (AllDigits(code) && code.find_first_not_of('0') == std::string::npos && code.size() <= 4) {
        // a zero-ohm jumper: 0, 00, 000, 0000
    } else if (AllDigits(code) && (code.size() == 3 || code.size() == 4)) {
        // significant digits, then the power of ten
        read.value = {code.substr(0, code.size() - 1), code.back() - '0'};
        read.precise = code.size() == 4;
    } else if (code.size() == 3 && AllDigits(code.substr(0, 2)) && EiaLetter(code[2])) {
        // The two ASCII digits form the index. 00 and 97 to 99 fall outside the 96 values and are
        // refused.
        const int index = (code[0] - '0') * 10 + (code[1] - '0');
        if (index < 1 || index > 96) {
            read.refusal = TMessageKind::MarkingCodeOutOfRange;
            return read;
        }
        // Code 01 names the first value of the series, hence the minus one.
        read.eia96 = SeriesValues(TESeries::E96)[static_cast<std::size_t>(index - 1)];
        read.eiaPower = EiaLetter(code[2])->power;
        read.value = {std::to_string(read.eia96), read.eiaPower};
        read.precise = true;
    } else if ((code.size() == 3 || code.size() == 4) && point != std::string::npos
               && AllDigits(code.substr(0, point)) && AllDigits(code.substr(point + 1))) {
        const std::string fraction = code.substr(point + 1);
        // The digits on both sides of R are joined and scaled down by the count after it. R47
        // gives 47 × 10^-2, and 10R0 gives 100 × 10^-1.
        read.value = {code.substr(0, point) + fraction, -static_cast<long long>(fraction.size())};
        read.precise = code.size() == 4;
    } else {
        read.refusal = TMessageKind::MarkingForm;
        return read;
    }
    // Reached by each accepted branch, the jumper included; refusals return before it.
    Normalise(read.value);
    return read;
}

}  // namespace

bool IsEia96Marking(std::string_view text)
{
    // Unlike MarkingValue and ParseMarking, this does not trim the text, so a surrounding blank
    // makes Characters refuse it and the answer is false.
    const std::optional<std::string> characters = Characters(text);
    if (!characters || characters->size() != 3 || !AllDigits(characters->substr(0, 2)))
        return false;
    const char letter = (*characters)[2];
    // R is left out because such codes also read as whole ohms, which MarkingAlsoOhmsText reports.
    return letter != 'R' && letter != 'r' && EiaLetter(letter) != nullptr;
}

std::optional<TResistance> MarkingValue(std::string_view text)
{
    const std::optional<std::string> characters = Characters(Trimmed(text));
    if (!characters || characters->empty())
        return std::nullopt;
    const TMarkingCode read = ReadCode(*characters);
    if (read.refusal)
        return std::nullopt;
    // a code has four digits at most, which an int64 holds with room to spare
    const std::int64_t digits = read.value.IsZero() ? 0 : std::stoll(read.value.digits);
    return MakeResistance(digits, static_cast<int>(read.value.exponent));
}

TValueParse ParseMarking(std::string_view typed, std::string_view decimalSeparator,
                         bool thirdBandInUse)
{
    const std::string readable = ReadableText(typed);
    const std::string_view text = readable;
    // An empty separator falls back to a point, both for the note and for the EIA-96 value written
    // out below.
    const std::string_view separator = decimalSeparator.empty() ? "." : decimalSeparator;
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty())
        return Rejected(TMessageKind::EmptyMarking);
    const std::optional<std::string> characters = Characters(trimmed);
    if (!characters)
        return Rejected(TMessageKind::MarkingForm, trimmed);
    const std::string& code = *characters;
    const TMarkingCode read = ReadCode(code);
    if (read.refusal)
        return Rejected(*read.refusal, trimmed);

    TTypedValue resistance;
    resistance.typed = trimmed;
    resistance.value = read.value;
    const bool precise = read.precise;
    std::string named;  // an EIA-96 code with the value it stands for
    // The EIA-96 value is written in full with the separator, giving "96Z (0.976 Ω)", even where
    // the bands cannot hold it.
    if (read.eia96 != 0) {
        // Nobody reads 96Z as 0.976 at a glance: a refusal says what it reads.
        named = std::string(trimmed) + " (" + PlainDecimal(read.eia96, read.eiaPower, separator)
            + " \u03A9)";
        resistance.typed = named;
    }

    // A precise marking forces the third band whatever thirdBandInUse says, so a ±1 % part is
    // shown with three digit bands.
    TValueParse parse = EntryForResistance(resistance, separator, thirdBandInUse || precise);
    parse.readAs = TReadAs::Marking;
    // A refusal comes back unchanged apart from readAs, so the caller still learns that the text
    // was taken as a marking.
    if (!parse.entry)
        return parse;
    // Replaces the entry's tolerance with the ±1 % that four-character and EIA-96 markings name;
    // shorter markings keep whatever tolerance the entry had.
    if (precise)
        parse.entry->tolerancePosition = TolerancePositionOf(100);
    TMessage message(precise ? TMessageKind::MarkingSetsPrecision
                             : TMessageKind::MarkingKeepsTolerance,
                     QuotableOrEmpty(trimmed));
    message.first = EntryText({parse.entry->bands, {}, {}}, separator);
    // QuotableOrEmpty gives nothing for text that cannot be quoted; the bare code characters then
    // name the marking instead.
    if (message.subject.empty())
        message.subject = code;
    parse.note = MessageText(message);
    // For codes such as 47R, the whole-ohm reading follows the main sentence after a blank.
    if (const std::string ohms = MarkingAlsoOhmsText(trimmed, separator); !ohms.empty())
        parse.note += ' ' + ohms;
    return parse;
}

std::string MarkingAlsoOhmsText(std::string_view text, std::string_view decimalSeparator)
{
    const std::string_view trimmed = Trimmed(text);
    const std::optional<std::string> characters = Characters(trimmed);
    // Accepts exactly two digits then R or r, in text that can be quoted. 4R7 fails because its
    // second character is not a digit.
    if (!characters || characters->size() != 3 || !AllDigits(characters->substr(0, 2))
        || ((*characters)[2] != 'R' && (*characters)[2] != 'r') || !IsQuotable(trimmed))
        return {};
    const std::string& code = *characters;
    TMessage message(TMessageKind::MarkingAlsoOhms, std::string(trimmed));
    // The two digits give whole ohms at power 0, so 47R reads as 47 Ω.
    message.first =
        ValueText((code[0] - '0') * 10 + (code[1] - '0'), 0, decimalSeparator) + " \u03A9";
    return MessageText(message);
}

}  // namespace veskarn
