// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/colourcode/colortable.h"
#include "model/colourcode/reading.h"
#include "model/labels/smdcodes.h"
#include "model/readers/valueentry.h"
#include "model/series/eseries.h"

namespace veskarn {

// How a text is read: as anything Paste Value takes, or only as the code
// printed on an SMD part.
enum class TTextKind { Value, Marking };

// Reads a text as a paste into a freshly opened window would: no third band
// in use, and the tolerance and temperature bands at the window's defaults
// unless the text names them, so that both are always set in the entry.
// Refused where the text is too long, is no value, or names colours the
// pickers do not offer.
TValueParse ReadValueText(std::string_view text, std::string_view decimalSeparator,
                          TTextKind kind = TTextKind::Value);

// All that the window would show for an entry from ReadValueText.
struct TReadingReport {
    std::array<TColorCode, SlotCount> codes{};  // slot 1 first; clNone where a band is left out
    TReading reading;
    std::string copied;    // what Copy Reading puts on the clipboard
    std::string standard;  // the sentence on standard values
    TESeries series = TESeries::E24;
    bool inSeries = false;
    TSmdCodes smd;  // the codes an SMD part of the value carries
    // The same part read otherwise, for the JSON only: filled where asked.
    struct TOther {
        std::array<TColorCode, SlotCount> codes{};
        std::string how;     // "read from the other end", "band 2 Purple instead of Blue"
        std::string copied;  // its reading as Copy Reading would copy it
        bool inSeries = false;
    };
    std::vector<TOther> others;
};

// withOthers adds the other readings of the same part.
TReadingReport DescribeEntry(const TValueEntry& entry, std::string_view decimalSeparator,
                             bool withOthers = false);

// Three lines: the input and its colours, the copied reading, the sentence.
void AppendHumanReading(std::string& out, std::string_view input, const TReadingReport& report);
// One JSON object and a line break.
void AppendJsonReading(std::string& out, std::string_view input, const TReadingReport& report);
void AppendJsonRefusal(std::string& out, std::string_view input, std::string_view error);

}  // namespace veskarn
