// SPDX-License-Identifier: MIT
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QTest>

#include "model/colourcode/colortable.h"
#include "model/labels/smdcodes.h"
#include "model/numbers/resistance.h"
#include "model/readers/marking.h"
#include "model/series/eseries.h"

using veskarn::TResistance;
using veskarn::TSmdCodes;

// Checks the SMD resistor markings that SmdCodes writes. A table of fixed values gives the
// three-digit, four-digit and EIA-96 code expected for each, with an empty optional where no code
// may exist. A sweep then runs over the E-series values from 0.1 ohm to 10M, checking which codes
// must exist and reading each written code back through the marking readers with ReadsAs.
// TSmdCodes is registered as a metatype so a whole set of codes can sit in one test data column.
Q_DECLARE_METATYPE(TSmdCodes)

namespace {

using TCode = std::optional<std::string>;

// Whether a marking reads back to the value: exactly, and as bands too where
// the bands can hold it (0.105 ohm they cannot).
bool ReadsAs(const std::string& code, const TResistance& value)
{
    if (veskarn::MarkingValue(code) != value)
        return false;
    const veskarn::TValueParse parse = veskarn::ParseMarking(code, ".", false);
    // When ParseMarking finds no band entry, the code is accepted only for a value with exactly
    // three significant digits at exponent -3, the milliohm case that bands cannot hold.
    if (!parse.entry)
        return SignificantDigits(value) == 3 && value.exponent == -3;
    const std::optional<veskarn::TBandValue> bands = veskarn::BandValue(parse.entry->bands);
    // The bands' significand and exponent are rebuilt into a resistance and compared exactly, so a
    // band reading that differs in any digit or power fails.
    return bands && veskarn::MakeResistance(bands->significand, bands->exponent) == value;
}

struct TSeriesCase {
    const char* name;
    // The significands of one decade as SeriesValues gives them, with E3 spelled out; the sweep
    // scales each one by every power of ten it tries.
    std::vector<int> decade;
    bool threeDigitEverywhere;  // two significant digits: every value has one
};

std::vector<TSeriesCase> SeriesCases()
{
    // Copies the span into an owned vector so that each case keeps its own list.
    const auto values = [](veskarn::TESeries series) {
        const std::span<const int> decade = veskarn::SeriesValues(series);
        return std::vector<int>(decade.begin(), decade.end());
    };
    return {
        {"E3", {10, 22, 47}, true},
        {"E6", values(veskarn::TESeries::E6), true},
        {"E12", values(veskarn::TESeries::E12), true},
        {"E24", values(veskarn::TESeries::E24), true},
        {"E48", values(veskarn::TESeries::E48), false},
        {"E96", values(veskarn::TESeries::E96), false},
        {"E192", values(veskarn::TESeries::E192), false},
    };
}

}  // namespace

class TestSmdCodes : public QObject {
    Q_OBJECT

private slots:
    void examples_data();
    void examples();
    void roundTripOverTheSeries();
};

void TestSmdCodes::examples_data()
{
    QTest::addColumn<qint64>("digits");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<TSmdCodes>("codes");
    // An empty optional marks a code that must not be written for that value.
    const TCode none;
    QTest::newRow("4.7K") << qint64{47} << 2 << TSmdCodes{"472", "4701", none};
    QTest::newRow("4.7 ohm: R as the point") << qint64{47} << -1 << TSmdCodes{"4R7", "4R70", none};
    QTest::newRow("0.1 ohm, the lowest") << qint64{1} << -1 << TSmdCodes{"R10", "R100", "01Z"};
    QTest::newRow("10 ohm: four digits keep R")
        << qint64{1} << 1 << TSmdCodes{"100", "10R0", "01X"};
    // 47.5 ohm has three significant digits, more than the two digits a three-digit code holds
    // ahead of its multiplier, so only the four-digit and EIA-96 codes exist.
    QTest::newRow("47.5: no two-digit code") << qint64{475} << -1 << TSmdCodes{none, "47R5", "66X"};
    QTest::newRow("10M, the highest") << qint64{1} << 7 << TSmdCodes{"106", "1005", "01F"};
    QTest::newRow("12.34K: no code shows it") << qint64{1234} << 1 << TSmdCodes{none, none, none};
    QTest::newRow("0.05: below E96's lowest letter")
        << qint64{5} << -2 << TSmdCodes{"R05", "R050", none};
    QTest::newRow("1G: past the EIA-96 letters")
        << qint64{1} << 9 << TSmdCodes{"108", "1007", none};
    QTest::newRow("100G: past the three-digit code's power")
        << qint64{1} << 11 << TSmdCodes{none, "1009", none};
    QTest::newRow("zero: the jumper") << qint64{0} << 0 << TSmdCodes{"000", "0000", none};
}

void TestSmdCodes::examples()
{
    QFETCH(qint64, digits);
    QFETCH(int, exponent);
    QFETCH(TSmdCodes, codes);
    // The value is digits times a power of ten, so 47 with exponent 2 is 4700 ohm.
    const TSmdCodes written = veskarn::SmdCodes(veskarn::MakeResistance(digits, exponent));
    // value_or turns an absent code into a dash, so a missing or extra code shows up in the
    // failure message beside the expected one.
    QCOMPARE(written.threeDigit.value_or("-"), codes.threeDigit.value_or("-"));
    QCOMPARE(written.fourDigit.value_or("-"), codes.fourDigit.value_or("-"));
    QCOMPARE(written.eia96.value_or("-"), codes.eia96.value_or("-"));
}

// Every value of every series from 0.1 ohm to 10M: each code that is written
// reads back to the value, and the codes that must exist do.
void TestSmdCodes::roundTripOverTheSeries()
{
    const std::span<const int> e96 = veskarn::SeriesValues(veskarn::TESeries::E96);
    const TResistance lowest = veskarn::MakeResistance(1, -1);
    const TResistance highest = veskarn::MakeResistance(1, 7);
    int checked = 0;
    for (const TSeriesCase& series : SeriesCases()) {
        // The powers span wider than the range needed, so every series reaches both ends: 10 at -2
        // and 100 at -3 both give 0.1 ohm. Values outside 0.1 ohm to 10M are skipped at the next
        // check.
        for (int power = -4; power <= 7; ++power) {
            for (const int significand : series.decade) {
                const TResistance value = veskarn::MakeResistance(significand, power);
                if (value < lowest || value > highest)
                    continue;
                const TSmdCodes codes = veskarn::SmdCodes(value);
                const std::string shown =
                    std::string(series.name) + " " + veskarn::ResistanceOhmsText(value) + " ohm";
                QVERIFY2(codes.fourDigit, shown.c_str());
                QVERIFY2(!series.threeDigitEverywhere || codes.threeDigit, shown.c_str());
                // The E96 table holds three-digit significands, so a two-digit value such as E24's
                // 47 is looked up as 470, while 475 stays 475.
                const int threeDigits = significand < 100 ? significand * 10 : significand;
                const bool inE96 = std::find(e96.begin(), e96.end(), threeDigits) != e96.end();
                // An EIA-96 code must exist exactly when the significand is in E96. 470 is not, so
                // 47 ohm gets none, while 47.5 ohm gets 66X in the table above.
                QVERIFY2(codes.eia96.has_value() == inE96, shown.c_str());
                // Every code that is present must read back to the value, whatever its kind;
                // absent codes are skipped, and each check adds to the count.
                for (const TCode& code : {codes.threeDigit, codes.fourDigit, codes.eia96}) {
                    if (!code)
                        continue;
                    const std::string what = shown + " as " + *code;
                    QVERIFY2(ReadsAs(*code, value), what.c_str());
                    ++checked;
                }
            }
        }
    }
    // the seven series' 381 values a decade over eight decades, and 10M
    QVERIFY(checked >= (3 + 6 + 12 + 24 + 48 + 96 + 192) * 8);
}

QTEST_APPLESS_MAIN(TestSmdCodes)
#include "tst_smdcodes.moc"
