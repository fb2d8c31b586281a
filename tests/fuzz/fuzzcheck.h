// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "model/colourcode/bandkinds.h"
#include "model/readers/colourlist.h"
#include "model/readers/quoting.h"
#include "model/readers/valueentry.h"

// What every reader's fuzz target checks of a result, and how it splits the
// fuzzer's bytes into the reader's inputs.

namespace fuzzcheck {

struct TInput {
    std::string_view text;
    std::string_view separator;
    bool thirdBandInUse;
};

// The first byte picks the regional separator and the third band's state,
// so that every corpus entry is tried under each.
inline TInput Split(const std::uint8_t* data, std::size_t size)
{
    constexpr std::array<std::string_view, 4> Separators{".", ",", "\u066B", ""};
    if (size == 0)
        return {{}, ".", false};
    const std::uint8_t first = data[0];
    return {{reinterpret_cast<const char*>(data + 1), size - 1},
            Separators[first % Separators.size()],
            (first & 0x10u) != 0};
}

[[noreturn]] inline void Fail(const char* what, const veskarn::TValueParse& parse)
{
    std::fprintf(stderr, "property failed: %s (error \"%s\")\n", what, parse.error.c_str());
    std::abort();
}

// A reason or notice quotes outside text by the one rule: nothing in it is
// invisible, and it is valid UTF-8.
inline void CheckQuoted(std::string_view text, const char* what)
{
    if (!veskarn::QuotesAsItself(text)) {
        std::fprintf(stderr, "property failed: %s quotes an invisible character\n", what);
        std::abort();
    }
}

// The colour line of an entry that names its tolerance reads back, as a
// colour list, to the same part.
inline void CheckColourLine(const veskarn::TValueEntry& entry, std::string_view separator)
{
    using namespace veskarn;
    const TToleranceKind* tolerance = ToleranceAt(entry.tolerancePosition.value_or(-1));
    if (tolerance == nullptr)
        return;
    const TValueBands& b = entry.bands;
    const TColorCode temperature = entry.temperatureCode.value_or(clNone);
    const std::string line = ColourLineText({b.c1, b.c2, b.c3, b.c4, tolerance->code, temperature});
    const std::optional<TValueParse> again = ParseColourList(line, separator);
    if (!again || !again->entry)
        Fail("the colour line reads as colours", again.value_or(TValueParse{}));
    const TValueBands& a = again->entry->bands;
    const int position = *entry.tolerancePosition;
    if (ComputeReading(a.c1, a.c2, a.c3, a.c4, position, separator)
            != ComputeReading(b.c1, b.c2, b.c3, b.c4, position, separator)
        || again->entry->tolerancePosition != entry.tolerancePosition
        || again->entry->temperatureCode.value_or(clNone) != temperature)
        Fail("the colour line reads back to the same part", *again);
}

// Accepted: every code is one its slot's picker offers, the reading's copy
// text pastes back as the same entry, and so does its colour line. Refused:
// a short reason that quotes by the one rule.
inline void Check(const veskarn::TValueParse& parse, const TInput& input)
{
    using namespace veskarn;
    CheckQuoted(parse.error, "a refusal");
    CheckQuoted(parse.note, "a notice");
    CheckQuoted(parse.markingNote, "a marking's notice");
    if (!parse.entry) {
        if (parse.error.empty() || parse.error.size() > 400)
            Fail("a refusal gives one short reason", parse);
        return;
    }
    if (!parse.error.empty())
        Fail("an entry comes with no reason", parse);
    const TValueEntry& entry = *parse.entry;
    const TValueBands& b = entry.bands;
    if (!SlotOffers(1, b.c1) || !SlotOffers(2, b.c2) || !SlotOffers(3, b.c3)
        || !SlotOffers(4, b.c4))
        Fail("the value bands are offered", parse);
    const int position = entry.tolerancePosition.value_or(-1);
    if (entry.tolerancePosition && ToleranceAt(position) == nullptr)
        Fail("the tolerance is offered", parse);
    if (entry.temperatureCode && !SlotOffers(6, *entry.temperatureCode))
        Fail("the temperature band is offered", parse);

    const std::string_view separator = input.separator.empty() ? "." : input.separator;
    const TColorCode temperature = entry.temperatureCode.value_or(clNone);
    const TReading reading = ComputeReading(b.c1, b.c2, b.c3, b.c4, position, separator);
    const std::string copied = CopyReadingText(reading, position, temperature, separator);
    const TValueParse again = ParseValue(copied, input.separator, b.c3 != clNone);
    if (!again.entry)
        Fail("the copy text reads back", again);
    // The same reading: bands with a leading Black digit (a colour list's
    // 0, 3, Gold) come back in the parser's own form (3, 0, Silver).
    const TValueBands& a = again.entry->bands;
    if (ComputeReading(a.c1, a.c2, a.c3, a.c4, position, separator) != reading
        || again.entry->tolerancePosition.value_or(-1) != position
        || again.entry->temperatureCode.value_or(clNone) != temperature)
        Fail("the copy text reads back as the same entry", again);
    CheckColourLine(entry, separator);
}

}  // namespace fuzzcheck
