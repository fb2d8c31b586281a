// SPDX-License-Identifier: MIT
#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include <QTest>

#include "knownreadings.h"
#include "model/colourcode/reading.h"
#include "model/numbers/numberformat.h"

using namespace veskarn;
using namespace veskarn::tests;

namespace {

// Stores each character as given (a digit character, not its numeric value) and counts them.
// pointPosition is the number of digits before the point: "47" with 2 is 47, "12" with 1 is 1.2,
// and "4" with -3 is 0.0004. An empty string gives zero.
TDecimalDigits Digits(const char* digits, int pointPosition)
{
    TDecimalDigits number;
    for (; *digits != '\0'; ++digits)
        number.digits[static_cast<std::size_t>(number.count++)] = *digits;
    number.pointPosition = pointPosition;
    return number;
}

}  // namespace

class TestReading : public QObject {
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void patternFormatting_data();
    void patternFormatting();
    void significantDigitsOfExtended_data();
    void significantDigitsOfExtended();
    void fastDigitsMatchExactDigits();
};

void TestReading::readings_data()
{
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<int>("c3");
    QTest::addColumn<int>("c4");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("range");

    // Every shared known reading is checked first, then the edge cases below.
    for (const TKnownReading& known : KnownReadings)
        QTest::newRow(known.name) << known.c1 << known.c2 << known.c3 << known.c4
                                  << known.tolerancePosition << QString::fromLatin1(known.value)
                                  << QString::fromLatin1(known.range);

    // Both bounds are written with the value's prefix, so 999 at ±10 % keeps the bound 1098.9
    // without a K, while 1000 gives 0.9K - 1.1K.
    QTest::newRow("999 has no prefix") << White << White << White << Black << Tol10 << "999"
                                       << "899.1 - 1098.9";
    QTest::newRow("1000 takes K") << Brown << Black << Black << Brown << Tol10 << "1K"
                                  << "0.9K - 1.1K";
    QTest::newRow("100K, six digits") << Brown << Black << Black << Orange << Tol5 << "100K"
                                      << "95K - 105K";
    QTest::newRow("1M, seven digits") << Brown << Black << Black << Yellow << Tol5 << "1M"
                                      << "0.95M - 1.05M";
    QTest::newRow("1G, ten digits") << Brown << Black << Black << Purple << Tol5 << "1G"
                                    << "0.95G - 1.05G";
    // Digits 0 and 1 with the code-11 divider give 1 hundredth, and ±20 % of 0.01 gives bounds of
    // 0.008 and 0.012.
    QTest::newRow("0.01 ohm, the smallest step")
        << Black << Brown << None << Silver << Tol20 << "0.01"
        << "0.008 - 0.012";
    // With no tolerance, or a position past the list, the range collapses to the value itself.
    QTest::newRow("no tolerance selected") << Yellow << Purple << None << Silver << -1 << "0.47"
                                           << "0.47 - 0.47";
    QTest::newRow("tolerance position past the list")
        << Yellow << Purple << None << Red << 9 << "4.7K"
        << "4.7K - 4.7K";

    // Codes that no picker offers for the slot read as the slot's default
    // colour, so a stray value can neither crash nor index out of bounds.
    QTest::newRow("digit slot given Gold") << Gold << Brown << None << Black << Tol5 << "1"
                                           << "0.95 - 1.05";
    QTest::newRow("third slot given Silver") << Brown << Black << Silver << Black << Tol5 << "10"
                                             << "9.5 - 10.5";
    QTest::newRow("multiplier given None") << Brown << Black << None << None << Tol5 << "10"
                                           << "9.5 - 10.5";
    // Out-of-range codes at every slot, including the extremes of int, read as a zero value with a
    // zero range.
    QTest::newRow("negative and huge codes") << -1 << INT_MAX << INT_MIN << 1000 << INT_MIN << "0"
                                             << "0 - 0";
}

void TestReading::readings()
{
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(int, c3);
    QFETCH(int, c4);
    QFETCH(int, tolerance);
    QFETCH(QString, value);
    QFETCH(QString, range);
    const TReading reading = ComputeReading(c1, c2, c3, c4, tolerance);
    QCOMPARE(QString::fromStdString(reading.value), value);
    QCOMPARE(QString::fromStdString(reading.range), range);
}

void TestReading::patternFormatting_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("pointPosition");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << "" << 0 << 3 << "0";
    QTest::newRow("integer") << "47" << 2 << 3 << "47";
    QTest::newRow("trailing zero decimals dropped") << "12" << 1 << 3 << "1.2";
    // 1.0025 to three decimals keeps 1.002 and looks only at the next digit, 5, so it rounds up to
    // 1.003.
    QTest::newRow("half rounds up") << "10025" << 1 << 3 << "1.003";
    QTest::newRow("just below half rounds down") << "100249999999999999" << 1 << 3 << "1.002";
    QTest::newRow("only the first dropped digit counts") << "10024999" << 1 << 3 << "1.002";
    // 9.9995 rounds up to 10.000, which carries into a new integer digit, and the trailing zero
    // decimals are then dropped.
    QTest::newRow("carry into a new integer digit") << "99995" << 1 << 3 << "10";
    QTest::newRow("carry from below one") << "9996" << 0 << 3 << "1";
    QTest::newRow("below the last decimal rounds to zero") << "4" << -3 << 3 << "0";
    QTest::newRow("half of the last decimal rounds up") << "5" << -3 << 3 << "0.001";
    QTest::newRow("leading zero") << "298" << 0 << 3 << "0.298";
    QTest::newRow("two decimals") << "4705" << 1 << 2 << "4.71";
    QTest::newRow("no grouping") << "11988" << 4 << 3 << "1198.8";
}

void TestReading::patternFormatting()
{
    QFETCH(QString, digits);
    QFETCH(int, pointPosition);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    const QByteArray raw = digits.toLatin1();
    QCOMPARE(QString::fromStdString(
                 FormatDecimals(Digits(raw.constData(), pointPosition), decimals, ".")),
             text);
    // The same text, but with the two-byte UTF-8 separator U+066B in place of the point.
    QCOMPARE(QString::fromStdString(
                 FormatDecimals(Digits(raw.constData(), pointPosition), decimals, "\u066B")),
             QString(text).replace('.', QChar(0x066B)));
}

void TestReading::significantDigitsOfExtended_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("pointPosition");

    // 999e9 has 12 digits before the point, so pointPosition is 12. The binary value nearest 0.1
    // shows its error at the 18th significant digit, and no more digits are kept.
    QTest::newRow("integer") << 999e9 << "999" << 12;
    QTest::newRow("a tenth, inexact in binary") << 0.1 << "100000000000000006" << 0;
    QTest::newRow("one") << 1.0 << "1" << 1;
    // 2^-60 has 43 significant digits; the 19th is a 2, so it rounds down.
    QTest::newRow("tiny power of two") << 0x1p-60 << "867361737988403547" << -18;
}

void TestReading::significantDigitsOfExtended()
{
    QFETCH(double, value);
    QFETCH(QString, digits);
    QFETCH(int, pointPosition);
    // The conversion from the extended type and the direct conversion from double must give the
    // same digits and point position.
    for (const TDecimalDigits& number :
         {ToDecimalDigits(TExtended::FromDouble(value)), ToDecimalDigits(value)}) {
        QCOMPARE(QString::fromLatin1(number.digits.data(), number.count), digits);
        QCOMPARE(number.pointPosition, pointPosition);
    }
}

void TestReading::fastDigitsMatchExactDigits()
{
    const auto same = [](const TDecimalDigits& a, const TDecimalDigits& b) {
        return a.count == b.count && a.pointPosition == b.pointPosition
            && std::equal(a.digits.begin(), a.digits.begin() + a.count, b.digits.begin());
    };
    // The seed is fixed, so every run checks the same 20000 values.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> exponents(-1000, 960);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        // Short significands end in long runs of zeros, as whole numbers do.
        if (i % 4 == 0)
            bits = (bits >> 40) << 40;
        const double value =
            std::ldexp(static_cast<double>(bits >> 11) + 0x1p52, exponents(random));
        const TExtended extended = TExtended::FromDouble(value);
        // On failure the value is printed with 17 significant digits, which is enough to tell any
        // two doubles apart.
        QVERIFY2(same(ToDecimalDigits(value), ToDecimalDigitsExact(extended)),
                 qPrintable(QString::number(value, 'g', 17)));
        // And a full 64-bit significand at fast-path exponents.
        const TExtended wide = TExtended::FromInteger(random() | 1)
            / TExtended::FromInteger(std::uint64_t{1} << (i % 60));
        QVERIFY(same(ToDecimalDigits(wide), ToDecimalDigitsExact(wide)));
    }
}

QTEST_APPLESS_MAIN(TestReading)
#include "tst_reading.moc"
