// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "model/numbers/bigint.h"

namespace veskarn {

// An unsigned integer of 320 bits for the exact arithmetic of resistor
// networks (search.cpp shows the most they need, below 2^291). Checked: a
// result that does not fit throws std::overflow_error, and a difference below
// zero std::range_error, rather than wrap into a wrong answer. A thin face
// over Boost's fixed-width integer, in the few operations the solver uses.
class TWideUint {
public:
    static constexpr int BitCount = 320;
    using TValue = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
        BitCount, BitCount, boost::multiprecision::unsigned_magnitude,
        boost::multiprecision::checked, void>>;

    TWideUint() = default;
    explicit TWideUint(std::uint64_t value)
        : value_(value)
    { }

    bool IsZero() const { return value_.is_zero(); }
    int BitLength() const
    {
        return IsZero() ? 0 : static_cast<int>(boost::multiprecision::msb(value_)) + 1;
    }
    // The nearest double, or one a few units in the last place from it:
    // for estimates that exact arithmetic then checks. Boost's own
    // conversion goes through long double, whose width varies by build.
    double Approximate() const
    {
        const int bits = BitLength();
        if (bits <= 64)
            return static_cast<double>(Low64());
        return std::ldexp(static_cast<double>(ShiftedRight(bits - 64).Low64()), bits - 64);
    }
    // The low 64 bits.
    std::uint64_t Low64() const
    {
        return static_cast<std::uint64_t>(value_ & TValue(~std::uint64_t{0}));
    }

    friend TWideUint operator+(const TWideUint& a, const TWideUint& b)
    {
        return TWideUint(TValue(a.value_ + b.value_));
    }
    friend TWideUint operator-(const TWideUint& a, const TWideUint& b)
    {
        return TWideUint(TValue(a.value_ - b.value_));
    }
    friend TWideUint operator*(const TWideUint& a, const TWideUint& b)
    {
        return TWideUint(TValue(a.value_ * b.value_));
    }
    friend std::strong_ordering operator<=>(const TWideUint& a, const TWideUint& b)
    {
        const int order = a.value_.compare(b.value_);
        return order < 0 ? std::strong_ordering::less
            : order > 0  ? std::strong_ordering::greater
                         : std::strong_ordering::equal;
    }
    friend bool operator==(const TWideUint& a, const TWideUint& b) { return a.value_ == b.value_; }

    TWideUint ShiftedLeft(int bits) const
    {
        return TWideUint(TValue(value_ << static_cast<unsigned>(bits)));
    }
    TWideUint ShiftedRight(int bits) const
    {
        return TWideUint(TValue(value_ >> static_cast<unsigned>(bits)));
    }

    // Quotient and remainder of numerator / denominator; denominator not zero.
    static void Divide(const TWideUint& numerator, const TWideUint& denominator,
                       TWideUint& quotient, TWideUint& remainder)
    {
        boost::multiprecision::divide_qr(numerator.value_, denominator.value_, quotient.value_,
                                         remainder.value_);
    }
    static TWideUint Gcd(const TWideUint& a, const TWideUint& b)
    {
        return TWideUint(TValue(boost::multiprecision::gcd(a.value_, b.value_)));
    }
    // 10^exponent for 0 <= exponent <= 96, the most 320 bits hold.
    static const TWideUint& PowerOfTen(int exponent)
    {
        static const std::array<TWideUint, 97> powers = [] {
            std::array<TWideUint, 97> all{};
            all[0] = TWideUint(1);
            for (std::size_t i = 1; i < all.size(); ++i)
                all[i] = all[i - 1] * TWideUint(10);
            return all;
        }();
        return powers[static_cast<std::size_t>(exponent)];
    }
    std::string ToDecimal() const { return value_.str(); }

private:
    explicit TWideUint(TValue value)
        : value_(std::move(value))
    { }
    TValue value_;
};

}  // namespace veskarn
