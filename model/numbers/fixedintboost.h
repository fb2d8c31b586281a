// SPDX-License-Identifier: MIT
#pragma once

// TFixedInt as Boost's checked cpp_int of the same width and sign, and back,
// for the units that compute in Boost's type itself: include this in a .cpp
// only, never in a header (see fixedint.h).
//
// cpp_int.hpp includes <iostream>, and with libstdc++ before GCC 13 every
// unit that includes <iostream> carries a static std::ios_base::Init. The
// first one to run builds cin, cout, cerr and their wide twins and the
// classic C++ locale with all its facets: about 270 KiB more resident memory
// by the time the window shows, in a program that never uses those streams
// (it writes with fwrite). cpp_int needs only the stream classes, for its
// operator<< and operator>>, so this header takes those and marks <iostream>
// as already seen. Include this header, never cpp_int.hpp itself; a unit
// that does want std::cout includes <iostream> before this header.
// tests/robustness/no_stream_objects.cmake checks the program for the call.

#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1  // NOLINT(bugprone-reserved-identifier): see above
#endif

#include <boost/multiprecision/cpp_int.hpp>

#include "model/numbers/fixedint.h"

namespace veskarn {

// Boost's checked integer of Bits bits; the magnitude has Bits bits and the
// sign is apart, as in TFixedInt.
template <int Bits, bool Signed>
using TBoostInt = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
    Bits, Bits,
    Signed ? boost::multiprecision::signed_magnitude : boost::multiprecision::unsigned_magnitude,
    boost::multiprecision::checked, void>>;

// Both keep sign and magnitude in 64-bit limbs, the lowest first, with the
// count in use: where Boost's limbs are 64 bits wide, the limbs in use are
// copied across.
template <int Bits, bool Signed>
TBoostInt<Bits, Signed> ToBoost(const TFixedInt<Bits, Signed>& value)
{
    namespace mp = boost::multiprecision;
    using TLimbs = typename TFixedInt<Bits, Signed>::TLimbs;
    TBoostInt<Bits, Signed> wide;
    if constexpr (sizeof(mp::limb_type) == sizeof(std::uint64_t)) {
        const auto used = static_cast<unsigned>(value.UsedLimbs());
        wide.backend().resize(used, used);
        std::memcpy(wide.backend().limbs(), value.Limbs().data(), used * sizeof(std::uint64_t));
        if constexpr (Signed)
            wide.backend().sign(value.IsNegative());
    } else {
        const TLimbs& limbs = value.Limbs();
        mp::import_bits(wide, limbs.begin(), limbs.begin() + value.UsedLimbs(), 64, false);
        if constexpr (Signed) {
            if (value.IsNegative())
                wide.backend().negate();
        }
    }
    return wide;
}

template <int Bits, bool Signed>
TFixedInt<Bits, Signed> FromBoost(const TBoostInt<Bits, Signed>& wide)
{
    namespace mp = boost::multiprecision;
    using TValue = TFixedInt<Bits, Signed>;
    if constexpr (sizeof(mp::limb_type) == sizeof(std::uint64_t)) {
        return TValue::FromLimbs(wide.backend().limbs(), wide.backend().size(), wide.sign() < 0);
    } else {
        typename TValue::TLimbs limbs{};
        mp::export_bits(wide, limbs.begin(), 64, false);
        std::size_t used = TValue::LimbCount;
        while (used > 1 && limbs[used - 1] == 0)
            --used;
        return TValue::FromLimbs(limbs.data(), used, wide.sign() < 0);
    }
}

}  // namespace veskarn
