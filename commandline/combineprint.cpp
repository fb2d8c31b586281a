// SPDX-License-Identifier: MIT
#include "commandline/combineprint.h"

#include <algorithm>

#include "commandline/outputtext.h"
#include "model/combine/presenter.h"

namespace veskarn {

namespace {

// The count of parts whose answers came nearest before `count`, which
// listed nothing nearer.
int FewerCount(const TCombineResult& result, int count)
{
    // byCount[i] holds the answers of i + 1 parts. The search walks down from count - 1 to the
    // nearest count that listed answers, and falls back to 1 when none did. For count 3, with two
    // parts listing nothing and one part listing answers, it returns 1.
    for (int fewer = count - 1; fewer >= 1; --fewer)
        if (!result.byCount[static_cast<std::size_t>(fewer - 1)].empty())
            return fewer;
    return 1;
}

}  // namespace

// Writes the heading line, then goes count by count, fewest parts first. For each count, a
// none-nearer notice comes first where the result names that count, and then the count's answers,
// each numbered with its part count.
void AppendHumanCombinations(std::string& out, std::string_view input, std::string_view partsName,
                             const TCombineResult& result, std::string_view separator)
{
    AppendShownText(out, input);
    out += ", from ";
    out += partsName;
    out += " parts:\n";
    for (std::size_t index = 0; index < result.byCount.size(); ++index) {
        const int count = static_cast<int>(index) + 1;
        // noneNearer lists the counts whose answers came no nearer than fewer parts; the notice
        // names the count that did better.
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

// Every count's answers go into one flat array in byCount order. Formula and range always use "."
// as the separator, whatever separator the human form is given.
void AppendJsonCombinations(std::string& out, std::string_view input, std::string_view targetOhms,
                            const TCombineResult& result)
{
    out += "{\"input\":";
    AppendJsonString(out, input);
    out += ",\"target_ohms\":";
    AppendJsonString(out, targetOhms);
    out += ",\"answers\":[";
    // Empty for the first answer, so the array gets no leading comma.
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
            // Written as a bare number, unlike the other values, which are JSON strings.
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
