// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <QTest>

#include "model/readers/valueentry.h"
#include "model/series/eseries.h"
#include "tests/shared/colourcodes.h"

using veskarn::TESeries;
using veskarn::TValueBands;

// Registering the enum with the meta-type system is what lets the data functions declare a
// TESeries column with addColumn and read it back with QFETCH; without it neither would compile.
Q_DECLARE_METATYPE(TESeries)

namespace {

using veskarn::tests::None;

// Ordered from coarsest to finest. finerSeriesHoldTheCoarser pairs each entry with the one after
// it, and the boolean lists in the membership rows follow this same order index by index.
constexpr std::array<TESeries, 6> AllSeries{TESeries::E6,  TESeries::E12, TESeries::E24,
                                            TESeries::E48, TESeries::E96, TESeries::E192};

// A tolerance position that implies each series.
int PositionFor(TESeries series)
{
    // Each position is one that SeriesForTolerance maps to this series. The sentence rows show the
    // pairing: 8 is ±20%, 7 is ±10%, 6 is ±5%, 1 is ±2%, 0 is ±1% and 4 is ±0.1%.
    // steppingVisitsEveryHoldableValue asserts this mapping before it relies on it.
    switch (series) {
    case TESeries::E6:
        return 8;
    case TESeries::E12:
        return 7;
    case TESeries::E24:
        return 6;
    case TESeries::E48:
        return 1;
    case TESeries::E96:
        return 0;
    case TESeries::E192:
        return 4;
    }
    // Reached only for a value outside the six enumerators, since the switch returns for each of
    // them. The sentence rows read -1 as no tolerance, which gives E6, so a wrong fall-through
    // would fail the QCOMPARE against the expected series.
    return -1;
}

// The bands a typed value sets; the tests type values as a user would.
TValueBands Bands(const QByteArray& text, bool thirdInUse = false)
{
    // The text is parsed with "." as the separator, exactly as typed input would be. A value that
    // fails to parse aborts the whole run through qFatal with the parser's error, so a slip in a
    // test row cannot show up as a failure of the code under test.
    const veskarn::TValueParse parse = veskarn::ParseValue(
        {text.constData(), static_cast<std::size_t>(text.size())}, ".", thirdInUse);
    if (!parse.entry)
        qFatal("test value %s: %s", text.constData(), parse.error.c_str());
    // Only the bands are kept; the rest of the parse result is not needed by any test here.
    return parse.entry->bands;
}

std::string ValueText(const TValueBands& bands)
{
    // Position -1 is passed as no tolerance because only the value string, such as "4.7K", is
    // used; the tolerance part of the reading is ignored.
    return veskarn::ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4, -1).value;
}

// The value in hundredths of an ohm: at most 999 × 10^11, exact in 64 bits.
std::int64_t Hundredths(const TValueBands& bands)
{
    // Two significant digits, or three when the third band is set. c1 may be 0, a leading Black.
    std::int64_t value = 10 * bands.c1 + bands.c2;
    if (bands.c3 != None)
        value = 10 * value + bands.c3;
    // A multiplier band of 0 to 9 is 10^c4; 10 and 11 map to -1 and -2. Adding 2 converts ohms to
    // hundredths. For example, 4.7K has c1 4, c2 7, no third band and c4 2, giving 47 with
    // exponent 4, which is 470000 hundredths. 0.01 (digits 0 and 1, c4 11) gives exponent 0, so
    // the exponent is never negative and the loop only multiplies.
    const int exponent = (bands.c4 <= 9 ? bands.c4 : 9 - bands.c4) + 2;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

}  // namespace

// Each private slot named x_data fills the rows that QTest then runs through the slot x, one row
// at a time.
class TestESeries : public QObject {
    Q_OBJECT

private slots:
    void tablesArePublishedDecades_data();
    void tablesArePublishedDecades();
    void finerSeriesHoldTheCoarser();
    void membershipComparesDigits_data();
    void membershipComparesDigits();
    void sentenceNamesSeriesAndNearest_data();
    void sentenceNamesSeriesAndNearest();
    void stepping_data();
    void stepping();
    void steppingVisitsEveryHoldableValue();
    void stepNotice_data();
    void stepNotice();
};

void TestESeries::tablesArePublishedDecades_data()
{
    QTest::addColumn<TESeries>("series");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QList<int>>("departures");  // where the list is not 10^(i/n) rounded

    // Each row tag is the series' own name, because the test compares SeriesName with the current
    // data tag. E6 to E24 hold two-digit values and so start each decade at 10; E48 and finer hold
    // three digits and start at 100.
    QTest::newRow("E6") << TESeries::E6 << 6 << 10 << QList<int>{33, 47};
    QTest::newRow("E12") << TESeries::E12 << 12 << 10 << QList<int>{27, 33, 39, 47, 82};
    QTest::newRow("E24") << TESeries::E24 << 24 << 10 << QList<int>{27, 30, 33, 36, 39, 43, 47, 82};
    QTest::newRow("E48") << TESeries::E48 << 48 << 100 << QList<int>{};
    QTest::newRow("E96") << TESeries::E96 << 96 << 100 << QList<int>{};
    QTest::newRow("E192") << TESeries::E192 << 192 << 100 << QList<int>{920};
}

// The formula is only a cross-check on the typed tables: where a published
// value departs from it is known, and a typing slip shows as a new departure.
void TestESeries::tablesArePublishedDecades()
{
    QFETCH(TESeries, series);
    QFETCH(int, count);
    QFETCH(int, scale);
    QFETCH(QList<int>, departures);

    const std::span<const int> values = veskarn::SeriesValues(series);
    QCOMPARE(static_cast<int>(values.size()), count);
    // The first value must start the decade and the last must stay below the next decade's start.
    QCOMPARE(values.front(), scale);
    QVERIFY(values.back() < 10 * scale);
    // adjacent_find with greater_equal finds the first pair that is not strictly rising, so
    // reaching end means the table is strictly increasing with no duplicates.
    QVERIFY(std::adjacent_find(values.begin(), values.end(), std::greater_equal<>())
            == values.end());
    QList<int> found;
    for (int i = 0; i < count; ++i) {
        // scale times 10^(i/count), rounded to the nearest integer. For E6, i = 2 gives 10 ×
        // 2.154, which rounds to 22 and matches the table. i = 3 gives 31.6, which rounds to 32
        // against the published 33, so 33 is a listed departure.
        const auto formula =
            static_cast<int>(std::lround(scale * std::pow(10.0, double(i) / count)));
        if (values[static_cast<std::size_t>(i)] != formula)
            found << values[static_cast<std::size_t>(i)];
    }
    // The departures are collected in table order, so the expected lists must be in ascending
    // order too.
    QCOMPARE(found, departures);
    QCOMPARE(QByteArray::fromStdString(std::string(veskarn::SeriesName(series))),
             QByteArray(QTest::currentDataTag()));
}

// Each series is every second value of the next finer one.
void TestESeries::finerSeriesHoldTheCoarser()
{
    // Walks each adjacent pair (coarse, fine). The E24 to E48 pair is skipped because the
    // three-digit E48 values do not contain E24; the membership rows show, for example, 4.7K in
    // E24 but not in E48.
    for (std::size_t i = 0; i + 1 < AllSeries.size(); ++i) {
        if (AllSeries[i] == TESeries::E24)
            continue;  // E48 starts afresh with three digits
        const std::span<const int> coarse = veskarn::SeriesValues(AllSeries[i]);
        const std::span<const int> fine = veskarn::SeriesValues(AllSeries[i + 1]);
        QCOMPARE(fine.size(), 2 * coarse.size());
        for (std::size_t k = 0; k < coarse.size(); ++k)
            QCOMPARE(coarse[k], fine[2 * k]);
    }
}

void TestESeries::membershipComparesDigits_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("thirdInUse");
    QTest::addColumn<QList<bool>>("inSeries");  // E6, E12, E24, E48, E96, E192

    // A row typed in three bands gets a suffix on its tag, so two rows for the same value keep
    // distinct names.
    const auto row = [](const char* value, bool thirdInUse, const QList<bool>& in) {
        QTest::addRow("%s%s", value, thirdInUse ? " in three bands" : "")
            << QByteArray(value) << thirdInUse << in;
    };
    row("4.7K", false, {true, true, true, false, false, true});
    row("4.7K", true, {true, true, true, false, false, true});  // 470 is 47
    row("0.47", true, {true, true, true, false, false, true});  // leading Black
    row("4.75K", false, {false, false, false, false, true, true});
    row("4.64K", false, {false, false, false, true, true, true});
    row("10", false, {true, true, true, true, true, true});
    // 1G in three bands is 100 × 10^7. Membership compares only the significant digits, so it
    // matches the 10 or 100 that starts every series.
    row("1G", true, {true, true, true, true, true, true});
    row("0.01", false, {true, true, true, true, true, true});
    row("68", false, {true, true, true, false, false, false});
    row("8.2K", false, {false, true, true, false, false, false});   // formula: 83
    row("91", false, {false, false, true, false, false, false});    // E192 has 909 and 920
    row("3K", false, {false, false, true, false, false, false});    // formula: 29
    row("4.3", false, {false, false, true, false, false, false});   // formula: 42
    row("2.7", false, {false, true, true, false, false, false});    // formula: 26
    row("9.2K", false, {false, false, false, false, false, true});  // formula: 919
    row("9.19K", false, {false, false, false, false, false, false});
    row("988", false, {false, false, false, false, false, true});
    row("976", false, {false, false, false, false, true, true});
    row("953", false, {false, false, false, true, true, true});
    row("101", false, {false, false, false, false, false, true});
    row("4.8K", false, {false, false, false, false, false, false});
    // Zero belongs to no series, even though it has valid bands.
    row("0", true, {false, false, false, false, false, false});
}

void TestESeries::membershipComparesDigits()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, thirdInUse);
    QFETCH(QList<bool>, inSeries);
    const TValueBands bands = Bands(value, thirdInUse);
    // Each series is checked on its own, and a failure message names the series that disagreed.
    for (std::size_t i = 0; i < AllSeries.size(); ++i)
        QVERIFY2(veskarn::InSeries(AllSeries[i], bands) == inSeries.at(static_cast<qsizetype>(i)),
                 veskarn::SeriesName(AllSeries[i]).data());
}

void TestESeries::sentenceNamesSeriesAndNearest_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("sentence");

    // The separator defaults to "." so that only the locale rows need to pass one.
    const auto row = [](const char* name, const char* value, int position, const char* sentence,
                        const char* separator = ".") {
        QTest::newRow(name) << QByteArray(value) << position << QByteArray(separator)
                            << QByteArray(sentence);
    };
    // The "also in" list names the other series that hold the value, in the same order as
    // AllSeries.
    row("4.7K at 5 %", "4.7K", 6,
        "Standard E24 value (the series for \u00B15%); also in E6, E12 and E192.");
    row("4.8K at 5 %", "4.8K", 6,
        "Not a standard E24 value (the series for \u00B15%). Nearest: 4.7K and 5.1K.");
    row("4.7K at 1 %", "4.7K", 0,
        "Not a standard E96 value (the series for \u00B11%), though it is in E6, E12, E24 and "
        "E192. Nearest: 4.64K and 4.75K.");
    row("4.7K at 2 %", "4.7K", 1,
        "Not a standard E48 value (the series for \u00B12%), though it is in E6, E12, E24 and "
        "E192. Nearest: 4.64K and 4.87K.");
    row("in no other series", "3K", 6, "Standard E24 value (the series for \u00B15%).");
    // A position of -1 falls back to ±20%, which is E6.
    row("no tolerance reads as 20 %", "4.8K", -1,
        "Not a standard E6 value (the series for \u00B120%). Nearest: 4.7K and 6.8K.");
    row("0.05 % is E192", "9.2K", 5, "Standard E192 value (the series for \u00B10.05%).");
    // The neighbour above can lie in the next decade; 9.5K sits between 9.1K and 10K.
    row("nearest across the decade above", "9.5K", 6,
        "Not a standard E24 value (the series for \u00B15%). Nearest: 9.1K and 10K.");
    row("nearest across the decade below", "1.05", 6,
        "Not a standard E24 value (the series for \u00B15%), though it is in E48, E96 and "
        "E192. Nearest: 1 and 1.1.");
    row("last E192 value of a decade", "9.9K", 4,
        "Not a standard E192 value (the series for \u00B10.1%). Nearest: 9.88K and 10K.");
    row("E6 across the decade", "8K", 8,
        "Not a standard E6 value (the series for \u00B120%). Nearest: 6.8K and 10K.");
    row("E12 at the decade's start", "1.1K", 7,
        "Not a standard E12 value (the series for \u00B110%), though it is in E24, E48, E96 and "
        "E192. Nearest: 1K and 1.2K.");
    row("E48 at the decade's start", "1.02K", 1,
        "Not a standard E48 value (the series for \u00B12%), though it is in E96 and E192. "
        "Nearest: 1K and 1.05K.");
    row("E48 across the decade", "9.6K", 1,
        "Not a standard E48 value (the series for \u00B12%). Nearest: 9.53K and 10K.");
    row("E96 across the decade", "9.8K", 0,
        "Not a standard E96 value (the series for \u00B11%). Nearest: 9.76K and 10K.");
    row("where E24 departs from the formula", "2.9K", 6,
        "Not a standard E24 value (the series for \u00B15%). Nearest: 2.7K and 3K.");
    row("where E192 departs from the formula", "9.19K", 2,
        "Not a standard E192 value (the series for \u00B10.5%). Nearest: 9.09K and 9.2K.");
    row("the separator is the window's", "4.8K", 6,
        "Not a standard E24 value (the series for \u00B15%). Nearest: 4,7K and 5,1K.", ",");
    // Below 1 ohm the series' neighbours are often finer than the bands: the
    // sentence names them all the same, as parts the user can buy.
    row("R47 at 1 %", "R47", 0,
        "Not a standard E96 value (the series for \u00B11%), though it is in E6, E12, E24 and "
        "E192. Nearest: 0.464 and 0.475, finer than the bands can show.");
    row("0.47 at 2 %", "0.47", 1,
        "Not a standard E48 value (the series for \u00B12%), though it is in E6, E12, E24 and "
        "E192. Nearest: 0.464 and 0.487, finer than the bands can show.");
    row("0.05 at 5 %", "0.05", 6,
        "Not a standard E24 value (the series for \u00B15%). Nearest: 0.047 and 0.051, finer "
        "than the bands can show.");
    row("0.95 at 1 %", "0.95", 0,
        "Not a standard E96 value (the series for \u00B11%). Nearest: 0.931 and 0.953, finer "
        "than the bands can show.");
    row("four decimals below 0.1", "0.03", 4,
        "Not a standard E192 value (the series for \u00B10.1%), though it is in E24. Nearest: "
        "0.0298 and 0.0301, finer than the bands can show.");
    row("only the lower neighbour finer", "0.99", 0,
        "Not a standard E96 value (the series for \u00B11%). Nearest: 0.976 and 1; 0.976 is "
        "finer than the bands can show.");
    row("finer neighbours with the locale comma", "0.05", 6,
        "Not a standard E24 value (the series for \u00B15%). Nearest: 0,047 and 0,051, finer "
        "than the bands can show.",
        ",");
    // Nothing in E24 lies above 999G within the range the bands can hold, so only the lower
    // neighbour is named.
    row("none above the largest", "999G", 6,
        "Not a standard E24 value (the series for \u00B15%). Nearest: 910G (none above within "
        "999G).");
    row("none above in E96", "990G", 0,
        "Not a standard E96 value (the series for \u00B11%). Nearest: 976G (none above within "
        "999G).");
    row("zero", "0", 6,
        "Zero-ohm link: not a value of E24 (the series for \u00B15%) or of any other series.");
}

void TestESeries::sentenceNamesSeriesAndNearest()
{
    QFETCH(QByteArray, value);
    QFETCH(int, position);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, sentence);
    // The separator reaches the sentence as a string_view built over the QByteArray's bytes.
    const std::string actual = veskarn::StandardValueSentence(
        Bands(value), position,
        {separator.constData(), static_cast<std::size_t>(separator.size())});
    QCOMPARE(QByteArray::fromStdString(actual), sentence);
}

void TestESeries::stepping_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<bool>("thirdInUse");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("direction");
    // An empty target means StepSeries must return nothing. threeBands states whether the landed
    // value uses the third band.
    QTest::addColumn<QByteArray>("to");  // empty: no step
    QTest::addColumn<bool>("threeBands");

    const auto row = [](const char* name, const char* from, bool thirdInUse, int position,
                        int direction, const char* to, bool threeBands) {
        QTest::newRow(name) << QByteArray(from) << thirdInUse << position << direction
                            << QByteArray(to) << threeBands;
    };
    row("up across a decade", "9.1K", false, 6, +1, "10K", false);
    row("down across a decade", "10K", false, 6, -1, "9.1K", false);
    row("up from 4.7K at 5 %", "4.7K", false, 6, +1, "5.1K", false);
    row("up from 4.7K at 1 %", "4.7K", false, 0, +1, "4.75K", true);
    row("down from 4.7K at 1 %", "4.7K", false, 0, -1, "4.64K", true);
    // An E96 value needs three digits, so 10K comes out as 100 × 10^2 and keeps the third band.
    row("E96 keeps three bands at a round value", "9.76K", true, 0, +1, "10K", true);
    row("a third band in use stays", "4.7K", true, 6, +1, "5.1K", true);
    row("from between values up", "4.8K", false, 6, +1, "5.1K", false);
    row("from between values down", "4.8K", false, 6, -1, "4.7K", false);
    row("up from zero", "0", false, 6, +1, "0.1", false);
    row("down from zero", "0", false, 6, -1, "", false);
    row("down from the smallest", "0.01", false, 6, -1, "", false);
    // below 0.1 the first band would be Black: stepping keeps above it
    row("up from the smallest goes to 0.1", "0.01", false, 6, +1, "0.1", false);
    row("down from 0.1", "0.1", false, 0, -1, "", false);
    // 0.100 in three digits would start with Black: two show it
    row("up from 0.02 in E192", "0.02", false, 4, +1, "0.1", false);
    row("up from the largest E24 value", "910G", false, 6, +1, "", false);
    row("down from the largest E24 value", "910G", false, 6, -1, "820G", true);
    row("up to 91G in two bands", "82G", false, 6, +1, "91G", false);
    // Two bands reach at most 99 × 10^9, so 100G has to be written in three.
    row("past 99G, which two bands cannot reach", "91G", false, 6, +1, "100G", true);
    row("up from the largest value", "999G", false, 6, +1, "", false);
    row("down from the largest value", "999G", false, 6, -1, "910G", true);
    row("up from the last E192 value", "988G", false, 4, +1, "", true);
    row("down at the E192 departure", "9.31K", false, 4, -1, "9.2K", true);
}

void TestESeries::stepping()
{
    QFETCH(QByteArray, from);
    QFETCH(bool, thirdInUse);
    QFETCH(int, position);
    QFETCH(int, direction);
    QFETCH(QByteArray, to);
    QFETCH(bool, threeBands);

    const std::optional<TValueBands> step =
        veskarn::StepSeries(Bands(from, thirdInUse), position, direction);
    if (to.isEmpty()) {
        // If a step appears where none was expected, the failure message shows the value it went
        // to.
        QVERIFY2(!step, step ? ValueText(*step).c_str() : "");
        return;
    }
    QVERIFY(step.has_value());
    QCOMPARE(QByteArray::fromStdString(ValueText(*step)), to);
    QCOMPARE(step->c3 != None, threeBands);
    // Whatever the step lands on must itself belong to the series that the tolerance selects.
    QVERIFY(veskarn::InSeries(veskarn::SeriesForTolerance(position), *step));
}

// Against brute force: every value the bands can hold from 0.1 ohm up (below
// it the first band would be Black), in order, filtered by membership.
// Stepping from any value lands on its neighbours in that list.
void TestESeries::steppingVisitsEveryHoldableValue()
{
    // Keyed by value in hundredths, so different band sets with the same value, such as 047 × 10^2
    // and 470 × 10^1, collapse to one entry. emplace keeps the first one inserted and never
    // overwrites it.
    std::map<std::int64_t, TValueBands> holdable;
    for (int significant = 1; significant <= 999; ++significant)
        for (int c4 = 0; c4 <= 11; ++c4) {
            // Every combination is built with three digits. c1 may be Black, which covers
            // two-digit values; c4 runs up to 11 to include the two negative exponents.
            const TValueBands bands{significant / 100, significant / 10 % 10, significant % 10, c4};
            holdable.emplace(Hundredths(bands), bands);
        }

    for (const TESeries series : AllSeries) {
        const int position = PositionFor(series);
        QCOMPARE(veskarn::SeriesForTolerance(position), series);
        std::vector<std::int64_t> standard;
        // 10 hundredths is 0.1 ohm, the smallest value that stepping may land on.
        for (const auto& [value, bands] : holdable)
            if (value >= 10 && veskarn::InSeries(series, bands))
                standard.push_back(value);

        for (const auto& [value, bands] : holdable) {
            // upper_bound gives the first member strictly above the value, and lower_bound the
            // first member not below it. The element before lower_bound is therefore the last
            // member strictly below, so a value in the series steps to its neighbours and never to
            // itself.
            const auto above = std::upper_bound(standard.begin(), standard.end(), value);
            const auto below = std::lower_bound(standard.begin(), standard.end(), value);
            const std::optional<TValueBands> up = veskarn::StepSeries(bands, position, +1);
            const std::optional<TValueBands> down = veskarn::StepSeries(bands, position, -1);
            // A step exists exactly when a neighbour exists in that direction, so both ends of the
            // list yield nothing.
            QCOMPARE(up.has_value(), above != standard.end());
            QCOMPARE(down.has_value(), below != standard.begin());
            if (up)
                QCOMPARE(Hundredths(*up), *above);
            if (down)
                QCOMPARE(Hundredths(*down), *(below - 1));
        }
        // From zero up reaches the smallest; nothing is below zero.
        const TValueBands zero{0, 0, None, 0};
        // value() throws if StepSeries returns nothing, so a missing step up from zero ends the
        // test with an exception rather than a comparison.
        QCOMPARE(Hundredths(veskarn::StepSeries(zero, position, +1).value()), standard.front());
        QVERIFY(!veskarn::StepSeries(zero, position, -1));
    }
}

void TestESeries::stepNotice_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("direction");
    // The notice is empty when the step passes nothing over. Otherwise it names the first and last
    // values passed, in the order they were passed, or says why no step exists.
    QTest::addColumn<QByteArray>("notice");

    const auto row = [](const char* name, const char* from, int position, int direction,
                        const char* notice) {
        QTest::newRow(name) << QByteArray(from) << position << direction << QByteArray(notice);
    };
    row("nothing passed over", "4.7K", 6, +1, "");
    row("nothing passed over from between values", "4.8K", 6, -1, "");
    row("up from zero", "0", 6, +1, "");
    row("up past the finer E48 values", "0.14", 1, +1,
        "Passed over 0.147 to 0.562: 29 E48 values finer than the bands can show.");
    row("down past them, in the order passed", "0.59", 1, -1,
        "Passed over 0.562 to 0.147: 29 E48 values finer than the bands can show.");
    row("from a value outside the series", "0.47", 0, +1,
        "Passed over 0.475 to 0.576: 9 E96 values finer than the bands can show.");
    row("one value passed over", "0.2", 0, +1,
        "Passed over 0.205, an E96 value finer than the bands can show.");
    row("down from zero", "0", 6, -1, "Nothing is below a zero-ohm link.");
    row("down from the smallest", "0.01", 0, -1,
        "No smaller E96 value: below 0.1 \u03A9 the first band would be Black.");
    row("down from 0.1 at 1 %", "0.1", 0, -1,
        "No smaller E96 value: below 0.1 \u03A9 the first band would be Black.");
    row("down from 0.1 at 5 %", "0.1", 6, -1,
        "No smaller E24 value: below 0.1 \u03A9 the first band would be Black.");
    row("up from the largest", "910G", 6, +1,
        "No larger E24 value: the bands reach no further than 999G \u03A9.");
    row("up from above the largest", "999G", 8, +1,
        "No larger E6 value: the bands reach no further than 999G \u03A9.");
}

void TestESeries::stepNotice()
{
    QFETCH(QByteArray, from);
    QFETCH(int, position);
    QFETCH(int, direction);
    QFETCH(QByteArray, notice);
    const TValueBands bands = Bands(from);
    // The notice is always built with "." as the separator, matching how Bands parses the value.
    QCOMPARE(QByteArray::fromStdString(veskarn::StepSeriesNotice(bands, position, direction, ".")),
             notice);
    // A notice that tells why there is no step comes only where there is none.
    const bool stepped = veskarn::StepSeries(bands, position, direction).has_value();
    // This ties the two functions together: notices starting with "No" or "Nothing" come only when
    // StepSeries returns nothing, and empty or "Passed over" notices come only with a step.
    QCOMPARE(notice.startsWith("No") || notice.startsWith("Nothing"), !stepped);
}

// Builds a main that needs no application object and runs every private slot. The generated moc
// file is included because Q_OBJECT is declared in this .cpp.
QTEST_APPLESS_MAIN(TestESeries)
#include "tst_eseries.moc"
