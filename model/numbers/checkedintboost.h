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

// Both keep sign and magnitude in 64-bit limbs, the lowest first, with the
// count in use: where Boost's limbs are 64 bits wide, the limbs in use are
// copied across.
inline TBoostBigInt ToBoost(const TBigInt& value)
{
    namespace mp = boost::multiprecision;
    TBoostBigInt wide;
    if constexpr (sizeof(mp::limb_type) == sizeof(std::uint64_t)) {
        const auto used = static_cast<unsigned>(value.UsedLimbs());
        wide.backend().resize(used, used);
        std::memcpy(wide.backend().limbs(), value.Limbs().data(), used * sizeof(std::uint64_t));
        wide.backend().sign(value.IsNegative());
    } else {
        const TBigInt::TLimbs& limbs = value.Limbs();
        mp::import_bits(wide, limbs.begin(), limbs.begin() + value.UsedLimbs(), 64, false);
        if (value.IsNegative())
            wide.backend().negate();
    }
    return wide;
}

inline TBigInt FromBoost(const TBoostBigInt& wide)
{
    namespace mp = boost::multiprecision;
    if constexpr (sizeof(mp::limb_type) == sizeof(std::uint64_t)) {
        return TBigInt::FromLimbs(wide.backend().limbs(), wide.backend().size(), wide.sign() < 0);
    } else {
        TBigInt::TLimbs limbs{};
        mp::export_bits(wide, limbs.begin(), 64, false);
        std::size_t used = TBigInt::LimbCount;
        while (used > 1 && limbs[used - 1] == 0)
            --used;
        return TBigInt::FromLimbs(limbs.data(), used, wide.sign() < 0);
    }
}

}  // namespace veskarn
