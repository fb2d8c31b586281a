// SPDX-License-Identifier: MIT
#include "model/readers/resistanceread.h"

#include <utility>

#include "model/readers/messages.h"
#include "model/readers/partvalue.h"
#include "model/readers/scanner.h"
#include "model/readers/valueentry.h"

namespace veskarn {

namespace {

// Turns typed text into a resistance, a target or a range, or into a refusal sentence built from a
// TMessage by MessageText. ReadResistance takes a plain number first and falls back to ParseValue
// when more text follows, so that a description or a colour list gives the value its bands read.
// ResistanceOfTyped then checks the typed number's ambiguity, place and digit count. ReadTarget
// and ReadRangeEnd narrow a read resistance further. The two ReadRange overloads wrap an end's
// refusal as the sentence for the low or the high end.
TResistanceRead Refused(const TMessage& message)
{
    return {std::nullopt, MessageText(message)};
}

TResistanceRead Refused(TMessageKind kind, std::string_view subject = {})
{
    return Refused(TMessage{kind, QuotableOrEmpty(subject)});
}

// An empty locale separator falls back to a point, so a refusal never shows numbers without one.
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
    // Zero is accepted before the place and digit checks, so it is never refused as too small.
    if (value.IsZero())
        return {TResistance{}, {}};
    TMessage message(TMessageKind::ResistanceTooManyDigits, QuotableOrEmpty(typed.typed));
    message.separator = SeparatorOrPoint(localeSeparator);
    message.milli = typed.milli;
    const long long top = value.TopPlace();
    // The TopPlace bounds come first, and only they set outOfBounds, which lets a caller tell a
    // value outside the parts' reach from a malformed one.
    if (top < ResistanceLowestPlace || top > ResistanceHighestPlace) {
        message.kind = top < ResistanceLowestPlace ? TMessageKind::ResistanceTooSmall
                                                   : TMessageKind::ResistanceTooLarge;
        TResistanceRead read = Refused(message);
        read.outOfBounds = true;
        return read;
    }
    // Too many significant digits is refused with the count of digits the typed value holds.
    if (value.digits.size() > static_cast<std::size_t>(ResistanceMostDigits)) {
        message.count = static_cast<long long>(value.digits.size());
        return Refused(message);
    }
    return {MakeResistance(SignificandOf(value), static_cast<int>(value.exponent)), {}};
}

TResistanceRead ReadResistance(std::string_view input, std::string_view localeSeparator)
{
    const std::string readable = ReadableText(input);
    const std::string_view text = readable;
    TCursor cursor(text, localeSeparator);
    cursor.AllowSpaceGroups();
    cursor.SkipBlanks();
    if (cursor.AtEnd())
        return Refused(TMessageKind::EmptyValue);
    // Only a minus or U+2212 directly before a digit or a point counts as a negative value; any
    // other dash is left for the readings below.
    const bool negative = cursor.Try([&cursor]() {
        return (cursor.Take("-") || cursor.Take("\u2212"))
            && (cursor.AtDigit() || cursor.Peek() == '.');
    });
    if (negative)
        return Refused(TMessageKind::NegativeValue);
    const std::optional<TTypedValue> typed = TakeResistance(cursor, true);
    cursor.SkipBlanks();
    // The whole input is one value with nothing after it, so ParseValue is not needed.
    if (typed && cursor.AtEnd())
        return ResistanceOfTyped(*typed, localeSeparator);
    // A tolerance, range or ppm after the value, as Copy Reading writes them,
    // is checked as Paste Value checks it, and then not used; a description
    // or a colour list gives the value it names.
    const TValueParse whole = ParseValue(text, localeSeparator, false);
    // A description or a colour list is judged by ParseValue alone: its refusal is passed on
    // unchanged, and otherwise its value bands become the resistance in milliohms.
    if (whole.readAs == TReadAs::Description || whole.readAs == TReadAs::ColourList) {
        if (!whole.entry)
            return {std::nullopt, whole.error};
        return {ResistanceOfMilliohms(BandsMilliohms(whole.entry->bands)), {}};
    }
    if (!typed)
        return Refused(TMessageKind::NotANumber);
    // The text after the number is neither a value nor a tolerance, range or ppm that ParseValue
    // accepts, so the refusal quotes that trimmed rest.
    if (!whole.entry || whole.readAs != TReadAs::Value)
        return Refused(TMessageKind::TextAfterValue, Trimmed(cursor.Rest()));
    return ResistanceOfTyped(*typed, localeSeparator);
}

TResistanceRead ReadTarget(std::string_view text, std::string_view localeSeparator)
{
    TResistanceRead read = ReadResistance(text, localeSeparator);
    if (!read.value)
        return read;
    // One message serves all three refusals below; only its kind changes.
    TMessage message(TMessageKind::TargetZero, QuotableOrEmpty(Trimmed(text)));
    message.separator = SeparatorOrPoint(localeSeparator);
    // A read of zero is refused as TargetZero before the lower bound is checked.
    if (read.value->digits == 0)
        return Refused(message);
    if (*read.value < LowestTarget) {
        message.kind = TMessageKind::TargetTooSmall;
        // 2m2: say what was read, as m and M are easily swapped
        TCursor cursor(text, localeSeparator);
        cursor.SkipBlanks();
        // The start is read again only to learn whether m was typed; where no number is taken,
        // value_or gives a default with milli false.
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
    // A value finer than a whole milliohm is refused and marked outOfBounds, as a value beyond the
    // parts' reach is.
    if (const std::optional<long long> milliohms = WholeMilliohms(*read.value))
        return {*milliohms, {}, false};
    TMessage message(TMessageKind::ResistanceFinerThanMilliohm, QuotableOrEmpty(Trimmed(text)));
    message.separator = SeparatorOrPoint(localeSeparator);
    return {std::nullopt, MessageText(message), true};
}

namespace {

TRangeRead RangeRefused(TMessageKind kind, std::string reason)
{
    TMessage message(kind);
    message.first = std::move(reason);
    return {0, 0, MessageText(message)};
}

}  // namespace

TRangeRead ReadRange(std::string_view low, std::string_view high, std::string_view localeSeparator)
{
    // The low end is read first, so when both ends are faulty only the low end's reason is given.
    const TMilliohmsRead lowRead = ReadRangeEnd(low, localeSeparator);
    if (!lowRead.milliohms)
        return RangeRefused(TMessageKind::RangeLowEnd, lowRead.error);
    const TMilliohmsRead highRead = ReadRangeEnd(high, localeSeparator);
    if (!highRead.milliohms)
        return RangeRefused(TMessageKind::RangeHighEnd, highRead.error);
    return {*lowRead.milliohms, *highRead.milliohms, {}};
}

TRangeRead ReadRange(std::string_view typed, std::string_view localeSeparator)
{
    const std::string readable = ReadableText(typed);
    const std::string_view text = readable;
    // Where no dash parts two values, the first whose one end reads names
    // the other as the fault.
    std::optional<TRangeRead> endRefused;
    // Splits are tried from the last dash leftward, and a dash at the very start is never a split.
    // For "1k - 2k" the only dash gives "1k" and "2k".
    for (std::size_t dash = text.rfind('-'); dash != std::string_view::npos && dash > 0;
         dash = text.rfind('-', dash - 1)) {
        const std::string_view low = Trimmed(text.substr(0, dash));
        const std::string_view high = Trimmed(text.substr(dash + 1));
        if (low.empty() || high.empty())
            continue;
        const TMilliohmsRead lowRead = ReadRangeEnd(low, localeSeparator);
        const TMilliohmsRead highRead = ReadRangeEnd(high, localeSeparator);
        if (lowRead.milliohms && highRead.milliohms)
            return {*lowRead.milliohms, *highRead.milliohms, {}};
        // Only the first split where exactly one end reads keeps a refusal, which names the other
        // end; later splits cannot replace it.
        if (!endRefused && highRead.milliohms)
            endRefused = RangeRefused(TMessageKind::RangeLowEnd, lowRead.error);
        if (!endRefused && lowRead.milliohms)
            endRefused = RangeRefused(TMessageKind::RangeHighEnd, highRead.error);
    }
    if (endRefused)
        return *endRefused;
    // No split had even one readable end, so the whole text is refused as not being a range.
    return {0, 0, MessageText(TMessage(TMessageKind::RangeForm, QuotableOrEmpty(Trimmed(text))))};
}

}  // namespace veskarn
