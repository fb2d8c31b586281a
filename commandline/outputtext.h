// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veskarn {

// Texts from the command line and standard input are whatever bytes they
// are: these write them out as valid UTF-8, whatever they hold.

// The text as a JSON string, quotes included: quotes, backslashes and every
// invisible character (controls, bidirectional and format characters, see
// IsInvisible) escaped, and each byte that is not part of valid UTF-8
// replaced by U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

// The text for a terminal, quoted by the readers' one rule (AppendQuoted):
// each invalid byte as U+FFFD, each invisible character written out.
void AppendShownText(std::string& out, std::string_view text);
std::string ShownText(std::string_view text);

// The length as the window counts it, in UTF-16 code units; an invalid byte
// counts as one, as it becomes one U+FFFD.
std::size_t Utf16Length(std::string_view text);

}  // namespace veskarn
