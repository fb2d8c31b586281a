// SPDX-License-Identifier: MIT
#include "commandline/dividerprint.h"

#include "commandline/outputtext.h"

namespace veskarn {

namespace {

// The shape whose parts are fewer, nearest, for "none nearer than".
std::string FewerShapeName(int shape)
{
    // Shape 3 gets the plain words "fewer parts" rather than a shape name; every other index gets
    // the name of shape 0.
    return shape == 3 ? "fewer parts" : DividerShapeName(0);
}

// Writes the value as a decimal, or the JSON literal null when it is absent, so each answer object
// carries every key whether or not it has a voltage.
void AppendNumber(std::string& out, const std::optional<TDividerRational>& value)
{
    out += value ? DecimalNumberText(*value) : std::string("null");
}

// Turns milliohms into ohms by multiplying the denominator by 1000 before Reduced, e.g. 4700/1
// milliohms becomes 4700/1000, that is 4.7 ohms; a zero numerator is written as "0" without going
// through DecimalNumberText.
std::string Ohms(const TDividerRational& milliohms)
{
    return Reduced(milliohms.num, milliohms.den * 1000).num == 0
        ? std::string("0")
        : DecimalNumberText(Reduced(milliohms.num, milliohms.den * 1000));
}

// One leg as a JSON object: the number of parts, each part's value in ohms, the leg's formula, and
// its total both as a decimal and as a fraction, all of these values as JSON strings rather than
// numbers.
void AppendLeg(std::string& out, const TDividerLeg& leg)
{
    out += "{\"count\":";
    out += std::to_string(leg.parts.size());
    out += ",\"parts\":[";
    const char* comma = "";
    for (const TDividerPart& part : leg.parts) {
        out += comma;
        comma = ",";
        // Each part holds whole milliohms, so it is wrapped as milliohms/1 to go through the same
        // ohms conversion as the leg's rational total.
        AppendJsonString(out, Ohms(TDividerRational{TInt1024(part.milliohms), TInt1024(1)}));
    }
    out += "],\"formula\":";
    AppendJsonString(out, leg.formula);
    out += ",\"value_ohms\":";
    AppendJsonString(out, Ohms(leg.milliohms));
    out += ",\"value_fraction\":";
    // Uses the same division by 1000 as value_ohms, so the fraction is in ohms, not milliohms.
    AppendJsonString(out, FractionText(Reduced(leg.milliohms.num, leg.milliohms.den * 1000)));
    out += '}';
}

}  // namespace

// Writes a header of the shown input, the voltage for the two voltage modes, the parts name and
// the range in ohms, then visits the shapes in index order from 0; separator is passed only to the
// voltage text and the answer lines.
void AppendHumanDivider(std::string& out, std::string_view input, const TDividerTarget& target,
                        std::string_view partsName, const std::string& rangeText,
                        const TDividerResult& result, std::string_view separator)
{
    AppendShownText(out, input);
    // Ratio mode adds nothing after the input, so target.voltage is only read for the two voltage
    // modes.
    switch (target.mode) {
    case TDividerMode::Ratio:
        break;
    case TDividerMode::VinVout:
        out += " from " + QuantityText(target.voltage, "V", separator);
        break;
    case TDividerMode::Regulator:
        out += " with Vref " + QuantityText(target.voltage, "V", separator);
        break;
    }
    out += ", from ";
    out += partsName;
    out += " parts, total ";
    out += rangeText;
    out += " \u03A9:\n";
    for (int shape = 0; shape < DividerShapeCount; ++shape) {
        const auto index = static_cast<std::size_t>(shape);
        // The none-nearer flag and the answer list are checked separately, so a shape can print
        // its none-nearer line and then its answers; the flag line always comes first.
        if (result.noneNearer[index])
            out += "  " + DividerShapeName(shape) + ": none nearer than " + FewerShapeName(shape)
                + "\n";
        for (const TDividerAnswer& answer : result.byShape[index])
            out +=
                "  " + DividerShapeName(shape) + ": " + DividerAnswerLine(answer, separator) + "\n";
    }
}

// Answers from all shapes are flattened into one array in shape order, each naming its own shape,
// followed by the names of the shapes flagged none-nearer; the trailing line break gives one
// object per line.
void AppendJsonDivider(std::string& out, std::string_view input, const TDividerTarget& target,
                       const TDividerResult& result)
{
    out += "{\"input\":";
    AppendJsonString(out, input);
    out += ",\"ratio_target\":";
    // The target ratio goes out as a bare JSON number, while its fraction form is a string.
    out += DecimalNumberText(target.ratio);
    out += ",\"ratio_target_fraction\":";
    AppendJsonString(out, FractionText(target.ratio));
    out += ",\"answers\":[";
    const char* comma = "";
    for (const auto& answers : result.byShape) {
        for (const TDividerAnswer& answer : answers) {
            out += comma;
            comma = ",";
            out += "{\"shape\":";
            AppendJsonString(out, DividerShapeName(answer.shape));
            out += ",\"r1\":";
            AppendLeg(out, answer.r1);
            out += ",\"r2\":";
            AppendLeg(out, answer.r2);
            out += ",\"ratio_fraction\":";
            AppendJsonString(out, FractionText(answer.ratio));
            out += ",\"error_percent\":";
            // Multiplies the error's numerator by 100 to give percent: an error of 1/200 becomes
            // 100/200, which is 1/2, written as 0.5.
            out += DecimalNumberText(Reduced(answer.error.num * 100, answer.error.den));
            out += ",\"vout\":";
            AppendNumber(out, answer.vout);
            out += ",\"vout_low\":";
            AppendNumber(out, answer.voutLow);
            out += ",\"vout_high\":";
            AppendNumber(out, answer.voutHigh);
            out += ",\"current_amperes\":";
            AppendNumber(out, answer.current);
            out += ",\"power_watts\":";
            // The power array depends on vout being present, not on whether the power list is
            // empty; with no vout the key is null.
            if (answer.vout) {
                out += '[';
                const char* between = "";
                for (const TDividerRational& watts : answer.power) {
                    out += between;
                    between = ",";
                    out += DecimalNumberText(watts);
                }
                out += ']';
            } else {
                out += "null";
            }
            out += '}';
        }
    }
    // Lists, in shape order, the names of shapes whose flag is set; the array is empty when no
    // flag is set.
    out += "],\"none_nearer\":[";
    const char* between = "";
    for (int shape = 0; shape < DividerShapeCount; ++shape)
        if (result.noneNearer[static_cast<std::size_t>(shape)]) {
            out += between;
            between = ",";
            AppendJsonString(out, DividerShapeName(shape));
        }
    out += "]}\n";
}

}  // namespace veskarn
