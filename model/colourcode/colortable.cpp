// SPDX-License-Identifier: MIT
#include "model/colourcode/colortable.h"

#include <string>

#include "model/colourcode/bandkinds.h"

namespace veskarn {

namespace {

// lead, the parts, then "] "
template <typename... Parts> std::string Bracketed(std::string_view lead, const Parts&... parts)
{
    // Each part is appended in order by the fold expression, so a part must be something
    // std::string's += accepts: a string, a view or a single character.
    std::string text(lead);
    ((text += parts), ...);
    text += "] ";
    return text;
}

std::string Bracketed(std::string_view lead, int number)
{
    // Passed straight to the variadic form, an int would be appended as one character, so it is
    // written out in decimal first.
    return Bracketed(lead, std::to_string(number));
}

std::string CaptionPrefix(TBandSlot slot, TColorCode code)
{
    switch (slot) {
    case 1:
    case 2:
        return Bracketed("[", code);
    case 3:
        return code == clNone ? std::string() : Bracketed("[", code);
    case 4:
        // Gold and Silver divide rather than multiply.
        return code == clGold || code == clSilver ? Bracketed("[/10^", code - 9)
                                                  : Bracketed("[x10^", code);
    case 5:
        // For Green (5) this builds "[±0.5% - D] ", so the caption becomes "[±0.5% - D] Green".
        for (const TToleranceKind& kind : ToleranceKinds)
            if (kind.code == code)
                return Bracketed("[", kind.text, " - ", kind.letter);
        return {};
    case 6:  // None has no prefix
        // Brown (1) gets "[100 ppm/C°] ". None is not a temperature kind, so it falls through to
        // an empty prefix.
        if (const TTemperatureKind* kind = TemperatureWithCode(code))
            return Bracketed("[", std::to_string(kind->ppm), " ppm/C\u00B0");
        return {};
    default:
        return {};
    }
}

struct TOtherSpelling {
    std::string_view spelling;
    TColorCode code;
};

// The spellings people use beside the table's American and trade names.
constexpr std::array<TOtherSpelling, 2> OtherSpellings{{
    {"Grey", 8},
    {"Violet", 7},
}};

// Whether text begins with prefix, without regard to ASCII case.
bool StartsFolded(std::string_view text, std::string_view prefix)
{
    // Folding changes only A..Z, so the bytes of multi-byte UTF-8 text must match exactly.
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto fold = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (fold(text[i]) != fold(prefix[i]))
            return false;
    }
    return true;
}

}  // namespace

std::optional<TColorCode> ColorCodeForName(std::string_view name)
{
    // An equal length plus a folded prefix match means the whole name matches in any case. The
    // table's own names are tried before the other spellings.
    for (TColorCode code = 0; code < ColorCount; ++code)
        if (ColorName(code).size() == name.size() && StartsFolded(ColorName(code), name))
            return code;
    for (const TOtherSpelling& other : OtherSpellings)
        if (other.spelling.size() == name.size() && StartsFolded(other.spelling, name))
            return other.code;
    return std::nullopt;
}

std::optional<TColorCode> ColorCodeForTyped(std::string_view typed, TColorSet offered)
{
    // Every name begins with the empty text, so an empty entry selects nothing rather than the
    // first offered colour.
    if (typed.empty())
        return std::nullopt;
    // Walking the codes upward makes the lowest offered code win: "gre" reaches Green (5) before
    // Gray's "Grey", while "grey" fits only Gray.
    for (TColorCode code = 0; code < ColorCount; ++code) {
        if ((offered >> code & 1u) == 0)
            continue;
        if (StartsFolded(ColorName(code), typed))
            return code;
        for (const TOtherSpelling& other : OtherSpellings)
            if (other.code == code && StartsFolded(other.spelling, typed))
                return code;
    }
    return std::nullopt;
}

TColorSet SlotColorSet(TBandSlot slot)
{
    if (slot < 1 || slot > SlotCount)
        return 0;
    // Slots 1 and 2 share the first set.
    return BandColorSets[static_cast<std::size_t>(slot == 1 ? 0 : slot - 2)];
}

bool SlotOffers(TBandSlot slot, TColorCode code)
{
    return code >= 0 && code < ColorCount && (SlotColorSet(slot) >> code & 1u) != 0;
}

std::string_view ColorName(TColorCode code)
{
    if (code < 0 || code >= ColorCount)
        return {};
    return ColorTable[static_cast<std::size_t>(code)].name;
}

std::optional<TBandValue> BandValue(const TValueBands& bands)
{
    // Brown, Black, None, Red gives significand 10 and exponent 2, which is 1000 ohms. A third
    // band of Black would make it 100 × 10^2 instead. A Gold multiplier gives exponent -1 and
    // Silver gives -2.
    if (!SlotOffers(1, bands.c1) || !SlotOffers(2, bands.c2) || !SlotOffers(3, bands.c3)
        || !SlotOffers(4, bands.c4))
        return std::nullopt;
    int significand = 10 * bands.c1 + bands.c2;
    if (bands.c3 != clNone)
        significand = 10 * significand + bands.c3;
    // Gold and Silver divide by 10 and 100.
    return TBandValue{significand, bands.c4 <= 9 ? bands.c4 : 9 - bands.c4};
}

TValueBands OfferedOrDefault(const TValueBands& bands)
{
    // Each slot is checked on its own, so one code its slot does not offer leaves the other slots'
    // codes as they are.
    const auto code = [](TBandSlot slot, TColorCode c) {
        return SlotOffers(slot, c) ? c : DefaultCode(slot);
    };
    return {code(1, bands.c1), code(2, bands.c2), code(3, bands.c3), code(4, bands.c4)};
}

TBandLists BuildBandLists()
{
    TBandLists lists;
    // With codes in the outer loop and slots inside, each slot's list ends up in ascending code
    // order, which matches the positions CodeAtPosition counts.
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
