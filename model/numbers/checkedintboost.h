// SPDX-License-Identifier: MIT
#pragma once

// TBigInt as Boost's checked_int1024_t and back, for the units that compute
// with it: include this in a .cpp only, never in a header (see checkedint.h).

#include <cstdint>
#include <cstring>

#include "model/numbers/bigint.h"
#include "model/numbers/checkedint.h"

namespace veskarn {

using TBoostBigInt = boost::multiprecision::checked_int1024_t;

// Both keep sign and magnitude in 64-bit limbs, the lowest first: where
// Boost's limbs are 64 bits wide the bits cross over by a copy of the limbs
// in use.
inline TBoostBigInt ToBoost(const TBigInt& value)
{
    namespace mp = boost::multiprecision;
    const TBigInt::TLimbs& limbs = value.Magnitude();
    TBoostBigInt wide;
    if constexpr (sizeof(mp::limb_type) == sizeof(std::uint64_t)) {
        unsigned used = TBigInt::LimbCount;
        while (used > 1 && limbs[used - 1] == 0)
            --used;
        wide.backend().resize(used, used);
        std::memcpy(wide.backend().limbs(), limbs.data(), used * sizeof(std::uint64_t));
        wide.backend().normalize();
    } else {
        mp::import_bits(wide, limbs.begin(), limbs.end(), 64, false);
    }
    if (value.IsNegative())
        wide.backend().negate();
    return wide;
}

inline TBigInt FromBoost(const TBoostBigInt& wide)
{
    namespace mp = boost::multiprecision;
    TBigInt::TLimbs limbs{};
    if constexpr (sizeof(mp::limb_type) == sizeof(std::uint64_t)) {
        std::memcpy(limbs.data(), wide.backend().limbs(),
                    wide.backend().size() * sizeof(std::uint64_t));
    } else {
        mp::export_bits(wide, limbs.begin(), 64, false);
    }
    return TBigInt::FromMagnitude(limbs, wide.sign() < 0);
}

}  // namespace veskarn
