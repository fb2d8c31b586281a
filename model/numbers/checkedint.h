// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace veskarn {

// A signed integer of 1024 bits for the divider's exact fractions: 1024 bits
// hold every product the divider forms (at most about 2^600) and need no
// allocation. Checked: a result that does not fit throws std::overflow_error
// rather than wrap into a wrong answer.
//
// The arithmetic is Boost's checked_int1024_t, in checkedint.cpp, and the
// divider's search uses that type itself (checkedintboost.h); this header
// holds only the bits, sign and magnitude as Boost keeps them, so that the
// many units that carry a divider's answer do not each read
// Boost.Multiprecision's headers, which cost more to compile and to check
// than all of Qt Widgets.
class TBigInt {
public:
    static constexpr int BitCount = 1024;
    static constexpr int LimbCount = BitCount / 64;
    using TLimbs = std::array<std::uint64_t, LimbCount>;  // the lowest first

    TBigInt() = default;
    // Not explicit, as Boost's own is not: sums such as num * 10 + digit
    // read as they would with a built-in integer.
    TBigInt(long long value)
        : limbs_{value < 0 ? 0 - static_cast<std::uint64_t>(value)
                           : static_cast<std::uint64_t>(value)}
        , negative_(value < 0)
    { }
    // The value of the magnitude with the sign; zero is never negative.
    static TBigInt FromMagnitude(const TLimbs& magnitude, bool negative)
    {
        TBigInt value;
        value.limbs_ = magnitude;
        value.negative_ = negative && !value.IsZero();
        return value;
    }
    const TLimbs& Magnitude() const { return limbs_; }
    bool IsNegative() const { return negative_; }
    bool IsZero() const
    {
        for (const std::uint64_t limb : limbs_)
            if (limb != 0)
                return false;
        return true;
    }

    TBigInt operator-() const
    {
        TBigInt value = *this;
        value.negative_ = !negative_ && !IsZero();
        return value;
    }
    friend TBigInt operator+(const TBigInt& a, const TBigInt& b);
    friend TBigInt operator-(const TBigInt& a, const TBigInt& b);
    friend TBigInt operator*(const TBigInt& a, const TBigInt& b);
    TBigInt& operator+=(const TBigInt& b) { return *this = *this + b; }
    TBigInt& operator-=(const TBigInt& b) { return *this = *this - b; }
    TBigInt& operator*=(const TBigInt& b) { return *this = *this * b; }
    friend std::strong_ordering operator<=>(const TBigInt& a, const TBigInt& b)
    {
        if (a.negative_ != b.negative_)
            return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
        for (int i = LimbCount - 1; i >= 0; --i) {
            const auto at = static_cast<std::size_t>(i);
            if (a.limbs_[at] != b.limbs_[at])
                return a.negative_ ? b.limbs_[at] <=> a.limbs_[at] : a.limbs_[at] <=> b.limbs_[at];
        }
        return std::strong_ordering::equal;
    }
    // Bitwise: zero has one form.
    friend bool operator==(const TBigInt& a, const TBigInt& b) = default;

private:
    TLimbs limbs_{};
    bool negative_ = false;
};

}  // namespace veskarn
