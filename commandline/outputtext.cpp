// SPDX-License-Identifier: MIT
#include "commandline/outputtext.h"

#include <array>

#include "model/readers/quoting.h"
#include "model/readers/utf8.h"

namespace veskarn {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += '"';
    while (!text.empty()) {
        const TCodePoint code = DecodeUtf8(text);
        if (!code.valid) {
            out += Replacement;
        } else if (code.point == '"' || code.point == '\\') {
            out += '\\';
            out += static_cast<char>(code.point);
        } else if (code.point == '\n') {
            out += "\\n";
        } else if (code.point == '\t') {
            out += "\\t";
        } else if (code.point == '\r') {
            out += "\\r";
        } else if (IsInvisible(code.point)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += Hex[(code.point >> static_cast<unsigned>(shift)) & 0xFU];
        } else {
            out += text.substr(0, code.length);
        }
        text.remove_prefix(code.length);
    }
    out += '"';
}

void AppendShownText(std::string& out, std::string_view text)
{
    AppendQuoted(out, text);
}

std::string ShownText(std::string_view text)
{
    std::string shown;
    AppendShownText(shown, text);
    return shown;
}

// A code point above 0xFFFF counts as two code units, a surrogate pair; anything else, invalid
// steps included, counts as one. For example, Ω counts 1 and a four-byte emoji counts 2.
std::size_t Utf16Length(std::string_view text)
{
    std::size_t length = 0;
    while (!text.empty()) {
        const TCodePoint code = DecodeUtf8(text);
        length += code.valid && code.point > 0xFFFF ? 2 : 1;
        text.remove_prefix(code.length);
    }
    return length;
}

}  // namespace veskarn
