// SPDX-License-Identifier: MIT
#include "commandline/terminal.h"

#include <cstdio>
#include <cstdlib>

#include "commandline/outputtext.h"
#include "commandline/printreading.h"

namespace veskarn {

namespace {

// The name that begins every error line.
constexpr std::string_view Program = "veskarn";

}  // namespace

void WriteError(std::string_view message)
{
    // The whole line is built first and written with one fwrite, so "veskarn: message" and its
    // line break go out together.
    std::string line(Program);
    line += ": ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteRefusal(std::string_view input, std::string_view reason)
{
    // The input is escaped by AppendShownText between quotes, e.g. "abc": reason.
    std::string message = "\"";
    AppendShownText(message, input);
    message += "\": ";
    message += reason;
    WriteError(message);
}

void ReportRefusal(bool json, std::string_view input, std::string_view reason)
{
    if (json) {
        std::string out;
        AppendJsonRefusal(out, input, reason);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    // the reason on stderr comes after the output of the texts before it
    std::fflush(stdout);
    WriteRefusal(input, reason);
}

bool OutputWritten()
{
    // Both are checked: the error flag also catches an earlier fwrite that failed, which the flush
    // alone may not report.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        WriteError("could not write the output");
        return false;
    }
    return true;
}

int WriteOut(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    return OutputWritten() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace veskarn
