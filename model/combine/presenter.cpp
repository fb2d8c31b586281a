// SPDX-License-Identifier: MIT
#include "model/combine/presenter.h"

#include <cmath>
#include <cstdint>

#include "model/numbers/resistance.h"
#include "model/readers/messages.h"

namespace veskarn {

namespace {

// Appended after computed values in the composed answer texts.
const std::string Ohm = "\u03A9";

// A decimal with an integer mantissa; zero digits stand for zero, or for a value too far out to
// show.
struct TRounded {
    std::uint64_t digits = 0;
    int exponent = 0;  // the number is digits × 10^exponent
};

// num / den to `significant` digits (at most 18), rounded half up.
TRounded RoundSignificant(const TUint320& num, const TUint320& den, int significant)
{
    if (num.IsZero() || den.IsZero())
        return {};
    // The mantissa must land in [lowest, limit): for 4 digits, 1000 to 9999.
    std::uint64_t lowest = 1;
    for (int i = 1; i < significant; ++i)
        lowest *= 10;
    const std::uint64_t limit = lowest * 10;
    // An estimate, off by one at most next to a power of ten; corrected below.
    int exponent = static_cast<int>(std::floor(std::log10(num.Approximate() / den.Approximate())))
        - (significant - 1);
    for (;;) {
        // Beyond 10^±96 lies nothing a network's value or error can reach.
        if (exponent < -96 || exponent > 96)
            return {};
        TUint320 n = num;
        TUint320 d = den;
        // Scales the numerator or the denominator by a power of ten so that the division stays in
        // integers and yields floor(value / 10^exponent).
        if (exponent < 0)
            n = n * TUint320::PowerOfTen(-exponent);
        else
            d = d * TUint320::PowerOfTen(exponent);
        TUint320 quotient;
        TUint320 remainder;
        TUint320::Divide(n, d, quotient, remainder);
        // The BitLength test comes first so that a quotient cut to 64 bits cannot pass as in
        // range; a quotient too large means the estimate was one too low.
        if (quotient.BitLength() > 62 || quotient.Low64() >= limit) {
            ++exponent;
            continue;
        }
        std::uint64_t digits = quotient.Low64();
        if (digits < lowest) {
            --exponent;
            continue;
        }
        // Rounds half up: twice the remainder is at least d when the dropped fraction is at least
        // one half, so 5296.55 becomes 5297.
        if (remainder.ShiftedLeft(1) >= d)
            ++digits;
        // A carry can reach the limit: 9999.5 rounds to 10000, which is stored as 1000 ×
        // 10^(exponent+1).
        if (digits == limit) {
            digits = lowest;
            ++exponent;
        }
        return {digits, exponent};
    }
}

// Example: 5297 with exponent -3 gives "5.297", and 47 with exponent -3 is padded to "0047" and
// gives "0.047"; keepZeros keeps "0.120" for percentages, and without it trailing zeros are
// dropped.
std::string DecimalText(TRounded number, std::string_view separator, bool keepZeros)
{
    std::string digits = std::to_string(number.digits);
    if (number.exponent >= 0)
        return digits + std::string(static_cast<std::size_t>(number.exponent), '0');
    const auto fraction = static_cast<std::size_t>(-number.exponent);
    if (fraction >= digits.size())
        digits.insert(0, fraction - digits.size() + 1, '0');
    std::string whole = digits.substr(0, digits.size() - fraction);
    std::string decimals = digits.substr(digits.size() - fraction);
    if (!keepZeros)
        while (!decimals.empty() && decimals.back() == '0')
            decimals.pop_back();
    return decimals.empty() ? whole : whole + std::string(separator) + decimals;
}

// A number of ohms in the window's style: the prefix that leaves one to
// three whole digits.
std::string WithPrefix(TRounded ohms, std::string_view separator)
{
    // Counts the digits before the point: 5297 × 10^0 has 4, takes K, and becomes "5.297K".
    const int wholeDigits = static_cast<int>(std::to_string(ohms.digits).size()) + ohms.exponent;
    std::string_view prefix;
    if (wholeDigits > 9) {
        prefix = "G";
        ohms.exponent -= 9;
    } else if (wholeDigits > 6) {
        prefix = "M";
        ohms.exponent -= 6;
    } else if (wholeDigits > 3) {
        prefix = "K";
        ohms.exponent -= 3;
    }
    return DecimalText(ohms, separator, false) + std::string(prefix);
}

TUint320 Wide(long long value)
{
    return TUint320(static_cast<std::uint64_t>(value));
}

void AppendFormula(std::string& text, const TNetwork& network, const TNetworkNode& node,
                   std::string_view separator)
{
    if (node.kind == TNodeKind::Part) {
        text += PartName(network.parts[static_cast<std::size_t>(node.part)].milliohms, separator);
        return;
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0)
            text += node.kind == TNodeKind::Series ? " + " : " \u2225 ";
        const TNetworkNode& child = node.children[i];
        // Only nested nodes are bracketed, as in "(2.2K + 1K) ∥ 6.8K"; the root and single parts
        // are not.
        const bool compound = child.kind != TNodeKind::Part;
        if (compound)
            text += '(';
        AppendFormula(text, network, child, separator);
        if (compound)
            text += ')';
    }
}

}  // namespace

std::string PartName(long long milliohms, std::string_view separator)
{
    return ResistanceName(ResistanceOfMilliohms(milliohms), separator);
}

std::string ComputedValueText(const TNetworkRational& milliohms, std::string_view separator)
{
    if (milliohms.num.IsZero())
        return "0";
    // Multiplying the denominator by 1000 turns milliohms into ohms before rounding.
    return WithPrefix(RoundSignificant(milliohms.num, milliohms.den * Wide(1000), 4), separator);
}

std::string FormulaText(const TNetwork& network, std::string_view separator)
{
    std::string text;
    AppendFormula(text, network, network.root, separator);
    return text;
}

std::string RangeText(const TNetwork& network, std::string_view separator)
{
    const auto [low, high] = NetworkRange(network);
    return ComputedValueText(low, separator) + " - " + ComputedValueText(high, separator);
}

std::string ErrorText(const TCombineAnswer& answer, std::string_view separator)
{
    // errorRatio holds only the size of the error, so its sign comes from errorSign.
    if (answer.exact || answer.errorRatio.num.IsZero())
        return "exact";
    // Example: a ratio of 3/2500 times 100 is 0.12, which rounds to 120 × 10^-3 and reads
    // "+0.120%".
    const TRounded percent =
        RoundSignificant(answer.errorRatio.num * Wide(100), answer.errorRatio.den, 3);
    std::string text(1, answer.errorSign > 0 ? '+' : '-');
    text += DecimalText(percent, separator, true);
    text += '%';
    return text;
}

std::string ErrorPercentNumber(const TCombineAnswer& answer)
{
    if (answer.exact || answer.errorRatio.num.IsZero())
        return "0";
    const TRounded percent =
        RoundSignificant(answer.errorRatio.num * Wide(100), answer.errorRatio.den, 3);
    // For JSON: no plus sign, and always ".".
    std::string text = answer.errorSign > 0 ? std::string() : std::string(1, '-');
    text += DecimalText(percent, ".", true);
    return text;
}

std::string OhmsText(const TNetworkRational& milliohms)
{
    if (milliohms.num.IsZero())
        return "0";
    // Example: 5260 ohm rounds to 526000000 × 10^-5; with its trailing zeros dropped it reads
    // "5260".
    return DecimalText(RoundSignificant(milliohms.num, milliohms.den * Wide(1000), 9), ".", false);
}

std::string ExactOhmsText(const TNetworkRational& milliohms)
{
    // 5260000/1 milliohms reduces to 5260/1 ohms.
    const TNetworkRational ohms = Reduced(milliohms.num, milliohms.den * Wide(1000));
    return ohms.num.ToDecimal() + "/" + ohms.den.ToDecimal();
}

std::string PartOhmsText(long long milliohms)
{
    return ResistanceOhmsText(ResistanceOfMilliohms(milliohms));
}

TAnswerTexts PresentAnswer(const TCombineAnswer& answer, std::string_view separator)
{
    TAnswerTexts texts;
    texts.formula = FormulaText(answer.network, separator);
    texts.value = ComputedValueText(answer.valueMilliohms, separator);
    texts.error = ErrorText(answer, separator);
    texts.range = RangeText(answer.network, separator);
    // "error " goes before a percentage only, so "exact" stands alone.
    const std::string errorWords = answer.exact ? texts.error : "error " + texts.error;
    const std::string rest = texts.value + ' ' + Ohm + ", " + errorWords + ", range " + texts.range;
    texts.accessibleName = texts.formula + ": " + rest;
    texts.clipboard = texts.formula + " = " + rest;
    texts.line = texts.formula + " = " + texts.value + ' ' + Ohm + ' ' + texts.error + " ("
        + texts.range + ')';
    return texts;
}

std::string NoneNearerText(int count, int fewer)
{
    TCombineMessage message(TCombineMessageKind::NoneNearer);
    message.count = count;
    message.fewer = fewer;
    return CombineMessageText(message);
}

}  // namespace veskarn
