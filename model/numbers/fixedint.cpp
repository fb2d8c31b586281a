// SPDX-License-Identifier: MIT
#include "model/numbers/fixedint.h"

#include <charconv>
#include <vector>

#include "model/numbers/fixedintboost.h"

namespace veskarn {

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

template <int Bits, bool Signed> double TFixedInt<Bits, Signed>::Nearest() const
{
    return ToBoost(*this).template convert_to<double>();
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
    boost::multiprecision::divide_qr(ToBoost(numerator), ToBoost(denominator), q, r);
    quotient = FromBoost<Bits, Signed>(q);
    remainder = FromBoost<Bits, Signed>(r);
}

template <int Bits, bool Signed>
TFixedInt<Bits, Signed> TFixedInt<Bits, Signed>::Gcd(const TFixedInt& a, const TFixedInt& b)
{
    TBoostInt<Bits, Signed> x = ToBoost(a);
    TBoostInt<Bits, Signed> y = ToBoost(b);
    if constexpr (Signed) {
        x = abs(x);
        y = abs(y);
    }
    return FromBoost<Bits, Signed>(TBoostInt<Bits, Signed>(boost::multiprecision::gcd(x, y)));
}

template <int Bits, bool Signed>
const TFixedInt<Bits, Signed>& TFixedInt<Bits, Signed>::PowerOfTen(int exponent)
{
    static const std::vector<TFixedInt> powers = [] {
        std::vector<TFixedInt> all(static_cast<std::size_t>(MostPowerOfTen) + 1);
        all[0] = 1;
        for (std::size_t i = 1; i < all.size(); ++i)
            all[i] = all[i - 1] * 10;
        return all;
    }();
    return powers.at(static_cast<std::size_t>(exponent));
}

template <int Bits, bool Signed> std::string TFixedInt<Bits, Signed>::ToDecimal() const
{
    // Nineteen digits at a time, the lowest first: Boost's own str() trips
    // a false -Wrestrict of GCC 12 in std::string.
    constexpr std::size_t ChunkDigits = 19;
    constexpr std::uint64_t Chunk = 10'000'000'000'000'000'000ULL;
    constexpr auto MostChunks = static_cast<std::size_t>(MostPowerOfTen) / ChunkDigits + 1;
    std::array<std::uint64_t, MostChunks> chunks{};
    std::size_t count = 0;
    TFixedInt rest = *this;
    rest.negative_ = false;
    do {
        TFixedInt quotient;
        TFixedInt remainder;
        Divide(rest, TFixedInt(Chunk), quotient, remainder);
        chunks[count++] = remainder.Low64();
        rest = quotient;
    } while (!rest.IsZero());
    std::array<char, 1 + ChunkDigits * MostChunks> text{};
    char* end = text.data();
    if (negative_)
        *end++ = '-';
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

template class TFixedInt<320, false>;
template class TFixedInt<1024, true>;

}  // namespace veskarn
