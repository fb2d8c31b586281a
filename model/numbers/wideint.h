// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <string>

namespace veskarn {

// An unsigned integer of 320 bits for the exact arithmetic of resistor
// networks (search.cpp shows the most they need, below 2^291). Checked: a
// result that does not fit throws std::overflow_error, and a difference below
// zero std::range_error, rather than wrap into a wrong answer.
//
// The arithmetic is Boost's fixed-width integer, in wideint.cpp. This header
// holds only the bits, so that the many units that carry a network's value
// do not each read Boost.Multiprecision's headers, which cost more to compile
// and to check than all of Qt Widgets.
class TWideUint {
public:
    static constexpr int BitCount = 320;
    static constexpr int LimbCount = BitCount / 64;
    using TLimbs = std::array<std::uint64_t, LimbCount>;  // the lowest first

    TWideUint() = default;
    explicit TWideUint(std::uint64_t value)
        : limbs_{value}
    { }
    static TWideUint FromLimbs(const TLimbs& limbs)
    {
        TWideUint value;
        value.limbs_ = limbs;
        return value;
    }
    const TLimbs& Limbs() const { return limbs_; }

    bool IsZero() const { return BitLength() == 0; }
    int BitLength() const
    {
        for (int i = LimbCount - 1; i >= 0; --i) {
            if (const std::uint64_t limb = limbs_[static_cast<std::size_t>(i)]; limb != 0)
                return 64 * i + static_cast<int>(std::bit_width(limb));
        }
        return 0;
    }
    // The nearest double, or one a few units in the last place from it:
    // for estimates that exact arithmetic then checks. The top 64 bits,
    // scaled; never through long double, whose width varies by build.
    double Approximate() const
    {
        const int bits = BitLength();
        if (bits <= 64)
            return static_cast<double>(Low64());
        const int shift = bits - 64;
        const auto limb = static_cast<std::size_t>(shift / 64);
        const int within = shift % 64;
        std::uint64_t top = limbs_[limb] >> within;
        if (within != 0)
            top |= limbs_[limb + 1] << (64 - within);
        return std::ldexp(static_cast<double>(top), shift);
    }
    // The low 64 bits.
    std::uint64_t Low64() const { return limbs_[0]; }

    friend TWideUint operator+(const TWideUint& a, const TWideUint& b);
    friend TWideUint operator-(const TWideUint& a, const TWideUint& b);
    friend TWideUint operator*(const TWideUint& a, const TWideUint& b);
    friend std::strong_ordering operator<=>(const TWideUint& a, const TWideUint& b)
    {
        for (int i = LimbCount - 1; i >= 0; --i) {
            const auto at = static_cast<std::size_t>(i);
            if (a.limbs_[at] != b.limbs_[at])
                return a.limbs_[at] <=> b.limbs_[at];
        }
        return std::strong_ordering::equal;
    }
    friend bool operator==(const TWideUint& a, const TWideUint& b) = default;

    TWideUint ShiftedLeft(int bits) const;
    TWideUint ShiftedRight(int bits) const;

    // Quotient and remainder of numerator / denominator; denominator not zero.
    static void Divide(const TWideUint& numerator, const TWideUint& denominator,
                       TWideUint& quotient, TWideUint& remainder);
    static TWideUint Gcd(const TWideUint& a, const TWideUint& b);
    // 10^exponent for 0 <= exponent <= 96, the most 320 bits hold.
    static const TWideUint& PowerOfTen(int exponent);
    std::string ToDecimal() const;

private:
    TLimbs limbs_{};
};

}  // namespace veskarn
