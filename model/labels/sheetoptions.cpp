// SPDX-License-Identifier: MIT
#include "model/labels/sheetoptions.h"

#include <array>
#include <cstdint>

#include "model/readers/scanner.h"

namespace veskarn {

namespace {

// 1 m, the longest length any field accepts, radius included.
constexpr TLength MostLength = 1000 * LengthPerMm;
// The upper bound for both the columns and the rows of a grid.
constexpr int MostGrid = 100;  // columns or rows

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal only at equal lengths, with ASCII letters compared regardless of case.
bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// Outside text as a refusal quotes it back, where it may be.
std::string Quoted(std::string_view text)
{
    // Text that IsQuotable refuses is called "that text" instead of being repeated.
    if (!IsQuotable(text))
        return "that text";
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// One length: a number with a point, and its unit or the one given after.
struct TLengthRead {
    std::optional<TLength> length;
    std::string_view unit;  // "mm", "in" or empty where none follows
};

// A fixed-point read: the whole and fraction digits run together, times the unit, rounded half up
// by the fraction's power of ten. "24.3" in mm gives (243 × 10,000 + 5) / 10 = 243,000.
std::optional<TLength> Scaled(std::string_view number, TLength perUnit)
{
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // Refuses an empty number, a lone point, a point with nothing after it, more than 4 whole
    // digits or more than 7 fraction digits; ".5" is accepted. Any sign, space or second point
    // fails the digit test below.
    if ((whole.empty() && fraction.empty()) || whole.size() > 4 || fraction.size() > 7
        || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    std::int64_t digits = 0;
    for (const char c : std::string(whole) + std::string(fraction)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    std::int64_t divisor = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i)
        divisor *= 10;
    // to the nearest tenth of a micrometre; 9,999.9999999 in fits with room
    return (digits * perUnit + divisor / 2) / divisor;
}

// A trailing unit in any case is taken off only when something comes before it, and the unit kept
// is the lower-case literal, so tests against "in" work however it was typed. A bare number is
// read as millimetres, but its unit stays empty so callers can tell.
TLengthRead ReadLength(std::string_view text)
{
    TLengthRead read;
    std::string_view number = text;
    for (const std::string_view unit : {"mm", "in"}) {
        if (text.size() > unit.size() && SameText(text.substr(text.size() - unit.size()), unit)) {
            read.unit = unit;
            number = text.substr(0, text.size() - unit.size());
        }
    }
    // Spaces between the number and its unit are dropped; leading spaces are the caller's to trim.
    while (!number.empty() && number.back() == ' ')
        number.remove_suffix(1);
    read.length = Scaled(number, read.unit == "in" ? LengthPerInch : LengthPerMm);
    return read;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

struct TPageSize {
    std::string_view name;
    TLength width;
    TLength height;
};

// Names a page may be given by instead of two lengths; Letter's 8.5 in is written as 17/2 to stay
// whole.
constexpr std::array<TPageSize, 2> PageSizes{{
    {"A4", 210 * LengthPerMm, 297 * LengthPerMm},
    {"Letter", LengthPerInch * 17 / 2, 11 * LengthPerInch},
}};

struct TGridRead {
    int columns = 0;
    int rows = 0;
    std::string error;
};

// One to three digits, with no sign or space, from 1 to most; 0 and 000 are refused.
std::optional<int> SmallNumber(std::string_view text, int most)
{
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > most)
        return std::nullopt;
    return number;
}

// Splits at the first x of either case, with spaces allowed around each number: " 3 x 10 " reads 3
// columns and 10 rows. With no x there are no rows, and the error is set.
TGridRead ReadGrid(std::string_view text)
{
    const std::string_view trimmed = Trim(text);
    const std::size_t by = trimmed.find_first_of("xX");
    TGridRead read;
    const std::optional<int> columns = SmallNumber(Trim(trimmed.substr(0, by)), MostGrid);
    const std::optional<int> rows = by == std::string_view::npos
        ? std::nullopt
        : SmallNumber(Trim(trimmed.substr(by + 1)), MostGrid);
    if (!columns || !rows) {
        read.error = "The grid is columns by rows, each from 1 to 100, such as 3x10, not "
            + Quoted(text) + ".";
        return read;
    }
    read.columns = *columns;
    read.rows = *rows;
    return read;
}

}  // namespace

// The second length must carry a unit. A first with none takes it by re-reading its text with that
// unit appended, since it was first read as millimetres: "2.625x1in" reads both in inches. Each
// length may also carry its own unit.
TLengthPairRead ReadLengthPair(std::string_view text, std::string_view what)
{
    TLengthPairRead pair;
    const std::string_view trimmed = Trim(text);
    const std::size_t by = trimmed.find_first_of("xX");
    const auto refuse = [&] {
        pair.error = "The " + std::string(what)
            + " is two lengths with mm or in, such as 64x24.3mm or 2.625x1in, not " + Quoted(text)
            + ".";
        return pair;
    };
    if (by == std::string_view::npos)
        return refuse();
    const TLengthRead first = ReadLength(Trim(trimmed.substr(0, by)));
    const TLengthRead second = ReadLength(Trim(trimmed.substr(by + 1)));
    if (!first.length || !second.length || second.unit.empty())
        return refuse();
    // a first length with no unit takes the second's
    const TLengthRead firstInUnit = first.unit.empty()
        ? ReadLength(std::string(Trim(trimmed.substr(0, by))) + std::string(second.unit))
        : first;
    if (!firstInUnit.length)
        return refuse();
    // The 1 m bound is checked after both lengths are in the same scale, so it holds in either
    // unit.
    if (*firstInUnit.length > MostLength || *second.length > MostLength) {
        pair.error = "The " + std::string(what) + " " + Quoted(text) + " is longer than 1 m.";
        return pair;
    }
    pair.first = *firstInUnit.length;
    pair.second = *second.length;
    return pair;
}

// Starts from the preset, or from an empty, unnamed sheet, which then needs its page, grid and
// label. The fields are read in order, and once one fails the rest are skipped, so only the first
// error is reported; SheetProblem then checks the whole sheet.
TSheetRead ReadSheet(const std::optional<TSheet>& base, const TSheetTexts& texts)
{
    TSheetRead read;
    if (!base && (!texts.page || !texts.grid || !texts.label)) {
        read.error = "A sheet of its own needs its page, grid and label size.";
        return read;
    }
    TSheet sheet = base.value_or(TSheet{});
    if (!base)
        sheet.name.clear();
    const auto pair = [&read](std::optional<std::string_view> text, std::string_view what,
                              TLength& first, TLength& second) {
        if (!text || !read.error.empty())
            return;
        const TLengthPairRead lengths = ReadLengthPair(*text, what);
        // The fields are written even when reading fails; the sheet is returned only where no
        // error is left.
        read.error = lengths.error;
        first = lengths.first;
        second = lengths.second;
    };
    if (texts.page) {
        bool named = false;
        for (const TPageSize& size : PageSizes) {
            // A page name is matched after trimming, in any case; anything else is read as two
            // lengths.
            if (SameText(Trim(*texts.page), size.name)) {
                sheet.pageWidth = size.width;
                sheet.pageHeight = size.height;
                named = true;
            }
        }
        if (!named)
            pair(texts.page, "page", sheet.pageWidth, sheet.pageHeight);
    }
    if (texts.grid && read.error.empty()) {
        const TGridRead grid = ReadGrid(*texts.grid);
        read.error = grid.error;
        sheet.columns = grid.columns;
        sheet.rows = grid.rows;
    }
    pair(texts.label, "label size", sheet.labelWidth, sheet.labelHeight);
    // A sheet of its own starts with labels touching, the pitch equal to the label, until a given
    // pitch replaces it.
    if (!base) {
        sheet.pitchX = sheet.labelWidth;
        sheet.pitchY = sheet.labelHeight;
    }
    pair(texts.pitch, "pitch", sheet.pitchX, sheet.pitchY);
    // Without margins the grid is centred: 3 columns of 2 5/8 in at a pitch of 2 5/8 in on Letter
    // give 7.875 in across, so left is (8.5 − 7.875) / 2 = 0.3125 in. A grid larger than the page
    // gives a negative margin, which SheetProblem refuses.
    if (!base && !texts.margins && read.error.empty()) {
        const TLength across = (sheet.columns - 1) * sheet.pitchX + sheet.labelWidth;
        const TLength down = (sheet.rows - 1) * sheet.pitchY + sheet.labelHeight;
        sheet.left = (sheet.pageWidth - across) / 2;
        sheet.top = (sheet.pageHeight - down) / 2;
    }
    pair(texts.margins, "margins", sheet.left, sheet.top);
    // The radius is one length with a unit, at most 1 m.
    if (texts.corner && read.error.empty()) {
        const TLengthRead radius = ReadLength(Trim(*texts.corner));
        if (!radius.length || radius.unit.empty() || *radius.length > MostLength)
            read.error = "The corners' radius is a length with mm or in, such as 1.5mm, not "
                + Quoted(*texts.corner) + ".";
        else
            sheet.cornerRadius = *radius.length;
    }
    if (!read.error.empty())
        return read;
    read.error = SheetProblem(sheet);
    // The sheet is set only where every field was read and the whole sheet passes.
    if (read.error.empty())
        read.sheet = std::move(sheet);
    return read;
}

std::optional<int> ReadStart(std::string_view text)
{
    // 1 to 999 after trimming spaces; whether the start fits the sheet is StartProblem's check.
    return SmallNumber(Trim(text), 999);
}

}  // namespace veskarn
