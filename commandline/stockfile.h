// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "model/readers/stocklist.h"

namespace veskarn {

// The stock list named after --stock ("-" for standard input), read whole
// and parsed; where it cannot be had, the reason is written and the exit
// status given back instead.
struct TStockRead {
    std::optional<TStockListParse> list;
    int status = 0;
};

TStockRead ReadStock(std::string_view name, std::string_view separator);

}  // namespace veskarn
