// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace veskarn {

// What every command writes to the terminal: its errors on stderr, each
// named for the program, and its output on stdout.

// One line on stderr: "veskarn: message".
void WriteError(std::string_view message);

// A refused text on stderr, shown safely between quotes, and why.
void WriteRefusal(std::string_view input, std::string_view reason);

// A refused text as the commands report it: where the output is JSON, its
// refusal object on stdout first; then the refusal on stderr, after every
// line printed before it.
void ReportRefusal(bool json, std::string_view input, std::string_view reason);

// Flushes stdout; false, with the error written, where the output could not
// be written.
bool OutputWritten();

// Writes the whole text to stdout: EXIT_SUCCESS, or EXIT_FAILURE with the
// error written.
int WriteOut(std::string_view text);

}  // namespace veskarn
