// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

#include "model/numbers/fixedint.h"

namespace veskarn {

// An exact rational of two fixed-width integers; den is never zero, and
// above zero for a signed integer. A network's value in milliohms and its
// error take the unsigned 320 bits, the divider's ratios, voltages and
// errors the signed 1024.
template <typename TInteger> struct TRational {
    TInteger num{0};
    TInteger den{1};
};

using TNetworkRational = TRational<TUint320>;
using TDividerRational = TRational<TInt1024>;

template <typename TInteger>
std::strong_ordering operator<=>(const TRational<TInteger>& a, const TRational<TInteger>& b)
{
    return a.num * b.den <=> b.num * a.den;
}

// By value: 1/2 equals 2/4.
template <typename TInteger>
bool operator==(const TRational<TInteger>& a, const TRational<TInteger>& b)
{
    return a.num * b.den == b.num * a.den;
}

namespace rational_detail {

// The value as a long long with room to negate, where it is one.
template <typename TInteger> bool Narrowed(const TInteger& value, long long& narrow)
{
    constexpr auto Most = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    if (value.UsedLimbs() != 1 || value.Low64() > Most)
        return false;
    const auto magnitude = static_cast<long long>(value.Low64());
    narrow = value.IsNegative() ? -magnitude : magnitude;
    return true;
}

}  // namespace rational_detail

// The same value in lowest terms, its denominator above zero.
template <typename TInteger> TRational<TInteger> Reduced(TRational<TInteger> value)
{
    // Most fractions have narrow terms, and a 64-bit GCD costs a small part
    // of the wide one.
    long long n = 0;
    long long d = 0;
    if (rational_detail::Narrowed(value.num, n) && rational_detail::Narrowed(value.den, d)) {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const long long divisor = d == 1 ? 1 : std::gcd(n, d);
        if (divisor > 1)
            return {n / divisor, d / divisor};
        return {n, d};
    }
    if constexpr (TInteger::IsSigned) {
        if (value.den.IsNegative()) {
            value.num = -value.num;
            value.den = -value.den;
        }
    }
    const TInteger common = TInteger::Gcd(value.num, value.den);
    if (common.IsZero() || common == 1)
        return value;
    TRational<TInteger> reduced;
    TInteger rest;
    TInteger::Divide(value.num, common, reduced.num, rest);
    TInteger::Divide(value.den, common, reduced.den, rest);
    return reduced;
}

template <typename TInteger> TRational<TInteger> Reduced(TInteger num, TInteger den)
{
    return Reduced(TRational<TInteger>{std::move(num), std::move(den)});
}

// The nearest double, or close to it where the terms are wide.
template <typename TInteger> double ToDouble(const TRational<TInteger>& value)
{
    return value.num.Nearest() / value.den.Nearest();
}

// "8/33", lowest terms, always with "/".
template <typename TInteger> std::string FractionText(const TRational<TInteger>& value)
{
    const TRational<TInteger> reduced = Reduced(value);
    return reduced.num.ToDecimal() + "/" + reduced.den.ToDecimal();
}

}  // namespace veskarn
