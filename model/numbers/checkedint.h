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
// holds only the bits, so that the many units that carry a divider's answer
// do not each read Boost.Multiprecision's headers, which cost more to
// compile and to check than all of Qt Widgets. The bits are kept as Boost
// keeps them, sign, magnitude and the count of limbs in use, so that they
// cross over by a copy of the limbs in use and a small value is set without
// touching the other limbs: an answer sets many.
class TBigInt {
public:
    static constexpr int BitCount = 1024;
    static constexpr int LimbCount = BitCount / 64;
    using TLimbs = std::array<std::uint64_t, LimbCount>;  // the lowest first

    TBigInt() = default;
    // Not explicit, as Boost's own is not: sums such as num * 10 + digit
    // read as they would with a built-in integer.
    TBigInt(long long value)
        : limbs_{Magnitude(value)}
        , negative_(value < 0)
    { }
    TBigInt& operator=(long long value)
    {
        for (std::size_t i = 1; i < used_; ++i)
            limbs_[i] = 0;
        limbs_[0] = Magnitude(value);
        used_ = 1;
        negative_ = value < 0;
        return *this;
    }
    // From the limbs in use (1 to LimbCount, the top one not zero unless it
    // is the only one) and the sign; zero is never negative.
    // (Boost's limbs are unsigned long long, the same width.)
    template <typename TLimb>
    static TBigInt FromLimbs(const TLimb* limbs, std::size_t used, bool negative)
    {
        static_assert(sizeof(TLimb) == sizeof(std::uint64_t));
        TBigInt value;
        for (std::size_t i = 0; i < used; ++i)
            value.limbs_[i] = limbs[i];
        value.used_ = static_cast<std::uint8_t>(used);
        value.negative_ = negative && !value.IsZero();
        return value;
    }
    const TLimbs& Limbs() const { return limbs_; }
    std::size_t UsedLimbs() const { return used_; }
    bool IsNegative() const { return negative_; }
    bool IsZero() const { return used_ == 1 && limbs_[0] == 0; }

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
        // the magnitudes' order, turned round below zero
        const TBigInt& x = a.negative_ ? b : a;
        const TBigInt& y = a.negative_ ? a : b;
        if (x.used_ != y.used_)
            return x.used_ <=> y.used_;
        for (std::size_t i = x.used_; i-- > 0;) {
            if (x.limbs_[i] != y.limbs_[i])
                return x.limbs_[i] <=> y.limbs_[i];
        }
        return std::strong_ordering::equal;
    }
    // Limbs beyond those in use are zero, and zero has one form.
    friend bool operator==(const TBigInt& a, const TBigInt& b) = default;

private:
    static std::uint64_t Magnitude(long long value)
    {
        return value < 0 ? 0 - static_cast<std::uint64_t>(value)
                         : static_cast<std::uint64_t>(value);
    }

    TLimbs limbs_{};  // beyond used_, zero
    std::uint8_t used_ = 1;
    bool negative_ = false;
};

}  // namespace veskarn
