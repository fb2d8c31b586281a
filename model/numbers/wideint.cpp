// SPDX-License-Identifier: MIT
#include "model/numbers/wideint.h"

#include <charconv>
#include <cstddef>
#include <cstring>

#include "model/numbers/bigint.h"

namespace veskarn {

namespace {

namespace mp = boost::multiprecision;
using TValue = mp::number<mp::cpp_int_backend<TWideUint::BitCount, TWideUint::BitCount,
                                              mp::unsigned_magnitude, mp::checked, void>>;

// Where Boost's limbs are 64 bits wide, copies them directly, sized to the highest non-zero limb
// but at least one; otherwise import_bits reads them as 64-bit words, lowest first.
TValue In(const TWideUint& wide)
{
    const TWideUint::TLimbs& limbs = wide.Limbs();
    TValue value;
    if constexpr (sizeof(mp::limb_type) == sizeof(std::uint64_t)) {
        unsigned used = TWideUint::LimbCount;
        while (used > 1 && limbs[used - 1] == 0)
            --used;
        value.backend().resize(used, used);
        std::memcpy(value.backend().limbs(), limbs.data(), used * sizeof(std::uint64_t));
        value.backend().normalize();
    } else {
        mp::import_bits(value, limbs.begin(), limbs.end(), 64, false);
    }
    return value;
}

// Limbs past the value's size stay zero from the initialised array.
TWideUint Out(const TValue& value)
{
    TWideUint::TLimbs limbs{};
    if constexpr (sizeof(mp::limb_type) == sizeof(std::uint64_t)) {
        std::memcpy(limbs.data(), value.backend().limbs(),
                    value.backend().size() * sizeof(std::uint64_t));
    } else {
        mp::export_bits(value, limbs.begin(), 64, false);
    }
    return TWideUint::FromLimbs(limbs);
}

}  // namespace

TWideUint operator+(const TWideUint& a, const TWideUint& b)
{
    // Each operation converts both sides, computes in the checked Boost type and converts back, so
    // that type's exceptions reach the caller.
    return Out(TValue(In(a) + In(b)));
}

TWideUint operator-(const TWideUint& a, const TWideUint& b)
{
    return Out(TValue(In(a) - In(b)));
}

TWideUint operator*(const TWideUint& a, const TWideUint& b)
{
    return Out(TValue(In(a) * In(b)));
}

TWideUint TWideUint::ShiftedLeft(int bits) const
{
    // bits is cast to unsigned, so it must not be negative.
    return Out(TValue(In(*this) << static_cast<unsigned>(bits)));
}

TWideUint TWideUint::ShiftedRight(int bits) const
{
    return Out(TValue(In(*this) >> static_cast<unsigned>(bits)));
}

void TWideUint::Divide(const TWideUint& numerator, const TWideUint& denominator,
                       TWideUint& quotient, TWideUint& remainder)
{
    TValue q;
    TValue r;
    // One call yields both the quotient and the remainder.
    mp::divide_qr(In(numerator), In(denominator), q, r);
    quotient = Out(q);
    remainder = Out(r);
}

TWideUint TWideUint::Gcd(const TWideUint& a, const TWideUint& b)
{
    // The Gcd of zero and zero is zero, which Reduced tests for before dividing.
    return Out(TValue(mp::gcd(In(a), In(b))));
}

const TWideUint& TWideUint::PowerOfTen(int exponent)
{
    // Built once, on the first call, by multiplying by ten; exponent indexes the table directly,
    // so it must lie within 0..96.
    static const std::array<TWideUint, 97> powers = [] {
        std::array<TWideUint, 97> all{};
        all[0] = TWideUint(1);
        for (std::size_t i = 1; i < all.size(); ++i)
            all[i] = all[i - 1] * TWideUint(10);
        return all;
    }();
    return powers[static_cast<std::size_t>(exponent)];
}

std::string TWideUint::ToDecimal() const
{
    // Nineteen digits at a time, the lowest first: Boost's own str() trips
    // a false -Wrestrict of GCC 12 in std::string.
    constexpr std::size_t ChunkDigits = 19;
    // 10^19 is the largest power of ten below 2^64.
    constexpr std::uint64_t Chunk = 10'000'000'000'000'000'000ULL;
    constexpr std::size_t MostChunks = 6;  // 2^320 < 10^(19 * 6)
    std::array<std::uint64_t, MostChunks> chunks{};
    std::size_t count = 0;
    TWideUint rest = *this;
    // A do loop, so zero still gives one chunk and prints "0".
    do {
        TWideUint quotient;
        TWideUint remainder;
        Divide(rest, TWideUint(Chunk), quotient, remainder);
        // Remainders are stored lowest first.
        chunks[count++] = remainder.Low64();
        rest = quotient;
    } while (!rest.IsZero());
    std::array<char, ChunkDigits * MostChunks> text{};
    // The top chunk is written without leading zeros, and each lower one as exactly 19 digits,
    // right to left with zeros in front: 10^19 gives chunks 0 and 1, so "1" followed by nineteen
    // zeros.
    char* end = std::to_chars(text.data(), text.data() + text.size(), chunks[count - 1]).ptr;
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

}  // namespace veskarn
