// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace veskarn {

// 128-bit unsigned integer as two halves, for the few wide operations the
// extended arithmetic needs on every compiler.
struct TUInt128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    friend constexpr bool operator==(TUInt128, TUInt128) = default;
};

// a * b. Uses the compiler's 128-bit type where there is one.
TUInt128 MultiplyWide(std::uint64_t a, std::uint64_t b);
// The same in plain 64-bit arithmetic, kept callable so tests can hold it
// against the fast path.
TUInt128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b);

// (hi:lo) / divisor and its remainder. Requires hi < divisor and the
// divisor's top bit set, so the quotient fits 64 bits.
std::uint64_t DivideWide(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor,
                         std::uint64_t& remainder);
std::uint64_t DivideWidePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t divisor,
                                 std::uint64_t& remainder);

// A non-negative binary floating-point number with a 64-bit significand,
// rounded to nearest, ties to even, after every operation: the x87 extended
// format, in software, so that results do not depend on what `long double`
// happens to be. The exponent is not limited; there are no subnormals,
// infinities or NaNs (a quotient by zero is zero), and subtraction expects
// the first operand to be the larger.
class TExtended {
public:
    constexpr TExtended() = default;

    static TExtended FromInteger(std::uint64_t value);
    // Exact: every finite non-negative double fits. Negative values and NaN
    // give zero.
    static TExtended FromDouble(double value);
    // 1 for k = 0; 10 raised by repeated squaring for k > 0 (exact up to
    // 10^27); 1 / 10^-k rounded for k < 0.
    static TExtended PowerOfTen(int k);

    // Rounded to the nearest double, ties to even. Values stay far from the
    // double's range limits here, so no subnormal handling is needed.
    double ToDouble() const;

    bool IsZero() const { return significand_ == 0; }
    // value = Significand() * 2^Exponent(); the significand's top bit is set
    // unless the value is zero.
    std::uint64_t Significand() const { return significand_; }
    int Exponent() const { return exponent_; }

    friend TExtended operator+(const TExtended& a, const TExtended& b);
    friend TExtended operator-(const TExtended& a, const TExtended& b);
    friend TExtended operator*(const TExtended& a, const TExtended& b);
    friend TExtended operator/(const TExtended& a, const TExtended& b);
    friend bool operator==(const TExtended&, const TExtended&) = default;

private:
    // Rounds (hi:lo) * 2^exponent to 64 bits.
    static TExtended FromWide(TUInt128 wide, int exponent);

    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};

}  // namespace veskarn
