// SPDX-License-Identifier: MIT
#include "model/readers/stocklist.h"

#include <optional>

#include "model/readers/partvalue.h"
#include "model/readers/valueentry.h"

namespace veskarn {

namespace {

bool IsSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Whether the text can be quoted in a message: short, valid UTF-8 and free of
// control characters, so that the message stays readable whatever was pasted.
bool IsQuotable(std::string_view text)
{
    constexpr std::size_t MostQuoted = 24;
    if (text.size() > MostQuoted)
        return false;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (lead >= 0x20 && lead < 0x7F)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        // C1 controls, encoded as C2 80 .. C2 9F
        if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return false;
        i += length;
    }
    return true;
}

std::string EntryName(std::size_t number, std::string_view entry)
{
    std::string name = "Entry " + std::to_string(number);
    if (IsQuotable(entry))
        name += " (\u201C" + std::string(entry) + "\u201D)";
    return name;
}

struct TPiece {
    std::string_view text;
    bool afterLoneComma = false;  // parted from the one before by "," alone
};

std::vector<TPiece> SplitEntries(std::string_view text)
{
    std::vector<TPiece> entries;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t gap = i;
        while (i < text.size() && IsSeparator(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSeparator(text[i]))
            ++i;
        if (i > start)
            entries.push_back({text.substr(start, i - start),
                               !entries.empty() && text.substr(gap, start - gap) == ","});
    }
    return entries;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "4,7k" split at its comma reads as 4 and 7k, and "4,7" where a comma is
// the decimal mark as 4 and 7: two values in place of the one meant, with
// nothing to show it. A comma alone between a whole number and a number
// with a letter, or, with a decimal comma, between two whole numbers, is
// taken for neither where the two read as one value ("470,1k" cannot: the
// bands hold no 470.1k).
bool LooksLikeDecimalComma(const TPiece& before, const TPiece& piece,
                           std::string_view localeSeparator)
{
    if (!piece.afterLoneComma || !IsDigit(piece.text.front()))
        return false;
    for (const char c : before.text)
        if (!IsDigit(c))
            return false;
    const auto readsAsOne = [&] {
        const std::string joined = std::string(before.text) + "," + std::string(piece.text);
        return ParseValue(joined, localeSeparator, false).entry.has_value();
    };
    if (localeSeparator == ",")
        return readsAsOne();
    for (const char c : piece.text)
        if (IsLetter(c))
            return readsAsOne();
    return false;
}

}  // namespace

TStockListParse ParseStockList(std::string_view text, std::string_view localeSeparator)
{
    // Counting first keeps a huge paste from being read entry by entry.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!IsSeparator(text[i]) && (i == 0 || IsSeparator(text[i - 1])))
            ++count;
    if (count == 0)
        return {{}, "The stock list is empty: give values such as 10, 22, 47, 1k, 2k2."};
    if (count > StockListMostEntries)
        return {{},
                "The stock list has " + std::to_string(count)
                    + " entries; it can hold 1000 at most."};

    const std::vector<TPiece> entries = SplitEntries(text);
    TStockListParse parsed;
    parsed.milliohms.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view entry = entries[i].text;
        if (i > 0 && LooksLikeDecimalComma(entries[i - 1], entries[i], localeSeparator)) {
            const std::string joined = std::string(entries[i - 1].text) + "," + std::string(entry);
            std::string reason = "Entries " + std::to_string(i) + " and " + std::to_string(i + 1);
            if (IsQuotable(joined))
                reason += " (\u201C" + joined + "\u201D)";
            return {{},
                    reason
                        + " are parted by a comma alone, which could be a decimal comma: write one "
                          "value with a point or as in 4k7, or two with a blank after the "
                          "comma."};
        }
        const TValueParse value = ParseValue(entry, localeSeparator, false);
        if (!value.entry) {
            std::string reason = EntryName(i + 1, entry) + ": " + value.error;
            // "4.7 k": a blank inside a value splits it in two
            if (i > 0) {
                const std::string joined = std::string(entries[i - 1].text) + std::string(entry);
                if (ParseValue(joined, localeSeparator, false).entry && IsQuotable(joined))
                    reason += " Write \u201C" + joined + "\u201D without the blank.";
            }
            return {{}, reason};
        }
        if (value.entry->tolerancePosition || value.entry->temperatureCode)
            return {{},
                    EntryName(i + 1, entry)
                        + ": give the value alone; the list's tolerance is set apart."};
        const long long milliohms = BandsMilliohms(value.entry->bands);
        if (milliohms == 0)
            return {{}, EntryName(i + 1, entry) + ": a 0 \u03A9 link cannot be part of a network."};
        parsed.milliohms.push_back(milliohms);
    }
    return parsed;
}

}  // namespace veskarn
