// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The one rule for quoting outside text back to the user, in a refusal, a
// notice or an echo of the input: nothing in it may act on the terminal or
// on the text around it, nor hide from the reader.

namespace veskarn {

// A control (C0, DEL, C1), a mark that reorders the text after it (U+200E,
// U+200F, U+061C, U+202A to U+202E, U+2066 to U+2069), or a format
// character that shows nothing (U+200B, U+FEFF, U+2028, U+2029, U+00AD and
// their kin).
bool IsInvisible(char32_t point);

// The text as it is quoted back: each byte that is not part of valid UTF-8
// as U+FFFD, and each invisible character written out as <U+202E>.
void AppendQuoted(std::string& out, std::string_view text);
std::string QuotedText(std::string_view text);

// Whether the text quotes as itself: valid UTF-8 with nothing invisible.
bool QuotesAsItself(std::string_view text);

// The text without a byte-order mark at its start, which Notepad and the
// spreadsheets' "CSV UTF-8" write before the first line.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace veskarn
