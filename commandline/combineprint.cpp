// SPDX-License-Identifier: MIT
#include "commandline/combineprint.h"

#include "commandline/outputtext.h"

namespace veskarn {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The solver's error text ("-0.755%", "+12.0%" or "exact") as a JSON number.
std::string ErrorPercentNumber(const TCombineAnswer& answer)
{
    if (answer.exact)
        return "0";
    std::string_view text = answer.error;
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.ends_with('%'))
        text.remove_suffix(1);
    // a number such as JSON writes it, or nothing where the text is not one
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(sign, point - sign);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const bool number = digits(whole) && (whole.size() == 1 || whole.front() != '0')
        && (point == std::string_view::npos || digits(fraction));
    return number ? std::string(text) : std::string("null");
}

}  // namespace

TPartRangeParse ParsePartRange(std::string_view text, std::string_view localeSeparator)
{
    TPartRangeParse parse;
    // A value the readers take but the bands cannot hold (1m-1): its end is
    // named, rather than the form blamed.
    std::string endOutOfRange;
    const auto outOfRange = [](const std::string& reason) {
        return reason.find(" below ") != std::string::npos
            || reason.find(" above ") != std::string::npos;
    };
    for (std::size_t dash = text.rfind('-'); dash != std::string_view::npos && dash > 0;
         dash = text.rfind('-', dash - 1)) {
        const std::string_view low = Trimmed(text.substr(0, dash));
        const std::string_view high = Trimmed(text.substr(dash + 1));
        if (low.empty() || high.empty())
            continue;
        const TResistanceParse lowParse = ParseResistance(low, localeSeparator);
        const TResistanceParse highParse = ParseResistance(high, localeSeparator);
        if (lowParse.milliohms && highParse.milliohms) {
            parse.lowMilliohms = lowParse.milliohms;
            parse.highMilliohms = highParse.milliohms;
            return parse;
        }
        if (endOutOfRange.empty() && highParse.milliohms && outOfRange(lowParse.error))
            endOutOfRange = "the start of --range is out of range: " + lowParse.error;
        if (endOutOfRange.empty() && lowParse.milliohms && outOfRange(highParse.error))
            endOutOfRange = "the end of --range is out of range: " + highParse.error;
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
                             const TCombineResult& result)
{
    AppendShownText(out, input);
    out += ", from ";
    out += partsName;
    out += " parts:\n";
    for (const std::vector<TCombineAnswer>& answers : result.byCount) {
        for (const TCombineAnswer& answer : answers) {
            out += "  ";
            out += std::to_string(answer.partCount);
            out += answer.partCount == 1 ? " part: " : " parts: ";
            out += answer.formula;
            out += " = ";
            out += answer.value;
            out += " \u03A9 ";
            out += answer.error;
            out += " (";
            out += answer.range;
            out += ")\n";
        }
    }
}

void AppendJsonCombinations(std::string& out, std::string_view input, long long targetMilliohms,
                            const TCombineResult& result)
{
    out += "{\"input\":";
    AppendJsonString(out, input);
    out += ",\"target_ohms\":\"";
    out += MilliohmsText(targetMilliohms);
    out += "\",\"answers\":[";
    const char* comma = "";
    for (const std::vector<TCombineAnswer>& answers : result.byCount) {
        for (const TCombineAnswer& answer : answers) {
            out += comma;
            comma = ",";
            out += "{\"count\":";
            out += std::to_string(answer.partCount);
            out += ",\"parts\":[";
            for (std::size_t i = 0; i < answer.partsOhms.size(); ++i) {
                if (i > 0)
                    out += ',';
                AppendJsonString(out, answer.partsOhms[i]);
            }
            out += "],\"formula\":";
            AppendJsonString(out, answer.formula);
            out += ",\"value_ohms\":";
            AppendJsonString(out, answer.ohms);
            out += ",\"value_fraction\":";
            AppendJsonString(out, answer.exactOhms);
            out += ",\"error_percent\":";
            out += ErrorPercentNumber(answer);
            out += ",\"range\":";
            AppendJsonString(out, answer.range);
            out += '}';
        }
    }
    out += "]}\n";
}

}  // namespace veskarn
