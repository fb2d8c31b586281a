// SPDX-License-Identifier: MIT
#include <QTest>

#include "model/numbers/resistance.h"
#include "model/readers/resistanceread.h"

using namespace veskarn;

// Tests the resistance value type and its text readers and writers. ReadResistance turns typed
// text, under a given decimal separator, into exact digits and a power of ten, or into an error
// message. ReadTarget also enforces the range a search target must lie in, and ResistanceName
// writes a value back as text. Comparisons and WholeMilliohms work on the exact digit-exponent
// pairs. Expected values are built with R, so 4.7K is R(47, 2), 47 times 10^2. TResistance is
// registered so it can fill a test data column.
Q_DECLARE_METATYPE(veskarn::TResistance)

namespace {

TResistance R(std::int64_t digits, int exponent)
{
    return MakeResistance(digits, exponent);
}

}  // namespace

class TstResistance : public QObject {
    Q_OBJECT

private slots:
    void Reads_data();
    void Reads();
    void Refuses_data();
    void Refuses();
    void Targets_data();
    void Targets();
    void Names_data();
    void Names();
    void ComparesExactly();
    void WholeMilliohmsOnly();
};

void TstResistance::Reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<TResistance>("expected");
    // Reads compares digits and exponent separately rather than as values, so each reading must
    // come out in the same digit-exponent form as its expected R.
    QTest::newRow("letter code") << "4k7"
                                 << "." << R(47, 2);
    QTest::newRow("unit and prefix") << "4.7 k\u03A9"
                                     << "." << R(47, 2);
    QTest::newRow("five digits") << "12.345K"
                                 << "." << R(12345, 0);
    QTest::newRow("mega letter code") << "2M2"
                                      << "." << R(22, 5);
    QTest::newRow("meg") << "1.5 meg"
                         << "." << R(15, 5);
    QTest::newRow("point letter code") << "R47"
                                       << "." << R(47, -2);
    QTest::newRow("four digits") << "1234"
                                 << "." << R(1234, 0);
    QTest::newRow("fraction of an ohm") << "0.372"
                                        << "." << R(372, -3);
    QTest::newRow("nine digits") << "123.456789K"
                                 << "." << R(123456789, -3);
    // Eleven digits are typed, but trailing zeros carry no precision, so the nine-digit limit does
    // not refuse this text, unlike the ten significant digits refused below.
    QTest::newRow("trailing zeros are no digits") << "1.0000000000K"
                                                  << "." << R(1, 3);
    QTest::newRow("decimal comma, German") << "4,7k"
                                           << "," << R(47, 2);
    // With a comma separator, 4,700 is 4.7; the same text under a point separator is refused as
    // ambiguous. 1,000,000 has groups of three after every comma and reads as a million.
    QTest::newRow("three decimals, German") << "4,700"
                                            << "," << R(47, -1);
    QTest::newRow("thousands, English") << "1,000,000"
                                        << "." << R(1, 6);
    QTest::newRow("zero") << "0"
                          << "." << R(0, 0);
    QTest::newRow("blanks around") << "  470 ohm "
                                   << "." << R(47, 1);
    QTest::newRow("kilohm") << "3.3333 kilohm"
                            << "." << R(33333, -1);
    // Lower-case m is milli, so 470m is 0.47 ohm, R(47, -2), while 2M2 above is mega.
    QTest::newRow("milli") << "470m"
                           << "." << R(47, -2);
    // Text copied from a shown reading, with unit, tolerance and range after the value, reads as
    // its first value alone.
    QTest::newRow("a copied reading") << "4.7K \u03A9 \u00B15% (4.465K - 4.935K)"
                                      << "." << R(47, 2);
}

void TstResistance::Reads()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(TResistance, expected);
    const TResistanceRead read = ReadResistance(text.toStdString(), separator.toStdString());
    // When a row is not read, the reader's error text becomes the failure message.
    QVERIFY2(read.value.has_value(), read.error.c_str());
    QCOMPARE(read.value->digits, expected.digits);
    QCOMPARE(read.value->exponent, expected.exponent);
}

void TstResistance::Refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("error");
    QTest::newRow("ten digits")
        << "1.234567891K"
        << "."
        << "1.234567891K has 10 significant digits; a resistance is read to 9 at most.";
    QTest::newRow("ambiguous thousands") << "4,700"
                                         << "."
                                         << "4,700 may mean 4700 or 4.7 here: write 4700 or 4.7.";
    QTest::newRow("negative") << "-4k7"
                              << "."
                              << "A resistance cannot be negative.";
    QTest::newRow("empty") << "  "
                           << "."
                           << "Type a value, such as 4700, 4.7K or 4K7.";
    QTest::newRow("not a number") << "abc"
                                  << "."
                                  << "Not a value: write a number, such as 4700, 4.7K or 4K7.";
    QTest::newRow("text after")
        << "4k7 5% or so"
        << "."
        << "\u201C5% or so\u201D after the value is not a unit or a tolerance.";
    // 1000G is 10^12 ohm, at or above the reader's ceiling.
    QTest::newRow("too large") << "1000G"
                               << "."
                               << "1000G is 1000G \u03A9 or more, too large to be read here.";
    // Under a comma separator, 0,0000001 is 10^-7, one decade below the 10^-6 floor the message
    // names.
    QTest::newRow("too small") << "0,0000001"
                               << ","
                               << "0,0000001 is below 0,000001 \u03A9, too small to be read here.";
}

void TstResistance::Refuses()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, error);
    const TResistanceRead read = ReadResistance(text.toStdString(), separator.toStdString());
    QVERIFY(!read.value);
    // Messages are compared in full, so any change in wording must be made in these rows too.
    QCOMPARE(QString::fromStdString(read.error), error);
}

void TstResistance::Targets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");  // empty: taken
    QTest::newRow("smallest") << "0.01"
                              << "";
    QTest::newRow("largest") << "10G"
                             << "";
    QTest::newRow("above 10G")
        << "10.0001G"
        << "10.0001G is above 10G \u03A9, the largest target the search takes.";
    QTest::newRow("below 0.01")
        << "0.00999"
        << "0.00999 is below 0.01 \u03A9, the smallest target the search takes.";
    // 2m2 reads as 2.2 milliohm, under the 0.01 ohm floor, and the message explains the letter
    // case.
    QTest::newRow("milli") << "2m2"
                           << "2m2 is below 0.01 \u03A9, the smallest target the search takes: m "
                              "means milli and M mega.";
    QTest::newRow("zero") << "0K"
                          << "Give a target above 0 \u03A9: a wire makes 0 \u03A9.";
    // A target only has to lie in range, so five significant digits still make a valid one.
    QTest::newRow("digits the bands cannot show") << "12.345K"
                                                  << "";
}

void TstResistance::Targets()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const TResistanceRead read = ReadTarget(text.toStdString(), ".");
    QCOMPARE(QString::fromStdString(read.error), error);
    // A value must come back exactly when no error is expected, so an error and a value never
    // appear together here.
    QCOMPARE(read.value.has_value(), error.isEmpty());
}

void TstResistance::Names_data()
{
    QTest::addColumn<TResistance>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("name");
    // Names writes values below one ohm as plain decimals with the separator, so 383 times 10^-3
    // is 0.383. It uses K and M for thousands and millions, and stays with G above giga, so 10^14
    // is 100000G.
    QTest::newRow("below 1 ohm") << R(383, -3) << "."
                                 << "0.383";
    QTest::newRow("four digits") << R(1234, 1) << "."
                                 << "12.34K";
    QTest::newRow("three digits") << R(499, 1) << "."
                                  << "4.99K";
    QTest::newRow("German") << R(499, 1) << ","
                            << "4,99K";
    QTest::newRow("whole kilohm") << R(1, 3) << "."
                                  << "1K";
    QTest::newRow("below kilo") << R(999, 0) << "."
                                << "999";
    QTest::newRow("mega") << R(22, 5) << "."
                          << "2.2M";
    QTest::newRow("giga") << R(1, 10) << "."
                          << "10G";
    QTest::newRow("far above giga") << R(1, 14) << "."
                                    << "100000G";
    QTest::newRow("small") << R(1, -6) << ","
                           << "0,000001";
    QTest::newRow("zero") << R(0, 0) << "."
                          << "0";
    QTest::newRow("nine digits") << R(123456789, -3) << "."
                                 << "123.456789K";
}

void TstResistance::Names()
{
    QFETCH(TResistance, value);
    QFETCH(QString, separator);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(ResistanceName(value, separator.toStdString())), name);
}

void TstResistance::ComparesExactly()
{
    // 0.1 and 0.3 are no binary fractions; their order and equality still hold.
    QVERIFY(R(1, -1) < R(3, -1));
    QVERIFY(R(47, 2) == R(4700, 0));
    QVERIFY(R(4701, 0) > R(47, 2));
    QVERIFY(R(999999999, -9) < R(1, 0));
    // Zero is zero at any exponent: 0 times 10^5 lies below 10^-9 and equals 0 times 10^7.
    QVERIFY(R(0, 5) < R(1, -9));
    QVERIFY(R(0, 0) == R(0, 7));
    // 12345 lies between 12340 and 12350, which is written with one digit fewer and an exponent
    // one higher.
    QVERIFY(R(12345, 0) > R(1234, 1) && R(12345, 0) < R(1235, 1));
}

void TstResistance::WholeMilliohmsOnly()
{
    // Milliohms come back only when whole. 0.383 ohm is 383 and 4.7K is 4 700 000, but 0.3832 ohm
    // holds a fraction of a milliohm, and 10^30 ohm is 10^33 milliohms, too many for a long long.
    QCOMPARE(WholeMilliohms(R(383, -3)), std::optional<long long>(383));
    QCOMPARE(WholeMilliohms(R(47, 2)), std::optional<long long>(4'700'000));
    QCOMPARE(WholeMilliohms(R(3832, -4)), std::nullopt);
    QCOMPARE(WholeMilliohms(R(1, 30)), std::nullopt);
    QCOMPARE(WholeMilliohms(ResistanceOfMilliohms(10)), std::optional<long long>(10));
    // ResistanceOfMilliohms goes the other way: a million milliohms equals 1K as a value.
    QCOMPARE(ResistanceOfMilliohms(1'000'000), R(1, 3));
}

QTEST_APPLESS_MAIN(TstResistance)
#include "tst_resistance.moc"
