// SPDX-License-Identifier: MIT
#include "model/numbers/fixedint.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/numbers/fixedintboost.h"

namespace veskarn {

// Each arithmetic member converts to Boost's checked integer of the same width and sign, computes
// there, and converts back, so a result that does not fit throws instead of wrapping.
template <int Bits, bool Signed>
TFixedInt<Bits, Signed> TFixedInt<Bits, Signed>::Add(const TFixedInt& a, const TFixedInt& b)
{
    return FromBoost<Bits, Signed>(TBoostInt<Bits, Signed>(ToBoost(a) + ToBoost(b)));
}

template <int Bits, bool Signed>
TFixedInt<Bits, Signed> TFixedInt<Bits, Signed>::Subtract(const TFixedInt& a, const TFixedInt& b)
{
    return FromBoost<Bits, Signed>(TBoostInt<Bits, Signed>(ToBoost(a) - ToBoost(b)));
}

template <int Bits, bool Signed>
TFixedInt<Bits, Signed> TFixedInt<Bits, Signed>::Multiply(const TFixedInt& a, const TFixedInt& b)
{
    return FromBoost<Bits, Signed>(TBoostInt<Bits, Signed>(ToBoost(a) * ToBoost(b)));
}

// From the limbs rather than through Boost's conversion, which goes by way
// of long double and so reads differently where long double is 64 bits wide.
template <int Bits, bool Signed> double TFixedInt<Bits, Signed>::Nearest() const
{
    // Worked example: with 100 bits, shift is 36, limb is 0 and within is 36, so top takes bits 36
    // to 99 from limbs_[0] and limbs_[1], and lost records whether the low 36 bits were non-zero.
    const int bits = BitLength();
    if (bits <= 64)
        return negative_ ? -static_cast<double>(limbs_[0]) : static_cast<double>(limbs_[0]);
    const int shift = bits - 64;
    const auto limb = static_cast<std::size_t>(shift / 64);
    const int within = shift % 64;
    std::uint64_t top = limbs_[limb] >> within;
    bool lost = false;
    if (within != 0) {
        top |= limbs_[limb + 1] << (64 - within);
        lost = (limbs_[limb] & ((std::uint64_t{1} << within) - 1)) != 0;
    }
    // Limbs wholly below the cut can only add to lost; the loop stops at the first non-zero one.
    for (std::size_t i = 0; i < limb && !lost; ++i)
        lost = limbs_[i] != 0;
    // a bit far below the double's last one, so that a tie with bits beyond
    // the top 64 still rounds away from the tie, as the whole value would
    if (lost)
        top |= 1U;
    // The conversion of top to double is the single rounding; ldexp then scales by a power of two
    // exactly.
    const double magnitude = std::ldexp(static_cast<double>(top), shift);
    return negative_ ? -magnitude : magnitude;
}

template <int Bits, bool Signed>
TFixedInt<Bits, Signed> TFixedInt<Bits, Signed>::ShiftedLeft(int bits) const
{
    return FromBoost<Bits, Signed>(TBoostInt<Bits, Signed>(ToBoost(*this) << bits));
}

template <int Bits, bool Signed>
TFixedInt<Bits, Signed> TFixedInt<Bits, Signed>::ShiftedRight(int bits) const
{
    return FromBoost<Bits, Signed>(TBoostInt<Bits, Signed>(ToBoost(*this) >> bits));
}

template <int Bits, bool Signed>
void TFixedInt<Bits, Signed>::Divide(const TFixedInt& numerator, const TFixedInt& denominator,
                                     TFixedInt& quotient, TFixedInt& remainder)
{
    TBoostInt<Bits, Signed> q;
    TBoostInt<Bits, Signed> r;
    // divide_qr truncates towards zero, and the remainder takes the numerator's sign.
    boost::multiprecision::divide_qr(ToBoost(numerator), ToBoost(denominator), q, r);
    quotient = FromBoost<Bits, Signed>(q);
    remainder = FromBoost<Bits, Signed>(r);
}

template <int Bits, bool Signed>
TFixedInt<Bits, Signed> TFixedInt<Bits, Signed>::Gcd(const TFixedInt& a, const TFixedInt& b)
{
    TBoostInt<Bits, Signed> x = ToBoost(a);
    TBoostInt<Bits, Signed> y = ToBoost(b);
    // Boost's gcd is taken on the magnitudes, so signs are stripped first; unsigned values need no
    // change.
    if constexpr (Signed) {
        x = abs(x);
        y = abs(y);
    }
    return FromBoost<Bits, Signed>(TBoostInt<Bits, Signed>(boost::multiprecision::gcd(x, y)));
}

template <int Bits, bool Signed>
const TFixedInt<Bits, Signed>& TFixedInt<Bits, Signed>::PowerOfTen(int exponent)
{
    // The table is built once, on the first call. Each entry is ten times the previous one, and
    // MostPowerOfTen keeps the last entry below 2^Bits.
    static const std::vector<TFixedInt> powers = [] {
        std::vector<TFixedInt> all(static_cast<std::size_t>(MostPowerOfTen) + 1);
        all[0] = 1;
        for (std::size_t i = 1; i < all.size(); ++i)
            all[i] = all[i - 1] * 10;
        return all;
    }();
    // at() throws std::out_of_range for an exponent outside 0 to MostPowerOfTen; a negative
    // exponent becomes a huge index and throws too.
    return powers.at(static_cast<std::size_t>(exponent));
}

template <int Bits, bool Signed> std::string TFixedInt<Bits, Signed>::ToDecimal() const
{
    // Nineteen digits at a time, the lowest first: Boost's own str() trips
    // a false -Wrestrict of GCC 12 in std::string.
    constexpr std::size_t ChunkDigits = 19;
    // 10^19 is the largest power of ten below 2^64, so each remainder fits Low64.
    constexpr std::uint64_t Chunk = 10'000'000'000'000'000'000ULL;
    // For 320 bits, MostPowerOfTen is 96, which gives 6 chunks and 114 digit places for a value of
    // at most 97 digits.
    constexpr auto MostChunks = static_cast<std::size_t>(MostPowerOfTen) / ChunkDigits + 1;
    std::array<std::uint64_t, MostChunks> chunks{};
    std::size_t count = 0;
    TFixedInt rest = *this;
    // Dividing the magnitude keeps every remainder non-negative; the sign is written separately
    // below.
    rest.negative_ = false;
    // The do-while gives zero one chunk, so it prints "0".
    do {
        TFixedInt quotient;
        TFixedInt remainder;
        Divide(rest, TFixedInt(Chunk), quotient, remainder);
        chunks[count++] = remainder.Low64();
        rest = quotient;
    } while (!rest.IsZero());
    // The extra place holds the minus sign.
    std::array<char, 1 + ChunkDigits * MostChunks> text{};
    char* end = text.data();
    if (negative_)
        *end++ = '-';
    // The top chunk is written without leading zeros; each lower chunk is filled from its right
    // end to exactly 19 digits, keeping its inner zeros.
    end = std::to_chars(end, text.data() + text.size(), chunks[count - 1]).ptr;
    for (std::size_t i = count - 1; i > 0; --i) {
        std::uint64_t chunk = chunks[i - 1];
        for (std::size_t place = ChunkDigits; place > 0; --place) {
            end[place - 1] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
        end += ChunkDigits;
    }
    return std::string(text.data(), end);
}

// These match the extern template declarations in the header, so only this unit compiles the
// Boost-backed members.
template class TFixedInt<320, false>;
template class TFixedInt<1024, true>;

}  // namespace veskarn
