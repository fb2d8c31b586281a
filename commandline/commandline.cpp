// SPDX-License-Identifier: MIT
#include "commandline/commandline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

#include "commandline/arguments.h"
#include "commandline/linereader.h"
#include "commandline/localeseparator.h"
#include "commandline/outputtext.h"
#include "commandline/printreading.h"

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
    TPrinter(bool json, std::string separator)
        : m_json(json)
        , m_separator(std::move(separator))
    { }

    void Print(std::string_view input)
    {
        const TValueParse parse = ReadValueText(input, m_separator);
        if (parse.entry)
            Report(input, DescribeEntry(*parse.entry, m_separator));
        else
            Refuse(input, parse.error);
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
    TPrinter printer(arguments.json, LocaleSeparator());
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
        else
            printer.Print(line);
    }
    return printer.Status();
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
    case TMode::Window:
        break;
    }
    if (parsed.texts.empty())
        return {};
    const std::string_view value = parsed.texts.front();
    const TValueParse parse = ReadValueText(value, LocaleSeparator());
    if (!parse.entry) {
        WriteRefusal(value, parse.error);
        return {ExitRefused, std::nullopt};
    }
    return {std::nullopt, parse.entry};
}

}  // namespace veskarn
