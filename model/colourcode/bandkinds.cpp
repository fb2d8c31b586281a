// SPDX-License-Identifier: MIT
#include "model/colourcode/bandkinds.h"

namespace veskarn {

std::string ToleranceTextWith(const TToleranceKind& kind, std::string_view decimalSeparator)
{
    std::string text(kind.text);
    // Only the first point is replaced, so "±0.5%" with "," gives "±0,5%". A text without a point
    // comes back unchanged.
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

}  // namespace veskarn
