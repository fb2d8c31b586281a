// SPDX-License-Identifier: MIT
#include "commandline/outputtext.h"

#include <array>

namespace veskarn {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

// One code point read from the front of the text: how many bytes it takes,
// or length 1 and valid false for a byte that starts no well-formed sequence
// (overlong forms, surrogates and points above U+10FFFF are not).
struct TCodePoint {
    char32_t point = 0;
    std::size_t length = 1;
    bool valid = false;
};

TCodePoint DecodeFront(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    unsigned char low = 0x80;  // the bounds of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return {};
    char32_t point = lead & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        if (i > 1 && (byte(i) < 0x80 || byte(i) > 0xBF))
            return {};
        point = point << 6 | (byte(i) & 0x3Fu);
    }
    return {point, length, true};
}

bool IsControl(char32_t point)
{
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += '"';
    while (!text.empty()) {
        const TCodePoint code = DecodeFront(text);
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
        } else if (IsControl(code.point)) {
            out += "\\u00";
            out += Hex[code.point >> 4];
            out += Hex[code.point & 0xF];
        } else {
            out += text.substr(0, code.length);
        }
        text.remove_prefix(code.length);
    }
    out += '"';
}

void AppendShownText(std::string& out, std::string_view text)
{
    while (!text.empty()) {
        const TCodePoint code = DecodeFront(text);
        if (!code.valid || IsControl(code.point))
            out += Replacement;
        else
            out += text.substr(0, code.length);
        text.remove_prefix(code.length);
    }
}

std::string ShownText(std::string_view text)
{
    std::string shown;
    AppendShownText(shown, text);
    return shown;
}

std::size_t Utf16Length(std::string_view text)
{
    std::size_t length = 0;
    while (!text.empty()) {
        const TCodePoint code = DecodeFront(text);
        length += code.valid && code.point > 0xFFFF ? 2 : 1;
        text.remove_prefix(code.length);
    }
    return length;
}

}  // namespace veskarn
