// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/colourcode/colortable.h"
#include "model/colourcode/reading.h"

namespace veskarn {

// The longest text a reader takes from the clipboard, a dialog or the command
// line, in UTF-16 units, as Qt counts a string's length (not bytes):
// enough for a part description, and short enough that a paste of a whole
// page is refused at once.
inline constexpr std::size_t MaxInputLength = 200;

// What a typed or pasted value sets: the value bands, and the tolerance and
// temperature entries where the text names them.
struct TValueEntry {
    TValueBands bands;
    std::optional<int> tolerancePosition;       // position in the tolerance picker
    std::optional<TColorCode> temperatureCode;  // from a copied reading's ppm/C°
    friend bool operator==(const TValueEntry&, const TValueEntry&) = default;
};

// Which reader made sense of a text.
enum class TReadAs { Value, Marking, Description, ColourList };

// Either an entry or the reason, in one sentence for the user, that the text
// cannot be one. Errors are values: nothing here throws.
struct TValueParse {
    std::optional<TValueEntry> entry;
    std::string error;  // UTF-8; empty when entry holds a value
    // On success, what the notice should say where the text was not a plain
    // value: "Read 4.7K Ω ±5% from the description.", "Read 01C as an SMD
    // marking."; empty for a plain value.
    std::string note;
    // On success, where the text is also an SMD marking that reads
    // otherwise: "As an SMD marking, 472 reads 4.7K Ω (F3)."
    std::string markingNote;
    TReadAs readAs = TReadAs::Value;
};

// Reads a resistance as people write it ("4700", "4.7k", "4k7", "R47",
// "2.2meg", "4.7 kΩ ±5%", "2k2 F", or a copied reading) and chooses its
// bands. The whole text must read as a value: anything left over is an
// error, never ignored. A copied reading's range must match its value and
// tolerance, and where it names no tolerance, tells it; a copied reading
// with no ppm sets the temperature band to None. Where the text is no value,
// it is read as an EIA-96 marking (01C), a colour list ("brown black
// orange gold") or a part description ("RES 4.7K OHM 5% 1/4W"), and note
// says so. localeSeparator is the regional decimal separator (UTF-8),
// accepted beside "." and ","; a number such as "4,700" whose mark is not
// the regional separator is refused as ambiguous. thirdBandInUse: the third
// digit band holds a digit now, so a value that fits three digit bands
// keeps using three.
TValueParse ParseValue(std::string_view text, std::string_view localeSeparator,
                       bool thirdBandInUse);

// The bands for significand × 10^exponent, or nothing where the bands cannot
// hold it exactly (more than three significant digits, a step finer than
// 0.01 ohm, or above 999G).
std::optional<TValueBands> BandsForValue(long long significand, int exponent, bool thirdBandInUse);

// The entry as makers mark the part: a value in three digit bands that
// starts with Black, where two digits show it, moves to the four-band layout
// (no third digit, no temperature band). Any other entry, and one that names
// a temperature band, comes back as it is.
TValueEntry WithoutLeadingBlack(const TValueEntry& entry);

// significand × 10^exponent as the window writes values ("4.7K"), or an empty
// text where the bands cannot hold it.
std::string ValueText(long long significand, int exponent, std::string_view decimalSeparator);

// The tolerance of a position in the tolerance picker as written after a
// value ("±5%"), or an empty view for a position outside 0..8.
std::string_view ToleranceText(int tolerancePosition);

// One line for the clipboard, made from the window's own texts:
// "4.7K Ω ±5% (4.465K - 4.935K)", then ", 100 ppm/C°" where a temperature
// band is chosen. tolerancePosition outside 0..8 leaves out the tolerance,
// which is written with decimalSeparator as the value is.
std::string CopyReadingText(const TReading& reading, int tolerancePosition,
                            TColorCode temperatureCode, std::string_view decimalSeparator = ".");

// The colours an entry sets, for a preview: "Yellow, Purple, Red, Gold", and
// the roles wherever a plain list would be misread: "Yellow, Purple, Red;
// tolerance unchanged; 100 ppm Brown", "Yellow, Purple, Black, Brown
// (multiplier); tolerance unchanged".
std::string EntryColoursText(const TValueEntry& entry, std::string_view decimalSeparator = ".");

}  // namespace veskarn
