// SPDX-License-Identifier: MIT
#include "model/eseries.h"

namespace veskarn {

std::span<const int> SeriesValues(TESeries /*series*/)
{
    return {};
}

std::string_view SeriesName(TESeries /*series*/)
{
    return {};
}

TESeries SeriesForTolerance(int /*tolerancePosition*/)
{
    return TESeries::E24;
}

bool InSeries(TESeries /*series*/, const TValueBands& /*bands*/)
{
    return false;
}

std::string StandardValueSentence(const TValueBands& /*bands*/, int /*tolerancePosition*/,
                                  std::string_view /*decimalSeparator*/)
{
    return {};
}

std::optional<TValueBands> StepSeries(const TValueBands& /*bands*/, int /*tolerancePosition*/,
                                      int /*direction*/)
{
    return std::nullopt;
}

}  // namespace veskarn
