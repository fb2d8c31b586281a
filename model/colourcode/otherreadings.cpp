// SPDX-License-Identifier: MIT
#include "model/colourcode/otherreadings.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/readers/messages.h"

namespace veskarn {

namespace {

constexpr TColorCode CodeNamed(std::string_view name)
{
    for (TColorCode code = 0; code < ColorCount; ++code)
        if (ColorTable[static_cast<std::size_t>(code)].name == name)
            return code;
    return -1;
}

struct TLookAlikeNames {
    std::string_view colour;
    std::array<std::string_view, 3> alike;  // "" pads a shorter row
};

// The colours people mistake for one another when reading a band: in poor
// light, on a dark body, or with the red-green colour-vision deficiency of
// about 1 man in 12, which runs the reds, browns and oranges together; users
// of other calculators report orange taken for yellow, gold for a pale green
// or yellow, and purple (violet) for pink or blue. Neighbours in the code's
// own sequence of hues, and the grays, silver and white, complete it. Where
// two look-alikes lie equally far from the value, the row's order decides.
constexpr std::array<TLookAlikeNames, 12> LookAlikeNames{{
    {"Black", {"Brown", "", ""}},
    {"Brown", {"Black", "Red", "Orange"}},
    {"Red", {"Brown", "Orange", ""}},
    {"Orange", {"Brown", "Red", "Yellow"}},
    {"Yellow", {"Orange", "Gold", ""}},
    {"Green", {"Blue", "", ""}},
    {"Blue", {"Green", "Purple", ""}},
    {"Purple", {"Blue", "Gray", ""}},
    {"Gray", {"Purple", "Silver", "White"}},
    {"White", {"Gray", "Silver", ""}},
    {"Gold", {"Yellow", "", ""}},
    {"Silver", {"Gray", "White", ""}},
}};

struct TLookAlikes {
    std::array<TColorCode, 3> codes{};
    int count = 0;
};

constexpr std::array<TLookAlikes, ColorCount> MakeLookAlikes()
{
    std::array<TLookAlikes, ColorCount> table{};
    for (const TLookAlikeNames& row : LookAlikeNames) {
        TLookAlikes& entry = table[static_cast<std::size_t>(CodeNamed(row.colour))];
        for (const std::string_view name : row.alike)
            if (!name.empty())
                entry.codes[static_cast<std::size_t>(entry.count++)] = CodeNamed(name);
    }
    return table;
}

// By colour code; None looks like nothing, as it is no band.
constexpr std::array<TLookAlikes, ColorCount> LookAlikes = MakeLookAlikes();

constexpr bool NamesAreColours()
{
    for (const TLookAlikeNames& row : LookAlikeNames) {
        if (CodeNamed(row.colour) < 0)
            return false;
        for (const std::string_view name : row.alike)
            if (!name.empty() && CodeNamed(name) < 0)
                return false;
    }
    return true;
}
static_assert(NamesAreColours(), "a look-alike names a colour the table does not have");

constexpr int MaxReadings = 8;
constexpr int EnoughStandard = 3;

// The slots of the bands in use, top first, by band count.
constexpr std::array<TBandSlot, 3> ThreeBands{1, 2, 4};
constexpr std::array<TBandSlot, 4> FourBands{1, 2, 4, 5};
constexpr std::array<TBandSlot, 5> FiveBands{1, 2, 3, 4, 5};
constexpr std::array<TBandSlot, 6> SixBands{1, 2, 3, 4, 5, 6};

std::span<const TBandSlot> SlotsInUse(int bandCount)
{
    switch (bandCount) {
    case 3:
        return ThreeBands;
    case 4:
        return FourBands;
    case 5:
        return FiveBands;
    case 6:
        return SixBands;
    default:
        return {};
    }
}

TColorCode CodeAt(const TSelection& selection, TBandSlot slot)
{
    return selection[static_cast<std::size_t>(slot - 1)];
}

TValueBands ValueBands(const TSelection& selection)
{
    return {selection[0], selection[1], selection[2], selection[3]};
}

// A value as significant digits 100..999 times 10^power; zero has digits 0.
struct TValue {
    std::int64_t digits = 0;
    int power = 0;
};

TValue ValueOf(const TSelection& selection)
{
    std::int64_t digits = 10 * selection[0] + selection[1];
    if (selection[2] != clNone)
        digits = 10 * digits + selection[2];
    const TColorCode multiplier = selection[3];
    int power = multiplier <= 9 ? multiplier : 9 - multiplier;  // Gold and Silver divide
    if (digits == 0)
        return {};
    while (digits < 100) {
        digits *= 10;
        --power;
    }
    return {digits, power};
}

// How far a value lies from another, as the ratio of the larger to the
// smaller: numerator / denominator, exact in integers. Zero is infinitely
// far from everything but zero.
struct TRatio {
    std::uint64_t numerator = 1;
    std::uint64_t denominator = 1;
    bool infinite = false;
};

TRatio RatioBetween(TValue a, TValue b)
{
    if (a.digits == 0 || b.digits == 0)
        return {1, 1, a.digits != b.digits};
    if (b.power > a.power || (b.power == a.power && b.digits > a.digits))
        std::swap(a, b);
    // a >= b, and with digits in 100..999 a's power cannot be below b's.
    auto numerator = static_cast<std::uint64_t>(a.digits);
    for (int i = b.power; i < a.power; ++i)
        numerator *= 10;  // at most 10^14 apart: well inside 64 bits
    return {numerator, static_cast<std::uint64_t>(b.digits), false};
}

bool Nearer(const TRatio& a, const TRatio& b)
{
    if (a.infinite || b.infinite)
        return !a.infinite && b.infinite;
    // The whole parts first, then the remainders: no product can overflow.
    const std::uint64_t wholeA = a.numerator / a.denominator;
    const std::uint64_t wholeB = b.numerator / b.denominator;
    if (wholeA != wholeB)
        return wholeA < wholeB;
    return (a.numerator % a.denominator) * b.denominator
        < (b.numerator % b.denominator) * a.denominator;
}

// "Brown, Red, Black, Black, Brown": the bands in use, top first.
std::string ColoursInUse(const TSelection& selection)
{
    std::string text;
    for (const TColorCode code : selection) {
        if (code == clNone)
            continue;
        if (!text.empty())
            text += ", ";
        text += ColorName(code);
    }
    return text;
}

int BandNumber(const TSelection& selection, TBandSlot slot)
{
    int number = 0;
    for (TBandSlot s = 1; s <= slot; ++s)
        if (CodeAt(selection, s) != clNone)
            ++number;
    return number;
}

struct TCandidate {
    TOtherReading reading;
    TRatio ratio;
    int order = 0;  // slot, then the look-alike table's order: ties keep it
};

// The facts the sentences about another reading name.
TOtherMessage MessageFor(const TOtherReading& other)
{
    const bool reversed = other.kind == TOtherKind::Reversed;
    TOtherMessage message(reversed ? TOtherMessageKind::OtherEnd : TOtherMessageKind::LookAlike);
    message.unlikely = !other.plausible;
    message.value = other.reading.value;
    message.series = SeriesName(other.series);
    message.standard = other.standard;
    // A look-alike's tolerance is worth naming only where it is what changed.
    if (reversed || other.slot == ToleranceSlot)
        message.tolerance = ToleranceText(other.tolerancePosition);
    if (!reversed) {
        message.band = other.band;
        message.from = ColorName(other.from);
        message.to = ColorName(other.to);
    }
    return message;
}

void Describe(TOtherReading& other, std::string_view decimalSeparator)
{
    other.reading = ComputeReading(other.selection[0], other.selection[1], other.selection[2],
                                   other.selection[3], other.tolerancePosition, decimalSeparator);
    TOtherMessage message = MessageFor(other);
    if (other.kind == TOtherKind::Reversed)
        message.colours = ColoursInUse(other.selection);
    other.change = OtherReadingChange(message);
    other.menuText = OtherReadingMenuText(message);
}

TOtherReading Sketch(TOtherKind kind, const TSelection& selection)
{
    TOtherReading other;
    other.kind = kind;
    other.selection = selection;
    other.positions = PickerPositions(selection);
    other.tolerancePosition = other.positions[ToleranceSlot - 1];
    other.series = SeriesForTolerance(other.tolerancePosition);
    other.standard = InSeries(other.series, ValueBands(selection));
    other.plausible = IsPlausiblePart(selection);
    return other;
}

}  // namespace

int PickerPosition(TBandSlot slot, TColorCode code)
{
    if (!SlotOffers(slot, code))
        return -1;
    const auto below = static_cast<unsigned>((1u << code) - 1u);
    return std::popcount(static_cast<unsigned>(SlotColorSet(slot)) & below);
}

TSelection SelectionOf(const TValueEntry& entry)
{
    const TValueBands& bands = entry.bands;
    return {bands.c1,
            bands.c2,
            bands.c3,
            bands.c4,
            CodeAtPosition(ToleranceSlot, entry.tolerancePosition.value_or(-1)).value_or(clNone),
            entry.temperatureCode.value_or(clNone)};
}

std::optional<TValueEntry> EntryOf(const TSelection& selection)
{
    const int tolerance = PickerPosition(ToleranceSlot, selection[ToleranceSlot - 1]);
    if (tolerance < 0)
        return std::nullopt;
    return TValueEntry{{selection[0], selection[1], selection[2], selection[3]},
                       tolerance,
                       selection[TemperatureSlot - 1]};
}

bool IsValidSelection(const TSelection& selection)
{
    for (TBandSlot slot = 1; slot <= SlotCount; ++slot)
        if (!SlotOffers(slot, CodeAt(selection, slot)))
            return false;
    return true;
}

TPickerPositions PickerPositions(const TSelection& selection)
{
    TPickerPositions positions{};
    for (TBandSlot slot = 1; slot <= SlotCount; ++slot)
        positions[static_cast<std::size_t>(slot - 1)] =
            PickerPosition(slot, CodeAt(selection, slot));
    return positions;
}

std::optional<TSelection> SelectionAt(const TPickerPositions& positions)
{
    TSelection selection{};
    for (TBandSlot slot = 1; slot <= SlotCount; ++slot) {
        const std::optional<TColorCode> code =
            CodeAtPosition(slot, positions[static_cast<std::size_t>(slot - 1)]);
        if (!code)
            return std::nullopt;
        selection[static_cast<std::size_t>(slot - 1)] = *code;
    }
    return selection;
}

int BandCount(const TSelection& selection)
{
    if (!IsValidSelection(selection))
        return 0;
    const bool third = selection[2] != clNone;
    const bool tolerance = selection[4] != clNone;
    const bool temperature = selection[5] != clNone;
    if (!third && !tolerance && !temperature)
        return 3;
    if (!third && tolerance && !temperature)
        return 4;
    if (third && tolerance)
        return temperature ? 6 : 5;
    return 0;
}

bool IsPlausiblePart(const TSelection& selection)
{
    const int bands = BandCount(selection);
    if (bands == 0 || selection[0] == clBlack)
        return false;
    // 0.1 ohm (100 × 10^-3) to 100M (100 × 10^6)
    const TValue value = ValueOf(selection);
    if (value.power < -3 || value.power > 6 || (value.power == 6 && value.digits > 100))
        return false;
    // Four-band parts are the everyday tolerances; finer ones carry a third
    // digit. No maker marks ±10% or ±20% beside three digits.
    const TColorCode tolerance = selection[ToleranceSlot - 1];
    constexpr TColorCode Brown = 1, Red = 2, Green = 5, Gray = 8, Gold = 10, Silver = 11;
    switch (bands) {
    case 4:
        return tolerance == Brown || tolerance == Red || tolerance == Gold || tolerance == Silver;
    case 5:
    case 6:
        return tolerance == Brown || tolerance == Red || (tolerance >= Green && tolerance <= Gray)
            || tolerance == Gold;
    default:
        return true;
    }
}

std::optional<TSelection> ReversedSelection(const TSelection& selection)
{
    const std::span<const TBandSlot> slots = SlotsInUse(BandCount(selection));
    if (slots.empty())
        return std::nullopt;
    TSelection reversed = selection;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const TBandSlot slot = slots[i];
        const TColorCode code = CodeAt(selection, slots[slots.size() - 1 - i]);
        if (!SlotOffers(slot, code))
            return std::nullopt;
        reversed[static_cast<std::size_t>(slot - 1)] = code;
    }
    return reversed;
}

std::vector<TOtherReading> OtherReadings(const TSelection& selection,
                                         std::string_view decimalSeparator)
{
    std::vector<TOtherReading> readings;
    if (!IsValidSelection(selection))
        return readings;

    if (const std::optional<TSelection> reversed = ReversedSelection(selection);
        reversed && *reversed != selection)
        readings.push_back(Sketch(TOtherKind::Reversed, *reversed));

    const TValue value = ValueOf(selection);
    std::vector<TCandidate> candidates;
    for (TBandSlot slot = 1; slot < TemperatureSlot; ++slot) {
        const TColorCode from = CodeAt(selection, slot);
        if (from == clNone)
            continue;
        const TLookAlikes& alikes = LookAlikes[static_cast<std::size_t>(from)];
        for (int i = 0; i < alikes.count; ++i) {
            const TColorCode to = alikes.codes[static_cast<std::size_t>(i)];
            if (!SlotOffers(slot, to))
                continue;
            TSelection changed = selection;
            changed[static_cast<std::size_t>(slot - 1)] = to;
            TCandidate candidate{Sketch(TOtherKind::LookAlike, changed),
                                 RatioBetween(value, ValueOf(changed)),
                                 static_cast<int>(candidates.size())};
            candidate.reading.slot = slot;
            candidate.reading.band = BandNumber(selection, slot);
            candidate.reading.from = from;
            candidate.reading.to = to;
            candidates.push_back(std::move(candidate));
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const TCandidate& a, const TCandidate& b) {
        if (a.reading.standard != b.reading.standard)
            return a.reading.standard;
        if (Nearer(a.ratio, b.ratio))
            return true;
        if (Nearer(b.ratio, a.ratio))
            return false;
        return a.order < b.order;
    });
    const auto standardCount =
        std::count_if(candidates.begin(), candidates.end(),
                      [](const TCandidate& candidate) { return candidate.reading.standard; });
    for (TCandidate& candidate : candidates) {
        if (!candidate.reading.standard && standardCount >= EnoughStandard)
            break;
        readings.push_back(std::move(candidate.reading));
    }
    // What no maker would print goes last, in the same order among itself,
    // so that it never hides a likely reading from the cut below.
    std::stable_partition(readings.begin(), readings.end(),
                          [](const TOtherReading& other) { return other.plausible; });
    if (readings.size() > static_cast<std::size_t>(MaxReadings))
        readings.resize(static_cast<std::size_t>(MaxReadings));
    // The texts only for what is kept: formatting is the costly part.
    for (TOtherReading& other : readings)
        Describe(other, decimalSeparator);
    return readings;
}

std::string OtherReadingSentence(const TSelection& selection, std::string_view decimalSeparator)
{
    if (!IsValidSelection(selection))
        return {};
    const int tolerancePosition = PickerPosition(ToleranceSlot, selection[4]);
    const TESeries series = SeriesForTolerance(tolerancePosition);
    // A zero-ohm link is a part of its own, not a misread value.
    if (InSeries(series, ValueBands(selection)) || ValueOf(selection).digits == 0)
        return {};

    std::string text;
    bool lookAlikeTold = false;
    for (const TOtherReading& other : OtherReadings(selection, decimalSeparator)) {
        if (!other.standard || !other.plausible)
            continue;
        const bool reversed = other.kind == TOtherKind::Reversed;
        if (!reversed && lookAlikeTold)
            break;
        if (!text.empty())
            text += ' ';
        text += StandardOtherReadingText(MessageFor(other), SeriesName(series));
        if (!reversed)
            lookAlikeTold = true;
    }
    return text;
}

}  // namespace veskarn
