// SPDX-License-Identifier: MIT
#pragma once

#include <array>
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
    // limbs_[0] is the least significant limb; the low two take the value and the rest stay zero.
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

    // The place of the highest set bit plus one, found from the top limb down: 5 gives 3, zero
    // gives 0.
    int BitLength() const
    {
        for (int i = LimbCount - 1; i >= 0; --i) {
            std::uint32_t limb = limbs_[static_cast<std::size_t>(i)];
            if (limb == 0)
                continue;
            int bits = 0;
            while (limb != 0) {
                ++bits;
                limb >>= 1;
            }
            return 32 * i + bits;
        }
        return 0;
    }

    // The low 64 bits.
    std::uint64_t Low64() const
    {
        return limbs_[0] | (static_cast<std::uint64_t>(limbs_[1]) << 32);
    }

    friend TWideUint operator+(const TWideUint& a, const TWideUint& b)
    {
        TWideUint sum;
        // carry is at most 2 (2^32 − 1) + 1, so it fits in 64 bits. A carry out of the top limb is
        // dropped, which is the wrap the class comment describes.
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
            // take reaches 2^32 where b's limb is all ones and a borrow comes in; in 64 bits the
            // comparison with have stays exact.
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
        // Only limbs that hold bits are multiplied, so small factors cost little. Partial products
        // at or past LimbCount are dropped, which wraps the product.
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
            // The row's carry runs on into the limbs above its last product for as long as it
            // lasts.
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
        // Compared from the most significant limb down; the first limb that differs decides.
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
            // Whole-limb shifts leave bitShift at 0, where shifting a 32-bit limb by 32 would be
            // undefined, hence the guard. Shifts of 320 bits or more leave zero.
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
            // The mirror of ShiftedLeft: the top limb takes no bits from above, and the same guard
            // applies.
            if (bitShift != 0 && from + 1 < LimbCount)
                limb |= limbs_[from + 1] << (32 - bitShift);
            shifted.limbs_[static_cast<std::size_t>(i)] = limb;
        }
        return shifted;
    }

    // Quotient and remainder of numerator / denominator, denominator not zero.
    // Shift and subtract: the work grows with the quotient's bits, which are
    // few where numbers are written out.
    static void Divide(const TWideUint& numerator, const TWideUint& denominator,
                       TWideUint& quotient, TWideUint& remainder)
    {
        quotient = TWideUint();
        remainder = numerator;
        // A negative shift means numerator < denominator: the quotient is 0 and the remainder is
        // the numerator, which is also what a zero denominator returns.
        const int shift = numerator.BitLength() - denominator.BitLength();
        if (denominator.IsZero() || shift < 0)
            return;
        // step is the denominator aligned with the numerator's top bit, and each pass settles one
        // quotient bit from the top. For 13 / 3: shift 2, step 12 is taken at bit 2 and leaves 1;
        // 6 and 3 are not taken; quotient 4, remainder 1.
        TWideUint step = denominator.ShiftedLeft(shift);
        for (int bit = shift; bit >= 0; --bit) {
            if (remainder >= step) {
                remainder = remainder - step;
                quotient.limbs_[static_cast<std::size_t>(bit / 32)] |= 1U << (bit % 32);
            }
            step = step.ShiftedRight(1);
        }
    }

    // Binary GCD: shifts and subtractions only.
    static TWideUint Gcd(TWideUint a, TWideUint b)
    {
        if (a.IsZero())
            return b;
        if (b.IsZero())
            return a;
        // Factors of two shared by both are counted and restored at the end; after that a stays
        // odd.
        int common = 0;
        while (!a.IsOdd() && !b.IsOdd()) {
            a = a.ShiftedRight(1);
            b = b.ShiftedRight(1);
            ++common;
        }
        while (!a.IsOdd())
            a = a.ShiftedRight(1);
        // Each pass makes b odd, puts the smaller number in a and leaves b their even difference,
        // until b is 0 and a is the odd part of the GCD. For 12 and 18: one common 2, then 6 and
        // 9, a = 3; 9 − 3 = 6 → 3; 3 − 3 = 0; result 3 × 2 = 6.
        while (!b.IsZero()) {
            while (!b.IsOdd())
                b = b.ShiftedRight(1);
            if (a > b)
                std::swap(a, b);
            b = b - a;
        }
        return a.ShiftedLeft(common);
    }

    // 10^exponent for 0 <= exponent <= 96, the most 320 bits hold.
    static const TWideUint& PowerOfTen(int exponent)
    {
        // Built once, on the first call, each power ten times the one before. 10^96 lies below
        // 2^320 but 10^97 does not.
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
                // remainder stays below 10^9 < 2^30, so shifting it left by 32 fits in 64 bits.
                const std::uint64_t current = (remainder << 32) | rest.limbs_[i];
                rest.limbs_[i] = static_cast<std::uint32_t>(current / 1'000'000'000U);
                remainder = current % 1'000'000'000U;
            }
            // Each pass writes exactly nine digits, lowest first, zeros included. The zeros above
            // the top digit are stripped below, keeping at least one digit. 1234567890 passes as
            // 234567890, then 1.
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
    // Least significant limb first, all zero by default.
    std::array<std::uint32_t, LimbCount> limbs_{};
};

}  // namespace veskarn
