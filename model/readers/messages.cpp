// SPDX-License-Identifier: MIT
#include "model/readers/messages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <variant>

#include "model/colourcode/bandkinds.h"

namespace veskarn {

namespace {

// The Greek capital omega, written as a UTF-8 escape and appended to values in ohms throughout the
// sentences below.
const std::string Ohm = "\u03A9";

// Wraps the text in typographic double quotes rather than ASCII ones.
std::string Quoted(const std::string& text)
{
    return "\u201C" + text + "\u201D";
}

// The subject as the start of a sentence, or a general name for it.
std::string SubjectOr(const TMessage& message, const char* general)
{
    // Used where the subject opens a sentence unquoted; QuotedOr below quotes it instead.
    return message.subject.empty() ? std::string(general) : message.subject;
}

std::string QuotedOr(const TMessage& message, const char* general)
{
    return message.subject.empty() ? std::string(general) : Quoted(message.subject);
}

// The milli/mega hint goes before the sentence's full stop, and the nearest value becomes a
// sentence of its own: "<text>: m means milli and M mega. Nearest: <nearest>."
std::string WithNearest(std::string text, const TMessage& message)
{
    if (message.milli)
        text += ": m means milli and M mega";
    text += '.';
    if (!message.nearest.empty())
        text += " Nearest: " + message.nearest + '.';
    return text;
}

std::string SmallestStep(const std::string& separator)
{
    // With a comma separator this gives "0,01 Ω".
    return "0" + separator + "01 " + Ohm;
}

// "a, b and c"
std::string JoinedList(const std::vector<std::string>& items)
{
    // Items a, b, c give "a, b and c": the last join is " and ", the earlier ones ", ". Two items
    // give "a and b", one item stands alone, and none gives an empty string.
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// The series' neighbours of a value that is not one of its own.
std::string NearestValues(const std::optional<TSeriesValue>& below,
                          const std::optional<TSeriesValue>& above)
{
    // The result starts with a blank so it can follow a finished sentence, and is empty when
    // neither neighbour exists. A neighbour flagged finer is named as such; when both are flagged,
    // one clause covers them.
    const std::string finer = "finer than the bands can show";
    if (below && above) {
        std::string text = " Nearest: " + below->text + " and " + above->text;
        if (below->finer && above->finer)
            text += ", " + finer;
        else if (below->finer)
            text += "; " + below->text + " is " + finer;
        else if (above->finer)
            text += "; " + above->text + " is " + finer;
        return text + '.';
    }
    // With no neighbour above, the text says why: none exists up to 999G.
    if (below)
        return " Nearest: " + below->text + " (none above within 999G).";
    if (above)
        return " Nearest: " + above->text + '.';
    return {};
}

}  // namespace

std::string OfferedTolerances(const std::string& separator)
{
    // Sorts a copy of the tolerance table by hundredths, so the list runs from the smallest
    // tolerance up whatever order the table keeps. Each tolerance is written with the given
    // separator, and JoinedList makes them one phrase.
    std::array<TToleranceKind, ToleranceKinds.size()> sorted = ToleranceKinds;
    std::sort(sorted.begin(), sorted.end(), [](const TToleranceKind& a, const TToleranceKind& b) {
        return a.hundredths < b.hundredths;
    });
    std::vector<std::string> texts;
    texts.reserve(sorted.size());
    for (const TToleranceKind& kind : sorted)
        texts.push_back(ToleranceTextWith(kind, separator));
    return JoinedList(texts);
}

// The subject, or "The value" in its place, is computed once for the cases that open with it. Each
// case returns a whole sentence, and the empty string at the end covers a kind value outside the
// listed enumerators.
std::string MessageText(const TMessage& message)
{
    const std::string value = SubjectOr(message, "The value");
    switch (message.kind) {
    // These first refusals ignore the subject and return fixed sentences.
    case TMessageKind::EmptyValue:
        return "Type a value, such as 4700, 4.7K or 4K7.";
    case TMessageKind::NegativeValue:
        return "A resistance cannot be negative.";
    case TMessageKind::NotANumber:
        return "Not a value: write a number, such as 4700, 4.7K or 4K7.";
    // When first is filled, it is written as a value in mΩ after "is", so a swapped m and M shows
    // at once; otherwise the sentence says only "is below".
    case TMessageKind::BelowSmallest:
        // 2m2: say what was read, as m and M are easily swapped.
        return WithNearest(
            value + (message.first.empty() ? " is" : " is " + message.first + " m" + Ohm + ",")
                + " below " + SmallestStep(message.separator)
                + ", the smallest value the bands hold other than 0",
            message);
    case TMessageKind::AboveLargest:
        return WithNearest(value + " is above 999G, the largest value the bands hold", message);
    // Unlike AboveLargest, no nearest value is added; the sentence ends on the hint about T.
    case TMessageKind::TeraValue:
        return value + " is above 999G, the largest value the bands hold: T means tera.";
    case TMessageKind::TooManyDigits:
        // count carries the number of significant digits the value needs, as the caller sets it.
        return WithNearest(value + " needs " + std::to_string(message.count)
                               + " significant digits; the bands hold 3",
                           message);
    case TMessageKind::FinerThanStep:
        return WithNearest(value + " is finer than the smallest step the bands hold, "
                               + SmallestStep(message.separator),
                           message);
    case TMessageKind::AmbiguousThousands:
        // first and second are the two readings; each appears twice, once as a meaning and once as
        // what to type.
        return value + " may mean " + message.first + " or " + message.second + " here: write "
            + message.first + " or " + message.second + ".";
    case TMessageKind::TextAfterValue:
        // With no subject, the trailing text is named in general instead of quoted.
        return message.subject.empty()
            ? "The text after the value is not a unit or a tolerance."
            : Quoted(message.subject) + " after the value is not a unit or a tolerance.";
    case TMessageKind::ToleranceNotOffered:
        // subject holds the bare number, written as ±subject%; the offered list uses the message's
        // separator.
        return (message.subject.empty() ? std::string("That tolerance")
                                        : "\u00B1" + message.subject + "%")
            + " is not a tolerance the bands offer: " + OfferedTolerances(message.separator) + ".";
    case TMessageKind::TemperatureNotOffered:
        // The four offered coefficients are fixed in this text, not read from a table.
        return (message.subject.empty() ? std::string("That temperature coefficient")
                                        : message.subject + " ppm/C\u00B0")
            + " is not a temperature band: the bands offer 100, 50, 25 and 15 ppm/C\u00B0.";
    case TMessageKind::RangeNotTwoValues:
        return "The range in parentheses is not two values, such as (4.465K - 4.935K).";
    case TMessageKind::RangeMismatch:
        // An empty second gives "with no tolerance". Here nearest carries the span that value and
        // tolerance cover, not a nearest value.
        return "The range in parentheses does not match " + message.first
            + (message.second.empty() ? std::string(" with no tolerance") : " at " + message.second)
            + ", which spans " + message.nearest + ".";
    case TMessageKind::RangeFitsSeveral:
        // first names the tolerances the range fits, already joined into one phrase.
        return "The range in parentheses fits " + message.first
            + " alike: write the tolerance before it.";
    case TMessageKind::BandsCannotHold:
        return "The bands cannot hold this value.";
    case TMessageKind::EmptyMarking:
        return "Type a marking, such as 472, 4702, 4R7 or 01C.";
    case TMessageKind::MarkingForm:
        return QuotedOr(message, "The text")
            + " is not an SMD marking: write 3 or 4 digits (472, 4702), R as the point (4R7, "
              "R47, 10R0), or an EIA-96 code of two digits and a letter (01C).";
    case TMessageKind::MarkingCodeOutOfRange:
        return QuotedOr(message, "The code")
            + " is not an EIA-96 code: its two digits run from 01 to 96.";
    case TMessageKind::DescriptionNoResistance:
        return "The description names no resistance: write it with a unit or a prefix, such "
               "as 4.7K, 4700 ohm or 4k7.";
    case TMessageKind::DescriptionTwoResistances:
        return "The description names two resistances"
            + (message.first.empty() ? std::string()
                                     : ", " + message.first + " and " + message.second)
            + ": leave one.";
    case TMessageKind::DescriptionBareNumber:
        // Quotes the bare number twice, once as found and once with " ohm" appended as the form to
        // type.
        return QuotedOr(message, "A number") + " has no unit: write "
            + (message.subject.empty() ? std::string("it") : Quoted(message.subject + " ohm"))
            + " if it is the resistance.";
    case TMessageKind::DescriptionTwoTolerances:
        return "The description names two tolerances, " + message.first + " and " + message.second
            + ": leave one.";
    case TMessageKind::DescriptionTwoTemperatures:
        return "The description names two temperature coefficients, " + message.first + " and "
            + message.second + ": leave one.";
    case TMessageKind::DescriptionUnknownToken:
        return QuotedOr(message, "Part of the text")
            + " is not a resistance, a tolerance, a temperature coefficient, a power, a voltage, "
              "a package or a word.";
    case TMessageKind::DescriptionLetterAfterWord:
        // first is the word the letter follows; without it the sentence speaks of a word in
        // general.
        return QuotedOr(message, "A letter")
            + (message.first.empty() ? std::string(" after a word")
                                     : " after " + Quoted(message.first))
            + " may be a tolerance letter or belong to the word: write the tolerance as a "
              "percentage, such as 5%.";
    case TMessageKind::DescriptionColours:
        // An empty first means the colours name no part; otherwise first carries the reason they
        // are refused.
        return "The colours in the description "
            + (message.first.empty() ? std::string("are no part the bands show.")
                                     : "are refused: " + message.first);
    case TMessageKind::DescriptionColoursDisagree:
        return "The description names " + message.first + ", but its colours read " + message.second
            + ": leave one.";
    case TMessageKind::ColourListLength:
        return "A colour list names 3 to 6 bands; this one names " + std::to_string(message.count)
            + ".";
    case TMessageKind::ColourNotOffered:
        // count carries the band's position here, not a quantity.
        return "Band " + std::to_string(message.count) + " is the " + message.first + ", which "
            + message.second + " cannot be.";
    case TMessageKind::ResistanceTooManyDigits:
        // Unlike TooManyDigits, no nearest value is offered here.
        return value + " has " + std::to_string(message.count)
            + " significant digits; a resistance is read to 9 at most.";
    case TMessageKind::ResistanceTooSmall:
        // The bound is written with the message's separator, so a comma locale reads 0,000001 Ω.
        return WithNearest(value + " is below 0" + message.separator + "000001 " + Ohm
                               + ", too small to be read here",
                           message);
    case TMessageKind::ResistanceTooLarge:
        return value + " is 1000G " + Ohm + " or more, too large to be read here.";
    case TMessageKind::ResistanceFinerThanMilliohm:
        return value + " is finer than 0" + message.separator + "001 " + Ohm
            + ", the smallest step the search takes.";
    case TMessageKind::TargetZero:
        return "Give a target above 0 " + Ohm + ": a wire makes 0 " + Ohm + ".";
    case TMessageKind::TargetTooSmall:
        return WithNearest(value + " is below " + SmallestStep(message.separator)
                               + ", the smallest target the search takes",
                           message);
    case TMessageKind::TargetTooLarge:
        return value + " is above 10G " + Ohm + ", the largest target the search takes.";
    case TMessageKind::RangeForm:
        return QuotedOr(message, "The range")
            + " is not two values with a dash between them, such as 10-1M.";
    case TMessageKind::RangeLowEnd:
        return "The range's low end: " + message.first;
    case TMessageKind::RangeHighEnd:
        return "The range's high end: " + message.first;
    case TMessageKind::StockEmpty:
        return "The stock list is empty: give values such as 10, 22, 47, 1k, 2k2.";
    case TMessageKind::StockTooManyEntries:
        // The single count serves as the limit in both halves of the sentence.
        return "The stock list has more than " + std::to_string(message.count)
            + " entries; it can hold " + std::to_string(message.count) + " at most.";
    case TMessageKind::StockEntryRefused:
        // first carries the reason. The Stock kinds below start lower case and name no subject
        // because they are written to follow "Entry N: ", as in "Entry 3 (“…”): a count runs to
        // 1000 at most."
        return "Entry " + std::to_string(message.count)
            + (message.subject.empty() ? std::string() : " (" + Quoted(message.subject) + ")")
            + ": " + message.first;
    case TMessageKind::StockNoValueBefore:
        return QuotedOr(message, "A tolerance or count")
            + " stands with no value before it: write it after the value, as in 4k7 1% x2.";
    case TMessageKind::StockZero:
        return "a 0 " + Ohm + " link cannot be part of a network.";
    case TMessageKind::StockOutsideParts:
        return "it is outside 0.1 " + Ohm + " to 100M " + Ohm + ", the parts the search takes.";
    case TMessageKind::StockFinerThanMilliohm:
        return "it is finer than 0.001 " + Ohm + ", the smallest step the search takes.";
    case TMessageKind::StockTwoTolerances:
        return "it gives two tolerances: leave one.";
    case TMessageKind::StockTwoCounts:
        return "it gives two counts: leave one.";
    case TMessageKind::StockZeroCount:
        return "x0 leaves the part out: delete the entry instead.";
    case TMessageKind::StockCountTooLarge:
        return "a count runs to 1000 at most.";
    case TMessageKind::StockTwoReadings: {
        // count is the number of parts in the second reading. With a comma as separator the advice
        // offers a line per part or a blank after each comma; otherwise it offers writing first
        // for one part, or blanks for count parts.
        const std::string parts = std::to_string(message.count) + " parts";
        return QuotedOr(message, "An entry") + " may be one part, " + message.first + ", or "
            + parts + ", " + message.second + ": "
            + (message.separator == ","
                   ? "give each part a line of its own, or put a blank after each comma."
                   : "write " + message.first
                       + " for one part, or put a blank after each comma for "
                       + std::to_string(message.count) + ".");
    }
    case TMessageKind::StockListChanged:
        // first sits between two sentences, so it is expected to end with its own full stop.
        return "Your kept stock list reads differently now that lists take tolerances, counts "
               "and comments: "
            + message.first + " Check it before you search.";
    case TMessageKind::StockListReadsAs:
        // Starts lower case, like the Stock fragments, to follow other text.
        return "it now reads as " + message.first + ", not " + message.second + ".";
    case TMessageKind::ReadFromDescription:
        return "Read " + message.first + " from the description.";
    case TMessageKind::ReadFromColours:
        return "Read " + message.first + " from the colours.";
    case TMessageKind::ReadAsMarking:
        return "Read " + message.subject + " as an SMD marking.";
    case TMessageKind::MarkingSetsPrecision:
        return "Read " + message.subject + " as an SMD marking: " + message.first
            + ", a \u00B11% part.";
    case TMessageKind::MarkingKeepsTolerance:
        return "Read " + message.subject + " as an SMD marking: " + message.first
            + "; it names no tolerance, so the tolerance stays as it is.";
    case TMessageKind::AlsoAMarking:
        return "As an SMD marking, " + message.subject + " reads " + message.first + " (F3).";
    case TMessageKind::MarkingAlsoOhms:
        // subject is the typed code, such as 47R, and first the whole-ohm value, as
        // MarkingAlsoOhmsText fills them.
        return message.subject + " is also how some parts write " + message.first + ".";
    }
    return {};
}

std::string SeriesMessageText(const TSeriesMessage& message)
{
    const std::string& series = message.series;
    // Built once and shared by the three cases that name the series' tolerance.
    const std::string forTolerance = " (the series for " + message.tolerance + ')';
    switch (message.kind) {
    case TSeriesMessageKind::ZeroLink:
        return "Zero-ohm link: not a value of " + series + forTolerance
            + " or of any other series.";
    case TSeriesMessageKind::Standard:
        return "Standard " + series + " value" + forTolerance
            + (message.others.empty() ? std::string() : "; also in " + JoinedList(message.others))
            + '.';
    case TSeriesMessageKind::NotStandard:
        // NearestValues begins with its own blank, so it follows the full stop directly.
        return "Not a standard " + series + " value" + forTolerance
            + (message.others.empty() ? std::string()
                                      : ", though it is in " + JoinedList(message.others))
            + '.' + NearestValues(message.first, message.second);
    case TSeriesMessageKind::NothingBelowZero:
        return "Nothing is below a zero-ohm link.";
    case TSeriesMessageKind::NoLarger:
        return "No larger " + series + " value: the bands reach no further than 999G " + Ohm + '.';
    case TSeriesMessageKind::NoSmaller:
        return "No smaller " + series + " value: below 0" + message.separator + "1 " + Ohm
            + " the first band would be Black.";
    case TSeriesMessageKind::PassedOver: {
        const std::string first = message.first ? message.first->text : std::string();
        // A count of 1 names first alone; otherwise the sentence spans first to last. A missing
        // end is written as empty text.
        if (message.count == 1)
            return "Passed over " + first + ", an " + series
                + " value finer than the bands can show.";
        const std::string last = message.second ? message.second->text : std::string();
        return "Passed over " + first + " to " + last + ": " + std::to_string(message.count) + ' '
            + series + " values finer than the bands can show.";
    }
    }
    return {};
}

std::string OtherReadingChange(const TOtherMessage& message)
{
    switch (message.kind) {
    case TOtherMessageKind::OtherEnd:
        return "read from the other end";
    case TOtherMessageKind::LookAlike:
        return "band " + std::to_string(message.band) + ' ' + message.to + " instead of "
            + message.from;
    }
    return {};
}

std::string OtherReadingMenuText(const TOtherMessage& message)
{
    // The menu line holds the change, value and tolerance; LookAlike omits the tolerance when it
    // is empty. The series verdict follows an en dash, and "(unlikely)" comes last.
    std::string text;
    switch (message.kind) {
    case TOtherMessageKind::OtherEnd:
        text = "Other end: " + message.value + ' ' + Ohm + ' ' + message.tolerance + " ("
            + message.colours + ')';
        break;
    case TOtherMessageKind::LookAlike:
        text = "Band " + std::to_string(message.band) + ' ' + message.to + ", not " + message.from
            + ": " + message.value + ' ' + Ohm;
        if (!message.tolerance.empty())
            text += ' ' + message.tolerance;
        break;
    }
    text += (message.standard ? " \u2013 standard " : " \u2013 not in ") + message.series;
    return message.unlikely ? text + " (unlikely)" : text;
}

std::string StandardOtherReadingText(const TOtherMessage& message, std::string_view readSeries)
{
    std::string text;
    switch (message.kind) {
    case TOtherMessageKind::OtherEnd:
        text = "Read from the other end, it is " + message.value + ' ' + message.tolerance;
        break;
    case TOtherMessageKind::LookAlike:
        text = "Band " + std::to_string(message.band) + ' ' + message.to + " instead of "
            + message.from + " reads " + message.value;
        if (!message.tolerance.empty())
            text += ' ' + message.tolerance;
        break;
    }
    text += ", a standard ";
    // The series is named only when it differs from readSeries, so a reading in the same series
    // ends "a standard value."
    if (message.series != readSeries)
        text += message.series + ' ';
    return text + "value.";
}

std::string CombineMessageText(const TCombineMessage& message)
{
    switch (message.kind) {
    case TCombineMessageKind::PartsOutsideRange:
        return "The parts must lie between " + message.first + ' ' + Ohm + " and " + message.second
            + ' ' + Ohm + '.';
    case TCombineMessageKind::RangeReversed:
        return "The parts' range ends below its start.";
    case TCombineMessageKind::StockTolerance:
        return "The stock entry " + Quoted(message.first)
            + " cannot be used: its tolerance must lie between 0% and 20%.";
    case TCombineMessageKind::StockTooLong:
        return "The stock list holds more than " + message.first + " values.";
    case TCombineMessageKind::StockBelowLowest:
        return "The stock entry " + Quoted(message.first) + " cannot be used: it is below "
            + message.second + ' ' + Ohm + ", the smallest part the search takes.";
    case TCombineMessageKind::StockAboveHighest:
        return "The stock entry " + Quoted(message.first) + " cannot be used: it is above "
            + message.second + ", the largest part the search takes.";
    case TCombineMessageKind::NoPartInRange:
        return "No " + message.subject + " value lies between " + message.first + " and "
            + message.second + '.';
    case TCombineMessageKind::StockEmpty:
        return "The stock list holds no value.";
    case TCombineMessageKind::TargetZero:
        return "Give a target above 0 " + Ohm + ": a wire makes 0 " + Ohm + '.';
    case TCombineMessageKind::TargetTooSmall:
        return "The target is below " + message.first + ' ' + Ohm
            + ", the smallest the search takes.";
    case TCombineMessageKind::TargetTooLarge:
        return "The target is above " + message.first + ", the largest the search takes.";
    case TCombineMessageKind::PartCount:
        return "The number of parts must be 1 to " + std::to_string(message.count) + '.';
    case TCombineMessageKind::NoneNearer:
        // count 3 and fewer 1 give "3 parts: none nearer than 1 part"; a fewer above 1 takes
        // "parts".
        return std::to_string(message.count) + " parts: none nearer than "
            + std::to_string(message.fewer) + (message.fewer == 1 ? " part" : " parts");
    case TCombineMessageKind::SearchIncomplete:
        return "The search could not be completed exactly, so it gives no answer for this "
               "target rather than a wrong one.";
    case TCombineMessageKind::NoPartLeft:
        return "Leaving out the part of the target's own value, " + message.subject
            + ", leaves no part to combine.";
    }
    return {};
}

std::string DividerMessageText(const TDividerMessage& message)
{
    // The subject is quoted once here. Each case opens with it, places it after "The ratio" or
    // "The voltage", or falls back to a general name when it is empty.
    const std::string subject = message.subject.empty() ? std::string() : Quoted(message.subject);
    switch (message.kind) {
    case TDividerMessageKind::RatioForm:
        return (subject.empty() ? std::string("The text") : subject)
            + " is not a ratio: write a number between 0 and 1, such as 0.2424, or a fraction such "
              "as 8/33.";
    case TDividerMessageKind::RatioOutside:
        return (subject.empty() ? std::string("The ratio") : "The ratio " + subject)
            + " is not between 0 and 1: a divider's output lies strictly between ground and its "
              "input.";
    case TDividerMessageKind::RatioTooManyDigits:
        return (subject.empty() ? std::string("The ratio") : "The ratio " + subject) + " has "
            + std::to_string(message.count)
            + " significant digits; a ratio is read to 9 digits and 12 places at most.";
    case TDividerMessageKind::VoltageTooManyDigits:
        return (subject.empty() ? std::string("The voltage") : "The voltage " + subject) + " has "
            + std::to_string(message.count)
            + " significant digits; a voltage is read to 9 at most.";
    case TDividerMessageKind::VoltageForm:
        return (subject.empty() ? std::string("The text") : subject)
            + " is not a voltage: write a number, with kV, V, mV, \u00B5V or nV if wanted, such "
              "as 3.3, 3.3V or 800mV.";
    case TDividerMessageKind::VoltageOutside:
        // The subject carries its own trailing blank, so an empty one leaves "The voltage is
        // outside" with no double blank.
        return "The voltage " + (subject.empty() ? std::string() : subject + " ")
            + "is outside what the divider takes: from 1 pV up to 100 kV.";
    case TDividerMessageKind::VoutNotBelowVin:
        return "The output " + message.first + " is not below the input " + message.second
            + ": a divider only divides down.";
    case TDividerMessageKind::VrefNotBelowVout:
        return "The reference " + message.first + " is not below the output " + message.second
            + ": a feedback divider only sets a rail above its reference.";
    case TDividerMessageKind::TotalRangeOutside:
        return "The total range " + message.first + " - " + message.second + " " + Ohm
            + " reaches outside 1 " + Ohm + " to 100M " + Ohm + ".";
    case TDividerMessageKind::TotalRangeEmpty:
        return "The total range " + message.first + " - " + message.second + " " + Ohm
            + " is empty: its low end must be below its high end.";
    case TDividerMessageKind::NoPairInRange:
        return "No pair of parts has a total between " + message.first + " and " + message.second
            + " " + Ohm + ".";
    case TDividerMessageKind::StockTooFew:
        return "The stock list holds fewer than two parts, and a divider needs two.";
    case TDividerMessageKind::StockTooLarge:
        return "The stock list holds more than 1,000 values.";
    }
    return {};
}

std::string RefusalText(const TRefusal& refusal)
{
    // Gives one overload per message type, and std::visit calls the one matching the alternative
    // TRefusal holds. An alternative without an overload would fail to compile.
    struct TWriter {
        std::string operator()(const TMessage& message) const { return MessageText(message); }
        std::string operator()(const TCombineMessage& message) const
        {
            return CombineMessageText(message);
        }
        std::string operator()(const TDividerMessage& message) const
        {
            return DividerMessageText(message);
        }
    };
    return std::visit(TWriter{}, refusal);
}

}  // namespace veskarn
