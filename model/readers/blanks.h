// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Spaces and tabs, the blanks between the words of one typed field. A line
// break is no blank here: the value reader's Trimmed also takes CR and LF.

namespace veskarn {

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text without the blanks at either end.
inline std::string_view BlanksTrimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace veskarn
