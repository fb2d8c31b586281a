// SPDX-License-Identifier: MIT
#include "model/combine/presenter.h"

#include <cmath>
#include <cstdint>

#include "model/combine/combine.h"
#include "model/numbers/resistance.h"
#include "model/numbers/significant.h"
#include "model/readers/messages.h"

namespace veskarn {

namespace {

const std::string Ohm = "\u03A9";

// A number of ohms in the window's style: the prefix that leaves one to
// three whole digits.
std::string WithPrefix(TSignificant ohms, std::string_view separator)
{
    const int wholeDigits = static_cast<int>(std::to_string(ohms.digits).size()) + ohms.exponent;
    std::string_view prefix;
    if (wholeDigits > 9) {
        prefix = "G";
        ohms.exponent -= 9;
    } else if (wholeDigits > 6) {
        prefix = "M";
        ohms.exponent -= 6;
    } else if (wholeDigits > 3) {
        prefix = "K";
        ohms.exponent -= 3;
    }
    return DecimalText(ohms, separator, false) + std::string(prefix);
}

TUint320 Wide(long long value)
{
    return TUint320(static_cast<std::uint64_t>(value));
}

void AppendFormula(std::string& text, const TNetwork& network, const TNetworkNode& node,
                   std::string_view separator)
{
    if (node.kind == TNodeKind::Part) {
        text += PartName(network.parts[static_cast<std::size_t>(node.part)].milliohms, separator);
        return;
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0)
            text += node.kind == TNodeKind::Series ? " + " : " \u2225 ";
        const TNetworkNode& child = node.children[i];
        const bool compound = child.kind != TNodeKind::Part;
        if (compound)
            text += '(';
        AppendFormula(text, network, child, separator);
        if (compound)
            text += ')';
    }
}

// The size of an error as a percentage, signed.
template <typename TInteger>
std::string PercentText(const TRational<TInteger>& size, bool negative, int significant,
                        std::string_view separator, bool keepZeros)
{
    const TRational<TInteger> percent{size.num * TInteger(100), size.den};
    std::string text(1, negative ? '-' : '+');
    text += DecimalText(RoundSignificantShort(percent, significant, 100), separator, keepZeros);
    return text;
}

template <typename TInteger> TRational<TInteger> Magnitude(TRational<TInteger> value)
{
    if (value.num.IsNegative())
        value.num = -value.num;
    return value;
}

}  // namespace

std::string ErrorPercentText(const TNetworkRational& size, bool negative,
                             std::string_view separator)
{
    if (size.num.IsZero())
        return "exact";
    return PercentText(size, negative, ErrorDigits, separator, true) + '%';
}

std::string ErrorPercentText(const TDividerRational& error, std::string_view separator)
{
    if (error.num.IsZero())
        return "exact";
    return PercentText(Magnitude(error), error.num.IsNegative(), ErrorDigits, separator, true)
        + '%';
}

std::string ErrorPercentNumber(const TNetworkRational& size, bool negative)
{
    if (size.num.IsZero())
        return "0";
    std::string text = PercentText(size, negative, ScriptDigits, ".", false);
    return text.front() == '+' ? text.substr(1) : text;
}

std::string ErrorPercentNumber(const TDividerRational& error)
{
    if (error.num.IsZero())
        return "0";
    std::string text =
        PercentText(Magnitude(error), error.num.IsNegative(), ScriptDigits, ".", false);
    return text.front() == '+' ? text.substr(1) : text;
}

std::string RatioText(const TDividerRational& ratio, std::string_view separator)
{
    if (ratio.num.IsZero())
        return "0";
    return DecimalText(RoundSignificantShort(Magnitude(ratio), ComputedValueDigits, 1), separator,
                       false);
}

std::string PartName(long long milliohms, std::string_view separator)
{
    return ResistanceName(ResistanceOfMilliohms(milliohms), separator);
}

std::string ComputedValueText(const TNetworkRational& milliohms, std::string_view separator,
                              int significant)
{
    if (milliohms.num.IsZero())
        return "0";
    return WithPrefix(
        RoundSignificant(TNetworkRational{milliohms.num, milliohms.den * Wide(1000)}, significant),
        separator);
}

std::string FormulaText(const TNetwork& network, std::string_view separator)
{
    std::string text;
    AppendFormula(text, network, network.root, separator);
    return text;
}

std::string RangeText(const TNetwork& network, std::string_view separator)
{
    const auto [low, high] = NetworkRange(network);
    return ComputedValueText(low, separator) + " - " + ComputedValueText(high, separator);
}

std::string ErrorText(const TCombineAnswer& answer, std::string_view separator)
{
    if (answer.exact)
        return "exact";
    return ErrorPercentText(answer.errorRatio, answer.errorSign < 0, separator);
}

std::string ErrorPercentNumber(const TCombineAnswer& answer)
{
    if (answer.exact)
        return "0";
    return ErrorPercentNumber(answer.errorRatio, answer.errorSign < 0);
}

std::string OhmsText(const TNetworkRational& milliohms)
{
    if (milliohms.num.IsZero())
        return "0";
    return DecimalText(
        RoundSignificant(TNetworkRational{milliohms.num, milliohms.den * Wide(1000)}, 9), ".",
        false);
}

std::string ExactOhmsText(const TNetworkRational& milliohms)
{
    const TNetworkRational ohms = Reduced(milliohms.num, milliohms.den * Wide(1000));
    return ohms.num.ToDecimal() + "/" + ohms.den.ToDecimal();
}

std::string PartOhmsText(long long milliohms)
{
    return ResistanceOhmsText(ResistanceOfMilliohms(milliohms));
}

TAnswerTexts PresentAnswer(const TCombineAnswer& answer, std::string_view separator)
{
    TAnswerTexts texts;
    texts.formula = FormulaText(answer.network, separator);
    // an exact answer is the target, written with all the target's digits
    texts.value = ComputedValueText(answer.valueMilliohms, separator,
                                    answer.exact ? CombineTargetDigits : ComputedValueDigits);
    texts.error = ErrorText(answer, separator);
    texts.range = RangeText(answer.network, separator);
    const std::string errorWords = answer.exact ? texts.error : "error " + texts.error;
    const std::string rest = texts.value + ' ' + Ohm + ", " + errorWords + ", range " + texts.range;
    texts.accessibleName = texts.formula + ": " + rest;
    texts.clipboard = texts.formula + " = " + rest;
    texts.line = texts.formula + " = " + texts.value + ' ' + Ohm + ' ' + texts.error + " ("
        + texts.range + ')';
    return texts;
}

std::string NoneNearerText(int count, int fewer)
{
    TCombineMessage message(TCombineMessageKind::NoneNearer);
    message.count = count;
    message.fewer = fewer;
    return CombineMessageText(message);
}

}  // namespace veskarn
