// SPDX-License-Identifier: MIT
#include "model/readers/partvalue.h"

namespace veskarn {

long long BandsMilliohms(const TValueBands& bands)
{
    long long milliohms = 10 * bands.c1 + bands.c2;
    if (bands.c3 != clNone)
        milliohms = 10 * milliohms + bands.c3;
    // Gold divides by 10 and Silver by 100: at least 10 milliohm a step
    const int exponent = (bands.c4 <= 9 ? bands.c4 : 9 - bands.c4) + 3;
    for (int i = 0; i < exponent; ++i)
        milliohms *= 10;
    return milliohms;
}

}  // namespace veskarn
