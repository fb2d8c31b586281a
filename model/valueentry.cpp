// SPDX-License-Identifier: MIT
#include "model/valueentry.h"

namespace veskarn {

TValueParse ParseValue(std::string_view /*text*/, std::string_view /*localeSeparator*/,
                       bool /*thirdBandInUse*/)
{
    return {std::nullopt, "not written yet"};
}

std::optional<TValueBands> BandsForValue(long long /*significand*/, int /*exponent*/,
                                         bool /*thirdBandInUse*/)
{
    return std::nullopt;
}

std::string CopyReadingText(const TReading& reading, int /*tolerancePosition*/,
                            TColorCode /*temperatureCode*/)
{
    return reading.value;
}

}  // namespace veskarn
