// SPDX-License-Identifier: MIT
#include "model/numberformat.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace veskarn {

namespace {

// Drops trailing zero digits, and takes everything when all are zero.
TDecimalDigits Trimmed(TDecimalDigits number)
{
    // Trailing zeros carry no value because the number is 0.d1d2… × 10^pointPosition, so
    // pointPosition stays: "1200" with pointPosition 4 becomes "12" with pointPosition 4, still
    // 1200.
    while (number.count > 0 && number.digits[static_cast<std::size_t>(number.count - 1)] == '0')
        --number.count;
    // Zero is kept with pointPosition 0 so that it has a single form.
    if (number.count == 0)
        number.pointPosition = 0;
    return number;
}

// A natural number in base 10^9, least significant limb first; just enough
// to write a binary fraction out exactly.
class TNatural {
public:
    // The do-while gives zero one limb, which ToString needs for limbs_.back(); 1234567890123
    // becomes the limbs {567890123, 1234}.
    explicit TNatural(std::uint64_t value)
    {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % LimbBase));
            value /= LimbBase;
        } while (value != 0);
    }

    // factor < 2^32, so that limb * factor + carry stays below 2^64.
    void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % LimbBase);
            carry = product / LimbBase;
        }
        // The carry left after the top limb can exceed 10^9, so it may take more than one new
        // limb.
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % LimbBase));
            carry /= LimbBase;
        }
    }

    // Multiplies by base^exponent in steps of largestStep, which must equal base^stepExponent and
    // be below 2^32, then by the remainder, which is smaller still: 5^30 is two steps of 5^13,
    // then 5^4 = 625.
    void MultiplyByPower(std::uint32_t base, int exponent, std::uint32_t largestStep, int stepExponent)
    {
        for (; exponent >= stepExponent; exponent -= stepExponent)
            MultiplyBy(largestStep);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= base;
        MultiplyBy(rest);
    }

    std::string ToString() const
    {
        // The top limb is written as is and each lower one padded to nine digits: limbs {5, 12}
        // give "12000000005".
        std::string text = std::to_string(limbs_.back());
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            const std::string limb = std::to_string(*it);
            text.append(9 - limb.size(), '0');
            text += limb;
        }
        return text;
    }

private:
    static constexpr std::uint32_t LimbBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

}  // namespace

TDecimalDigits ToDecimalDigits(double value)
{
    TDecimalDigits number;
    // Zero, negative values and NaN all give the empty number.
    if (!(value > 0))
        return number;
    // "d.ddddddddddddddddde+XX": the library rounds to nearest, ties to even.
    std::array<char, 40> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::scientific, SignificantDigits - 1);
    if (error != std::errc())
        return number;
    const char* p = text.data();
    // The digits before 'e', without the point: "1.2345000…e+03" gives "12345000…" and exponent 3.
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            number.digits[static_cast<std::size_t>(number.count++)] = *p;
    int exponent = 0;
    if (p != end)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    // Scientific form has one digit before the point, hence the + 1: 1234.5 gets pointPosition 4.
    number.pointPosition = exponent + 1;
    return Trimmed(number);
}

TDecimalDigits ToDecimalDigits(const TExtended& value)
{
    TDecimalDigits number;
    if (value.IsZero())
        return number;
    // Significand * 2^e written out exactly: as an integer when e >= 0, and
    // as Significand * 5^-e with the point -e places from the right when not.
    TNatural exact(value.Significand());
    const int e = value.Exponent();
    int fractionDigits = 0;
    if (e >= 0) {
        exact.MultiplyByPower(2, e, std::uint32_t{1} << 31, 31);
    } else {
        // For a negative e, Significand × 2^e equals Significand × 5^-e / 10^-e: significand 3
        // with e = -2 gives 75 with two fraction digits, 0.75.
        exact.MultiplyByPower(5, -e, 1'220'703'125, 13);  // 5^13
        fractionDigits = -e;
    }
    std::string digits = exact.ToString();
    // Zero or negative where the fraction has leading zeros: "75" with two fraction digits gives
    // 0, read as 0.75.
    int pointPosition = static_cast<int>(digits.size()) - fractionDigits;

    // Rounds to nearest, ties to even, as to_chars does for a double: up on a next digit above 5,
    // or on 5 with anything non-zero beyond it or an odd last kept digit.
    if (digits.size() > static_cast<std::size_t>(SignificantDigits)) {
        const char next = digits[SignificantDigits];
        const bool beyond = std::any_of(digits.begin() + SignificantDigits + 1, digits.end(),
                                        [](char c) { return c != '0'; });
        const bool odd = (digits[SignificantDigits - 1] - '0') % 2 != 0;
        digits.resize(SignificantDigits);
        if (next > '5' || (next == '5' && (beyond || odd))) {
            int i = SignificantDigits - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
                digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                // Every kept digit was 9: "999" rounds to "100" with one more integer place.
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++pointPosition;
            }
        }
    }
    std::copy(digits.begin(), digits.end(), number.digits.begin());
    number.count = static_cast<int>(digits.size());
    number.pointPosition = pointPosition;
    return Trimmed(number);
}

std::string FormatDecimals(const TDecimalDigits& number, int maxDecimals, std::string_view separator)
{
    // A negative count of decimals is taken as none.
    maxDecimals = std::max(maxDecimals, 0);
    // The number in fixed point with exactly maxDecimals decimals, before
    // rounding; positions outside the significant digits are zeros.
    const int integerDigits = std::max(number.pointPosition, 0);
    const int length = integerDigits + maxDecimals;
    const auto digitAt = [&number](int index) {
        return index >= 0 && index < number.count ? number.digits[static_cast<std::size_t>(index)] : '0';
    };
    // Negative where the number is below 0.1, so digitAt supplies the leading zeros: digits "5"
    // with pointPosition -1 (0.05) and maxDecimals 3 give fixed "050".
    const int firstIndex = number.pointPosition - integerDigits;
    std::string fixed;
    fixed.reserve(static_cast<std::size_t>(length) + 1);
    for (int j = 0; j < length; ++j)
        fixed += digitAt(firstIndex + j);

    // Half up on the first digit dropped.
    if (digitAt(firstIndex + length) >= '5') {
        int i = length - 1;
        for (; i >= 0 && fixed[static_cast<std::size_t>(i)] == '9'; --i)
            fixed[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++fixed[static_cast<std::size_t>(i)];
        else
            fixed.insert(fixed.begin(), '1');
    }

    // Measured from fixed's current size, so a carry into a new leading digit ("99" to "100")
    // stays on the integer side.
    const std::size_t split = fixed.size() - static_cast<std::size_t>(maxDecimals);
    // With no integer digits the text starts at "0": 0.050 gives "0" followed by the separator and
    // "05".
    std::string text = split == 0 ? std::string("0") : fixed.substr(0, split);
    std::string_view decimals = std::string_view(fixed).substr(split);
    // Trailing zero decimals are dropped, and the separator is written only when some remain: 1.0
    // gives "1".
    while (!decimals.empty() && decimals.back() == '0')
        decimals.remove_suffix(1);
    if (!decimals.empty()) {
        text += separator;
        text += decimals;
    }
    return text;
}

}  // namespace veskarn
