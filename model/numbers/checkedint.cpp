// SPDX-License-Identifier: MIT
#include "model/numbers/checkedint.h"

#include "model/numbers/checkedintboost.h"

namespace veskarn {

// Each operation widens both operands to Boost's checked type, where a result beyond 1024 bits
// throws std::overflow_error, then copies the limbs back.
TBigInt operator+(const TBigInt& a, const TBigInt& b)
{
    return FromBoost(TBoostBigInt(ToBoost(a) + ToBoost(b)));
}

TBigInt operator-(const TBigInt& a, const TBigInt& b)
{
    return FromBoost(TBoostBigInt(ToBoost(a) - ToBoost(b)));
}

TBigInt operator*(const TBigInt& a, const TBigInt& b)
{
    return FromBoost(TBoostBigInt(ToBoost(a) * ToBoost(b)));
}

}  // namespace veskarn
