// SPDX-License-Identifier: MIT
#include "commandline/printreading.h"

#include "commandline/outputtext.h"
#include "model/colourcode/otherreadings.h"
#include "model/readers/colourlist.h"
#include "model/readers/marking.h"

namespace veskarn {

namespace {

// A parse with no entry and the reason as its error, the same shape that a failed ParseValue or
// ParseMarking gives back.
TValueParse Refused(std::string reason)
{
    TValueParse refused;
    refused.error = std::move(reason);
    return refused;
}

// Six entries, slot 1 first: a colour name, or null for no band.
void AppendJsonCode(std::string& out, const std::optional<std::string>& code)
{
    if (code)
        AppendJsonString(out, *code);
    else
        out += "null";
}

// One entry per slot in slot order: null for clNone, or else the colour name as a JSON string.
void AppendJsonBands(std::string& out, const std::array<TColorCode, SlotCount>& codes)
{
    out += '[';
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0)
            out += ',';
        if (codes[i] == clNone)
            out += "null";
        else
            AppendJsonString(out, ColorName(codes[i]));
    }
    out += ']';
}

}  // namespace

// Length is checked in UTF-16 units before any parsing. A missing tolerance or temperature is
// filled into the entry with the slot defaults, so the caller gets a complete entry. Then every
// band must be one its slot offers, or the text is refused.
TValueParse ReadValueText(std::string_view text, std::string_view decimalSeparator, TTextKind kind)
{
    if (Utf16Length(text) > MaxInputLength)
        return Refused("The text is too long to be a value (more than 200 characters).");
    TValueParse parse = kind == TTextKind::Marking ? ParseMarking(text, decimalSeparator, false)
                                                   : ParseValue(text, decimalSeparator, false);
    if (!parse.entry)
        return parse;
    TValueEntry& entry = *parse.entry;
    // Because the defaults are filled here, DescribeEntry's own value_or fallbacks matter only for
    // entries that did not come through this function.
    if (!entry.tolerancePosition)
        entry.tolerancePosition = DefaultPositions[ToleranceSlot - 1];
    if (!entry.temperatureCode)
        entry.temperatureCode = DefaultCode(TemperatureSlot);
    const TValueBands& bands = entry.bands;
    // The tolerance is checked as a position that must map to a code; the other slots are checked
    // by their codes.
    const bool offered = SlotOffers(1, bands.c1) && SlotOffers(2, bands.c2)
        && SlotOffers(3, bands.c3) && SlotOffers(4, bands.c4)
        && CodeAtPosition(ToleranceSlot, *entry.tolerancePosition).has_value()
        && SlotOffers(TemperatureSlot, *entry.temperatureCode);
    if (!offered)
        return Refused("The bands cannot show this value.");
    return parse;
}

// Builds the report: the six codes, the reading and its copied text, the standard sentence, the
// series and whether the bands are in it, then SMD codes when BandValue gives a value, and the
// other readings only when withOthers is set.
TReadingReport DescribeEntry(const TValueEntry& entry, std::string_view decimalSeparator,
                             bool withOthers)
{
    const TValueBands& bands = entry.bands;
    const int tolerance = entry.tolerancePosition.value_or(DefaultPositions[ToleranceSlot - 1]);
    const TColorCode temperature = entry.temperatureCode.value_or(DefaultCode(TemperatureSlot));
    TReadingReport report;
    report.codes = {bands.c1,
                    bands.c2,
                    bands.c3,
                    bands.c4,
                    CodeAtPosition(ToleranceSlot, tolerance).value_or(clBlack),
                    temperature};
    report.reading =
        ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4, tolerance, decimalSeparator);
    report.copied = CopyReadingText(report.reading, tolerance, temperature, decimalSeparator);
    report.standard = StandardValueSentence(bands, tolerance, decimalSeparator);
    report.series = SeriesForTolerance(tolerance);
    report.inSeries = InSeries(report.series, bands);
    // When BandValue gives nothing, report.smd keeps its default.
    if (const std::optional<TBandValue> value = BandValue(bands))
        report.smd = SmdCodes(MakeResistance(value->significand, value->exponent));
    if (withOthers) {
        for (const TOtherReading& other : OtherReadings(report.codes, decimalSeparator)) {
            // Each other reading takes its temperature from its own selection, so its copied text
            // uses that band rather than the entry's.
            const TColorCode otherTemperature = other.selection[TemperatureSlot - 1];
            report.others.push_back({other.selection, other.change,
                                     CopyReadingText(other.reading, other.tolerancePosition,
                                                     otherTemperature, decimalSeparator),
                                     other.standard});
        }
    }
    return report;
}

// Three lines: the shown input with its colour line, the copied reading, then the standard
// sentence.
void AppendHumanReading(std::string& out, std::string_view input, const TReadingReport& report)
{
    AppendShownText(out, input);
    out += ": ";
    out += ColourLineText(report.codes);
    out += '\n';
    out += report.copied;
    out += '\n';
    out += report.standard;
    out += '\n';
}

// Keys come in a fixed order. other_readings is an empty array when the report was built without
// others, and an absent SMD code is written as null.
void AppendJsonReading(std::string& out, std::string_view input, const TReadingReport& report)
{
    out += "{\"input\":";
    AppendJsonString(out, input);
    out += ",\"bands\":";
    AppendJsonBands(out, report.codes);
    out += ",\"value\":";
    AppendJsonString(out, report.reading.value);
    out += ",\"reading\":";
    AppendJsonString(out, report.copied);
    out += ",\"range\":";
    AppendJsonString(out, report.reading.range);
    out += ",\"standard\":";
    AppendJsonString(out, report.standard);
    out += ",\"series\":";
    AppendJsonString(out, SeriesName(report.series));
    out += ",\"in_series\":";
    out += report.inSeries ? "true" : "false";
    out += ",\"other_readings\":[";
    for (std::size_t i = 0; i < report.others.size(); ++i) {
        const TReadingReport::TOther& other = report.others[i];
        // A comma goes before every object but the first; each object's closing brace is written
        // with its in_series value.
        out += i > 0 ? ",{\"bands\":" : "{\"bands\":";
        AppendJsonBands(out, other.codes);
        out += ",\"how\":";
        AppendJsonString(out, other.how);
        out += ",\"reading\":";
        AppendJsonString(out, other.copied);
        out += ",\"in_series\":";
        out += other.inSeries ? "true}" : "false}";
    }
    out += "],\"smd_codes\":{\"3_digit\":";
    AppendJsonCode(out, report.smd.threeDigit);
    out += ",\"4_digit\":";
    AppendJsonCode(out, report.smd.fourDigit);
    out += ",\"eia96\":";
    AppendJsonCode(out, report.smd.eia96);
    out += "}}\n";
}

// A refusal is also one object per line, so JSON output stays one line per input text whether that
// text was read or refused.
void AppendJsonRefusal(std::string& out, std::string_view input, std::string_view error)
{
    out += "{\"input\":";
    AppendJsonString(out, input);
    out += ",\"error\":";
    AppendJsonString(out, error);
    out += "}\n";
}

}  // namespace veskarn
