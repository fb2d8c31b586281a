// SPDX-License-Identifier: MIT
#pragma once

#include <span>

namespace veskarn {

// Whether the arguments ask for labels: --labels before any "--".
bool AsksForLabels(std::span<const char* const> arguments);

// veskarn --labels: reads its own options, writes the sheets as a PDF and
// says on stdout what it wrote; the exit status, 2 where refused.
int PrintLabels(std::span<const char* const> arguments);

}  // namespace veskarn
