// SPDX-License-Identifier: MIT
#include "model/readers/dividerinput.h"

#include <array>
#include <cstddef>

#include "model/readers/blanks.h"
#include "model/readers/messages.h"
#include "model/readers/partvalue.h"
#include "model/readers/resistanceread.h"
#include "model/readers/scanner.h"
#include "model/readers/valuegrammar.h"

namespace veskarn {

namespace {

constexpr int MostDigits = 9;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number read, or the message refusing it.
struct TDecimalRead {
    std::optional<TDecimal> value;
    std::optional<TMessage> ambiguity;
    bool read = false;  // the text is a number, whatever its value
};

// A number with "." or the locale's separator, and what follows it checked
// by unitTaken; a mark that may be a grouping ("12.000" where the decimal
// comma is usual) is refused as the value reader refuses it.
template <typename Unit>
TDecimalRead ReadNumberWith(std::string_view text, std::string_view localeSeparator, Unit unitTaken)
{
    TCursor cursor(text, localeSeparator);
    cursor.AllowSpaceGroups();
    cursor.SkipBlanks();
    const std::size_t start = cursor.Position();
    const std::optional<TNumberRead> number = cursor.TakeNumber(true);
    if (!number)
        return {};
    const std::string_view typed = cursor.Slice(start, cursor.Position());
    cursor.SkipBlanks();
    if (!unitTaken(cursor))
        return {};
    cursor.SkipBlanks();
    if (!cursor.AtEnd())
        return {};
    TDecimalRead read;
    read.read = true;
    if (number->asThousands) {
        TMessage message(TMessageKind::AmbiguousThousands, QuotableOrEmpty(typed));
        message.first = *number->asThousands;
        message.second = number->asDecimal;
        if (message.subject.empty())
            message.subject = "The number";
        read.ambiguity = message;
        return read;
    }
    read.value = number->value;
    return read;
}

TDividerRational FractionOf(const TDecimal& value, long long power)
{
    TInt1024 num = 0;
    for (const char digit : value.digits)
        num = num * 10 + (digit - '0');
    TInt1024 scale = 1;
    const long long exponent = value.exponent + power;
    for (long long i = 0; i < (exponent < 0 ? -exponent : exponent); ++i)
        scale *= 10;
    return exponent < 0 ? Reduced(num, scale) : Reduced(num * scale, TInt1024(1));
}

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

TFractionParse Refused(TDividerMessageKind kind, std::string_view typed, long long count = 0)
{
    TDividerMessage message(kind, QuotableOrEmpty(BlanksTrimmed(typed)));
    message.count = count;
    return {std::nullopt, DividerMessageText(message)};
}

// The units of a voltage as the divider writes them, and their powers of ten.
struct TVoltUnit {
    std::string_view spelling;
    int power;
};

constexpr std::array<TVoltUnit, 8> VoltUnits{{
    {"kV", 3},
    {"mV", -3},
    {"\u00B5V", -6},  // micro sign
    {"\u03BCV", -6},  // Greek mu
    {"uV", -6},
    {"nV", -9},
    {"V", 0},
    {"v", 0},
}};

// A voltage's place limits: up to 100 kV, and down to a picovolt.
constexpr long long HighestVoltPlace = 5;
constexpr long long LowestVoltPlace = -12;

}  // namespace

TFractionParse ReadDividerRatio(std::string_view typed, std::string_view localeSeparator)
{
    const std::string readable = ReadableText(typed);
    const std::string_view trimmed = BlanksTrimmed(readable);
    if (const std::size_t slash = trimmed.find('/'); slash != std::string_view::npos) {
        const std::optional<TDividerRational> num = ReadWhole(trimmed.substr(0, slash));
        const std::optional<TDividerRational> den = ReadWhole(trimmed.substr(slash + 1));
        if (!num || !den || den->num == 0)
            return Refused(TDividerMessageKind::RatioForm, trimmed);
        const TDividerRational value = Reduced(num->num, den->num);
        if (!(value.num > 0 && value.num < value.den))
            return Refused(TDividerMessageKind::RatioOutside, trimmed);
        return {value, {}};
    }
    const TDecimalRead read =
        ReadNumberWith(trimmed, localeSeparator, [](TCursor&) { return true; });
    if (read.ambiguity)
        return {std::nullopt, MessageText(*read.ambiguity)};
    if (!read.value)
        return Refused(TDividerMessageKind::RatioForm, trimmed);
    const TDecimal& value = *read.value;
    if (value.IsZero() || value.TopPlace() >= 0)
        return Refused(TDividerMessageKind::RatioOutside, trimmed);
    // the places down to its last digit, as the zeros after the point count
    const long long digits = -value.exponent;
    if (digits > MostDigits + 3 || static_cast<long long>(value.digits.size()) > MostDigits)
        return Refused(TDividerMessageKind::RatioTooManyDigits, trimmed,
                       static_cast<long long>(value.digits.size()));
    return {FractionOf(value, 0), {}};
}

TFractionParse ReadVoltage(std::string_view typed, std::string_view localeSeparator)
{
    const std::string readable = ReadableText(typed);
    const std::string_view trimmed = BlanksTrimmed(readable);
    int power = 0;
    const TDecimalRead read = ReadNumberWith(trimmed, localeSeparator, [&power](TCursor& cursor) {
        for (const TVoltUnit& unit : VoltUnits)
            if (cursor.Take(unit.spelling)) {
                power = unit.power;
                return true;
            }
        return true;
    });
    if (read.ambiguity)
        return {std::nullopt, MessageText(*read.ambiguity)};
    if (!read.value)
        return Refused(TDividerMessageKind::VoltageForm, trimmed);
    const TDecimal& value = *read.value;
    const long long top = value.TopPlace() + power;
    if (value.IsZero() || top < LowestVoltPlace || top > HighestVoltPlace
        || (top == HighestVoltPlace && value.digits != "1"))
        return Refused(TDividerMessageKind::VoltageOutside, trimmed);
    if (static_cast<long long>(value.digits.size()) > MostDigits)
        return Refused(TDividerMessageKind::VoltageTooManyDigits, trimmed,
                       static_cast<long long>(value.digits.size()));
    return {FractionOf(value, power), {}};
}

namespace {

TTotalRangeParse TotalRange(const TRangeRead& read, std::string_view localeSeparator)
{
    TTotalRangeParse parse{read.lowMilliohms, read.highMilliohms, read.error};
    if (!parse.error.empty())
        return parse;
    TDividerMessage message(TDividerMessageKind::TotalRangeOutside);
    message.first = PartValueText(parse.lowMilliohms, localeSeparator);
    message.second = PartValueText(parse.highMilliohms, localeSeparator);
    if (parse.lowMilliohms < DividerLowestTotal || parse.highMilliohms > DividerHighestTotal) {
        parse.error = DividerMessageText(message);
    } else if (parse.lowMilliohms >= parse.highMilliohms) {
        message.kind = TDividerMessageKind::TotalRangeEmpty;
        parse.error = DividerMessageText(message);
    }
    return parse;
}

}  // namespace

TTotalRangeParse ReadTotalRange(std::string_view text, std::string_view localeSeparator)
{
    return TotalRange(ReadRange(text, localeSeparator), localeSeparator);
}

TTotalRangeParse ReadTotalRange(std::string_view low, std::string_view high,
                                std::string_view localeSeparator)
{
    return TotalRange(ReadRange(low, high, localeSeparator), localeSeparator);
}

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
