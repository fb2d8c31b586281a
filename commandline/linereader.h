// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace veskarn {

// Reads text one line at a time from a source of bytes, holding no more
// than its buffer and the longest line it keeps, however long the input's
// lines are.
class TLineReader {
public:
    // Puts up to size bytes into the buffer and returns how many; 0 ends the
    // input (its end, or an error reading it).
    using TFill = std::function<std::size_t(char* buffer, std::size_t size)>;

    static constexpr std::size_t BufferSize = std::size_t{64} * 1024;

    TLineReader(TFill fill, std::size_t maxLength);

    enum class TStatus {
        Line,     // a line, without its line break and a carriage return before it
        TooLong,  // a line of more than maxLength bytes: the first maxLength of them
        End,
    };
    // A last line without a line break is still a line; an input that ends
    // with a line break has no empty line after it. A byte-order mark at the
    // start of the input is no part of its first line.
    TStatus Next(std::string& line);

private:
    TFill m_fill;
    std::size_t m_maxLength;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_ended = false;
    bool m_firstLine = true;
};

}  // namespace veskarn
