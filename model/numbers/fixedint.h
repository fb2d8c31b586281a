// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace veskarn {

// An integer of a fixed width, signed or not, for exact arithmetic that must
// never wrap: a result that does not fit throws std::overflow_error, and an
// unsigned difference below zero std::range_error.
//
// The arithmetic is Boost's checked cpp_int of the same width and sign, in
// fixedint.cpp; fixedintboost.h crosses over for the units that compute in
// Boost's type itself. This header holds only the bits, so that the many
// units that carry a value do not each read Boost.Multiprecision's headers,
// which cost more to compile and to check than all of Qt Widgets. The bits
// are kept as Boost keeps them, sign, magnitude and the count of limbs in
// use, so that they cross over by a copy of the limbs in use and a small
// value is set without touching the other limbs.
template <int Bits, bool Signed> class TFixedInt {
public:
    static_assert(Bits % 64 == 0 && Bits > 64 && Bits <= 64 * 255);
    static constexpr int BitCount = Bits;
    static constexpr bool IsSigned = Signed;
    static constexpr int LimbCount = Bits / 64;
    // the largest n with 10^n below 2^Bits
    static constexpr int MostPowerOfTen = static_cast<int>(Bits * 30103LL / 100000);
    using TLimbs = std::array<std::uint64_t, LimbCount>;  // the lowest first

    TFixedInt() = default;
    // Not explicit, as Boost's own is not: sums such as num * 10 + digit
    // read as they would with a built-in integer.
    template <std::integral TValue>
    TFixedInt(TValue value)
        : limbs_{Magnitude(value)}
        , negative_(IsBelowZero(value))
    { }
    template <std::integral TValue> TFixedInt& operator=(TValue value)
    {
        for (std::size_t i = 1; i < used_; ++i)
            limbs_[i] = 0;
        limbs_[0] = Magnitude(value);
        used_ = 1;
        negative_ = IsBelowZero(value);
        return *this;
    }
    // From the limbs in use (1 to LimbCount, the top one not zero unless it
    // is the only one) and the sign; zero is never negative.
    // (Boost's limbs are unsigned long long, the same width.)
    template <typename TLimb>
    static TFixedInt FromLimbs(const TLimb* limbs, std::size_t used, bool negative)
    {
        static_assert(sizeof(TLimb) == sizeof(std::uint64_t));
        TFixedInt value;
        for (std::size_t i = 0; i < used; ++i)
            value.limbs_[i] = limbs[i];
        value.used_ = static_cast<std::uint8_t>(used);
        value.negative_ = Signed && negative && !value.IsZero();
        return value;
    }
    const TLimbs& Limbs() const { return limbs_; }
    std::size_t UsedLimbs() const { return used_; }
    bool IsNegative() const { return negative_; }
    bool IsZero() const { return used_ == 1 && limbs_[0] == 0; }
    // The low 64 bits of the magnitude.
    std::uint64_t Low64() const { return limbs_[0]; }
    // The bits of the magnitude.
    int BitLength() const
    {
        return 64 * (used_ - 1) + static_cast<int>(std::bit_width(limbs_[used_ - 1U]));
    }
    // The nearest double, or one a few units in the last place from it:
    // for estimates that exact arithmetic then checks. The top 64 bits,
    // scaled; never through long double, whose width varies by build.
    double Approximate() const
    {
        const int bits = BitLength();
        double magnitude = 0;
        if (bits <= 64) {
            magnitude = static_cast<double>(limbs_[0]);
        } else {
            const int shift = bits - 64;
            const auto limb = static_cast<std::size_t>(shift / 64);
            const int within = shift % 64;
            std::uint64_t top = limbs_[limb] >> within;
            if (within != 0)
                top |= limbs_[limb + 1] << (64 - within);
            magnitude = std::ldexp(static_cast<double>(top), shift);
        }
        return negative_ ? -magnitude : magnitude;
    }
    // The nearest double, rounded once.
    double Nearest() const;

    TFixedInt operator-() const requires Signed
    {
        TFixedInt value = *this;
        value.negative_ = !negative_ && !IsZero();
        return value;
    }
    friend TFixedInt operator+(const TFixedInt& a, const TFixedInt& b) { return Add(a, b); }
    friend TFixedInt operator-(const TFixedInt& a, const TFixedInt& b) { return Subtract(a, b); }
    friend TFixedInt operator*(const TFixedInt& a, const TFixedInt& b) { return Multiply(a, b); }
    TFixedInt& operator+=(const TFixedInt& b) { return *this = Add(*this, b); }
    TFixedInt& operator-=(const TFixedInt& b) { return *this = Subtract(*this, b); }
    TFixedInt& operator*=(const TFixedInt& b) { return *this = Multiply(*this, b); }
    friend std::strong_ordering operator<=>(const TFixedInt& a, const TFixedInt& b)
    {
        if (a.negative_ != b.negative_)
            return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
        // the magnitudes' order, turned round below zero
        const TFixedInt& x = a.negative_ ? b : a;
        const TFixedInt& y = a.negative_ ? a : b;
        if (x.used_ != y.used_)
            return x.used_ <=> y.used_;
        for (std::size_t i = x.used_; i-- > 0;) {
            if (x.limbs_[i] != y.limbs_[i])
                return x.limbs_[i] <=> y.limbs_[i];
        }
        return std::strong_ordering::equal;
    }
    // Limbs beyond those in use are zero, and zero has one form.
    friend bool operator==(const TFixedInt& a, const TFixedInt& b) = default;

    TFixedInt ShiftedLeft(int bits) const;
    TFixedInt ShiftedRight(int bits) const;
    // Quotient and remainder of numerator / denominator, truncated towards
    // zero; denominator not zero.
    static void Divide(const TFixedInt& numerator, const TFixedInt& denominator,
                       TFixedInt& quotient, TFixedInt& remainder);
    // Of the magnitudes.
    static TFixedInt Gcd(const TFixedInt& a, const TFixedInt& b);
    // 10^exponent for 0 <= exponent <= MostPowerOfTen.
    static const TFixedInt& PowerOfTen(int exponent);
    // "-1234": all the digits, a minus sign below zero.
    std::string ToDecimal() const;

private:
    template <std::integral TValue> static constexpr std::uint64_t Magnitude(TValue value)
    {
        if constexpr (std::is_signed_v<TValue>) {
            if (value < 0) {
                if constexpr (!Signed)
                    throw std::range_error("a negative value for an unsigned integer");
                return 0 - static_cast<std::uint64_t>(value);
            }
        }
        return static_cast<std::uint64_t>(value);
    }
    template <std::integral TValue> static constexpr bool IsBelowZero(TValue value)
    {
        if constexpr (std::is_signed_v<TValue>)
            return Signed && value < 0;
        return false;
    }
    static TFixedInt Add(const TFixedInt& a, const TFixedInt& b);
    static TFixedInt Subtract(const TFixedInt& a, const TFixedInt& b);
    static TFixedInt Multiply(const TFixedInt& a, const TFixedInt& b);

    TLimbs limbs_{};  // beyond used_, zero
    std::uint8_t used_ = 1;
    bool negative_ = false;
};

// Network values in milliohms: search.cpp shows the most they need, below
// 2^291.
using TUint320 = TFixedInt<320, false>;
// The divider's fractions: 1024 bits hold every product the divider forms
// (at most about 2^600) and need no allocation.
using TInt1024 = TFixedInt<1024, true>;

extern template class TFixedInt<320, false>;
extern template class TFixedInt<1024, true>;

}  // namespace veskarn
