// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace veskarn {

// An unsigned integer of 320 bits for the exact arithmetic of resistor
// networks. Limbs of 32 bits multiplied in 64 need no compiler's 128-bit
// type, so the same code builds everywhere. Sums and products wrap as
// unsigned numbers do: the callers keep them in range (see combine.cpp).
class TWideUint {
public:
    static constexpr int LimbCount = 10;
    static constexpr int BitCount = 32 * LimbCount;

    constexpr TWideUint() = default;
    constexpr explicit TWideUint(std::uint64_t value)
    {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    }

    bool IsZero() const
    {
        for (const std::uint32_t limb : limbs_)
            if (limb != 0)
                return false;
        return true;
    }

    bool IsOdd() const { return (limbs_[0] & 1U) != 0; }

    int BitLength() const
    {
        for (int i = LimbCount - 1; i >= 0; --i) {
            const std::uint32_t limb = limbs_[static_cast<std::size_t>(i)];
            if (limb != 0)
                return 32 * i + std::bit_width(limb);
        }
        return 0;
    }

    // The number of zero bits below the lowest one; 0 for zero.
    int TrailingZeros() const
    {
        for (int i = 0; i < LimbCount; ++i) {
            const std::uint32_t limb = limbs_[static_cast<std::size_t>(i)];
            if (limb != 0)
                return 32 * i + std::countr_zero(limb);
        }
        return 0;
    }

    // The nearest double, or one a few units in the last place from it:
    // for estimates that exact arithmetic then checks.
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
        return limbs_[0] | (static_cast<std::uint64_t>(limbs_[1]) << 32);
    }

    friend TWideUint operator+(const TWideUint& a, const TWideUint& b)
    {
        TWideUint sum;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < LimbCount; ++i) {
            carry += static_cast<std::uint64_t>(a.limbs_[i]) + b.limbs_[i];
            sum.limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        return sum;
    }

    // a - b for a >= b.
    friend TWideUint operator-(const TWideUint& a, const TWideUint& b)
    {
        TWideUint difference;
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < LimbCount; ++i) {
            const std::uint64_t take = static_cast<std::uint64_t>(b.limbs_[i]) + borrow;
            const std::uint64_t have = a.limbs_[i];
            difference.limbs_[i] = static_cast<std::uint32_t>(have - take);
            borrow = have < take ? 1 : 0;
        }
        return difference;
    }

    friend TWideUint operator*(const TWideUint& a, const TWideUint& b)
    {
        TWideUint product;
        const int aLimbs = (a.BitLength() + 31) / 32;
        const int bLimbs = (b.BitLength() + 31) / 32;
        for (int i = 0; i < aLimbs; ++i) {
            std::uint64_t carry = 0;
            const std::uint64_t ai = a.limbs_[static_cast<std::size_t>(i)];
            for (int j = 0; j < bLimbs && i + j < LimbCount; ++j) {
                const auto k = static_cast<std::size_t>(i) + static_cast<std::size_t>(j);
                // at most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1: no overflow
                carry += ai * b.limbs_[static_cast<std::size_t>(j)] + product.limbs_[k];
                product.limbs_[k] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
            for (auto k = static_cast<std::size_t>(i) + static_cast<std::size_t>(bLimbs);
                 carry != 0 && k < LimbCount; ++k) {
                carry += product.limbs_[k];
                product.limbs_[k] = static_cast<std::uint32_t>(carry);
                carry >>= 32;
            }
        }
        return product;
    }

    friend std::strong_ordering operator<=>(const TWideUint& a, const TWideUint& b)
    {
        for (std::size_t i = LimbCount; i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] <=> b.limbs_[i];
        return std::strong_ordering::equal;
    }
    friend bool operator==(const TWideUint& a, const TWideUint& b) = default;

    TWideUint ShiftedLeft(int bits) const
    {
        TWideUint shifted;
        const int limbShift = bits / 32;
        const int bitShift = bits % 32;
        for (int i = LimbCount - 1; i >= limbShift; --i) {
            const auto from = static_cast<std::size_t>(i - limbShift);
            std::uint32_t limb = limbs_[from] << bitShift;
            if (bitShift != 0 && from > 0)
                limb |= limbs_[from - 1] >> (32 - bitShift);
            shifted.limbs_[static_cast<std::size_t>(i)] = limb;
        }
        return shifted;
    }

    TWideUint ShiftedRight(int bits) const
    {
        TWideUint shifted;
        const int limbShift = bits / 32;
        const int bitShift = bits % 32;
        for (int i = 0; i + limbShift < LimbCount; ++i) {
            const auto from = static_cast<std::size_t>(i) + static_cast<std::size_t>(limbShift);
            std::uint32_t limb = limbs_[from] >> bitShift;
            if (bitShift != 0 && from + 1 < LimbCount)
                limb |= limbs_[from + 1] << (32 - bitShift);
            shifted.limbs_[static_cast<std::size_t>(i)] = limb;
        }
        return shifted;
    }

    // Quotient and remainder of numerator / denominator, denominator not zero:
    // long division a limb at a time (Knuth's algorithm D), each quotient
    // limb guessed from the top limbs and corrected at most twice.
    static void Divide(const TWideUint& numerator, const TWideUint& denominator,
                       TWideUint& quotient, TWideUint& remainder)
    {
        quotient = TWideUint();
        remainder = numerator;
        const int m = (numerator.BitLength() + 31) / 32;
        const int n = (denominator.BitLength() + 31) / 32;
        if (n == 0 || m < n || numerator < denominator)
            return;
        constexpr std::uint64_t Base = std::uint64_t{1} << 32;
        if (n == 1) {
            const std::uint64_t divisor = denominator.limbs_[0];
            std::uint64_t rest = 0;
            for (std::size_t i = static_cast<std::size_t>(m); i-- > 0;) {
                const std::uint64_t current = (rest << 32) | numerator.limbs_[i];
                quotient.limbs_[i] = static_cast<std::uint32_t>(current / divisor);
                rest = current % divisor;
            }
            remainder = TWideUint(rest);
            return;
        }
        // Shift both so that the divisor's top limb has its top bit set.
        const int shift = std::countl_zero(denominator.limbs_[static_cast<std::size_t>(n - 1)]);
        // The divisor's top limb has room for the shift; the dividend's top
        // bits go to one limb more.
        const std::array<std::uint32_t, LimbCount> v = denominator.ShiftedLeft(shift).limbs_;
        std::array<std::uint32_t, LimbCount + 1> u{};
        const TWideUint shifted = numerator.ShiftedLeft(shift);
        std::copy(shifted.limbs_.begin(), shifted.limbs_.begin() + m, u.begin());
        u[static_cast<std::size_t>(m)] = static_cast<std::uint32_t>(
            static_cast<std::uint64_t>(numerator.limbs_[static_cast<std::size_t>(m - 1)])
            >> (32 - shift));
        const std::uint64_t top = v[static_cast<std::size_t>(n - 1)];
        const std::uint64_t next = v[static_cast<std::size_t>(n - 2)];
        for (int j = m - n; j >= 0; --j) {
            const auto at = static_cast<std::size_t>(j);
            const std::size_t high = at + static_cast<std::size_t>(n);
            const std::uint64_t head = (static_cast<std::uint64_t>(u[high]) << 32) | u[high - 1];
            std::uint64_t guess = head / top;
            std::uint64_t rest = head % top;
            while (guess >= Base || guess * next > ((rest << 32) | u[high - 2])) {
                --guess;
                rest += top;
                if (rest >= Base)
                    break;
            }
            // u[j .. j+n] -= guess * v, the borrow kept as a signed limb
            std::int64_t borrow = 0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
                const std::uint64_t product = guess * v[i];
                const std::int64_t t = static_cast<std::int64_t>(u[i + at]) - borrow
                    - static_cast<std::int64_t>(product & 0xFFFFFFFFU);
                u[i + at] = static_cast<std::uint32_t>(t);
                borrow = static_cast<std::int64_t>(product >> 32) - (t >> 32);
            }
            const std::int64_t t = static_cast<std::int64_t>(u[high]) - borrow;
            u[high] = static_cast<std::uint32_t>(t);
            if (t < 0) {
                // guessed one too many: add the divisor back
                --guess;
                std::uint64_t carry = 0;
                for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
                    carry += static_cast<std::uint64_t>(u[i + at]) + v[i];
                    u[i + at] = static_cast<std::uint32_t>(carry);
                    carry >>= 32;
                }
                u[high] = static_cast<std::uint32_t>(u[high] + carry);
            }
            quotient.limbs_[at] = static_cast<std::uint32_t>(guess);
        }
        remainder = TWideUint();
        for (int i = 0; i < n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            std::uint64_t limb = static_cast<std::uint64_t>(u[at]) >> shift;
            if (shift != 0)
                limb |= static_cast<std::uint64_t>(u[at + 1]) << (32 - shift);
            remainder.limbs_[at] = static_cast<std::uint32_t>(limb);
        }
    }

    // Binary GCD: shifts and subtractions only.
    static TWideUint Gcd(TWideUint a, TWideUint b)
    {
        if (a.IsZero())
            return b;
        if (b.IsZero())
            return a;
        const int aZeros = a.TrailingZeros();
        const int bZeros = b.TrailingZeros();
        a = a.ShiftedRight(aZeros);
        b = b.ShiftedRight(bZeros);
        // both odd from here on; their difference is even
        for (;;) {
            if (a > b)
                std::swap(a, b);
            b = b - a;
            if (b.IsZero())
                break;
            b = b.ShiftedRight(b.TrailingZeros());
        }
        return a.ShiftedLeft(std::min(aZeros, bZeros));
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

    std::string ToDecimal() const
    {
        if (IsZero())
            return "0";
        std::string digits;
        TWideUint rest = *this;
        while (!rest.IsZero()) {
            // divide by 10^9 limb by limb, from the top
            std::uint64_t remainder = 0;
            for (std::size_t i = LimbCount; i-- > 0;) {
                const std::uint64_t current = (remainder << 32) | rest.limbs_[i];
                rest.limbs_[i] = static_cast<std::uint32_t>(current / 1'000'000'000U);
                remainder = current % 1'000'000'000U;
            }
            for (int k = 0; k < 9; ++k) {
                digits.push_back(static_cast<char>('0' + remainder % 10));
                remainder /= 10;
            }
        }
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        return {digits.rbegin(), digits.rend()};
    }

private:
    std::array<std::uint32_t, LimbCount> limbs_{};
};

}  // namespace veskarn
