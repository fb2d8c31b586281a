// SPDX-License-Identifier: MIT
#include "model/colortable.h"

#include <string>

namespace veskarn {

namespace {

// Prefixes for the tolerance and temperature lists, by colour code; every
// other code is absent from those lists.
struct TCodePrefix {
    TColorCode code;
    std::string_view prefix;
};

constexpr std::array<TCodePrefix, 9> TolerancePrefixes{{
    {1, "[\u00B11% - F] "},
    {2, "[\u00B12% - G] "},
    {5, "[\u00B10.5% - D] "},
    {6, "[\u00B10.25% - C] "},
    {7, "[\u00B10.1% - B] "},
    {8, "[\u00B10.05% - A] "},
    {10, "[\u00B15% - J] "},
    {11, "[\u00B110% - K] "},
    {12, "[\u00B120% - M] "},
}};

constexpr std::array<TCodePrefix, 5> TemperaturePrefixes{{
    {1, "[100 ppm/C\u00B0] "},
    {2, "[50 ppm/C\u00B0] "},
    {3, "[15 ppm/C\u00B0] "},
    {4, "[25 ppm/C\u00B0] "},
    {12, ""},
}};

template <std::size_t Size>
std::string_view PrefixFor(const std::array<TCodePrefix, Size>& table, TColorCode code)
{
    // The scan is linear and the first entry with the code wins. A code with no entry gets an
    // empty view, so its caption has no prefix.
    for (const TCodePrefix& entry : table)
        if (entry.code == code)
            return entry.prefix;
    return {};
}

// Bracketed("[x10^", 3) gives "[x10^3] ", the prefix placed before the colour's name.
std::string Bracketed(std::string_view lead, int number)
{
    std::string text(lead);
    text += std::to_string(number);
    text += "] ";
    return text;
}

std::string CaptionPrefix(TBandSlot slot, TColorCode code)
{
    switch (slot) {
    case 1:
    case 2:
        return Bracketed("[", code);
    case 3:
        // None in slot 3 marks a two-digit resistor, so its entry carries no digit.
        return code == clNone ? std::string() : Bracketed("[", code);
    // Gold (10) gives "[/10^1] " and Silver (11) gives "[/10^2] ". Any other code is used as its
    // own power of ten.
    case 4:
        // Gold and Silver divide rather than multiply.
        return code == clGold || code == clSilver ? Bracketed("[/10^", code - 9)
                                                  : Bracketed("[x10^", code);
    case 5:
        return std::string(PrefixFor(TolerancePrefixes, code));
    case 6:
        return std::string(PrefixFor(TemperaturePrefixes, code));
    default:
        return {};
    }
}

}  // namespace

TColorSet SlotColorSet(TBandSlot slot)
{
    // Slot 2 maps to index 0 and slots 3..6 map to 1..4, which covers the five sets. Any other
    // slot gets the empty set, so SlotOffers rejects every code for it.
    if (slot < 1 || slot > SlotCount)
        return 0;
    // Slots 1 and 2 share the first set.
    return BandColorSets[static_cast<std::size_t>(slot == 1 ? 0 : slot - 2)];
}

bool SlotOffers(TBandSlot slot, TColorCode code)
{
    // The range check comes first so that the shift never uses a negative or oversized count.
    return code >= 0 && code < ColorCount && (SlotColorSet(slot) >> code & 1u) != 0;
}

std::string_view ColorName(TColorCode code)
{
    if (code < 0 || code >= ColorCount)
        return {};
    return ColorTable[static_cast<std::size_t>(code)].name;
}

TBandLists BuildBandLists()
{
    TBandLists lists;
    // Putting the codes in the outer loop keeps each slot's entries in ascending code order, the
    // same order CodeAtPosition counts picker positions in. For example, slot 1 with code 2 yields
    // "[2] Red".
    for (TColorCode code = 0; code < ColorCount; ++code) {
        for (TBandSlot slot = 1; slot <= SlotCount; ++slot) {
            if (!SlotOffers(slot, code))
                continue;
            std::string caption = CaptionPrefix(slot, code);
            caption += ColorName(code);
            lists[static_cast<std::size_t>(slot - 1)].push_back({std::move(caption), code});
        }
    }
    return lists;
}

}  // namespace veskarn
