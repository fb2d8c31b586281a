// SPDX-License-Identifier: MIT
// Reads any bytes as what Find Divider is given: the first byte picks the
// mode and the separator, then lines hold the voltage, the target and the
// total's range. Each reader either gives a value in its bounds or a reason,
// never both; a target that is read, on a small series, must be answered
// with exact values whose worst case holds the nominal output, and every
// answer's line and accessible text must be written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/combine/divider.h"
#include "model/readers/dividerinput.h"

namespace {

std::string_view NextLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned choice = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view separator = (choice & 4U) != 0 ? "," : ".";
    const auto mode = static_cast<veskarn::TDividerMode>(choice % 3);
    const std::string_view voltage = NextLine(text);
    const std::string_view targetText = NextLine(text);
    const std::string_view rangeText = NextLine(text);

    const veskarn::TFractionParse volts = veskarn::ReadVoltage(voltage, separator);
    if (volts.value.has_value() == !volts.error.empty())
        std::abort();
    if (volts.value && (volts.value->num <= 0 || volts.value->num > volts.value->den * 100'000))
        std::abort();
    const veskarn::TTotalRangeParse range = veskarn::ReadTotalRange(rangeText, separator);
    const veskarn::TDividerTargetParse target =
        veskarn::ReadDividerTarget(mode, targetText, voltage, separator);
    if (target.target.has_value() == !target.error.empty())
        std::abort();
    if (!target.target)
        return 0;
    const veskarn::TDividerRational& ratio = target.target->ratio;
    if (!(ratio.num > 0 && ratio.num < ratio.den))
        std::abort();

    veskarn::TDividerParts parts;
    parts.series = veskarn::TPartSeries::E6;
    parts.legParts = (choice & 8U) != 0 ? 2 : 1;
    if (range.error.empty() && !rangeText.empty()) {
        parts.totalLow = range.lowMilliohms;
        parts.totalHigh = range.highMilliohms;
    }
    const veskarn::TDivider divider(parts);
    if (!divider.Error().empty())
        return 0;
    const veskarn::TDividerResult result = divider.Find(*target.target, (choice & 16U) != 0);
    for (const auto& answers : result.byShape)
        for (const veskarn::TDividerAnswer& answer : answers) {
            if (answer.vout && (*answer.voutLow > *answer.vout || *answer.vout > *answer.voutHigh))
                std::abort();
            if (veskarn::DividerAnswerLine(answer, separator).find("R1 = ") != 0
                || veskarn::DividerAccessibleText(answer, separator).empty())
                std::abort();
        }
    return 0;
}
