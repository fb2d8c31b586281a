// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace veskarn {

// One code point read from the front of UTF-8 text and how many bytes it
// takes; valid false, with length 1, for a byte that starts no well-formed
// sequence (overlong forms, surrogates and points above U+10FFFF are none),
// so that a caller stepping by length passes over one bad byte at a time.
// Empty text gives length 0.
struct TCodePoint {
    char32_t point = 0;
    std::size_t length = 1;
    bool valid = false;
};

constexpr TCodePoint DecodeUtf8(std::string_view text)
{
    if (text.empty())
        return {0, 0, false};
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    // The bounds of the second byte rule out overlong forms, surrogates and
    // points above U+10FFFF.
    unsigned char low = 0x80;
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

}  // namespace veskarn
