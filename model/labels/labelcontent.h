// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/colourcode/colortable.h"
#include "model/combine/combine.h"
#include "model/labels/smdcodes.h"
#include "model/numbers/resistance.h"
#include "model/readers/stocklist.h"

namespace veskarn {

// One value to print a label for.
struct TLabelValue {
    TResistance value;
    int toleranceHundredths = StockDefaultToleranceHundredths;  // 100 is ±1%
    friend bool operator==(const TLabelValue&, const TLabelValue&) = default;
};

// What a label shows of its value.
struct TLabelContent {
    std::string value;      // "4.7K Ω"
    std::string tolerance;  // "±5%"
    // The colours from the left, the tolerance last where it has a band;
    // empty where that layout cannot show the value.
    std::vector<TColorCode> fourBands;
    std::vector<TColorCode> fiveBands;
    TSmdCodes smd;
};

// The label, or nothing where neither four nor five bands can show the value
// or the bands offer no such tolerance.
std::optional<TLabelContent> LabelContent(const TLabelValue& label,
                                          std::string_view decimalSeparator);

// Why a value cannot have a label: "12.345K Ω: neither four nor five bands
// show this value."; empty where it can.
std::string LabelProblem(const TLabelValue& label, std::string_view decimalSeparator);

// The values of a stock list, in its order.
std::vector<TLabelValue> LabelsFromStock(const std::vector<TStockEntry>& entries);

// The values of a series from low to high, both taken (0.1 ohm to 100M), at
// the tolerance the series is made for; or the reason there are none.
struct TLabelValues {
    std::vector<TLabelValue> values;
    std::string error;
};
TLabelValues LabelsFromSeries(TPartSeries series, long long lowMilliohms, long long highMilliohms);

// Lowest value first; equal values keep their order, the finer tolerance first.
void SortByValue(std::vector<TLabelValue>& values);

// What the pages hold, for a screen reader as for the eye: "30 labels on 1
// sheet, starting at label 4".
std::string LabelSummary(int labels, int sheets, int start);

}  // namespace veskarn
