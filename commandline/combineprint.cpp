// SPDX-License-Identifier: MIT
#include "commandline/combineprint.h"

#include <algorithm>

#include "commandline/outputtext.h"
#include "model/combine/presenter.h"
#include "model/readers/blanks.h"

namespace veskarn {

namespace {

// The count of parts whose answers came nearest before `count`, which
// listed nothing nearer.
int FewerCount(const TCombineResult& result, int count)
{
    for (int fewer = count - 1; fewer >= 1; --fewer)
        if (!result.byCount[static_cast<std::size_t>(fewer - 1)].empty())
            return fewer;
    return 1;
}

}  // namespace

TPartRangeParse ParsePartRange(std::string_view text, std::string_view localeSeparator)
{
    TPartRangeParse parse;
    // A value read but not one a range can hold (1u-1, 1-2T): its end is
    // named, rather than the form blamed.
    std::string endOutOfRange;
    for (std::size_t dash = text.rfind('-'); dash != std::string_view::npos && dash > 0;
         dash = text.rfind('-', dash - 1)) {
        const std::string_view low = BlanksTrimmed(text.substr(0, dash));
        const std::string_view high = BlanksTrimmed(text.substr(dash + 1));
        if (low.empty() || high.empty())
            continue;
        const TMilliohmsRead lowRead = ReadRangeEnd(low, localeSeparator);
        const TMilliohmsRead highRead = ReadRangeEnd(high, localeSeparator);
        if (lowRead.milliohms && highRead.milliohms) {
            parse.lowMilliohms = lowRead.milliohms;
            parse.highMilliohms = highRead.milliohms;
            return parse;
        }
        if (endOutOfRange.empty() && highRead.milliohms && lowRead.outOfBounds)
            endOutOfRange = "the start of --range is out of range: " + lowRead.error;
        if (endOutOfRange.empty() && lowRead.milliohms && highRead.outOfBounds)
            endOutOfRange = "the end of --range is out of range: " + highRead.error;
    }
    if (!endOutOfRange.empty()) {
        parse.error = endOutOfRange;
        return parse;
    }
    parse.error =
        "the option --range takes two values and a dash between them, such as 10-1M, not \""
        + ShownText(text) + "\"";
    return parse;
}

void AppendHumanCombinations(std::string& out, std::string_view input, std::string_view partsName,
                             const TCombineResult& result, std::string_view separator)
{
    AppendShownText(out, input);
    out += ", from ";
    out += partsName;
    out += " parts:\n";
    for (std::size_t index = 0; index < result.byCount.size(); ++index) {
        const int count = static_cast<int>(index) + 1;
        if (std::find(result.noneNearer.begin(), result.noneNearer.end(), count)
            != result.noneNearer.end()) {
            out += "  ";
            out += NoneNearerText(count, FewerCount(result, count));
            out += '\n';
        }
        for (const TCombineAnswer& answer : result.byCount[index]) {
            out += "  ";
            out += std::to_string(answer.partCount);
            out += answer.partCount == 1 ? " part: " : " parts: ";
            out += PresentAnswer(answer, separator).line;
            out += '\n';
        }
    }
}

void AppendJsonCombinations(std::string& out, std::string_view input, std::string_view targetOhms,
                            const TCombineResult& result)
{
    out += "{\"input\":";
    AppendJsonString(out, input);
    out += ",\"target_ohms\":";
    AppendJsonString(out, targetOhms);
    out += ",\"answers\":[";
    const char* comma = "";
    for (const std::vector<TCombineAnswer>& answers : result.byCount) {
        for (const TCombineAnswer& answer : answers) {
            out += comma;
            comma = ",";
            out += "{\"count\":";
            out += std::to_string(answer.partCount);
            out += ",\"parts\":[";
            for (std::size_t i = 0; i < answer.network.parts.size(); ++i) {
                if (i > 0)
                    out += ',';
                AppendJsonString(out, PartOhmsText(answer.network.parts[i].milliohms));
            }
            out += "],\"formula\":";
            AppendJsonString(out, FormulaText(answer.network, "."));
            out += ",\"value_ohms\":";
            AppendJsonString(out, OhmsText(answer.valueMilliohms));
            out += ",\"value_fraction\":";
            AppendJsonString(out, ExactOhmsText(answer.valueMilliohms));
            out += ",\"error_percent\":";
            out += ErrorPercentNumber(answer);
            out += ",\"range\":";
            AppendJsonString(out, RangeText(answer.network, "."));
            out += '}';
        }
    }
    out += "],\"none_nearer\":[";
    for (std::size_t i = 0; i < result.noneNearer.size(); ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(result.noneNearer[i]);
    }
    out += "]}\n";
}

}  // namespace veskarn
