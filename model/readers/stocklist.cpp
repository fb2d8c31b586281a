// SPDX-License-Identifier: MIT
#include "model/readers/stocklist.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "model/colourcode/bandkinds.h"
#include "model/numbers/resistance.h"
#include "model/readers/messages.h"
#include "model/readers/partvalue.h"
#include "model/readers/resistanceread.h"
#include "model/readers/scanner.h"
#include "model/readers/valueentry.h"
#include "model/readers/valuegrammar.h"

namespace veskarn {

namespace {

// The parts the solver takes, in milliohms.
constexpr long long LowestPart = 100;               // 0.1 ohm
// Both bounds are taken: ReadEntry refuses only values below LowestPart or above HighestPart.
constexpr long long HighestPart = 100'000'000'000;  // 100 Mohm

// One way of reading the list: its entries, where each began, and how the
// list is laid out under that reading.
struct TListReading {
    // Filled in reading order. starts and ends run parallel to entries and are byte offsets into
    // the whole text.
    std::vector<TStockEntry> entries;
    std::vector<std::size_t> starts;  // each entry's first byte in the text
    // Where each entry's reading stopped: past its annotations and any closing quote.
    std::vector<std::size_t> ends;
    // The first refusal; once it is set, every level of reading stops.
    std::string error;
    bool bareComma = false;   // a comma parts two entries with no blank after it
    bool sharedLine = false;  // some line or semicolon's piece holds two entries
};

// number is the refused entry's place in the list, counting from 1.
std::string EntryRefusal(std::size_t number, std::string_view text, const std::string& reason)
{
    TMessage message(TMessageKind::StockEntryRefused, QuotableOrEmpty(text));
    message.count = static_cast<long long>(number);
    message.first = reason;
    return MessageText(message);
}

std::string Reason(TMessageKind kind, std::string_view subject = {})
{
    return MessageText(TMessage(kind, QuotableOrEmpty(subject)));
}

// A count of parts on hand: x2, X2, ×2, perhaps with a blank after the x.
// Sets `count` to -1 where the digits run past any count a list may hold.
bool TakeCount(TCursor& cursor, int& count)
{
    // Try restores the position where no digits follow, so a lone "x" is left for the caller. Up
    // to six digits go to stoi, at most 999999, so it cannot overflow; longer runs give -1, which
    // ReadAnnotations refuses as too large.
    return cursor.Try([&cursor, &count]() {
        if (!(cursor.Take("x") || cursor.Take("X") || cursor.Take("\u00D7")))
            return false;
        cursor.SkipBlanks();
        const std::string digits = cursor.TakeDigits();
        if (digits.empty())
            return false;
        count = digits.size() > 6 ? -1 : std::stoi(digits);
        return true;
    });
}

bool AtEntryEnd(const TCursor& cursor)
{
    return cursor.AtEnd() || cursor.AtBlank() || cursor.Peek() == ',';
}

// The word at the cursor, up to the next blank or comma, for a message.
std::string_view WordAt(TCursor& cursor)
{
    // Steps one byte at a time up to the entry's end and leaves the cursor there.
    const std::size_t start = cursor.Position();
    while (!AtEntryEnd(cursor))
        cursor.Reset(cursor.Position() + 1);
    return cursor.Slice(start, cursor.Position());
}

// Reads the list under one choice for commas. With commasSeparate a comma parts pieces as a
// semicolon does; without it, commas between entries are skipped inside a piece, and a comma may
// still belong to a number. Read goes line by line, ReadLine piece by piece, ReadPiece entry by
// entry, and each level stops at the first refusal in reading_.
class TListReader {
public:
    TListReader(std::string_view text, std::string_view localeSeparator, bool commasSeparate)
        : text_(text)
        , separator_(localeSeparator)
        , commasSeparate_(commasSeparate)
    { }

    TListReading Read()
    {
        std::size_t lineStart = 0;
        // lineStart may equal the text's size, so the last line is read even when empty. "\r\n"
        // makes an empty line between its two bytes, and that line reads nothing.
        while (lineStart <= text_.size() && reading_.error.empty()) {
            std::size_t lineEnd = text_.find_first_of("\n\r", lineStart);
            if (lineEnd == std::string_view::npos)
                lineEnd = text_.size();
            // a comment runs to the end of its line
            const std::size_t comment = text_.substr(lineStart, lineEnd - lineStart).find('#');
            // Everything from the first '#' to the line's end is left out.
            ReadLine(lineStart, comment == std::string_view::npos ? lineEnd : lineStart + comment);
            lineStart = lineEnd + 1;
        }
        return std::move(reading_);
    }

private:
    void ReadLine(std::size_t from, std::size_t to)
    {
        const std::string_view pieces = commasSeparate_ ? ";," : ";";
        // from <= to likewise reads a final empty piece, as after a trailing semicolon; it gives
        // no entry.
        while (from <= to && reading_.error.empty()) {
            const std::size_t found = text_.substr(from, to - from).find_first_of(pieces);
            const std::size_t end = found == std::string_view::npos ? to : from + found;
            ReadPiece(from, end);
            from = end + 1;
        }
    }

    void ReadPiece(std::size_t from, std::size_t to)
    {
        // the cursor sees the piece alone, so a value cannot run on past it
        TCursor cursor(text_.substr(0, to), separator_);
        cursor.Reset(from);
        int onPiece = 0;
        for (;;) {
            cursor.SkipBlanks();
            // Without commasSeparate a comma between entries is skipped. A comma with text right
            // after it, as in "4k7,10", marks the reading as bareComma for ParseStockList.
            if (!commasSeparate_ && cursor.Peek() == ',') {
                cursor.Take(",");
                if (!cursor.AtEnd() && !cursor.AtBlank() && cursor.Peek() != ',')
                    reading_.bareComma = true;
                continue;
            }
            if (cursor.AtEnd() || !reading_.error.empty())
                return;
            // A second entry in the same piece marks the reading as sharedLine, whatever parts the
            // two entries.
            if (++onPiece > 1)
                reading_.sharedLine = true;
            ReadEntry(cursor);
        }
    }

    void Refuse(std::string_view entry, const std::string& reason)
    {
        reading_.error = EntryRefusal(reading_.entries.size() + 1, entry, reason);
    }

    void ReadEntry(TCursor& cursor)
    {
        const std::size_t start = cursor.Position();
        // "10", "22": an entry in double quotes, as spreadsheets copy cells
        const bool quoted = cursor.Take("\"");
        // A minus or U+2212 counts as a sign only before a digit or '.'; otherwise Try puts the
        // cursor back. The refusal then quotes the word from the entry's start.
        const bool negative = cursor.Try([&cursor]() {
            return (cursor.Take("-") || cursor.Take("\u2212"))
                && (cursor.AtDigit() || cursor.Peek() == '.');
        });
        if (negative) {
            cursor.Reset(start);
            Refuse(WordAt(cursor), Reason(TMessageKind::NegativeValue));
            return;
        }
        const std::optional<TTypedValue> typed = TakeResistance(cursor, true);
        if (!typed) {
            std::string_view unused;
            bool signOnly = false;
            int count = 0;
            // With no value, probing for a tolerance or a count picks the message: an annotation
            // with no value before it, or text that is no number. The cursor then goes back to
            // start.
            const bool annotation =
                TakeTolerance(cursor, unused, signOnly).has_value() || TakeCount(cursor, count);
            cursor.Reset(start);
            const std::string_view word = WordAt(cursor);
            Refuse(word,
                   Reason(annotation ? TMessageKind::StockNoValueBefore : TMessageKind::NotANumber,
                          word));
            return;
        }
        // "4.7K R47": the R is the next entry's point, not this one's unit
        const std::size_t typedEnd = start + typed->typed.size();
        // Where the value reader consumed more than its typed text and a digit follows, the extra
        // belongs to the next entry, so the cursor goes back to the end of that text.
        if (cursor.Position() > typedEnd && cursor.AtDigit())
            cursor.Reset(typedEnd);
        TStockEntry entry;
        if (!ReadAnnotations(cursor, start, entry))
            return;
        // The closing quote comes after any annotations, so a tolerance or count may stand inside
        // the quotes.
        if (quoted && !cursor.Take("\"")) {
            Refuse(cursor.Slice(start, cursor.Position()),
                   Reason(TMessageKind::TextAfterValue, WordAt(cursor)));
            return;
        }
        // Anything left before a blank, a comma or the end is refused, naming the word that
        // follows.
        if (!AtEntryEnd(cursor)) {
            const std::string_view rest = WordAt(cursor);
            Refuse(cursor.Slice(start, cursor.Position()),
                   Reason(TMessageKind::TextAfterValue, rest));
            return;
        }
        std::string_view text = Trimmed(cursor.Slice(start, cursor.Position()));
        // The span holds both quotes here, so one byte goes from each end before trimming again.
        if (quoted)
            text = Trimmed(text.substr(1, text.size() - 2));
        // The grammar's checks come first: an ambiguous mark, too many digits, or a value outside
        // ReadResistance's bounds is refused with its own reason.
        const TResistanceRead read = ResistanceOfTyped(*typed, separator_);
        if (!read.value) {
            Refuse(text, read.error);
            return;
        }
        const std::optional<long long> milliohms = WholeMilliohms(*read.value);
        // Zero has its own message and is checked before the range, so it is never named as
        // outside the parts.
        if (read.value->digits == 0)
            return Refuse(text, Reason(TMessageKind::StockZero));
        // A refused value that lies between the two bounds is named as finer than a milliohm, and
        // any other as outside the parts. For example, 0.05 Ω is 50 mΩ, below the 100 mΩ lowest
        // part.
        if (!milliohms || *milliohms < LowestPart || *milliohms > HighestPart) {
            const bool fine = *read.value >= ResistanceOfMilliohms(LowestPart)
                && *read.value <= ResistanceOfMilliohms(HighestPart);
            return Refuse(text,
                          Reason(fine ? TMessageKind::StockFinerThanMilliohm
                                      : TMessageKind::StockOutsideParts));
        }
        entry.milliohms = *milliohms;
        // a value written again counts once toward the most a list holds
        if (distinct_.insert({entry.milliohms, entry.toleranceHundredths}).second
            && distinct_.size() > StockListMostEntries) {
            TMessage message(TMessageKind::StockTooManyEntries);
            message.count = static_cast<long long>(StockListMostEntries);
            reading_.error = MessageText(message);
            return;
        }
        entry.text = std::string(text);
        reading_.entries.push_back(std::move(entry));
        reading_.starts.push_back(start);
        reading_.ends.push_back(cursor.Position());
    }

    // A tolerance and a count after the value, in either order.
    bool ReadAnnotations(TCursor& cursor, std::size_t start, TStockEntry& entry)
    {
        // Loops until it meets the entry's end or text it does not know. In both cases it restores
        // the position from before the blanks, so ReadEntry itself sees the blank, comma, end or
        // stray text.
        bool tolerance = false;
        for (;;) {
            const std::size_t before = cursor.Position();
            cursor.SkipBlanks();
            if (cursor.AtEnd() || cursor.Peek() == ',') {
                cursor.Reset(before);
                return true;
            }
            std::string_view typed;
            bool signOnly = false;
            if (const std::optional<TDecimal> percent = TakeTolerance(cursor, typed, signOnly)) {
                if (tolerance) {
                    Refuse(Trimmed(cursor.Slice(start, cursor.Position())),
                           Reason(TMessageKind::StockTwoTolerances));
                    return false;
                }
                // The percentage in hundredths: 0.5% gives 50 and 1% gives 100. A value that is
                // not whole in hundredths gives -1; only a value listed in ToleranceKinds is
                // taken.
                const long long hundredths = WholeValue(*percent, 2);
                const auto kind = std::find_if(
                    ToleranceKinds.begin(), ToleranceKinds.end(),
                    [hundredths](const TToleranceKind& k) { return k.hundredths == hundredths; });
                if (kind == ToleranceKinds.end()) {
                    TMessage message(TMessageKind::ToleranceNotOffered, QuotableOrEmpty(typed));
                    message.separator = separator_.empty() ? "." : std::string(separator_);
                    Refuse(Trimmed(cursor.Slice(start, cursor.Position())), MessageText(message));
                    return false;
                }
                entry.toleranceHundredths = kind->hundredths;
                tolerance = true;
                continue;
            }
            // a count stands apart: "4x7" is no 4 ohm part, seven times
            int count = 0;
            // Position != before means blanks were skipped, so a count needs a blank before it,
            // while a tolerance does not.
            if (cursor.Position() != before && TakeCount(cursor, count)) {
                // Checked in order: a second count, then a zero count, then the range. -1 from
                // TakeCount and anything over StockMostCount both end as too large.
                TMessageKind problem = TMessageKind::StockCountTooLarge;
                if (entry.count != 0)
                    problem = TMessageKind::StockTwoCounts;
                else if (count == 0)
                    problem = TMessageKind::StockZeroCount;
                else if (count > 0 && count <= StockMostCount) {
                    entry.count = count;
                    continue;
                }
                Refuse(Trimmed(cursor.Slice(start, cursor.Position())), Reason(problem));
                return false;
            }
            cursor.Reset(before);
            return true;
        }
    }

    std::string_view text_;
    std::string_view separator_;
    bool commasSeparate_;
    TListReading reading_;
    std::set<std::pair<long long, int>> distinct_;  // value and tolerance
};

bool SameValues(const TListReading& a, const TListReading& b)
{
    // Compares what the solver would get: the refusal text, and each entry's value, tolerance and
    // count in order. The entries' text and spans play no part, so "10" and "10.0" agree.
    return a.error == b.error
        && std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
                      [](const TStockEntry& x, const TStockEntry& y) {
                          return x.milliohms == y.milliohms
                              && x.toleranceHundredths == y.toleranceHundredths
                              && x.count == y.count;
                      });
}

// Both readings are whole lists that differ: the sentence names the first
// place they part, as one entry and as the several the commas make of it.
std::string TwoReadings(const TListReading& joined, const TListReading& split,
                        std::string_view text, std::string_view localeSeparator)
{
    const std::string separator = localeSeparator.empty() ? "." : std::string(localeSeparator);
    // Entries that cover the same bytes in both readings are passed over; i stops at the first
    // that differs.
    std::size_t i = 0;
    while (i < joined.entries.size() && i < split.entries.size()
           && joined.starts[i] == split.starts[i] && joined.ends[i] == split.ends[i])
        ++i;
    // Where one reading only runs longer, i ends past joined's last entry, so it is held to that
    // entry. The caller makes sure joined has at least one entry.
    i = std::min(i, joined.entries.size() - 1);
    const auto name = [&separator](const TStockEntry& entry) {
        return ResistanceName(ResistanceOfMilliohms(entry.milliohms), separator);
    };
    TMessage message(
        TMessageKind::StockTwoReadings,
        QuotableOrEmpty(text.substr(joined.starts[i], joined.ends[i] - joined.starts[i])));
    message.separator = separator;
    message.first = name(joined.entries[i]);
    std::vector<std::string> parts;
    // The split entries that begin inside that joined entry's span are what the commas make of it.
    // "1,5" read as 1.5 in one reading and as 1 and 5 in the other gives a count of 2.
    for (std::size_t k = 0; k < split.entries.size(); ++k)
        if (split.starts[k] >= joined.starts[i] && split.starts[k] < joined.ends[i])
            parts.push_back(name(split.entries[k]));
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // ", " goes between names and " and " before the last.
        if (k > 0)
            message.second += k + 1 == parts.size() ? " and " : ", ";
        message.second += parts[k];
    }
    message.count = static_cast<long long>(parts.size());
    return MessageText(message);
}

// Entries of the same value and tolerance are one, their counts added up;
// with no count on either, there is no limit.
std::vector<TStockEntry> Merged(std::vector<TStockEntry> entries)
{
    // Keeps the order of first appearance, with a linear search for each entry. A count of 0 means
    // no limit and wins: 10 x2 with 10 x3 gives x5, while 10 x2 with a bare 10 gives no limit.
    // Sums stop at StockMostCount.
    std::vector<TStockEntry> merged;
    merged.reserve(entries.size());
    for (TStockEntry& entry : entries) {
        const auto same =
            std::find_if(merged.begin(), merged.end(), [&entry](const TStockEntry& e) {
                return e.milliohms == entry.milliohms
                    && e.toleranceHundredths == entry.toleranceHundredths;
            });
        if (same == merged.end()) {
            merged.push_back(std::move(entry));
            continue;
        }
        same->count = same->count == 0 || entry.count == 0
            ? 0
            : std::min(same->count + entry.count, StockMostCount);
    }
    return merged;
}

TStockListParse Finished(TListReading reading)
{
    TStockListParse parse;
    // A refusal is checked before emptiness, so a list whose only entry is refused names that
    // entry.
    if (!reading.error.empty()) {
        parse.error = std::move(reading.error);
        return parse;
    }
    if (reading.entries.empty()) {
        parse.error = MessageText(TMessage(TMessageKind::StockEmpty));
        return parse;
    }
    parse.entries = Merged(std::move(reading.entries));
    // milliohms follows the merged entries one for one.
    for (const TStockEntry& entry : parse.entries)
        parse.milliohms.push_back(entry.milliohms);
    return parse;
}

// The rules before: entries parted by commas, blanks or lines, each a value
// the bands hold with nothing after it.
bool IsOldSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool AllAsciiDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Reads the list as the earlier rules did and gives an empty list for anything they refused. Each
// round skips a run of separators, takes the word up to the next separator, and stops once no word
// is left.
std::vector<long long> StockListBefore(std::string_view text, std::string_view localeSeparator)
{
    std::vector<long long> values;
    std::string_view before;  // the entry before, where only a comma parts it from this one
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t gap = i;
        while (i < text.size() && IsOldSeparator(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsOldSeparator(text[i]))
            ++i;
        if (i == start)
            break;
        const std::string_view entry = text.substr(start, i - start);
        // Reaching the limit with a word still to come refuses the list, so it holds at most
        // StockListMostEntries values.
        if (values.size() == StockListMostEntries)
            return {};
        // a comma alone that could be a decimal comma refused the list
        if (!values.empty() && text.substr(gap, start - gap) == "," && AllAsciiDigits(before)
            && entry.front() >= '0' && entry.front() <= '9') {
            const bool letter = std::any_of(entry.begin(), entry.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            });
            const std::string joined = std::string(before) + "," + std::string(entry);
            if ((localeSeparator == "," || letter)
                && ParseValue(joined, localeSeparator, false).entry)
                return {};
        }
        const TValueParse value = ParseValue(entry, localeSeparator, false);
        // Each word must be a band value with no tolerance and no temperature code, and must not
        // be zero.
        if (!value.entry || value.entry->tolerancePosition || value.entry->temperatureCode)
            return {};
        const long long milliohms = BandsMilliohms(value.entry->bands);
        if (milliohms == 0)
            return {};
        values.push_back(milliohms);
        before = entry;
    }
    return values;
}

TStockListParse ParseStockList(std::string_view typed, std::string_view localeSeparator)
{
    // Folding comes first, so every offset in both readings, and the text TwoReadings quotes from,
    // refers to the folded text.
    const std::string readable = ReadableText(typed);
    const std::string_view text = readable;
    // A comma between two digits is either a mark inside a number or a
    // separator; the list is read both ways, and where the two agree that
    // settles it.
    TListReading joined = TListReader(text, localeSeparator, false).Read();
    TListReading split = TListReader(text, localeSeparator, true).Read();
    // Where both readings give the same values and the same refusal, joined is taken.
    if (SameValues(joined, split))
        return Finished(std::move(joined));
    // The remaining choices, in order: outside a comma locale, a bare comma takes split; a refusal
    // in joined is shown; joined also stands where it is empty, where split is refused, or in a
    // comma locale where each entry had its piece to itself and no bare comma occurred. Only
    // otherwise is the list refused, naming both readings.
    const bool decimalComma = localeSeparator == ",";
    // "10,22,47": where a comma is no decimal mark, commas with no blank
    // after them make a list of their own kind
    if (!decimalComma && joined.bareComma)
        return Finished(std::move(split));
    if (!joined.error.empty())
        return Finished(std::move(joined));
    if (joined.entries.empty() || !split.error.empty()
        || (decimalComma && !joined.sharedLine && !joined.bareComma))
        return Finished(std::move(joined));
    TStockListParse refused;
    refused.error = TwoReadings(joined, split, text, localeSeparator);
    return refused;
}

namespace {

// "1, 5, 2 and 2", and past a few values how many more there are.
std::string ValuesText(std::vector<long long> values, std::string_view separator)
{
    // Past six values the rest are counted: eight values give six names, then "2 more", joined as
    // "…, f and 2 more".
    constexpr std::size_t MostNamed = 6;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < values.size() && i < MostNamed; ++i)
        names.push_back(ResistanceName(ResistanceOfMilliohms(values[i]), separator));
    if (values.size() > MostNamed)
        names.push_back(std::to_string(values.size() - MostNamed) + " more");
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

std::vector<long long> Distinct(std::vector<long long> values)
{
    // Sorted and without repeats, so the two lists compare as sets of values, regardless of order
    // and counts.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace

std::string StockListChange(std::string_view text, std::string_view localeSeparator)
{
    const std::vector<long long> before = StockListBefore(text, localeSeparator);
    // There is no message where the earlier rules refused the list, or where both rules give the
    // same set of values; tolerances and counts play no part in this comparison.
    if (before.empty())
        return {};
    const TStockListParse now = ParseStockList(text, localeSeparator);
    TMessage message(TMessageKind::StockListChanged);
    // Where the new rules refuse a list the earlier ones took, that refusal is reported as the
    // change.
    if (!now.error.empty()) {
        message.first = now.error;
        return MessageText(message);
    }
    if (Distinct(now.milliohms) == Distinct(before))
        return {};
    const std::string separator = localeSeparator.empty() ? "." : std::string(localeSeparator);
    TMessage reads(TMessageKind::StockListReadsAs);
    reads.first = ValuesText(now.milliohms, separator);
    reads.second = ValuesText(before, separator);
    message.first = MessageText(reads);
    return MessageText(message);
}

}  // namespace veskarn
