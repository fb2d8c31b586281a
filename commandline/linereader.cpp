// SPDX-License-Identifier: MIT
#include "commandline/linereader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace veskarn {

// The buffer is allocated at full size once; m_begin and m_end mark the bytes still unread between
// calls to Next.
TLineReader::TLineReader(TFill fill, std::size_t maxLength)
    : m_fill(std::move(fill))
    , m_maxLength(maxLength)
    , m_buffer(BufferSize)
{ }

// Appends pieces up to the next newline, refilling from m_fill when the buffer is used up. Bytes
// past the kept length are consumed but dropped, so memory stays bounded. Once fill returns 0,
// m_ended makes later calls return End without calling fill again.
TLineReader::TStatus TLineReader::Next(std::string& line)
{
    line.clear();
    // one byte more than a line may hold, for a carriage return at its end
    const std::size_t keep = m_maxLength + 1;
    bool overflowed = false;
    bool started = false;
    bool broken = false;  // the line ended at a line break
    while (!broken) {
        if (m_begin == m_end) {
            if (m_ended)
                break;
            m_begin = 0;
            // The min keeps a fill that reports more than size from pushing m_end past the buffer.
            m_end = std::min(m_fill(m_buffer.data(), m_buffer.size()), m_buffer.size());
            if (m_end == 0) {
                m_ended = true;
                break;
            }
        }
        started = true;
        const char* const from = m_buffer.data() + m_begin;
        const std::size_t available = m_end - m_begin;
        const void* const found = std::memchr(from, '\n', available);
        const std::size_t length = found != nullptr
            ? static_cast<std::size_t>(static_cast<const char*>(found) - from)
            : available;
        // For maxLength 600, keep is 601: a 700-byte line keeps 601 bytes, sets overflowed, and is
        // later cut to 600 and reported as TooLong.
        const std::size_t room = keep - line.size();
        line.append(from, std::min(length, room));
        overflowed = overflowed || length > room;
        broken = found != nullptr;
        // Steps past the newline so that it is consumed but not kept.
        m_begin += broken ? length + 1 : length;
    }
    // Only an input that gives no bytes before its end reaches this, so an input ending in a
    // newline gives no empty last line.
    if (!started)
        return TStatus::End;
    if (m_firstLine) {
        m_firstLine = false;
        constexpr std::string_view Mark = "\xEF\xBB\xBF";
        if (std::string_view(line).starts_with(Mark))
            line.erase(0, Mark.size());
    }
    // In an overflowed line the last kept byte is not the line's end, so a carriage return there
    // is left alone.
    if (!overflowed && !line.empty() && line.back() == '\r')
        line.pop_back();
    // A line of exactly maxLength+1 bytes that does not end in a carriage return fits in keep
    // without overflowing; the size check catches it.
    if (overflowed || line.size() > m_maxLength) {
        line.resize(m_maxLength);
        return TStatus::TooLong;
    }
    return TStatus::Line;
}

}  // namespace veskarn
