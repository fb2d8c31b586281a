// SPDX-License-Identifier: MIT
// The command line's readers of outside text: the arguments, and standard
// input a line at a time, each line read as a value or an SMD code and
// printed, as a range of parts, and as a target whose combinations are
// printed.
// Properties: no line is longer than the reader keeps or holds a line
// break; the window form never takes more than one value; everything
// printed is valid UTF-8 without raw control characters (bar the line
// breaks between lines); a printed reading reads back to itself; a range
// has both ends or a reason; and every combination printed has its parts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/arguments.h"
#include "commandline/combineprint.h"
#include "commandline/linereader.h"
#include "commandline/outputtext.h"
#include "commandline/printreading.h"
#include "model/combine/presenter.h"
#include "model/readers/resistanceread.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Valid UTF-8 with no control characters but line breaks: what was written
// survives being shown again unchanged.
void RequireClean(const std::string& text)
{
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t line = rest.find('\n');
        const std::string_view part = rest.substr(0, line);
        Require(veskarn::ShownText(part) == part);
        rest.remove_prefix(line == std::string_view::npos ? rest.size() : line + 1);
    }
}

void ReadArguments(std::string_view data)
{
    std::vector<std::string> owned;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= data.size(); ++i) {
        if (i == data.size() || data[i] == '\0') {
            owned.emplace_back(data.substr(start, i - start));
            start = i + 1;
        }
    }
    std::vector<const char*> arguments;
    arguments.reserve(owned.size());
    for (const std::string& argument : owned)
        arguments.push_back(argument.c_str());
    const veskarn::TArguments parsed = veskarn::ParseArguments(arguments);
    if (parsed.error.empty() && parsed.mode == veskarn::TMode::Window)
        Require(parsed.texts.size() <= 1);
    if (parsed.error.empty() && parsed.mode == veskarn::TMode::Combine)
        Require(!parsed.texts.empty() && parsed.maxParts >= 1 && parsed.maxParts <= 4);
    RequireClean(parsed.error);
}

// A line as --range and --combine read it. The solver's tables are built
// once, for E24 parts, and searched for two parts at most to keep runs fast.
void Combine(const std::string& line, std::string_view separator)
{
    const veskarn::TRangeRead range = veskarn::ReadRange(line, separator);
    Require(range.error.empty() || (range.lowMilliohms == 0 && range.highMilliohms == 0));
    RequireClean(range.error);

    static const veskarn::TCombiner Combiner{veskarn::TCombineParts{}};
    const veskarn::TResistanceRead target = veskarn::ReadTarget(line, separator);
    Require(target.value.has_value() == target.error.empty());
    if (!target.value)
        return;
    // the target as the JSON writes it reads back to the very same value
    const std::string targetOhms = veskarn::ResistanceOhmsText(*target.value);
    Require(veskarn::ReadTarget(targetOhms, ".").value == target.value);
    const veskarn::TCombineResult result =
        Combiner.Find(veskarn::TCombineTarget{target.value->digits, target.value->exponent}, {2});
    std::string out;
    if (!result.error.empty()) {
        veskarn::AppendJsonRefusal(out, line, result.error);
        RequireClean(out);
        return;
    }
    for (const auto& answers : result.byCount)
        for (const veskarn::TCombineAnswer& answer : answers)
            Require(answer.network.parts.size() == static_cast<std::size_t>(answer.partCount));
    veskarn::AppendJsonCombinations(out, line, targetOhms, result);
    veskarn::AppendHumanCombinations(out, line, "E24", result, separator);
    RequireClean(out);
}

void PrintLines(std::string_view data, std::string_view separator, std::size_t chunk,
                veskarn::TTextKind kind)
{
    constexpr std::size_t MaxLength = 3 * veskarn::MaxInputLength;
    std::size_t offset = 0;
    veskarn::TLineReader reader(
        [&](char* buffer, std::size_t size) {
            const std::size_t count = std::min({size, chunk, data.size() - offset});
            std::copy_n(data.data() + offset, count, buffer);
            offset += count;
            return count;
        },
        MaxLength);
    std::string line;
    std::string out;
    for (;;) {
        const veskarn::TLineReader::TStatus status = reader.Next(line);
        if (status == veskarn::TLineReader::TStatus::End)
            break;
        Require(line.size() <= MaxLength && line.find('\n') == std::string::npos);
        Combine(line, separator);
        const veskarn::TValueParse parse = veskarn::ReadValueText(line, separator, kind);
        out.clear();
        if (!parse.entry) {
            Require(!parse.error.empty());
            veskarn::AppendJsonRefusal(out, line, parse.error);
            RequireClean(out);
            continue;
        }
        const veskarn::TReadingReport report =
            veskarn::DescribeEntry(*parse.entry, separator, true);
        veskarn::AppendJsonReading(out, line, report);
        veskarn::AppendHumanReading(out, line, report);
        RequireClean(out);

        const veskarn::TValueParse again = veskarn::ReadValueText(report.copied, separator);
        Require(again.entry.has_value());
        Require(again.entry->tolerancePosition == parse.entry->tolerancePosition);
        Require(again.entry->temperatureCode == parse.entry->temperatureCode);
        Require(veskarn::DescribeEntry(*again.entry, separator).copied == report.copied);
    }
    Require(offset == data.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
        return 0;
    // the first byte chooses the separator, how lines are read and the size
    // of the reads
    static constexpr std::array<std::string_view, 4> Separators{".", ",", "\u066B", "'"};
    const std::uint8_t control = bytes[0];
    const std::string_view data(reinterpret_cast<const char*>(bytes + 1), size - 1);
    ReadArguments(data);
    const veskarn::TTextKind kind =
        (control & 4u) != 0 ? veskarn::TTextKind::Marking : veskarn::TTextKind::Value;
    PrintLines(data, Separators[control & 3u], 1 + (control >> 3), kind);
    return 0;
}
