// SPDX-License-Identifier: MIT
#pragma once

#include "model/colourcode/colortable.h"

namespace veskarn {

// What the value bands read, in whole milliohms: 47, Purple, Red is 4,700,000.
long long BandsMilliohms(const TValueBands& bands);

}  // namespace veskarn
