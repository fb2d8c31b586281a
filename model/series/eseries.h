// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/colourcode/bandkinds.h"
#include "model/readers/valueentry.h"

namespace veskarn {

// The published values of one decade, as significant digits: two-digit
// integers (10 .. 82) for E6 to E24, three-digit ones (100 .. 988) for E48
// to E192; strictly increasing.
std::span<const int> SeriesValues(TESeries series);
std::string_view SeriesName(TESeries series);  // "E24"

// The series a tolerance implies, by position in the tolerance picker:
// ±20 % E6, ±10 % E12, ±5 % E24, ±2 % E48, ±1 % E96, finer E192. A position
// outside 0..8 (no tolerance) is read as ±20 %.
TESeries SeriesForTolerance(int tolerancePosition);

// Whether the value of the bands is a value of the series, comparing the
// significant digits as integers. Zero belongs to no series.
bool InSeries(TESeries series, const TValueBands& bands);

// The sentence that the value's tooltip and screen-reader description carry:
// "Standard E24 value (the series for ±5%); also in E6, E12 and E192.", or
// "Not a standard E24 value (the series for ±5%). Nearest: 4.7K and 5.1K.",
// naming any other series that holds the value, or for zero "Zero-ohm link:
// ...". Values are written as the window writes them, with the given decimal
// separator. The nearest values are the series' own, even where they are
// finer than the bands can show, which the sentence then says: "Nearest:
// 0.464 and 0.475, finer than the bands can show."
std::string StandardValueSentence(const TValueBands& bands, int tolerancePosition,
                                  std::string_view decimalSeparator);

// The next value of the tolerance's series above (direction > 0) or below
// (direction < 0) the bands' value, as bands: three digit bands for the
// three-digit series (E48 and finer), where the value needs them (above 99G)
// or where the third band is in use, two otherwise. Values the bands cannot
// hold exactly (finer than 0.01 ohm) are passed over. From zero, upwards
// reaches 0.01 ohm; nothing at the ends (downwards from 0.01 ohm or zero,
// upwards from the series' largest value up to 999G).
std::optional<TValueBands> StepSeries(const TValueBands& bands, int tolerancePosition,
                                      int direction);

// The one-line notice for the step StepSeries takes: where it takes none, why
// ("No larger E24 value: the bands reach no further than 999G Ω."); where it
// passes over values of the series finer than the bands can show, which
// ("Passed over 0.147 to 0.562: 27 E48 values finer than the bands can
// show."). Empty when the step has nothing to tell.
std::string StepSeriesNotice(const TValueBands& bands, int tolerancePosition, int direction,
                             std::string_view decimalSeparator);

}  // namespace veskarn
