// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/readers/messages.h"
#include "model/readers/scanner.h"
#include "model/readers/valueentry.h"

// The clauses of a written value that the value reader and the description
// reader share, and what turns a read value into bands or a reason.

namespace veskarn {

// A resistance as typed: the value, and the text that spelled it.
struct TTypedValue {
    TDecimal value;
    std::string_view typed;
    bool milli = false;                 // typed with m, which is easily taken for M
    bool unit = false;                  // followed by a unit: Ω, ohm, R
    std::optional<TNumberRead> number;  // the plain number read, where not a letter code
};

bool TakeUnit(TCursor& cursor);

// A value with its unit, if any: "4.7 kΩ", "4k7", "470 ohm". With grouping,
// "1,000,000" reads as thousands and "4,700" is marked as ambiguous.
std::optional<TTypedValue> TakeResistance(TCursor& cursor, bool grouping);

// A tolerance, perhaps after a comma: ±5%, +-5%, +/-5% or 5%. Sets signOnly
// where a sign stands with no percentage after it.
std::optional<TDecimal> TakeTolerance(TCursor& cursor, std::string_view& typed, bool& signOnly);

// A tolerance letter as a word of its own after a blank: "2k2 F".
std::optional<int> TakeToleranceLetter(TCursor& cursor);

// The unit of a temperature coefficient after its "ppm": /C°, /°C, /℃, /K.
bool TakePerKelvin(TCursor& cursor);

// A temperature coefficient's number, "ppm" and its unit: "100 ppm/C°";
// typed is the number as written. Leaves the cursor where it failed: callers
// take it inside a Try.
std::optional<TDecimal> TakePpmNumber(TCursor& cursor, std::string_view& typed);

// Outside text as a message quotes it (see QuotedText), or an empty text
// where it is too long to quote.
std::string QuotableOrEmpty(std::string_view text);

// The text without the blanks around it.
std::string_view Trimmed(std::string_view text);

// A cell as spreadsheets copy it, trimmed: without the comma or semicolon
// after it, and what is inside a pair of double quotes ("4k7") where no
// other quote stands between them.
std::string_view Unwrapped(std::string_view text);

TValueParse Rejected(const TMessage& message);
TValueParse Rejected(TMessageKind kind, std::string_view subject = {});

// Where the number could be read two ways ("4,700": thousands, or a
// decimal comma), the message naming both; else nothing.
std::optional<TMessage> AmbiguityOf(const TTypedValue& resistance);

// The reason a read value cannot be set (ambiguous, or not one the bands
// hold), or else the entry with its bands.
TValueParse EntryForResistance(const TTypedValue& resistance, std::string_view separator,
                               bool thirdBandInUse);

// "4.7K Ω ±5%, 100 ppm/C°": what an entry sets, for a notice.
std::string EntryText(const TValueEntry& entry, std::string_view separator);

}  // namespace veskarn
