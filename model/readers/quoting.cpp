// SPDX-License-Identifier: MIT
#include "model/readers/quoting.h"

#include <algorithm>
#include <array>

#include "model/readers/utf8.h"

namespace veskarn {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

struct TPointRange {
    char32_t first;
    char32_t last;
};

// Sorted; whatever of these reaches a terminal or a label moves, hides or
// joins the text around it.
constexpr std::array<TPointRange, 12> InvisibleRanges{{
    {0x0000, 0x001F},  // C0 controls
    {0x007F, 0x009F},  // DEL and C1 controls
    {0x00AD, 0x00AD},  // soft hyphen
    {0x061C, 0x061C},  // Arabic letter mark
    {0x180E, 0x180E},  // Mongolian vowel separator
    {0x200B, 0x200F},  // zero-width space, joiners, left-to-right and right-to-left marks
    {0x2028, 0x202E},  // line and paragraph separators, embeddings and overrides
    {0x2060, 0x2064},  // word joiner and invisible operators
    {0x2066, 0x206F},  // isolates and deprecated format characters
    {0xFE00, 0xFE0F},  // variation selectors
    {0xFEFF, 0xFEFF},  // zero-width no-break space, the byte-order mark
    {0xFFF9, 0xFFFB},  // interlinear annotation
}};

}  // namespace

bool IsInvisible(char32_t point)
{
    const auto* range =
        std::lower_bound(InvisibleRanges.begin(), InvisibleRanges.end(), point,
                         [](const TPointRange& r, char32_t p) { return r.last < p; });
    return range != InvisibleRanges.end() && point >= range->first;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    static constexpr std::string_view Hex = "0123456789ABCDEF";
    while (!text.empty()) {
        const TCodePoint code = DecodeUtf8(text);
        if (!code.valid) {
            out += Replacement;
        } else if (IsInvisible(code.point)) {
            out += "<U+";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += Hex[(code.point >> static_cast<unsigned>(shift)) & 0xFU];
            out += '>';
        } else {
            out += text.substr(0, code.length);
        }
        text.remove_prefix(code.length);
    }
}

std::string QuotedText(std::string_view text)
{
    std::string quoted;
    AppendQuoted(quoted, text);
    return quoted;
}

bool QuotesAsItself(std::string_view text)
{
    while (!text.empty()) {
        const TCodePoint code = DecodeUtf8(text);
        if (!code.valid || IsInvisible(code.point))
            return false;
        text.remove_prefix(code.length);
    }
    return true;
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.starts_with(Mark) ? text.substr(Mark.size()) : text;
}

}  // namespace veskarn
