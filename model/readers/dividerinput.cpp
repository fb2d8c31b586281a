// SPDX-License-Identifier: MIT
#include "model/readers/dividerinput.h"

#include <cstddef>

#include "model/readers/blanks.h"
#include "model/readers/messages.h"
#include "model/readers/partvalue.h"

namespace veskarn {

namespace {

// Caps the significant digits ReadDecimal accepts and the length of each side of a slash ratio,
// which keeps the numbers small enough to multiply together later.
constexpr int MostDigits = 9;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Outside text fit to quote back in a sentence: short, printable ASCII or
// any UTF-8 above it, no control characters.
std::string Quotable(std::string_view text)
{
    // An empty string is returned wherever the text should not be quoted back, so the message
    // carries nothing to quote.
    if (text.size() > 40)
        return {};
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return {};
    // only whole UTF-8: a broken sequence is not quoted
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // The lead byte sets the length of the sequence; a byte from 0x80 up to 0xC1 cannot start
        // one and refuses the whole text.
        if (byte >= 0xF0 && byte < 0xF5)
            length = 4;
        else if (byte >= 0xE0)
            length = 3;
        else if (byte >= 0xC2)
            length = 2;
        else if (byte >= 0x80)
            return {};
        // A sequence cut off by the end of the text refuses it.
        if (i + length > text.size())
            return {};
        // Each byte after the lead must be a continuation byte of the form 10xxxxxx.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0U) != 0x80U)
                return {};
        i += length;
    }
    return std::string(text);
}

// Digits with at most one decimal separator ("." or the locale's), at most
// 9 significant: num / 10^decimals.
std::optional<TDividerRational> ReadDecimal(std::string_view text, std::string_view localeSeparator)
{
    // Builds the digits as one whole number and counts the digits after the separator: "2.50"
    // gives num 250 and decimals 2, so Reduced receives 250/100.
    TInt1024 num = 0;
    int decimals = 0;
    int significant = 0;
    bool point = false;
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digit = true;
            num = num * 10 + (c - '0');
            // Zeros before the first nonzero digit do not count as significant, while later ones
            // do: "0.0047" counts 2 and "1000" counts 4.
            if (num != 0)
                ++significant;
            if (point)
                ++decimals;
            if (significant > MostDigits || decimals > 12)
                return std::nullopt;
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::size_t length = 0;
        // A point is always accepted, and so is the locale's separator, which may be several bytes
        // long. A second separator of either kind refuses the text.
        if (c == '.')
            length = 1;
        else if (!localeSeparator.empty() && rest.starts_with(localeSeparator))
            length = localeSeparator.size();
        if (length == 0 || point)
            return std::nullopt;
        point = true;
        // Steps past the remaining bytes of a separator longer than one byte.
        i += length - 1;
    }
    // Refuses text with no digit at all, such as "" or ".".
    if (!digit)
        return std::nullopt;
    TInt1024 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return Reduced(num, scale);
}

// Accepts 1 to 9 plain digits with blanks around them, and no sign or separator, as a whole number
// over 1.
std::optional<TDividerRational> ReadWhole(std::string_view text)
{
    text = BlanksTrimmed(text);
    if (text.empty() || text.size() > MostDigits)
        return std::nullopt;
    TInt1024 value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return TDividerRational{value, TInt1024(1)};
}

std::string VoltText(const TDividerRational& volts, std::string_view separator)
{
    return QuantityText(volts, "V", separator);
}

}  // namespace

// "a/b" is read as two whole numbers, with a zero denominator refused. Any other text is read as a
// decimal. Either way the result must lie strictly between 0 and 1: "1/3" and "0.5" pass, while
// "3/2", "0" and "1" are refused as outside.
TFractionParse ReadDividerRatio(std::string_view text, std::string_view localeSeparator)
{
    TFractionParse parse;
    const std::string_view trimmed = BlanksTrimmed(text);
    std::optional<TDividerRational> value;
    if (const std::size_t slash = trimmed.find('/'); slash != std::string_view::npos) {
        const std::optional<TDividerRational> num = ReadWhole(trimmed.substr(0, slash));
        const std::optional<TDividerRational> den = ReadWhole(trimmed.substr(slash + 1));
        if (num && den && den->num != 0)
            value = Reduced(num->num, den->num);
    } else {
        value = ReadDecimal(trimmed, localeSeparator);
    }
    if (!value) {
        parse.error =
            DividerMessageText(TDividerMessage(TDividerMessageKind::RatioForm, Quotable(trimmed)));
        return parse;
    }
    if (!(value->num > 0 && value->num < value->den)) {
        parse.error = DividerMessageText(
            TDividerMessage(TDividerMessageKind::RatioOutside, Quotable(trimmed)));
        return parse;
    }
    parse.value = value;
    return parse;
}

// The suffixes mV and kV are matched case for case, and a lone V or v is dropped. The number is
// scaled by 1000 after it is read, so "3.3kV" becomes 33/10 × 1000, that is 3300 V, and "500mV"
// becomes 500/1000, that is 1/2 V.
TFractionParse ReadVoltage(std::string_view text, std::string_view localeSeparator)
{
    TFractionParse parse;
    const std::string_view trimmed = BlanksTrimmed(text);
    std::string_view number = trimmed;
    int scale = 0;  // a power of 1000
    if (number.ends_with("mV")) {
        number.remove_suffix(2);
        scale = -1;
    } else if (number.ends_with("kV")) {
        number.remove_suffix(2);
        scale = 1;
    } else if (number.ends_with('V') || number.ends_with('v')) {
        number.remove_suffix(1);
    }
    number = BlanksTrimmed(number);
    std::optional<TDividerRational> value = ReadDecimal(number, localeSeparator);
    if (!value) {
        parse.error = DividerMessageText(
            TDividerMessage(TDividerMessageKind::VoltageForm, Quotable(trimmed)));
        return parse;
    }
    if (scale < 0)
        value->den *= 1000;
    else if (scale > 0)
        value->num *= 1000;
    *value = Reduced(value->num, value->den);
    // Accepts only volts above 0 and no more than 100000.
    if (value->num <= 0 || value->num > value->den * 100'000) {
        parse.error = DividerMessageText(
            TDividerMessage(TDividerMessageKind::VoltageOutside, Quotable(trimmed)));
        return parse;
    }
    parse.value = value;
    return parse;
}

// When neither side of a dash parses as a resistance, the search moves on to the dash before it. A
// dash in the first position never splits the text, because the low side would be empty.
TTotalRangeParse ReadTotalRange(std::string_view text, std::string_view localeSeparator)
{
    TTotalRangeParse parse;
    // The dash that splits the ends is the last one with a value on either
    // side: a value may not hold one, but a typo may.
    for (std::size_t dash = text.rfind('-'); dash != std::string_view::npos && dash > 0;
         dash = text.rfind('-', dash - 1)) {
        const std::string_view low = BlanksTrimmed(text.substr(0, dash));
        const std::string_view high = BlanksTrimmed(text.substr(dash + 1));
        if (low.empty() || high.empty())
            continue;
        const TResistanceParse lowParse = ParseResistance(low, localeSeparator);
        const TResistanceParse highParse = ParseResistance(high, localeSeparator);
        // The first split that parses returns at once, with both ends set even when the range is
        // then refused as outside or empty.
        if (lowParse.milliohms && highParse.milliohms) {
            parse.lowMilliohms = *lowParse.milliohms;
            parse.highMilliohms = *highParse.milliohms;
            TDividerMessage message(TDividerMessageKind::TotalRangeOutside);
            message.first = PartValueText(parse.lowMilliohms, localeSeparator);
            message.second = PartValueText(parse.highMilliohms, localeSeparator);
            // Ends outside the limits are reported ahead of a low end that is not below the high
            // end.
            if (parse.lowMilliohms < DividerLowestTotal
                || parse.highMilliohms > DividerHighestTotal)
                parse.error = DividerMessageText(message);
            else if (parse.lowMilliohms >= parse.highMilliohms) {
                message.kind = TDividerMessageKind::TotalRangeEmpty;
                parse.error = DividerMessageText(message);
            }
            return parse;
        }
    }
    parse.error = DividerMessageText(
        TDividerMessage(TDividerMessageKind::TotalRangeForm, Quotable(BlanksTrimmed(text))));
    return parse;
}

// In Ratio mode only targetText is read. In the other modes voltageText is read before targetText,
// and the first error found is the one returned.
TDividerTargetParse ReadDividerTarget(TDividerMode mode, std::string_view targetText,
                                      std::string_view voltageText,
                                      std::string_view localeSeparator)
{
    TDividerTargetParse parse;
    TDividerTarget target;
    target.mode = mode;
    if (mode == TDividerMode::Ratio) {
        TFractionParse ratio = ReadDividerRatio(targetText, localeSeparator);
        if (!ratio.value) {
            parse.error = std::move(ratio.error);
            return parse;
        }
        target.ratio = *ratio.value;
        parse.target = target;
        return parse;
    }
    TFractionParse voltage = ReadVoltage(voltageText, localeSeparator);
    if (!voltage.value) {
        parse.error = std::move(voltage.error);
        return parse;
    }
    TFractionParse vout = ReadVoltage(targetText, localeSeparator);
    if (!vout.value) {
        parse.error = std::move(vout.error);
        return parse;
    }
    target.voltage = *voltage.value;
    target.vout = *vout.value;
    // A divider's Vout must lie below its Vin, and a regulator's reference must lie below its
    // output. Equal values are refused in both cases.
    if (mode == TDividerMode::VinVout && target.vout >= target.voltage) {
        TDividerMessage message(TDividerMessageKind::VoutNotBelowVin);
        message.first = VoltText(target.vout, localeSeparator);
        message.second = VoltText(target.voltage, localeSeparator);
        parse.error = DividerMessageText(message);
        return parse;
    }
    if (mode == TDividerMode::Regulator && target.voltage >= target.vout) {
        TDividerMessage message(TDividerMessageKind::VrefNotBelowVout);
        message.first = VoltText(target.voltage, localeSeparator);
        message.second = VoltText(target.vout, localeSeparator);
        parse.error = DividerMessageText(message);
        return parse;
    }
    // Vout / Vin, or for a regulator Vref / Vout: the share R2 takes either way
    target.ratio = mode == TDividerMode::VinVout
        ? Reduced(target.vout.num * target.voltage.den, target.vout.den * target.voltage.num)
        : Reduced(target.voltage.num * target.vout.den, target.voltage.den * target.vout.num);
    parse.target = target;
    return parse;
}

}  // namespace veskarn
