// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The pieces every reader of outside text shares: exact decimals, the
// cursor that walks the text, and the checks on what may be quoted back.

namespace veskarn {

// An exact non-negative decimal, digits × 10^exponent. The digits carry no
// leading or trailing zeros, so equal values compare equal; no digits is zero.
// Typed values are kept as text because a pasted value may have thousands of
// digits, and no binary fraction holds 0.1 exactly.
struct TDecimal {
    std::string digits;  // ASCII
    long long exponent = 0;

    bool IsZero() const { return digits.empty(); }
    // The power of ten of the leading digit.
    long long TopPlace() const { return static_cast<long long>(digits.size()) - 1 + exponent; }
    friend bool operator==(const TDecimal&, const TDecimal&) = default;
};

void Normalise(TDecimal& number);

// A small whole value of number × 10^scalePower, or -1 where it is not whole
// or above 10^13.
long long WholeValue(const TDecimal& number, long long scalePower);

// The digits of number as an integer, or -1 where there are more than 18.
long long SignificandOf(const TDecimal& number);

// number written out with the separator, or an empty text where that would
// be long.
std::string PlainDecimal(const TDecimal& number, std::string_view separator);

// The longest outside text a message quotes, in bytes; a longer one is
// named in general words.
inline constexpr std::size_t MaxQuoted = 24;

// Whether outside text quotes back as itself: short, valid UTF-8, and free
// of anything invisible (see IsInvisible).
bool IsQuotable(std::string_view text);

// The text as the readers take it: without a byte-order mark at its start,
// and with the full-width forms of ASCII and the ideographic space folded to
// ASCII, as Unicode's compatibility mapping folds them ("４．７ｋΩ" reads as
// "4.7kΩ"). Only these forms are folded: the readers take the other scripts'
// digits and letters as they are.
std::string ReadableText(std::string_view text);

// A separator the readers can take beside "." and ",": valid, and nothing
// the syntax already gives a meaning to.
bool IsUsableSeparator(std::string_view separator);

// A number as read: its value, and what a mark followed by three digits
// could also mean.
struct TNumberRead {
    TDecimal value;
    // Set where the number is digits, a mark that is not the regional
    // separator and exactly three digits ("4,700" in English): both the
    // thousands and the decimal reading are written out here, and value
    // holds neither choice reliably.
    std::optional<std::string> asThousands;
    std::string asDecimal;
};

// A unit prefix, SPICE's "meg", a spelled-out unit with its prefix, or a
// letter of the letter code (4k7, 0R1).
struct TPrefixSpelling {
    std::string_view spelling;  // matched without regard to ASCII case where folded
    bool folded;                // false: the case matters (M mega, m milli)
    int power;
    bool asPrefix;      // after a number: 4.7k, 2.2meg
    bool asLetterCode;  // in place of the point: 4k7, R47
    bool includesUnit;  // kilohm: the prefix and the unit in one word
};

// Reads the text front to back; every Take... either consumes what it names
// and returns a value, or leaves the position alone.
class TCursor {
public:
    TCursor(std::string_view text, std::string_view localeSeparator)
        : text_(text)
        , localeSeparator_(localeSeparator)
    { }

    std::size_t Position() const { return position_; }
    void Reset(std::size_t position) { position_ = position; }
    bool AtEnd() const { return position_ >= text_.size(); }
    std::string_view Rest() const { return text_.substr(std::min(position_, text_.size())); }
    std::string_view Slice(std::size_t from, std::size_t to) const
    {
        return text_.substr(from, to - from);
    }
    std::string_view LocaleSeparator() const { return localeSeparator_; }

    // Runs step; where it returns false (or an empty optional) the position
    // goes back to where it was, so that a failed attempt consumes nothing.
    template <typename Step> auto Try(Step step) -> decltype(step())
    {
        const std::size_t saved = position_;
        auto result = step();
        if (!result)
            position_ = saved;
        return result;
    }

    char Peek(std::size_t ahead = 0) const
    {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }

    bool Take(std::string_view literal);
    // literal in lower-case ASCII, matched without regard to ASCII case.
    bool TakeFolded(std::string_view literal);
    void SkipBlanks();
    bool AtBlank() const;

    // The value and length in bytes of a decimal digit of any script ahead
    // bytes from the position, or nothing.
    std::optional<std::pair<int, std::size_t>> DigitAt(std::size_t ahead = 0) const;
    bool AtDigit(std::size_t ahead = 0) const { return DigitAt(ahead).has_value(); }
    // Digits of any script, as ASCII.
    std::string TakeDigits();

    // The length in bytes of a letter of any script at the position (A, é,
    // ß, Ж, 抵, a combining accent), 0 where there is none. Ω is no letter
    // here: it is the unit.
    std::size_t LetterLength() const;

    // The length of a decimal separator at the position, 0 when none.
    std::size_t SeparatorLength() const;

    // Digits with at most one separator among them, which must have a digit
    // after it: "4.7", ".47", "470"; not "47." nor "4.7.1" beyond "4.7".
    // With grouping, "1,000,000" reads as thousands, and a lone group such
    // as "4,700" is marked as ambiguous.
    std::optional<TNumberRead> TakeNumber(bool grouping = false);

    // A prefix spelling of the given use at the position.
    const TPrefixSpelling* TakePrefixSpelling(bool letterCode);

    // Lets TakeNumber with grouping read thousands parted by a no-break
    // space ("4 700"), where a space cannot also part two entries.
    void AllowSpaceGroups() { spaceGrouping_ = true; }

private:
    std::optional<TNumberRead> TakeSpaceGroups(const std::string& whole);
    // Appends to digits each group of exactly three digits after a mark that
    // markAt() finds (its length in bytes, 0 for none); a group of another
    // size is left unread with its mark. How many groups were taken.
    template <typename TMarkAt> int TakeThreeDigitGroups(std::string& digits, TMarkAt markAt);

    std::string_view text_;
    std::string_view localeSeparator_;
    std::size_t position_ = 0;
    bool spaceGrouping_ = false;
};

}  // namespace veskarn
