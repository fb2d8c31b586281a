// SPDX-License-Identifier: MIT
#include "model/readers/scanner.h"

#include <array>

#include "model/readers/quoting.h"
#include "model/readers/utf8.h"

namespace veskarn {

namespace {

// Blanks that people and word processors put between a number and its unit.
constexpr std::array<std::string_view, 7> Blanks{
    " ",      "\t", "\r", "\n",
    "\u00A0",  // no-break space
    "\u202F",  // narrow no-break space
    "\u2009",  // thin space
};

// The zero of every run of ten decimal digits in Unicode 14 (general
// category Nd), so that "٤٧٠٠" reads as 4700 wherever the user's keyboard
// writes such digits.
constexpr std::array<std::uint32_t, 66> DigitZeros{
    0x30,    0x660,   0x6f0,   0x7c0,   0x966,   0x9e6,   0xa66,   0xae6,   0xb66,   0xbe6,
    0xc66,   0xce6,   0xd66,   0xde6,   0xe50,   0xed0,   0xf20,   0x1040,  0x1090,  0x17e0,
    0x1810,  0x1946,  0x19d0,  0x1a80,  0x1a90,  0x1b50,  0x1bb0,  0x1c40,  0x1c50,  0xa620,
    0xa8d0,  0xa900,  0xa9d0,  0xa9f0,  0xaa50,  0xabf0,  0xff10,  0x104a0, 0x10d30, 0x11066,
    0x110f0, 0x11136, 0x111d0, 0x112f0, 0x11450, 0x114d0, 0x11650, 0x116c0, 0x11730, 0x118e0,
    0x11950, 0x11c50, 0x11d50, 0x11da0, 0x16a60, 0x16ac0, 0x16b50, 0x1d7ce, 0x1d7d8, 0x1d7e2,
    0x1d7ec, 0x1d7f6, 0x1e140, 0x1e2f0, 0x1e950, 0x1fbf0,
};

// Longer spellings first, so that "megohm" is not read as "M" and "egohm".
// The Cyrillic ones are written as Russian lines write them: кОм, МОм.
constexpr std::array<TPrefixSpelling, 23> PrefixSpellings{{
    {"\u043A\u041E\u043C", false, 3, true, false, true},  // кОм
    {"\u043A\u043E\u043C", false, 3, true, false, true},  // ком
    {"\u041A\u041E\u041C", false, 3, true, false, true},  // КОМ
    {"\u041C\u041E\u043C", false, 6, true, false, true},  // МОм
    {"\u041C\u043E\u043C", false, 6, true, false, true},  // Мом
    {"\u041C\u041E\u041C", false, 6, true, false, true},  // МОМ
    {"\u0413\u041E\u043C", false, 9, true, false, true},  // ГОм
    {"kiloohms", true, 3, true, false, true},
    {"kiloohm", true, 3, true, false, true},
    {"kilohms", true, 3, true, false, true},
    {"kilohm", true, 3, true, false, true},
    {"megaohms", true, 6, true, false, true},
    {"megaohm", true, 6, true, false, true},
    {"megohms", true, 6, true, false, true},
    {"megohm", true, 6, true, false, true},
    {"gigaohms", true, 9, true, false, true},
    {"gigaohm", true, 9, true, false, true},
    {"meg", true, 6, true, false, false},
    {"k", true, 3, true, true, false},
    {"M", false, 6, true, true, false},
    {"m", false, -3, true, true, false},
    {"g", true, 9, true, true, false},
    {"r", true, 0, false, true, false},
}};

// One code point of UTF-8 at the start of text, and its length; nothing for
// a byte sequence that is not valid UTF-8.
std::optional<std::pair<std::uint32_t, std::size_t>> DecodeFirst(std::string_view text)
{
    // Wraps DecodeUtf8 as a code point and its byte length. An invalid sequence gives nothing, so
    // DigitAt takes it as no digit rather than reading a code point from it.
    const TCodePoint code = DecodeUtf8(text);
    if (!code.valid)
        return std::nullopt;
    return std::pair{static_cast<std::uint32_t>(code.point), code.length};
}

// Works on single bytes: every byte of a multi-byte UTF-8 sequence is 0x80 or above, so none of
// them passes as a digit.
bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A block of code points with both ends taken, as LetterLength compares them.
struct TRange {
    char32_t first;
    char32_t last;
};

// The blocks of letters of the scripts people write part descriptions in,
// with the combining accents of decomposed text. Digits among them are
// taken as digits first; signs and punctuation lie outside them.
constexpr std::array<TRange, 27> LetterBlocks{{
    {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02AF},  // Latin, IPA
    {0x0300, 0x036F},                                      // combining accents
    {0x0370, 0x03A8}, {0x03AA, 0x03FF},                    // Greek but Ω
    {0x0400, 0x052F},                                      // Cyrillic
    {0x0531, 0x0587},                                      // Armenian
    {0x05D0, 0x05EA},                                      // Hebrew
    {0x0620, 0x064A}, {0x066E, 0x06D3},                    // Arabic
    {0x0900, 0x0963}, {0x0971, 0x0DFF},                    // Indic scripts
    {0x0E01, 0x0E3A}, {0x0E40, 0x0E4E},                    // Thai
    {0x10A0, 0x10FF},                                      // Georgian
    {0x1100, 0x11FF},                                      // Hangul Jamo
    {0x1E00, 0x1FFF},                                      // Latin and Greek extended
    {0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x30FC, 0x30FF},  // kana
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},                    // CJK
    {0xAC00, 0xD7A3},                                      // Hangul
    {0xF900, 0xFAFF},                                      // CJK compatibility
    {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},                    // fullwidth Latin
}};

}  // namespace

// Strips leading zeros, then moves trailing zeros into the exponent, so one value has one form.
// All zeros, or no digits, become the default zero: empty digits and exponent 0. For example
// "004700" × 10^-1 loses two leading zeros to give "4700". The last non-zero digit is at index 1,
// so the exponent grows by 4 − 1 − 1 = 2 to 1 and the digits become "47": 47 × 10^1, the same 470.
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

// Expects a normalised number: its last digit is non-zero, so a negative shifted exponent always
// leaves a fraction and is refused. The top-place test keeps the result below 10^13, well inside
// long long. For example 4.7 ("47", −1) with scalePower 3 has exponent 2 and top place 3, so the
// digits give 47 and two multiplications give 4700.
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

long long SignificandOf(const TDecimal& number)
{
    // Eighteen digits stay below 10^18, which long long holds; one more could pass its limit. The
    // exponent plays no part.
    if (number.digits.size() > 18)
        return -1;
    long long value = 0;
    for (const char digit : number.digits)
        value = 10 * value + (digit - '0');
    return value;
}

std::string PlainDecimal(const TDecimal& number, std::string_view separator)
{
    if (number.IsZero())
        return "0";
    const long long count = static_cast<long long>(number.digits.size());
    // The caps on digit count and exponent keep the written text to a few dozen characters; past
    // them the caller gets an empty text.
    if (count > 20 || number.exponent > 20 || number.exponent < -20)
        return {};
    std::string text = number.digits;
    if (number.exponent >= 0)
        return text.append(static_cast<std::size_t>(number.exponent), '0');
    const long long fraction = -number.exponent;
    // Where every digit lies after the mark, zeros go in front so that exactly one stands before
    // it. "47" with exponent −3 becomes "0047", then the separator goes in three from the end,
    // giving "0.047"; with exponent −1 no padding is needed and it gives "4.7".
    if (fraction >= count)
        text.insert(0, static_cast<std::size_t>(fraction - count + 1), '0');
    text.insert(text.size() - static_cast<std::size_t>(fraction), separator);
    return text;
}

bool IsQuotable(std::string_view text)
{
    // An empty text never counts as quotable, and the limit is in bytes, so a few multi-byte
    // characters reach it sooner.
    return !text.empty() && text.size() <= MaxQuoted && QuotesAsItself(text);
}

std::string ReadableText(std::string_view text)
{
    // Only a mark at the very start is dropped.
    text = WithoutByteOrderMark(text);
    std::string folded;
    folded.reserve(text.size());
    while (!text.empty()) {
        // Full-width forms map by a fixed offset: U+FF14, the full-width 4, lies 0x13 above U+FF01
        // and so becomes '!' + 0x13, which is '4'. Everything else, invalid bytes included, is
        // copied as it stands, as many bytes as the decoder reports.
        const TCodePoint code = DecodeUtf8(text);
        // U+FF01 to U+FF5E are ASCII's ! to ~ at full width
        if (code.valid && code.point >= 0xFF01 && code.point <= 0xFF5E)
            folded += static_cast<char>(code.point - 0xFF01 + '!');
        else if (code.valid && code.point == 0x3000)  // ideographic space
            folded += ' ';
        else if (code.valid && code.point == 0x212A)  // Kelvin sign
            folded += 'K';
        else
            folded += text.substr(0, code.length);
        text.remove_prefix(code.length);
    }
    return folded;
}

// Refuses any blank the cursor skips, any text that would not quote back as itself, a text that
// begins with a digit of any script, and any text holding an ASCII digit, an ASCII letter, or one
// of + - ( ) % / and space, which the grammar already reads. The cursor is built with no regional
// separator only so that AtDigit can be asked.
bool IsUsableSeparator(std::string_view separator)
{
    const bool blank = std::find(Blanks.begin(), Blanks.end(), separator) != Blanks.end();
    TCursor digits(separator, {});
    return !blank && IsQuotable(separator) && !digits.AtDigit()
        && std::none_of(separator.begin(), separator.end(), [](char c) {
               const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
               return IsAsciiDigit(c) || letter
                   || std::string_view("+-()%/ ").find(c) != std::string_view::npos;
           });
}

bool TCursor::Take(std::string_view literal)
{
    // An empty literal never matches, so a successful Take always moves forward and loops built on
    // it, such as SkipBlanks, end.
    if (literal.empty() || Rest().substr(0, literal.size()) != literal)
        return false;
    position_ += literal.size();
    return true;
}

// Only the text is lowered, so literal must already be lower-case. Bytes outside A–Z, those of
// other scripts included, must match exactly: "KILOHM" and "Kilohm" both match "kilohm".
bool TCursor::TakeFolded(std::string_view literal)
{
    const std::string_view rest = Rest();
    if (literal.empty() || rest.size() < literal.size())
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

bool TCursor::AtBlank() const
{
    const std::string_view rest = Rest();
    return std::any_of(Blanks.begin(), Blanks.end(), [rest](std::string_view blank) {
        return rest.substr(0, blank.size()) == blank;
    });
}

void TCursor::SkipBlanks()
{
    // Each pass stops at the first blank it takes, through the short-circuit in the or, and starts
    // over from the first blank. The loop ends once a whole pass takes nothing, so mixed runs such
    // as a space followed by a no-break space are all skipped.
    bool more = true;
    while (more) {
        more = false;
        for (const std::string_view blank : Blanks)
            more = more || Take(blank);
    }
}

std::optional<std::pair<int, std::size_t>> TCursor::DigitAt(std::size_t ahead) const
{
    // Past the end there is no digit; this also keeps rest.front() from reading an empty view.
    if (position_ + ahead >= text_.size())
        return std::nullopt;
    const std::string_view rest = text_.substr(position_ + ahead);
    if (IsAsciiDigit(rest.front()))
        return std::pair{rest.front() - '0', std::size_t{1}};
    const auto decoded = DecodeFirst(rest);
    // An invalid sequence gives nothing, and so does any ASCII byte, since the ASCII digits were
    // handled just above.
    if (!decoded || decoded->first < 0x80)
        return std::nullopt;
    const std::uint32_t point = decoded->first;
    // the last zero at or below the point
    const auto* after = std::upper_bound(DigitZeros.begin(), DigitZeros.end(), point);
    // upper_bound needs DigitZeros in ascending order. The point is a digit only within nine of
    // that zero, and its value is the distance: a point four above the nearest zero below it reads
    // as 4, one ten above reads as nothing. Before the first zero there is no digit.
    if (after == DigitZeros.begin() || point - *(after - 1) > 9)
        return std::nullopt;
    return std::pair{static_cast<int>(point - *(after - 1)), decoded->second};
}

std::size_t TCursor::LetterLength() const
{
    // Peek gives '\0' at the end, which is no letter.
    const char c = Peek();
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return 1;
    const TCodePoint code = DecodeUtf8(Rest());
    // Digits of other scripts count as digits first, even where their block lies within
    // LetterBlocks. ASCII that is not a letter, and invalid bytes, give 0.
    if (!code.valid || code.point < 0x80 || AtDigit())
        return 0;
    const bool letter = std::any_of(LetterBlocks.begin(), LetterBlocks.end(), [&code](TRange r) {
        return code.point >= r.first && code.point <= r.last;
    });
    return letter ? code.length : 0;
}

std::string TCursor::TakeDigits()
{
    std::string digits;
    // Each digit advances by its own byte length but is stored as one ASCII byte, so the result
    // can be shorter than the text it consumed. Where there is no digit it returns empty and moves
    // nothing.
    while (const auto digit = DigitAt()) {
        digits += static_cast<char>('0' + digit->first);
        position_ += digit->second;
    }
    return digits;
}

std::size_t TCursor::SeparatorLength() const
{
    const std::string_view rest = Rest();
    // '.' and ',' are checked first and count one byte each; the regional separator is then
    // matched as a whole.
    if (!rest.empty() && (rest.front() == '.' || rest.front() == ','))
        return 1;
    if (!localeSeparator_.empty() && rest.substr(0, localeSeparator_.size()) == localeSeparator_)
        return localeSeparator_.size();
    return 0;
}

template <typename TMarkAt> int TCursor::TakeThreeDigitGroups(std::string& digits, TMarkAt markAt)
{
    int groups = 0;
    // Each round consumes a mark and the digits after it. A group of other than three digits puts
    // the position back before its mark and ends the loop: in "1,000,00" the group "000" is taken
    // and ",00" is left, so one group is counted.
    for (std::size_t mark = markAt(); mark != 0; mark = markAt()) {
        const std::size_t before = position_;
        position_ += mark;
        const std::string group = TakeDigits();
        if (group.size() != 3) {
            position_ = before;
            break;
        }
        digits += group;
        ++groups;
    }
    return groups;
}

std::optional<TNumberRead> TCursor::TakeSpaceGroups(const std::string& whole)
{
    // Called right after the whole digits. On no group the position goes back here and TakeNumber
    // goes on as if space grouping were off.
    const std::size_t afterWhole = position_;
    // Only no-break and narrow no-break spaces part groups; a plain space or a thin space never
    // does.
    const auto spaceMark = [this]() -> std::size_t {
        for (const std::string_view space :
             {std::string_view("\u00A0"), std::string_view("\u202F")})
            if (Rest().starts_with(space))
                return space.size();
        return 0;
    };
    std::string digits = whole;
    const int groups = TakeThreeDigitGroups(digits, [&] {
        const std::size_t mark = spaceMark();
        // The mark counts only with a digit right after it, so a trailing no-break space stays
        // unread.
        return mark != 0 && AtDigit(mark) ? mark : 0;
    });
    if (groups == 0) {
        position_ = afterWhole;
        return std::nullopt;
    }
    // any decimal mark may follow: "4 700,5" and "4 700.5" alike
    std::string fraction;
    if (const std::size_t decimal = SeparatorLength(); decimal != 0 && AtDigit(decimal)) {
        position_ += decimal;
        fraction = TakeDigits();
    }
    // No asThousands here: a space is never a decimal mark, so this is the only reading. "4 700,5"
    // gives digits "4700" and fraction "5", which is 47005 × 10^-1, or 4700.5.
    TNumberRead read{
        {digits + fraction, -static_cast<long long>(fraction.size())}, std::nullopt, {}};
    Normalise(read.value);
    return read;
}

std::optional<TNumberRead> TCursor::TakeNumber(bool grouping)
{
    const std::size_t start = position_;
    // whole may be empty, as in ".47".
    const std::string whole = TakeDigits();
    // Thousands parted by a no-break space ("4 700"), as French writes
    // them: no decimal mark is a space, so that reads one way only.
    if (grouping && spaceGrouping_ && !whole.empty() && whole.size() <= 3 && whole.front() != '0') {
        if (std::optional<TNumberRead> grouped = TakeSpaceGroups(whole))
            return grouped;
    }
    const std::size_t mark = SeparatorLength();
    // A mark not followed by a digit ends the number before it: "47." reads 47 and leaves the mark
    // unread. With no digits at all, nothing is read and the position goes back.
    if (mark == 0 || !AtDigit(mark)) {
        if (whole.empty()) {
            position_ = start;
            return std::nullopt;
        }
        TNumberRead read{{whole, 0}, std::nullopt, {}};
        Normalise(read.value);
        return read;
    }
    const std::string_view markText = Rest().substr(0, mark);
    // The regional separator is always a decimal mark here, never a thousands mark.
    const bool localeMark = !localeSeparator_.empty() && markText == localeSeparator_;
    const std::size_t afterWhole = position_;

    // Thousands: 1 to 3 leading digits, then groups of exactly three after
    // the same mark, which is not the regional decimal separator.
    if (grouping && !localeMark && !whole.empty() && whole.size() <= 3 && whole.front() != '0') {
        std::string digits = whole;
        const int groups = TakeThreeDigitGroups(digits, [&] {
            // Only the same mark text recurs as a group mark: in "1,000.000" the dot stops the
            // groups after the first one.
            return SeparatorLength() == mark && Rest().substr(0, mark) == markText ? mark
                                                                                   : std::size_t{0};
        });
        if (groups > 0) {
            // A regional decimal separator after the groups settles it.
            std::string fraction;
            const std::size_t decimal = SeparatorLength();
            // Only the regional separator can start a fraction after groups, and it differs from
            // the group mark here. With no regional separator, no fraction is taken and the mark
            // is left unread.
            const bool decimalFollows = decimal != 0 && !localeSeparator_.empty()
                && Rest().substr(0, decimal) == localeSeparator_ && AtDigit(decimal);
            if (decimalFollows) {
                position_ += decimal;
                fraction = TakeDigits();
            }
            TNumberRead read{
                {digits + fraction, -static_cast<long long>(fraction.size())}, std::nullopt, {}};
            Normalise(read.value);
            // For "4,700", value becomes 47 × 10^2, so asThousands is "4700". The same digits at
            // exponent −3 normalise to 47 × 10^-1, so asDecimal is "4.7", written with the
            // regional separator or with "." where there is none. Two or more groups, or a
            // regional decimal after them, settle the reading and leave both unset.
            if (groups == 1 && !decimalFollows) {
                // "4,700": 4700, or 4.7 where the comma is a decimal point
                read.asThousands = PlainDecimal(read.value, ".");
                TDecimal asDecimal{digits, -3};
                Normalise(asDecimal);
                const std::string_view separator =
                    localeSeparator_.empty() ? std::string_view(".") : localeSeparator_;
                read.asDecimal = PlainDecimal(asDecimal, separator);
            }
            return read;
        }
        // No whole group was found: the position goes back to before the mark, which is then read
        // as a decimal point below.
        position_ = afterWhole;
    }

    position_ += mark;
    // The fraction's length becomes the negative exponent: "4.7" is 47 × 10^-1 and ".47" is 47 ×
    // 10^-2.
    const std::string fraction = TakeDigits();
    TNumberRead read{
        {whole + fraction, -static_cast<long long>(fraction.size())}, std::nullopt, {}};
    Normalise(read.value);
    return read;
}

const TPrefixSpelling* TCursor::TakePrefixSpelling(bool letterCode)
{
    // The first matching spelling in table order wins, which is why longer spellings come before
    // their prefixes. Entries not meant for the use asked are skipped: after a number "r" is never
    // taken, and as a letter code only the short spellings are tried.
    for (const TPrefixSpelling& prefix : PrefixSpellings) {
        if (letterCode ? !prefix.asLetterCode : !prefix.asPrefix)
            continue;
        if (prefix.folded ? TakeFolded(prefix.spelling) : Take(prefix.spelling))
            return &prefix;
    }
    return nullptr;
}

}  // namespace veskarn
