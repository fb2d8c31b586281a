// SPDX-License-Identifier: MIT
#include "model/readers/resistanceread.h"

#include "model/readers/messages.h"
#include "model/readers/valueentry.h"

namespace veskarn {

namespace {

TResistanceRead Refused(const TMessage& message)
{
    return {std::nullopt, MessageText(message)};
}

TResistanceRead Refused(TMessageKind kind, std::string_view subject = {})
{
    return Refused(TMessage{kind, QuotableOrEmpty(subject)});
}

std::string_view SeparatorOrPoint(std::string_view localeSeparator)
{
    return localeSeparator.empty() ? std::string_view(".") : localeSeparator;
}

}  // namespace

TResistanceRead ResistanceOfTyped(const TTypedValue& typed, std::string_view localeSeparator)
{
    if (const std::optional<TMessage> ambiguity = AmbiguityOf(typed))
        return Refused(*ambiguity);
    const TDecimal& value = typed.value;
    if (value.IsZero())
        return {TResistance{}, {}};
    TMessage message(TMessageKind::ResistanceTooManyDigits, QuotableOrEmpty(typed.typed));
    message.separator = SeparatorOrPoint(localeSeparator);
    message.milli = typed.milli;
    const long long top = value.TopPlace();
    if (top < ResistanceLowestPlace || top > ResistanceHighestPlace) {
        message.kind = top < ResistanceLowestPlace ? TMessageKind::ResistanceTooSmall
                                                   : TMessageKind::ResistanceTooLarge;
        TResistanceRead read = Refused(message);
        read.outOfBounds = true;
        return read;
    }
    if (value.digits.size() > static_cast<std::size_t>(ResistanceMostDigits)) {
        message.count = static_cast<long long>(value.digits.size());
        return Refused(message);
    }
    return {MakeResistance(SignificandOf(value), static_cast<int>(value.exponent)), {}};
}

TResistanceRead ReadResistance(std::string_view text, std::string_view localeSeparator)
{
    TCursor cursor(text, localeSeparator);
    cursor.SkipBlanks();
    if (cursor.AtEnd())
        return Refused(TMessageKind::EmptyValue);
    const bool negative = cursor.Try([&cursor]() {
        return (cursor.Take("-") || cursor.Take("\u2212"))
            && (cursor.AtDigit() || cursor.Peek() == '.');
    });
    if (negative)
        return Refused(TMessageKind::NegativeValue);
    const std::optional<TTypedValue> typed = TakeResistance(cursor, true);
    if (!typed)
        return Refused(TMessageKind::NotANumber);
    cursor.SkipBlanks();
    // A tolerance, range or ppm after the value, as Copy Reading writes them,
    // is checked as Paste Value checks it, and then not used.
    if (!cursor.AtEnd()) {
        const TValueParse whole = ParseValue(text, localeSeparator, false);
        if (!whole.entry || whole.readAs != TReadAs::Value)
            return Refused(TMessageKind::TextAfterValue, Trimmed(cursor.Rest()));
    }
    return ResistanceOfTyped(*typed, localeSeparator);
}

TResistanceRead ReadTarget(std::string_view text, std::string_view localeSeparator)
{
    TResistanceRead read = ReadResistance(text, localeSeparator);
    if (!read.value)
        return read;
    TMessage message(TMessageKind::TargetZero, QuotableOrEmpty(Trimmed(text)));
    message.separator = SeparatorOrPoint(localeSeparator);
    if (read.value->digits == 0)
        return Refused(message);
    if (*read.value < LowestTarget) {
        message.kind = TMessageKind::TargetTooSmall;
        // 2m2: say what was read, as m and M are easily swapped
        TCursor cursor(text, localeSeparator);
        cursor.SkipBlanks();
        message.milli = TakeResistance(cursor, true).value_or(TTypedValue{}).milli;
        return Refused(message);
    }
    if (*read.value > HighestTarget) {
        message.kind = TMessageKind::TargetTooLarge;
        return Refused(message);
    }
    return read;
}

TMilliohmsRead ReadRangeEnd(std::string_view text, std::string_view localeSeparator)
{
    const TResistanceRead read = ReadResistance(text, localeSeparator);
    if (!read.value)
        return {std::nullopt, read.error, read.outOfBounds};
    if (const std::optional<long long> milliohms = WholeMilliohms(*read.value))
        return {*milliohms, {}, false};
    TMessage message(TMessageKind::ResistanceFinerThanMilliohm, QuotableOrEmpty(Trimmed(text)));
    message.separator = SeparatorOrPoint(localeSeparator);
    return {std::nullopt, MessageText(message), true};
}

}  // namespace veskarn
