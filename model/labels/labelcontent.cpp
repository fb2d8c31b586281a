// SPDX-License-Identifier: MIT
#include "model/labels/labelcontent.h"

#include <algorithm>

#include "model/colourcode/bandkinds.h"
#include "model/combine/parts.h"
#include "model/readers/valueentry.h"

namespace veskarn {

namespace {

// The band kind for a tolerance in hundredths, or null where no tolerance position matches it.
const TToleranceKind* ToleranceOf(int hundredths)
{
    const std::optional<int> position = TolerancePositionOf(hundredths);
    return position ? ToleranceAt(*position) : nullptr;
}

// A digitBands of 2 asks for the four-band layout, 3 for the five-band one; an empty list means
// that layout cannot show the value.
std::vector<TColorCode> Bands(const TResistance& value, int digitBands, TColorCode tolerance)
{
    const std::optional<TValueBands> bands =
        BandsForValue(value.digits, value.exponent, digitBands == 3);
    // A third digit band must be present exactly when three digit bands are asked for; a mismatch
    // either way drops the layout.
    if (!bands || (bands->c3 != clNone) != (digitBands == 3))
        return {};
    // 0.1 as Black, Brown, Black, Silver is no five-band part anyone makes
    if (digitBands == 3 && bands->c1 == clBlack)
        return {};
    // The digit bands from the left, then c4, then the tolerance band only where its code is not
    // clNone.
    std::vector<TColorCode> codes{bands->c1, bands->c2};
    if (digitBands == 3)
        codes.push_back(bands->c3);
    codes.push_back(bands->c4);
    if (tolerance != clNone)
        codes.push_back(tolerance);
    return codes;
}

}  // namespace

// A label needs a known tolerance, nonzero digits and at least one of the two layouts; the other
// may be empty.
std::optional<TLabelContent> LabelContent(const TLabelValue& label,
                                          std::string_view decimalSeparator)
{
    const TToleranceKind* tolerance = ToleranceOf(label.toleranceHundredths);
    if (tolerance == nullptr || label.value.digits == 0)
        return std::nullopt;
    TLabelContent content;
    content.fourBands = Bands(label.value, 2, tolerance->code);
    content.fiveBands = Bands(label.value, 3, tolerance->code);
    if (content.fourBands.empty() && content.fiveBands.empty())
        return std::nullopt;
    // The same decimal separator is used for the value and the tolerance text.
    content.value = ResistanceName(label.value, decimalSeparator) + " \u03A9";
    content.tolerance = ToleranceTextWith(*tolerance, decimalSeparator);
    content.smd = SmdCodes(label.value);
    return content;
}

// Calls LabelContent once more to learn whether there is a problem, then names a cause: an unknown
// tolerance comes first, and any other failure, a value with zero digits included, gets the bands
// sentence.
std::string LabelProblem(const TLabelValue& label, std::string_view decimalSeparator)
{
    if (LabelContent(label, decimalSeparator))
        return {};
    const std::string value = ResistanceName(label.value, decimalSeparator) + " \u03A9";
    if (ToleranceOf(label.toleranceHundredths) == nullptr)
        return value + ": the bands offer no such tolerance.";
    return value + ": neither four nor five bands show this value.";
}

// One label for each entry, in the list's order, with its milliohms turned to a resistance and its
// tolerance kept.
std::vector<TLabelValue> LabelsFromStock(const std::vector<TStockEntry>& entries)
{
    std::vector<TLabelValue> values;
    values.reserve(entries.size());
    for (const TStockEntry& entry : entries)
        values.push_back({ResistanceOfMilliohms(entry.milliohms), entry.toleranceHundredths});
    return values;
}

// Asks the solver for the values of a request holding only the series and the range, and gives
// every value the one tolerance PartToleranceHundredths picks for that request; the list's error
// is passed on as it is.
TLabelValues LabelsFromSeries(TPartSeries series, long long lowMilliohms, long long highMilliohms)
{
    TCombineParts parts;
    parts.series = series;
    parts.lowMilliohms = lowMilliohms;
    parts.highMilliohms = highMilliohms;
    const solver::TPartList list = solver::ListParts(parts);
    TLabelValues labels;
    labels.error = list.error;
    const int tolerance = PartToleranceHundredths(parts);
    for (const long long milliohms : list.values)
        labels.values.push_back({ResistanceOfMilliohms(milliohms), tolerance});
    return labels;
}

void SortByValue(std::vector<TLabelValue>& values)
{
    // Stable, so entries equal in both value and tolerance keep their order; among equal values
    // the smaller hundredths, the finer tolerance, goes first.
    std::stable_sort(values.begin(), values.end(), [](const TLabelValue& a, const TLabelValue& b) {
        if (a.value != b.value)
            return a.value < b.value;
        return a.toleranceHundredths < b.toleranceHundredths;
    });
}

// The singular words are used only for exactly 1, and a start of 1 or less adds nothing: 1, 2, 1
// gives "1 label on 2 sheets".
std::string LabelSummary(int labels, int sheets, int start)
{
    std::string text = std::to_string(labels) + (labels == 1 ? " label on " : " labels on ")
        + std::to_string(sheets) + (sheets == 1 ? " sheet" : " sheets");
    if (start > 1)
        text += ", starting at label " + std::to_string(start);
    return text;
}

}  // namespace veskarn
