// SPDX-License-Identifier: MIT
#include "model/numbers/numberformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace veskarn {

namespace {

// Drops trailing zero digits, and takes everything when all are zero.
TDecimalDigits Trimmed(TDecimalDigits number)
{
    while (number.count > 0 && number.digits[static_cast<std::size_t>(number.count - 1)] == '0')
        --number.count;
    if (number.count == 0)
        number.pointPosition = 0;
    return number;
}

// A natural number in base 10^9, least significant limb first; just enough
// to write a binary fraction out exactly.
class TNatural {
public:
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
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % LimbBase));
            carry /= LimbBase;
        }
    }

    void MultiplyByPower(std::uint32_t base, int exponent, std::uint32_t largestStep,
                         int stepExponent)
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
    if (!(value > 0) || !std::isfinite(value))
        return number;
    // Always "d.ddddddddddddddddde+XX" (two or three exponent digits); the
    // library rounds to nearest, ties to even.
    std::array<char, 32> text;  // left unset: to_chars writes it
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::scientific, SignificantDigits - 1);
    constexpr std::size_t SignAt =
        SignificantDigits + 2;  // after the digits, the point and the 'e'
    if (error != std::errc() || end - text.data() < static_cast<std::ptrdiff_t>(SignAt) + 3)
        return number;
    number.digits[0] = text[0];
    std::copy_n(text.begin() + 2, SignificantDigits - 1, number.digits.begin() + 1);
    number.count = SignificantDigits;
    int exponent = 0;
    for (const char* p = text.data() + SignAt + 1; p != end; ++p)
        exponent = 10 * exponent + (*p - '0');
    number.pointPosition = (text[SignAt] == '-' ? -exponent : exponent) + 1;
    return Trimmed(number);
}

namespace {

// Rounds a digit string to SignificantDigits, to nearest with ties to even;
// `beyond` tells whether anything non-zero follows the digits given.
TDecimalDigits RoundedDigits(std::string_view digits, int pointPosition, bool beyond)
{
    TDecimalDigits number;
    const std::size_t kept = std::min(digits.size(), static_cast<std::size_t>(SignificantDigits));
    std::copy_n(digits.begin(), kept, number.digits.begin());
    number.count = static_cast<int>(kept);
    number.pointPosition = pointPosition;
    if (digits.size() > kept) {
        const char next = digits[kept];
        beyond = beyond
            || std::any_of(digits.begin() + static_cast<std::ptrdiff_t>(kept) + 1, digits.end(),
                           [](char c) { return c != '0'; });
        const bool odd = (number.digits[kept - 1] - '0') % 2 != 0;
        if (next > '5' || (next == '5' && (beyond || odd))) {
            int i = number.count - 1;
            for (; i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9'; --i)
                number.digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++number.digits[static_cast<std::size_t>(i)];
            } else {
                number.digits[0] = '1';
                ++number.pointPosition;
            }
        }
    }
    return Trimmed(number);
}

}  // namespace

// Significand * 2^e written out exactly: as an integer when e >= 0, and as
// Significand * 5^-e with the point -e places from the right when not.
TDecimalDigits ToDecimalDigitsExact(const TExtended& value)
{
    if (value.IsZero())
        return {};
    TNatural exact(value.Significand());
    const int e = value.Exponent();
    int fractionDigits = 0;
    if (e >= 0) {
        exact.MultiplyByPower(2, e, std::uint32_t{1} << 31, 31);
    } else {
        exact.MultiplyByPower(5, -e, 1'220'703'125, 13);  // 5^13
        fractionDigits = -e;
    }
    const std::string digits = exact.ToString();
    return RoundedDigits(digits, static_cast<int>(digits.size()) - fractionDigits, false);
}

namespace {

// Cannot overflow while the value is below 2^124.
TUInt128 TimesTen(TUInt128 v)
{
    const std::uint64_t upperHalf = (v.lo >> 32) * 10;
    const std::uint64_t lowerHalf = (v.lo & 0xFFFFFFFFu) * 10;
    const std::uint64_t lo = lowerHalf + (upperHalf << 32);
    const std::uint64_t carry = (upperHalf >> 32) + (lo < lowerHalf ? 1u : 0u);
    return {v.hi * 10 + carry, lo};
}

// Cannot overflow while the value is below 2^98.
TUInt128 TimesBillion(TUInt128 v)
{
    const TUInt128 low = MultiplyWide(v.lo, 1'000'000'000);
    return {v.hi * 1'000'000'000 + low.hi, low.lo};
}

// The largest number of fraction bits for which ten times the fraction still
// fits 128 bits.
constexpr int MaxFastFractionBits = 124;

}  // namespace

TDecimalDigits ToDecimalDigits(const TExtended& value)
{
    if (value.IsZero())
        return {};
    const int fractionBits = -value.Exponent();
    if (fractionBits < 0 || fractionBits > MaxFastFractionBits)
        return ToDecimalDigitsExact(value);

    // The integer part, then the fraction digit by digit: multiplying the
    // fraction by ten moves its next decimal digit above the binary point.
    const std::uint64_t significand = value.Significand();
    const std::uint64_t integer = fractionBits >= 64 ? 0 : significand >> fractionBits;
    TUInt128 fraction{0,
                      fractionBits >= 64 ? significand
                                         : significand & ((std::uint64_t{1} << fractionBits) - 1)};

    std::array<char, 48> digits{};  // 20 integer digits, then up to 27 more
    int count = 0;
    int pointPosition = 0;
    if (integer != 0) {
        const auto result = std::to_chars(digits.data(), digits.data() + 20, integer);
        count = static_cast<int>(result.ptr - digits.data());
        pointPosition = count;
    }
    // One digit past the significant ones decides the rounding, together with
    // whether anything remains after it. While there is room, nine digits at
    // a time.
    while (count <= SignificantDigits && (fraction.hi | fraction.lo) != 0) {
        const bool nine = fractionBits <= MaxFastFractionBits - 26;
        fraction = nine ? TimesBillion(fraction) : TimesTen(fraction);
        // Split the product at the binary point.
        std::uint64_t chunk;
        if (fractionBits >= 64) {
            const int shift = fractionBits - 64;
            chunk = fraction.hi >> shift;
            fraction.hi &= (std::uint64_t{1} << shift) - 1;
        } else {
            chunk = (fraction.hi << (64 - fractionBits)) | (fraction.lo >> fractionBits);
            fraction = {0, fraction.lo & ((std::uint64_t{1} << fractionBits) - 1)};
        }
        const int width = nine ? 9 : 1;
        for (int i = width - 1; i >= 0; --i, chunk /= 10) {
            const int place = count + i;
            digits[static_cast<std::size_t>(place)] = static_cast<char>('0' + chunk % 10);
        }
        int skipped = 0;
        if (count == 0) {
            // leading zeros of a number below one
            while (skipped < width && digits[static_cast<std::size_t>(skipped)] == '0')
                ++skipped;
            std::copy(digits.begin() + skipped, digits.begin() + width, digits.begin());
            pointPosition -= skipped;
        }
        count += width - skipped;
    }
    return RoundedDigits(std::string_view(digits.data(), static_cast<std::size_t>(count)),
                         pointPosition, (fraction.hi | fraction.lo) != 0);
}

void AppendDecimals(std::string& text, const TDecimalDigits& number, int maxDecimals,
                    std::string_view separator)
{
    maxDecimals = std::clamp(maxDecimals, 0, MaxDecimals);
    // The number in fixed point with exactly maxDecimals decimals, before
    // rounding; positions outside the significant digits are zeros. A spare
    // place in front takes a carry.
    const int integerDigits = std::max(number.pointPosition, 0);
    const int length = integerDigits + maxDecimals;
    const auto digitAt = [&number](int index) {
        return index >= 0 && index < number.count ? number.digits[static_cast<std::size_t>(index)]
                                                  : '0';
    };
    const int firstIndex = number.pointPosition - integerDigits;
    // Filled below as far as it is read. The integer part of a double has 309
    // digits at most.
    std::array<char, 1 + SignificantDigits + 400> fixed;
    if (length + 1 > static_cast<int>(fixed.size()))
        return;  // beyond any double
    char* const digits = fixed.data() + 1;
    for (int j = 0; j < length; ++j)
        digits[j] = digitAt(firstIndex + j);

    // Half up on the first digit dropped.
    char* first = digits;
    if (digitAt(firstIndex + length) >= '5') {
        int i = length - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0)
            ++digits[i];
        else
            *--first = '1';
    }

    const char* const point = digits + integerDigits;
    if (point == first)
        text += '0';
    else
        text.append(first, static_cast<std::size_t>(point - first));
    const char* last = point + maxDecimals;
    while (last != point && last[-1] == '0')
        --last;
    if (last != point) {
        text += separator;
        text.append(point, static_cast<std::size_t>(last - point));
    }
}

std::string FormatDecimals(const TDecimalDigits& number, int maxDecimals,
                           std::string_view separator)
{
    std::string text;
    AppendDecimals(text, number, maxDecimals, separator);
    return text;
}

}  // namespace veskarn
