// SPDX-License-Identifier: MIT
#include "model/numbers/extended.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>

#if defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
#include <intrin.h>
#endif

namespace veskarn {

namespace {

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

#if defined(__SIZEOF_INT128__)
// A compiler extension; __extension__ keeps -Wpedantic quiet about it.
__extension__ using TNativeUInt128 = unsigned __int128;
#endif

// Shifts right by `count`, folding every bit shifted out into the lowest bit
// (a "sticky" bit), which is all that rounding needs to know about them.
TUInt128 ShiftRightSticky(TUInt128 v, int count)
{
    if (count <= 0)
        return v;
    if (count >= 128)
        return {0, (v.hi | v.lo) != 0 ? 1u : 0u};
    std::uint64_t lost;
    TUInt128 r;
    if (count >= 64) {
        const int c = count - 64;
        lost = v.lo | (c == 0 ? 0 : v.hi << (64 - c));
        r = {0, c == 0 ? v.hi : v.hi >> c};
    } else {
        lost = v.lo << (64 - count);
        r = {v.hi >> count, (v.lo >> count) | (v.hi << (64 - count))};
    }
    if (lost != 0)
        r.lo |= 1;
    return r;
}

TUInt128 ShiftLeft(TUInt128 v, int count)
{
    if (count <= 0)
        return v;
    if (count >= 64)
        return {v.lo << (count - 64), 0};
    return {(v.hi << count) | (v.lo >> (64 - count)), v.lo << count};
}

int CountLeadingZeros(TUInt128 v)
{
    return v.hi != 0 ? std::countl_zero(v.hi) : 64 + std::countl_zero(v.lo);
}

}  // namespace

TUInt128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo;
    const std::uint64_t lh = aLo * bHi;
    const std::uint64_t hl = aHi * bLo;
    const std::uint64_t hh = aHi * bHi;
    const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
}

TUInt128 MultiplyWide(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    const TNativeUInt128 p = static_cast<TNativeUInt128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#elif defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
    TUInt128 r;
    r.lo = _umul128(a, b, &r.hi);
    return r;
#else
    return MultiplyWidePortable(a, b);
#endif
}

std::uint64_t DivideWidePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor,
                                 std::uint64_t& remainder)
{
    // Two steps of schoolbook division in base 2^32; the divisor is already
    // normalised (top bit set), so each estimated digit is at most two too
    // large.
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFFu;
    const std::uint64_t n1 = lo >> 32, n0 = lo & 0xFFFFFFFFu;

    std::uint64_t q1 = hi / d1;
    std::uint64_t rhat = hi - q1 * d1;
    while (q1 >= Base || q1 * d0 > ((rhat << 32) | n1)) {
        --q1;
        rhat += d1;
        if (rhat >= Base)
            break;
    }
    const std::uint64_t r21 = (hi << 32) + n1 - q1 * divisor;

    std::uint64_t q0 = r21 / d1;
    rhat = r21 - q0 * d1;
    while (q0 >= Base || q0 * d0 > ((rhat << 32) | n0)) {
        --q0;
        rhat += d1;
        if (rhat >= Base)
            break;
    }
    remainder = (r21 << 32) + n0 - q0 * divisor;
    return (q1 << 32) | q0;
}

std::uint64_t DivideWide(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor,
                         std::uint64_t& remainder)
{
    // The compiler's own 128-bit division: a hand-written divq measured no
    // faster over every picker selection (bench_reading).
#if defined(__SIZEOF_INT128__)
    const TNativeUInt128 n = (static_cast<TNativeUInt128>(hi) << 64) | lo;
    remainder = static_cast<std::uint64_t>(n % divisor);
    return static_cast<std::uint64_t>(n / divisor);
#elif defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__) && _MSC_VER >= 1920
    return _udiv128(hi, lo, divisor, &remainder);
#else
    return DivideWidePortable(hi, lo, divisor, remainder);
#endif
}

TExtended TExtended::FromWide(TUInt128 wide, int exponent)
{
    if (wide.hi == 0 && wide.lo == 0)
        return {};
    const int zeros = CountLeadingZeros(wide);
    wide = ShiftLeft(wide, zeros);
    exponent += 64 - zeros;

    TExtended r;
    r.significand_ = wide.hi;
    r.exponent_ = exponent;
    const bool half = (wide.lo & TopBit) != 0;
    const bool beyondHalf = (wide.lo & ~TopBit) != 0;
    if (half && (beyondHalf || (r.significand_ & 1) != 0)) {
        if (++r.significand_ == 0) {
            r.significand_ = TopBit;
            ++r.exponent_;
        }
    }
    return r;
}

TExtended TExtended::FromInteger(std::uint64_t value)
{
    return FromWide({0, value}, 0);
}

TExtended TExtended::FromDouble(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return {};
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52);
    TExtended r;
    if (biased != 0) {
        // A normal double: the hidden bit, then 52 stored bits.
        r.significand_ = (bits << 11) | TopBit;
        r.exponent_ = biased - 1023 - 63;
        return r;
    }
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);  // subnormal; in [0.5, 1)
    r.significand_ = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    r.exponent_ = exponent - 64;
    return r;
}

namespace {

TExtended ComputePowerOfTen(int k)
{
    if (k == 0)
        return TExtended::FromInteger(1);
    if (k < 0)
        return TExtended::FromInteger(1) / ComputePowerOfTen(-k);
    TExtended result = TExtended::FromInteger(1);
    TExtended square = TExtended::FromInteger(10);
    for (unsigned n = static_cast<unsigned>(k);;) {
        if ((n & 1u) != 0)
            result = result * square;
        n >>= 1;
        if (n == 0)
            break;
        square = square * square;
    }
    return result;
}

// The powers a reading asks for, worked out once.
constexpr int CachedPowerMin = -16, CachedPowerMax = 16;

}  // namespace

TExtended TExtended::PowerOfTen(int k)
{
    static const auto cache = [] {
        std::array<TExtended, CachedPowerMax - CachedPowerMin + 1> powers;
        for (int i = CachedPowerMin; i <= CachedPowerMax; ++i)
            powers[static_cast<std::size_t>(i - CachedPowerMin)] = ComputePowerOfTen(i);
        return powers;
    }();
    if (k >= CachedPowerMin && k <= CachedPowerMax)
        return cache[static_cast<std::size_t>(k - CachedPowerMin)];
    return ComputePowerOfTen(k);
}

double TExtended::ToDouble() const
{
    if (significand_ == 0)
        return 0.0;
    constexpr int Dropped = 64 - std::numeric_limits<double>::digits;  // 11
    std::uint64_t kept = significand_ >> Dropped;
    const std::uint64_t rest = significand_ & ((std::uint64_t{1} << Dropped) - 1);
    constexpr std::uint64_t Half = std::uint64_t{1} << (Dropped - 1);
    int exponent = exponent_ + Dropped;
    if (rest > Half || (rest == Half && (kept & 1) != 0)) {
        if (++kept == std::uint64_t{1} << 53) {
            kept >>= 1;
            ++exponent;
        }
    }
    // kept * 2^exponent with kept in [2^52, 2^53): a normal double when the
    // biased exponent is in range, which is every value a reading meets.
    const int biased = exponent + 52 + 1023;
    if (biased > 0 && biased < 2047)
        return std::bit_cast<double>((static_cast<std::uint64_t>(biased) << 52)
                                     | (kept & ((std::uint64_t{1} << 52) - 1)));
    return std::ldexp(static_cast<double>(kept), exponent);
}

TExtended operator*(const TExtended& a, const TExtended& b)
{
    if (a.IsZero() || b.IsZero())
        return {};
    return TExtended::FromWide(MultiplyWide(a.significand_, b.significand_),
                               a.exponent_ + b.exponent_);
}

TExtended operator/(const TExtended& a, const TExtended& b)
{
    if (a.IsZero() || b.IsZero())
        return {};
    const std::uint64_t divisor = b.significand_;
    std::uint64_t remainder = 0;
    TUInt128 quotient;
    int exponent = a.exponent_ - b.exponent_ - 64;
    if (a.significand_ >= divisor) {
        // The quotient of the significands has 65 bits: a leading one, then
        // these 64.
        const std::uint64_t q = DivideWide(a.significand_ - divisor, 0, divisor, remainder);
        quotient = {1, q};
    } else {
        const std::uint64_t q = DivideWide(a.significand_, 0, divisor, remainder);
        // One more quotient bit below the 64 so that rounding sees the half.
        const bool nextBit = remainder >= divisor - remainder;
        if (nextBit)
            remainder -= divisor - remainder;
        else
            remainder <<= 1;
        quotient = {q >> 63, (q << 1) | (nextBit ? 1u : 0u)};
        --exponent;
    }
    if (remainder != 0) {
        // Below the bits kept, something is left: one more, sticky, bit.
        quotient = ShiftLeft(quotient, 1);
        quotient.lo |= 1;
        --exponent;
    }
    return TExtended::FromWide(quotient, exponent);
}

TExtended operator+(const TExtended& a, const TExtended& b)
{
    if (b.IsZero())
        return a;
    if (a.IsZero())
        return b;
    const TExtended& big = a.exponent_ >= b.exponent_ ? a : b;
    const TExtended& small = a.exponent_ >= b.exponent_ ? b : a;
    // Both carry 64 extra bits below the significand; the smaller is aligned
    // into them, its lost bits kept as a sticky bit.
    const TUInt128 x{big.significand_, 0};
    const TUInt128 y = ShiftRightSticky({small.significand_, 0}, big.exponent_ - small.exponent_);
    TUInt128 sum{x.hi + y.hi, x.lo + y.lo};
    bool carry = sum.hi < x.hi;
    if (sum.lo < x.lo)
        carry |= ++sum.hi == 0;
    int exponent = big.exponent_ - 64;
    if (carry) {
        // Carry out of 128 bits: shift it back in.
        sum = ShiftRightSticky(sum, 1);
        sum.hi |= TopBit;
        ++exponent;
    }
    return TExtended::FromWide(sum, exponent);
}

TExtended operator-(const TExtended& a, const TExtended& b)
{
    if (b.IsZero())
        return a;
    if (a.exponent_ < b.exponent_
        || (a.exponent_ == b.exponent_ && a.significand_ <= b.significand_))
        return {};  // a <= b: the difference is zero or would be negative
    const TUInt128 x{a.significand_, 0};
    const TUInt128 y = ShiftRightSticky({b.significand_, 0}, a.exponent_ - b.exponent_);
    TUInt128 difference{x.hi - y.hi, x.lo - y.lo};
    if (x.lo < y.lo)
        --difference.hi;
    return TExtended::FromWide(difference, a.exponent_ - 64);
}

}  // namespace veskarn
