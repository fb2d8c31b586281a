// SPDX-License-Identifier: MIT
#include "model/readers/colourlist.h"

#include <array>
#include <string>
#include <vector>

#include "model/colourcode/bandkinds.h"
#include "model/readers/messages.h"
#include "model/readers/scanner.h"
#include "model/readers/valuegrammar.h"

namespace veskarn {

namespace {

constexpr std::size_t MaxBands = 6;

// The role of each band of a list of n bands, by slot.
constexpr std::array<std::array<TBandSlot, MaxBands>, 4> SlotsByLength{{
    {1, 2, 4, 0, 0, 0},
    {1, 2, 4, 5, 0, 0},
    {1, 2, 3, 4, 5, 0},
    {1, 2, 3, 4, 5, 6},
}};

// Indexed by slot - 1, since the slots in SlotsByLength count from 1.
constexpr std::array<std::string_view, SlotCount> SlotRoles{
    "first digit", "second digit", "third digit",
    "multiplier",  "tolerance",    "temperature coefficient",
};

// ASCII letters only, so a colour name ends at the first digit, blank or punctuation.
bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Skips a run of blanks, commas and hyphens in any mix, such as " , - "; the result tells the
// caller whether anything was skipped, that is, whether the bands were separated.
bool SkipListSeparators(TCursor& cursor)
{
    const std::size_t start = cursor.Position();
    bool more = true;
    while (more) {
        cursor.SkipBlanks();
        more = cursor.Take(",") || cursor.Take("-");
    }
    return cursor.Position() != start;
}

// A caption's bracketed prefix ("[4] ", "[x10^2] ", "[±5% - J] ") before the
// colour it belongs to, in any slot.
bool PrefixBelongsTo(std::string_view bracketed, TColorCode code)
{
    static const TBandLists lists = BuildBandLists();
    // Matches when a caption of the typed colour starts with the bracketed text followed by a
    // space, as "[4] " does.
    for (const std::vector<TBandEntry>& list : lists)
        for (const TBandEntry& entry : list)
            if (entry.code == code && entry.caption.size() > bracketed.size()
                && entry.caption.compare(0, bracketed.size(), bracketed) == 0
                && entry.caption[bracketed.size()] == ' ')
                return true;
    return false;
}

// One band: an optional bracketed prefix and a colour name.
std::optional<TColorCode> TakeBand(TCursor& cursor)
{
    return cursor.Try([&cursor]() -> std::optional<TColorCode> {
        std::string_view bracketed;
        const std::size_t start = cursor.Position();
        if (cursor.Peek() == '[') {
            // A '[' with no ']' after it is no band.
            const std::size_t close = cursor.Rest().find(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            bracketed = cursor.Rest().substr(0, close + 1);
            // Moves past the ']' and any blanks to the colour name.
            cursor.Reset(start + close + 1);
            cursor.SkipBlanks();
        }
        const std::size_t nameStart = cursor.Position();
        while (IsLetter(cursor.Peek()))
            cursor.Reset(cursor.Position() + 1);
        const std::optional<TColorCode> code =
            ColorCodeForName(cursor.Slice(nameStart, cursor.Position()));
        // An unknown name, or a prefix that no caption of that colour carries, gives no band.
        if (!code || (!bracketed.empty() && !PrefixBelongsTo(bracketed, *code)))
            return std::nullopt;
        return code;
    });
}

}  // namespace

std::optional<TValueParse> ParseColourList(std::string_view typed,
                                           std::string_view decimalSeparator)
{
    const std::string readable = ReadableText(typed);
    // text views readable, so readable must outlive cursor.
    const std::string_view text = readable;
    TCursor cursor(text, {});
    cursor.SkipBlanks();
    // the picture's accessible name
    cursor.Try([&cursor]() {
        if (!cursor.TakeFolded("resistor with bands"))
            return false;
        return cursor.AtBlank();
    });
    std::vector<TColorCode> bands;
    SkipListSeparators(cursor);
    while (!cursor.AtEnd()) {
        const std::optional<TColorCode> band = TakeBand(cursor);
        if (!band)
            return std::nullopt;
        bands.push_back(*band);
        // Each band must be followed by separators, a final full stop, or the end; "red5 green"
        // fails at the 5.
        const bool separated = SkipListSeparators(cursor);
        // a sentence's full stop at the end
        if (cursor.Take(".")) {
            cursor.SkipBlanks();
            if (!cursor.AtEnd())
                return std::nullopt;
        } else if (!separated && !cursor.AtEnd()) {
            return std::nullopt;
        }
        if (bands.size() > 64)
            return std::nullopt;  // no list, whatever it is
    }
    if (bands.size() < 2)
        return std::nullopt;  // one word is no list, and may be read otherwise
    // Two bands, or seven to 64, make a list of the wrong length, which is rejected with the
    // count.
    if (bands.size() < 3 || bands.size() > MaxBands) {
        TMessage message(TMessageKind::ColourListLength);
        message.count = static_cast<long long>(bands.size());
        return Rejected(message);
    }

    // Lengths 3 to 6 pick rows 0 to 3: four bands fill slots 1, 2, 4 and 5, skipping the third
    // digit.
    const std::array<TBandSlot, MaxBands>& slots = SlotsByLength[bands.size() - 3];
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const TBandSlot slot = slots[i];
        // a list of five has a digit in the third place, not None; a list of
        // six is the pickers' slots, whose third may be empty
        const bool offered = SlotOffers(slot, bands[i])
            && !(slot == 3 && bands[i] == clNone && bands.size() != MaxBands);
        if (!offered) {
            TMessage message(TMessageKind::ColourNotOffered);
            // The band's place in the list, counted from 1.
            message.count = static_cast<long long>(i) + 1;
            message.first = SlotRoles[static_cast<std::size_t>(slot - 1)];
            message.second = ColorName(bands[i]);
            return Rejected(message);
        }
    }

    TValueEntry entry;
    // With three or four bands the third digit is None and the multiplier is the third band; with
    // five or six, it is the fourth. Four bands brown, black, red, gold give digits brown and
    // black, multiplier red and tolerance gold.
    entry.bands = {bands[0], bands[1], bands.size() >= 5 ? bands[2] : clNone,
                   bands[bands.size() >= 5 ? 3 : 2]};
    // Three bands have no tolerance; otherwise the tolerance is the band after the multiplier.
    const TColorCode tolerance = bands.size() >= 4 ? bands[bands.size() >= 5 ? 4 : 3] : clNone;
    // tolerancePosition takes the index of a kind with that colour, and stays as it was where no
    // kind has it.
    for (std::size_t i = 0; i < ToleranceKinds.size(); ++i)
        if (ToleranceKinds[i].code == tolerance)
            entry.tolerancePosition = static_cast<int>(i);
    entry.temperatureCode = bands.size() == 6 ? bands[5] : clNone;

    TValueParse parse;
    parse.entry = entry;
    parse.readAs = TReadAs::ColourList;
    TMessage message(TMessageKind::ReadFromColours);
    // An empty separator falls back to ".".
    message.first = EntryText(entry, decimalSeparator.empty() ? "." : decimalSeparator);
    parse.note = MessageText(message);
    return parse;
}

}  // namespace veskarn

namespace veskarn {

// Lists as many bands as the codes need, in the order ParseColourList reads them: all six where a
// temperature colour is set, five where the third digit is, four with a tolerance, else the two
// digits and the multiplier.
std::string ColourLineText(const std::array<TColorCode, SlotCount>& codes)
{
    const TColorCode third = codes[2];
    const TColorCode tolerance = codes[4];
    const TColorCode temperature = codes[5];
    std::vector<TColorCode> listed{codes[0], codes[1]};
    if (temperature != clNone)
        listed.assign(codes.begin(), codes.end());
    else if (third != clNone)
        listed.insert(listed.end(), {third, codes[3], tolerance});
    else if (tolerance != clNone)
        listed.insert(listed.end(), {codes[3], tolerance});
    else
        listed.push_back(codes[3]);
    std::string text;
    for (const TColorCode code : listed) {
        // Names are joined by a comma and a blank, separators that ParseColourList skips.
        if (!text.empty())
            text += ", ";
        text += ColorName(code);
    }
    return text;
}

}  // namespace veskarn
