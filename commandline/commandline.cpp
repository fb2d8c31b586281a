// SPDX-License-Identifier: MIT
#include "commandline/commandline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "commandline/arguments.h"
#include "commandline/combineprint.h"
#include "commandline/dividerprint.h"
#include "commandline/labelsprint.h"
#include "commandline/linereader.h"
#include "commandline/outputtext.h"
#include "commandline/printreading.h"
#include "commandline/stockfile.h"
#include "model/combine/combine.h"
#include "model/combine/divider.h"
#include "model/combine/guardedsearch.h"
#include "model/combine/presenter.h"
#include "model/readers/dividerinput.h"
#include "model/readers/marking.h"
#include "model/readers/resistanceread.h"
#include "model/readers/stocklist.h"
#include "window/decimalseparator.h"

namespace veskarn {

namespace {

constexpr std::string_view Program = "veskarn";

void WriteError(std::string_view message)
{
    std::string line(Program);
    line += ": ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteRefusal(std::string_view input, std::string_view reason)
{
    std::string message = "\"";
    AppendShownText(message, input);
    message += "\": ";
    message += reason;
    WriteError(message);
}

// Prints readings one text at a time, each as soon as it is read.
class TPrinter {
public:
    TPrinter(bool json, TTextKind kind, std::string separator)
        : m_json(json)
        , m_kind(kind)
        , m_separator(std::move(separator))
    { }

    void Print(std::string_view input)
    {
        const TValueParse parse = ReadValueText(input, m_separator, m_kind);
        if (!parse.entry) {
            Refuse(input, parse.error);
            return;
        }
        TReadingReport report = DescribeEntry(*parse.entry, m_separator, m_json);
        // 47R read as EIA-96 may be 47 ohms written out
        if (m_kind == TTextKind::Marking) {
            if (const std::string ohms = MarkingAlsoOhmsText(input, m_separator); !ohms.empty())
                report.standard += ' ' + ohms;
        }
        Report(input, report);
    }

    void Refuse(std::string_view input, std::string_view reason)
    {
        m_refused = true;
        m_out.clear();
        if (m_json)
            AppendJsonRefusal(m_out, input, reason);
        Write();
        // the reason on stderr comes after the output of the texts before it
        std::fflush(stdout);
        WriteRefusal(input, reason);
    }

    // The input ended early, on an error reading it.
    void InputFailed() { m_inputFailed = true; }

    // The status the program ends with: 1 where the input could not be read
    // or the output written, 2 where a text was refused.
    int Status() const
    {
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            WriteError("could not write the output");
            return EXIT_FAILURE;
        }
        if (m_inputFailed)
            return EXIT_FAILURE;
        return m_refused ? ExitRefused : EXIT_SUCCESS;
    }

private:
    void Report(std::string_view input, const TReadingReport& report)
    {
        m_out.clear();
        if (m_json)
            AppendJsonReading(m_out, input, report);
        else
            AppendHumanReading(m_out, input, report);
        Write();
    }

    void Write() { std::fwrite(m_out.data(), 1, m_out.size(), stdout); }

    bool m_json;
    TTextKind m_kind;
    std::string m_separator;
    std::string m_out;
    bool m_refused = false;
    bool m_inputFailed = false;
};

// Standard input, read as it comes: whatever has been printed goes out
// before the program waits for more, so that a list can be fed to it a line
// at a time.
std::size_t ReadStandardInput(char* buffer, std::size_t size, TPrinter& printer)
{
    std::fflush(stdout);
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            WriteError("could not read standard input");
            printer.InputFailed();
            return 0;
        }
    }
}

int Print(const TArguments& arguments)
{
    TPrinter printer(arguments.json, arguments.smd ? TTextKind::Marking : TTextKind::Value,
                     DecimalSeparator());
    if (!arguments.texts.empty()) {
        for (const std::string_view text : arguments.texts)
            printer.Print(text);
        return printer.Status();
    }
    // A line is kept up to the longest that can still be a value: each
    // UTF-16 code unit takes at most three bytes.
    TLineReader reader(
        [&printer](char* buffer, std::size_t size) {
            return ReadStandardInput(buffer, size, printer);
        },
        3 * MaxInputLength);
    std::string line;
    for (;;) {
        const TLineReader::TStatus status = reader.Next(line);
        if (status == TLineReader::TStatus::End)
            break;
        if (status == TLineReader::TStatus::TooLong)
            printer.Refuse(line + "...",
                           "The text is too long to be a value (more than 200 characters).");
        else if (line.find_first_not_of(" \t\r") != std::string::npos)
            printer.Print(line);  // a blank line is no text, not a refused one
    }
    return printer.Status();
}

// The most a stock list may take: a thousand values, each written out in
// full with room to spare. A longer file is refused before it is read.
constexpr std::size_t StockListMostBytes = std::size_t{64} * 1024;

struct TFileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole stock list, or the reason it cannot be had (and the exit
// status that goes with it).
struct TStockText {
    std::string text;
    std::string error;
    int status = EXIT_SUCCESS;
};

TStockText ReadStockText(std::string_view name)
{
    TStockText stock;
    std::string shown = "\"";
    shown += ShownText(name);
    shown += '"';
    std::unique_ptr<std::FILE, TFileClose> opened;
    std::FILE* file = stdin;
    if (name != "-") {
        opened.reset(std::fopen(std::string(name).c_str(), "rb"));
        // a folder opens on some systems, and then fails to read: it is no
        // stock list, as a missing file is none
        struct stat status { };
        if (opened && ::fstat(::fileno(opened.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
            opened.reset();
            errno = EISDIR;
        }
        if (!opened) {
            stock.error = "cannot open the stock list " + shown + ": " + std::strerror(errno);
            stock.status = ExitRefused;
            return stock;
        }
        file = opened.get();
    }
    // one byte past the most, to tell a list that is just short enough
    stock.text.resize(StockListMostBytes + 1);
    std::size_t size = 0;
    while (size < stock.text.size()) {
        const std::size_t got =
            std::fread(stock.text.data() + size, 1, stock.text.size() - size, file);
        size += got;
        if (got == 0)
            break;
    }
    if (std::ferror(file) != 0) {
        stock.error = "could not read the stock list " + shown;
        stock.status = EXIT_FAILURE;
        return stock;
    }
    if (size > StockListMostBytes) {
        stock.error = "the stock list " + shown + " is longer than 64 KiB";
        stock.status = ExitRefused;
        return stock;
    }
    stock.text.resize(size);
    return stock;
}

}  // namespace

TStockRead ReadStock(std::string_view name, std::string_view separator)
{
    const TStockText stock = ReadStockText(name);
    if (!stock.error.empty()) {
        WriteError(stock.error);
        return {std::nullopt, stock.status};
    }
    TStockListParse list = ParseStockList(stock.text, separator);
    if (!list.error.empty()) {
        WriteRefusal(name, list.error);
        return {std::nullopt, ExitRefused};
    }
    return {std::move(list), EXIT_SUCCESS};
}

namespace {

int Combine(const TArguments& arguments)
{
    const std::string separator = DecimalSeparator();
    TCombineParts parts;
    parts.series = arguments.series.value_or(TPartSeries::E24);
    if (arguments.stockFile) {
        TStockRead stock = ReadStock(*arguments.stockFile, separator);
        if (!stock.list)
            return stock.status;
        TStockListParse& list = *stock.list;
        parts.series = TPartSeries::Stock;
        parts.stock = std::move(list.milliohms);
        // each entry keeps its own tolerance and how many are on hand
        for (const TStockEntry& entry : list.entries) {
            parts.stockTolerances.push_back(entry.toleranceHundredths);
            parts.stockCounts.push_back(entry.count);
        }
    }
    if (arguments.range) {
        const TPartRangeParse range = ParsePartRange(*arguments.range, separator);
        if (!range.error.empty()) {
            WriteError(range.error);
            return ExitRefused;
        }
        parts.lowMilliohms = *range.lowMilliohms;
        parts.highMilliohms = *range.highMilliohms;
    }
    const TCombiner combiner(parts);
    if (!combiner.Error().empty()) {
        WriteError(combiner.Error());
        return ExitRefused;
    }
    const TCombineOptions options{arguments.maxParts, arguments.excludeTarget, arguments.all};
    const std::string_view partsName = PartSeriesName(parts.series);
    bool refused = false;
    std::string out;
    for (const std::string_view input : arguments.texts) {
        const TResistanceRead target = ReadTarget(input, separator);
        TCombineResult result;
        if (target.value)
            result = GuardedSearch([&] {
                return combiner.Find(TCombineTarget{target.value->digits, target.value->exponent},
                                     options);
            });
        const std::string& reason = target.value ? result.error : target.error;
        out.clear();
        if (!reason.empty()) {
            refused = true;
            if (arguments.json)
                AppendJsonRefusal(out, input, reason);
            std::fwrite(out.data(), 1, out.size(), stdout);
            std::fflush(stdout);
            WriteRefusal(input, reason);
            continue;
        }
        if (arguments.json)
            AppendJsonCombinations(out, input, ResistanceOhmsText(*target.value), result);
        else
            AppendHumanCombinations(out, input, partsName == "Stock" ? "stock" : partsName, result,
                                    separator);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        WriteError("could not write the output");
        return EXIT_FAILURE;
    }
    return refused ? ExitRefused : EXIT_SUCCESS;
}

int Divider(const TArguments& arguments)
{
    const std::string separator = DecimalSeparator();
    TDividerParts parts;
    parts.series = arguments.series.value_or(TPartSeries::E24);
    parts.legParts = arguments.legParts;
    if (arguments.stockFile) {
        const TStockRead stock = ReadStock(*arguments.stockFile, separator);
        if (!stock.list)
            return stock.status;
        const TStockListParse& list = *stock.list;
        parts.series = TPartSeries::Stock;
        // each entry with its own tolerance and the count on hand
        for (const TStockEntry& entry : list.entries)
            parts.stock.push_back({entry.milliohms, entry.toleranceHundredths, entry.count});
    }
    if (arguments.total) {
        const TTotalRangeParse range = ReadTotalRange(*arguments.total, separator);
        if (!range.error.empty()) {
            WriteRefusal(*arguments.total, range.error);
            return ExitRefused;
        }
        parts.totalLow = range.lowMilliohms;
        parts.totalHigh = range.highMilliohms;
    }
    const TDivider divider(parts);
    if (!divider.Error().empty()) {
        WriteError(divider.Error());
        return ExitRefused;
    }
    TDividerMode mode = TDividerMode::Ratio;
    std::string_view voltage;
    if (arguments.vin) {
        mode = TDividerMode::VinVout;
        voltage = *arguments.vin;
    } else if (arguments.vref) {
        mode = TDividerMode::Regulator;
        voltage = *arguments.vref;
    }
    // JSON keeps "." in every text; the lines for people take the locale's
    const std::string_view answerSeparator = arguments.json ? std::string_view(".") : separator;
    const std::string_view partsName =
        parts.series == TPartSeries::Stock ? "stock" : PartSeriesName(parts.series);
    const std::string rangeText = PartValueText(parts.totalLow, answerSeparator) + " - "
        + PartValueText(parts.totalHigh, answerSeparator);
    bool refused = false;
    std::string out;
    for (const std::string_view input : arguments.texts) {
        const TDividerTargetParse target = ReadDividerTarget(mode, input, voltage, separator);
        TDividerResult result;
        if (target.target)
            result = GuardedSearch([&] { return divider.Find(*target.target, arguments.all); });
        const std::string& reason = target.target ? result.error : target.error;
        out.clear();
        if (!reason.empty()) {
            refused = true;
            if (arguments.json)
                AppendJsonRefusal(out, input, reason);
            std::fwrite(out.data(), 1, out.size(), stdout);
            std::fflush(stdout);
            WriteRefusal(input, reason);
            continue;
        }
        if (arguments.json)
            AppendJsonDivider(out, input, *target.target, result);
        else
            AppendHumanDivider(out, input, *target.target, partsName, rangeText, result,
                               answerSeparator);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        WriteError("could not write the output");
        return EXIT_FAILURE;
    }
    return refused ? ExitRefused : EXIT_SUCCESS;
}

int WriteOut(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        WriteError("could not write the output");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

TCommandLineOutcome RunCommandLine(int argc, const char* const* argv)
{
    const std::span<const char* const> arguments = argc > 1
        ? std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
        : std::span<const char* const>();
    if (AsksForLabels(arguments))
        return {PrintLabels(arguments), std::nullopt};
    const TArguments parsed = ParseArguments(arguments);
    if (!parsed.error.empty()) {
        WriteError(parsed.error);
        WriteError("try \"veskarn --help\" for more");
        return {ExitRefused, std::nullopt};
    }
    switch (parsed.mode) {
    case TMode::Help:
        return {WriteOut(HelpText()), std::nullopt};
    case TMode::Version:
        return {WriteOut("Veskarn " VESKARN_VERSION "\n"), std::nullopt};
    case TMode::Print:
        return {Print(parsed), std::nullopt};
    case TMode::Combine:
        return {Combine(parsed), std::nullopt};
    case TMode::Divider:
        return {Divider(parsed), std::nullopt};
    case TMode::Window:
        break;
    }
    if (parsed.texts.empty())
        return {};
    const std::string_view value = parsed.texts.front();
    const TValueParse parse = ReadValueText(value, DecimalSeparator(),
                                            parsed.smd ? TTextKind::Marking : TTextKind::Value);
    if (!parse.entry) {
        WriteRefusal(value, parse.error);
        return {ExitRefused, std::nullopt};
    }
    return {std::nullopt, parse.entry};
}

}  // namespace veskarn
