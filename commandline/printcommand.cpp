// SPDX-License-Identifier: MIT
#include "commandline/printcommand.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "commandline/commandline.h"
#include "commandline/linereader.h"
#include "commandline/printreading.h"
#include "commandline/terminal.h"
#include "frontshared/decimalseparator.h"
#include "model/readers/marking.h"

namespace veskarn {

namespace {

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
        ReportRefusal(m_json, input, reason);
    }

    // The input ended early, on an error reading it.
    void InputFailed() { m_inputFailed = true; }

    // The status the program ends with: 1 where the input could not be read
    // or the output written, 2 where a text was refused.
    int Status() const
    {
        if (!OutputWritten())
            return EXIT_FAILURE;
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
        std::fwrite(m_out.data(), 1, m_out.size(), stdout);
    }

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

}  // namespace

int PrintReadings(const TArguments& arguments)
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

}  // namespace veskarn
