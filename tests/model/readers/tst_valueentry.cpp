// SPDX-License-Identifier: MIT
#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>

#include <QTest>

#include "model/readers/valueentry.h"
#include "tests/shared/colourcodes.h"

using veskarn::ComputeReading;
using veskarn::CopyReadingText;
using veskarn::ParseValue;
using veskarn::TColorCode;
using veskarn::TReading;
using veskarn::TValueBands;
using veskarn::TValueEntry;
using veskarn::TValueParse;

// Registers TValueEntry as a metatype so that it can be a QTest column and be fetched with QFETCH
// in leadingBlackMovesToFourBands.
Q_DECLARE_METATYPE(veskarn::TValueEntry)

namespace {

using veskarn::tests::Gold;
using veskarn::tests::None;
using veskarn::tests::Silver;

// Views the array's bytes without copying. The explicit size keeps embedded NUL bytes, which the
// "NUL inside" row relies on. The view is valid only while the QByteArray lives.
std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// A tolerancePosition of -1 stands for no tolerance, as in the data columns. Tests compare the
// reading's value text.
TReading ReadingOf(const TValueBands& bands, int tolerancePosition = -1,
                   std::string_view separator = ".")
{
    return ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4, tolerancePosition, separator);
}

// Writes the four codes separated by blanks. QCOMPARE of two such arrays shows every code on a
// mismatch, and the result also serves as a failure message.
QByteArray Describe(const TValueBands& bands)
{
    return QByteArray::number(bands.c1) + ' ' + QByteArray::number(bands.c2) + ' '
        + QByteArray::number(bands.c3) + ' ' + QByteArray::number(bands.c4);
}

// Whether a code is one its slot offers.
bool Offered(const TValueBands& bands)
{
    return veskarn::SlotOffers(1, bands.c1) && veskarn::SlotOffers(2, bands.c2)
        && veskarn::SlotOffers(3, bands.c3) && veskarn::SlotOffers(4, bands.c4);
}

}  // namespace

// The rows check parsing in both directions: the parsed text gives its bands, and the bands' own
// reading text parses back to them.
class TestValueEntry : public QObject {
    Q_OBJECT

private slots:
    void acceptedFormsGiveTheirBands_data();
    void acceptedFormsGiveTheirBands();
    void rejectedFormsSayWhy_data();
    void rejectedFormsSayWhy();
    void everyValueGetsTheBandsThatReadIt();
    void everyCopiedReadingPastesBack();
    void leadingBlackMovesToFourBands_data();
    void leadingBlackMovesToFourBands();
    void copiedReadingText_data();
    void copiedReadingText();
    void outsideTextNeverHalfApplies_data();
    void outsideTextNeverHalfApplies();
    void randomTextNeverHalfApplies();
};

// c1 to c3 are the digit bands and c4 is the multiplier. Codes 0 to 9 multiply by 10^c4, and Gold
// and Silver multiply by 0.1 and 0.01. For example, "4700" is 47 × 10^2, which gives 4, 7, None,
// 2.
void TestValueEntry::acceptedFormsGiveTheirBands_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<bool>("thirdInUse");
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<int>("c3");
    QTest::addColumn<int>("c4");
    QTest::addColumn<int>("tolerance");    // -1: the text names none
    QTest::addColumn<int>("temperature");  // -1: the text names none

    // Fixes the separator to "." and the two-digit mode (thirdInUse false), so that most rows give
    // only the text and the expected codes.
    const auto row = [](const char* name, const char* text, int c1, int c2, int c3, int c4,
                        int tolerance = -1, int temperature = -1) {
        QTest::newRow(name) << QByteArray(text) << QByteArray(".") << false << c1 << c2 << c3 << c4
                            << tolerance << temperature;
    };
    row("plain whole", "4700", 4, 7, None, 2);
    row("plain decimal", "4.7", 4, 7, None, Gold);
    row("plain below one", "0.47", 4, 7, None, Silver);
    row("no leading digit", ".47", 4, 7, None, Silver);
    // Leading and trailing zeros carry no digits: 0004.700K is 4700 Ω, which is 47 × 10^2.
    row("leading and trailing zeros", "0004.700K", 4, 7, None, 2);
    row("k", "4.7k", 4, 7, None, 2);
    row("K", "4.7K", 4, 7, None, 2);
    row("M is mega", "2.2M", 2, 2, None, 5);
    row("G", "1G", 1, 0, None, 8);
    row("g", "1g", 1, 0, None, 8);
    row("SPICE meg", "2.2meg", 2, 2, None, 5);
    row("SPICE MEG", "2.2MEG", 2, 2, None, 5);
    row("SPICE Meg", "2.2 Meg", 2, 2, None, 5);
    // 10 mΩ is 0.01 Ω, which is 01 × 0.01: the first digit is Black, with a Silver multiplier.
    row("m is milli: the smallest step", "10m", 0, 1, None, Silver);
    row("milliohms", "470 mohm", 4, 7, None, Silver);
    row("letter code 4k7", "4k7", 4, 7, None, 2);
    row("letter code 4K7", "4K7", 4, 7, None, 2);
    row("letter code 2M2", "2M2", 2, 2, None, 5);
    row("letter code 1G5", "1G5", 1, 5, None, 8);
    row("letter code 470R", "470R", 4, 7, None, 1);
    // 0R1 is 0.1 Ω, which is 10 × 0.01.
    row("letter code 0R1", "0R1", 1, 0, None, Silver);
    row("letter code R47", "R47", 4, 7, None, Silver);
    row("letter code 4R7", "4R7", 4, 7, None, Gold);
    row("letter code lower-case r", "4r7", 4, 7, None, Gold);
    // M47 is 0.47 MΩ, which is 470 kΩ, or 47 × 10^4.
    row("letter code M47", "M47", 4, 7, None, 4);
    row("letter code then a unit", "4k7\u03A9", 4, 7, None, 2);
    row("Greek omega", "4.7 k\u03A9", 4, 7, None, 2);
    row("ohm sign", "4.7k\u2126", 4, 7, None, 2);
    row("ohm", "470 ohm", 4, 7, None, 1);
    row("Ohms", "470 Ohms", 4, 7, None, 1);
    row("kohm", "4.7kohm", 4, 7, None, 2);
    row("unit R", "470 R", 4, 7, None, 1);
    row("spaces everywhere", "  4.7 K \u03A9  ", 4, 7, None, 2);
    row("no-break space", "4.7\u00A0k\u03A9", 4, 7, None, 2);
    row("trailing newline from a clipboard", "4.7K\n", 4, 7, None, 2);
    // A comma before "7K" is read as a decimal point even when the separator is ".".
    row("comma point", "4,7K", 4, 7, None, 2);
    row("zero", "0", 0, 0, None, 0);
    row("zero with a prefix", "0K", 0, 0, None, 0);
    row("zero letter code", "0R", 0, 0, None, 0);
    row("smallest", "0.01", 0, 1, None, Silver);
    // 99G is 99 × 10^9, the largest value two digits can show. 990G needs the third band, as 990 ×
    // 10^9.
    row("two digits at the top", "99G", 9, 9, None, 9);
    row("beyond two digits: 990G", "990G", 9, 9, 0, 9);
    row("largest", "999G", 9, 9, 9, 9);
    // 4.75K needs three digits: 475 × 10^1.
    row("three significant digits", "4.75K", 4, 7, 5, 1);
    row("two digits with a zero", "5K", 5, 0, None, 2);
    // The tolerance column is a position, not a percent. From these rows, 1% is 0, 2% is 1, 0.5%
    // is 2, 0.25% is 3, 0.1% is 4, 0.05% is 5, 5% is 6, 10% is 7 and 20% is 8.
    row("\u00B15%", "4.7K \u00B15%", 4, 7, None, 2, 6);
    row("+-5%", "4.7K +-5%", 4, 7, None, 2, 6);
    row("+/-5%", "4.7K +/-5%", 4, 7, None, 2, 6);
    row("bare 5%", "4.7K 5%", 4, 7, None, 2, 6);
    row("spaced \u00B1 5 %", "4.7K \u00B1 5 %", 4, 7, None, 2, 6);
    row("tolerance after a unit", "4.7 k\u03A9 \u00B110%", 4, 7, None, 2, 7);
    row("\u00B11%", "1K \u00B11%", 1, 0, None, 2, 0);
    row("\u00B12%", "1K \u00B12%", 1, 0, None, 2, 1);
    row("\u00B10.5%", "1K \u00B10.5%", 1, 0, None, 2, 2);
    row("\u00B10,25% with a comma", "1K \u00B10,25%", 1, 0, None, 2, 3);
    row("\u00B10.1%", "1K \u00B10.10%", 1, 0, None, 2, 4);
    row("\u00B10.05%", "1K \u00B10.05%", 1, 0, None, 2, 5);
    row("\u00B120%", "1K 20%", 1, 0, None, 2, 8);
    // A copied reading describes the whole part: no ppm sets the band to None.
    row("copied reading", "4.7K \u03A9 \u00B15% (4.465K - 4.935K)", 4, 7, None, 2, 6, None);
    // The temperature column is a code: 100 ppm gives 1, 15 ppm gives 3 and 25 ppm gives 4.
    row("copied reading with 100 ppm", "4.7K \u03A9 \u00B15% (4.465K - 4.935K), 100 ppm/C\u00B0", 4,
        7, None, 2, 6, 1);
    row("copied reading with 15 ppm", "1K \u03A9 \u00B11% (0.99K - 1.01K), 15 ppm/C\u00B0", 1, 0,
        None, 2, 0, 3);
    row("copied reading without tolerance", "4.7K \u03A9 (4.7K - 4.7K)", 4, 7, None, 2, -1, None);
    row("copied zero", "0 \u03A9 \u00B15% (0 - 0)", 0, 0, None, 0, 6, None);
    // With no tolerance written, the range's spread gives it: 4.465K to 4.935K around 4.7K is ±5%,
    // position 6.
    row("range without its tolerance tells it", "4.7K \u03A9 (4.465K - 4.935K)", 4, 7, None, 2, 6,
        None);
    // a description tells the whole part: no ppm, no temperature band
    row("a word after the value is a description", "4.7K hello", 4, 7, None, 2, -1, None);
    row("long word after the value", "4.7K xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 4, 7, None, 2, -1,
        None);
    // Commas that group thousands are dropped: 4,700,000 is 47 × 10^5.
    row("digit grouping", "4,700,000", 4, 7, None, 5);
    row("copied top of the range", "999G \u03A9 \u00B120% (799.2G - 1198.8G), 25 ppm/C\u00B0", 9, 9,
        9, 9, 8, 4);

    // Like row, but each row also sets the locale separator and the third-band mode.
    const auto rowWith = [](const char* name, const char* text, const char* separator,
                            bool thirdInUse, int c1, int c2, int c3, int c4, int tolerance = -1,
                            int temperature = -1) {
        QTest::newRow(name) << QByteArray(text) << QByteArray(separator) << thirdInUse << c1 << c2
                            << c3 << c4 << tolerance << temperature;
    };
    // U+066B, the Arabic decimal separator, is accepted as the decimal point when it is the locale
    // separator.
    rowWith("locale separator", "4\u066B7K", "\u066B", false, 4, 7, None, 2);
    rowWith("point beside a locale comma", "4.7K", ",", false, 4, 7, None, 2);
    rowWith("copied with a locale separator",
            "4\u066B7K \u03A9 \u00B15% (4\u066B465K - 4\u066B935K)", "\u066B", false, 4, 7, None, 2,
            6, None);
    rowWith("copied with a comma", "4,7K \u03A9 \u00B15% (4,465K - 4,935K)", ",", false, 4, 7, None,
            2, 6, None);
    // A separator that is a letter cannot be used, so it is ignored and "." still reads as the
    // point.
    rowWith("unusable locale separator is ignored", "4.7K", "K", false, 4, 7, None, 2);
    // With the third band in use, 4.7K is written as 470 × 10^1, giving 4, 7, 0, 1.
    rowWith("third band in use: 4.7K", "4.7K", ".", true, 4, 7, 0, 1);
    // no maker starts three digits with Black: two digits show these
    rowWith("third band in use: below 1 ohm", "0.47", ".", true, 4, 7, None, Silver);
    rowWith("third band in use: 0.1", "0.1", ".", true, 1, 0, None, Silver);
    rowWith("third band in use: smallest", "0.01", ".", true, 0, 1, None, Silver);
    // 1 Ω with the third band in use is 100 × 0.01. Three digits can show it without a leading
    // Black.
    rowWith("third band in use: 1 ohm", "1", ".", true, 1, 0, 0, Silver);
    rowWith("third band in use: zero", "0", ".", true, 0, 0, 0, 0);
    // 99G with the third band in use is 990 × 10^8, giving multiplier 8 instead of 9.
    rowWith("third band in use: 99G", "99G", ".", true, 9, 9, 0, 8);
}

// Requires both an entry and an empty error. The bands are compared through Describe so that a
// mismatch prints every code. Missing tolerance and temperature compare as -1.
void TestValueEntry::acceptedFormsGiveTheirBands()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(bool, thirdInUse);
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(int, c3);
    QFETCH(int, c4);
    QFETCH(int, tolerance);
    QFETCH(int, temperature);

    const TValueParse parse = ParseValue(View(text), View(separator), thirdInUse);
    QVERIFY2(parse.entry.has_value(), parse.error.c_str());
    QVERIFY(parse.error.empty());
    QCOMPARE(Describe(parse.entry->bands), Describe(TValueBands{c1, c2, c3, c4}));
    QCOMPARE(parse.entry->tolerancePosition.value_or(-1), tolerance);
    QCOMPARE(parse.entry->temperatureCode.value_or(-1), temperature);
}

void TestValueEntry::rejectedFormsSayWhy_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    // Found with contains, so each row names only a distinctive piece of the message.
    QTest::addColumn<QByteArray>("reason");  // a telling part of the message

    const auto row = [](const char* name, const char* text, const char* reason,
                        const char* separator = ".") {
        QTest::newRow(name) << QByteArray(text) << QByteArray(separator) << QByteArray(reason);
    };
    row("empty", "", "Type a value");
    row("blanks only", " \t\n", "Type a value");
    row("a word", "hello", "Not a value");
    row("a unit alone", "ohm", "Not a value");
    row("a letter alone", "k", "Not a value");
    row("negative", "-4.7K", "cannot be negative");
    row("four significant digits", "4.753K",
        "4.753K needs 4 significant digits; the bands hold 3. Nearest: 4.75K.");
    // The suggested nearest value is written with the locale's comma.
    row("four digits, nearest with the locale comma", "4,753K", "Nearest: 4,75K.", ",");
    // 9995 needs four digits. Rounding half up to three gives 1000 × 10^1, which is shown as 10K.
    row("nearest rounds half up across a decade", "9995", "Nearest: 10K.");
    row("many digits", "1.00000000000000000000000001K", "needs 27 significant digits");
    row("below the smallest step", "0.001", "below 0.01 \u03A9");
    row("just below the smallest step", "0.00999999", "below 0.01 \u03A9");
    row("above the largest", "1000G", "above 999G");
    row("just above the largest", "999.0000001G", "above 999G");
    // 0.015 is finer than the 0.01 Ω step and rounds half up to 0.02.
    row("finer than the smallest step", "0.015",
        "finer than the smallest step the bands hold, 0.01 \u03A9. Nearest: 0.02.");
    row("three digits below one ohm", "0.123", "Nearest: 0.12.");
    row("milli below the range", "2m2",
        "2m2 is 2.2 m\u03A9, below 0.01 \u03A9, the smallest value the bands hold other than 0: "
        "m means milli and M mega.");
    row("milli prefix below the range", "4.7 m\u03A9", "m means milli and M mega");
    // In a milli value that is too fine, the message keeps the milli note and adds the nearest
    // value: 15 mΩ rounds to 0.02 Ω.
    row("milli finer than a step", "15m", "m means milli and M mega. Nearest: 0.02.");
    row("tolerance the picker lacks", "4.7K \u00B13%", "\u00B13% is not a tolerance the bands");
    row("tolerance with extra decimals", "4.7K \u00B15.01%", "is not a tolerance");
    row("zero tolerance", "4.7K 0%", "is not a tolerance");
    row("a sign without a tolerance", "4.7K \u00B1", "\u201C\u00B1\u201D after the value");
    row("a second point", "4.7.1", "\u201C.1\u201D after the value");
    row("a trailing point", "47.", "after the value");
    row("a second letter code", "4k7k", "\u201Ck\u201D after the value");
    row("exponent notation", "1e3", "after the value");
    row("tera", "1T", "1T is above 999G, the largest value the bands hold: T means tera.");
    row("micro", "1u", "after the value");
    row("two numbers", "4 7", "after the value");
    row("a number without %", "4.7K 5", "after the value");
    row("a locale separator not in use", "4\u066B7K", "after the value");
    // The written range must equal the range that the value and tolerance give: 4.7K at ±5% spans
    // 4.465K to 4.935K, so 4.46K does not match.
    row("range that does not match", "4.7K \u03A9 \u00B15% (4.46K - 4.935K)",
        "does not match 4.7K at \u00B15%, which spans 4.465K - 4.935K");
    row("range fits no tolerance", "4.7K \u03A9 (4.46K - 4.935K)", "with no tolerance");
    row("unclosed range", "4.7K (4.465K - 4.935K", "not two values");
    row("temperature the picker lacks", "4.7K, 30 ppm/C\u00B0",
        "30 ppm/C\u00B0 is not a temperature band");
    row("long text after the value is not quoted", "4.7K 1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
        "The text after the value is not a unit");
    // Control characters and direction overrides in the quoted rest of the text are written as
    // <U+...> so that the message cannot hide or reorder text.
    row("control characters are written out", "4.7K \x1B[2J", "\u201C<U+001B>[2J\u201D after");
    row("reordering marks are written out", "4.7K \u202Eabc", "\u201C<U+202E>abc\u201D after");
}

void TestValueEntry::rejectedFormsSayWhy()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, reason);

    // Parses in the two-digit mode only. A refused text must give no entry.
    const TValueParse parse = ParseValue(View(text), View(separator), false);
    QVERIFY2(!parse.entry.has_value(), Describe(parse.entry->bands).constData());
    // Besides holding the row's reason, every message must end with a full stop.
    const QByteArray error = QByteArray::fromStdString(parse.error);
    QVERIFY2(error.contains(reason), error.constData());
    // One sentence (or two where a nearest value follows), ending in a full stop.
    QVERIFY2(error.endsWith('.'), error.constData());
}

// Every value the bands can show, in two- and three-band form, goes to bands
// that read exactly that value, and to the form the third band asks for.
void TestValueEntry::everyValueGetsTheBandsThatReadIt()
{
    // Covers 1000 digit triples and multipliers from 10^-2 to 10^9. Exponents -1 and -2 map to
    // codes 10 and 11, by 9 - exponent.
    for (int significant = 0; significant <= 999; ++significant) {
        for (int exponent = -2; exponent <= 9; ++exponent) {
            const int c4 = exponent >= 0 ? exponent : 9 - exponent;
            // picked keeps all three digits, even a leading Black, and its reading text is the
            // value that every form must show.
            const TValueBands picked{significant / 100, significant / 10 % 10, significant % 10,
                                     c4};
            const std::string expected = ReadingOf(picked).value;
            // The value's digits without trailing zeros, and its leading place.
            const int length = significant >= 100 ? 3 : significant >= 10 ? 2 : 1;
            int trimmed = significant;
            while (trimmed != 0 && trimmed % 10 == 0)
                trimmed /= 10;
            const bool twoDigits = trimmed < 100;
            const int top = length - 1 + exponent;
            // Each value is checked in both modes, since the third band changes which form is
            // chosen but never the value.
            for (const bool thirdInUse : {false, true}) {
                const std::optional<TValueBands> bands =
                    veskarn::BandsForValue(significant, exponent, thirdInUse);
                QVERIFY2(bands.has_value(), Describe(picked).constData());
                QVERIFY2(Offered(*bands), Describe(*bands).constData());
                QCOMPARE(ReadingOf(*bands).value, expected);
                // Two digit bands reach 99 x 10^9: the top place is 10. Below
                // 1 ohm three would start with Black, so two show it.
                const bool two = significant == 0
                    ? !thirdInUse
                    : twoDigits && top <= 10 && (!thirdInUse || top < 0);
                // The third band is None exactly when the two-digit form is expected.
                QCOMPARE(bands->c3 == None, two);
                // Except for zero, a three-digit form never starts with Black.
                QVERIFY2(significant == 0 || bands->c3 == None || bands->c1 != 0,
                         Describe(*bands).constData());
                // The same value through the parser's path.
                const TValueParse parse = ParseValue(expected, ".", thirdInUse);
                QVERIFY2(parse.entry.has_value(), parse.error.c_str());
                QCOMPARE(parse.entry->bands, *bands);
            }
        }
    }
    // These values are refused: 4753 has four digits, 15 × 10^-3 is finer than 0.01 Ω, 1 × 10^12
    // is above 999G, and a negative value is refused.
    QVERIFY(!veskarn::BandsForValue(4753, 0, false));
    QVERIFY(!veskarn::BandsForValue(15, -3, false));
    QVERIFY(!veskarn::BandsForValue(1, 12, false));
    QVERIFY(!veskarn::BandsForValue(-47, 2, false));
    // 47000 × 10^-2 is 470 Ω, which is shortened to 47 × 10^1. 990 × 10^9 keeps three digits
    // because 99 × 10^10 has no multiplier.
    QCOMPARE(veskarn::BandsForValue(47000, -2, false), (TValueBands{4, 7, None, 1}));
    QCOMPARE(veskarn::BandsForValue(990, 9, false), (TValueBands{9, 9, 0, 9}));
}

// Pasting the copied reading of any selection gives back its value, its
// tolerance and its temperature band.
void TestValueEntry::everyCopiedReadingPastesBack()
{
    // Positions 0 to 8 are the tolerances, and -1 stands for no tolerance.
    constexpr std::array<int, 10> Positions{0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    constexpr std::array<TColorCode, 5> Temperatures{1, 2, 3, 4, None};
    constexpr std::array<std::string_view, 3> Separators{".", ",", "\u066B"};
    int selections = 0;
    int failures = 0;
    for (int c1 = 0; c1 <= 9; ++c1) {
        for (int c2 = 0; c2 <= 9; ++c2) {
            for (const int c3 : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, None}) {
                for (int c4 = 0; c4 <= 11; ++c4) {
                    for (const int position : Positions) {
                        // The temperature band and the separator vary with the
                        // selection, so that every one is met everywhere.
                        const TColorCode temperature =
                            Temperatures[static_cast<std::size_t>(selections)
                                         % Temperatures.size()];
                        const std::string_view separator =
                            Separators[static_cast<std::size_t>(selections / 7)
                                       % Separators.size()];
                        // 132000 is 10 × 10 × 11 × 12 × 10: two digit bands, the third band with
                        // None, the multiplier codes 0 to 11, and the positions.
                        ++selections;
                        const TReading reading =
                            ComputeReading(c1, c2, c3, c4, position, separator);
                        const std::string copied =
                            CopyReadingText(reading, position, temperature, separator);
                        // A selection without a third band is parsed in the two-digit mode.
                        const TValueParse parse = ParseValue(copied, separator, c3 != None);
                        // Compares readings rather than codes, because the parser may pick other
                        // bands for the same value. For example, 0, 4, 7, 2 reads 4.7K, which
                        // parses to 4, 7, 0, 1.
                        const bool same = parse.entry
                            && ReadingOf(parse.entry->bands, position, separator) == reading
                            && parse.entry->tolerancePosition.value_or(-1) == position
                            && parse.entry->temperatureCode.value_or(None) == temperature;
                        // Logs only the first ten failures but counts them all, so the final check
                        // still reports the full number.
                        if (!same && ++failures <= 10)
                            qWarning("%s: %s", copied.c_str(),
                                     parse.entry ? Describe(parse.entry->bands).constData()
                                                 : parse.error.c_str());
                    }
                }
            }
        }
    }
    QCOMPARE(selections, 132000);
    QCOMPARE(failures, 0);
}

void TestValueEntry::leadingBlackMovesToFourBands_data()
{
    QTest::addColumn<TValueEntry>("entry");
    QTest::addColumn<TValueEntry>("expected");
    // TValueEntry aggregates bands, tolerance position and temperature code, in that order. R47 as
    // 0, 4, 7 × 0.01 drops the leading Black to 4, 7 × 0.01, and an unnamed temperature becomes
    // None.
    const TValueEntry r47{{0, 4, 7, Silver}, 0, std::nullopt};
    QTest::newRow("R47 in five bands") << r47 << TValueEntry{{4, 7, None, Silver}, 0, None};
    QTest::newRow("0.1 in six bands, no ppm named")
        << TValueEntry{{0, 1, 0, Silver}, 0, std::nullopt}
        << TValueEntry{{1, 0, None, Silver}, 0, None};
    // When a ppm band is named, the entry keeps its three digits and is left unchanged.
    const TValueEntry withPpm{{0, 4, 7, Silver}, 0, 1};
    QTest::newRow("a named ppm keeps three digits") << withPpm << withPpm;
    const TValueEntry zero{{0, 0, 0, 0}, 6, std::nullopt};
    QTest::newRow("a zero-ohm link stays") << zero << zero;
    const TValueEntry plain{{4, 7, 0, 1}, 0, std::nullopt};
    QTest::newRow("no leading Black") << plain << plain;
    // 0, 0, 1 × 10^2 is 100 Ω. Dropping both Blacks gives 1, 0, None × 10^1, which is still 100 Ω.
    QTest::newRow("two leading Blacks")
        << TValueEntry{{0, 0, 1, 2}, 6, std::nullopt} << TValueEntry{{1, 0, None, 1}, 6, None};
    // A two-digit entry has no third digit to shift left, so it stays as it is.
    const TValueEntry two{{0, 4, None, 2}, 6, std::nullopt};
    QTest::newRow("two digits cannot lose one") << two << two;
}

void TestValueEntry::leadingBlackMovesToFourBands()
{
    QFETCH(TValueEntry, entry);
    QFETCH(TValueEntry, expected);
    QCOMPARE(veskarn::WithoutLeadingBlack(entry), expected);
}

void TestValueEntry::copiedReadingText_data()
{
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<int>("c3");
    QTest::addColumn<int>("c4");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("expected");

    // 4.7K at 5% spans 4.7K ± 235 Ω, so from 4.465K to 4.935K.
    QTest::newRow("4.7K at 5 %") << 4 << 7 << None << 2 << 6 << None << QByteArray(".")
                                 << QByteArray("4.7K \u03A9 \u00B15% (4.465K - 4.935K)");
    QTest::newRow("with 100 ppm") << 4 << 7 << None << 2 << 6 << 1 << QByteArray(".")
                                  << QByteArray(
                                         "4.7K \u03A9 \u00B15% (4.465K - 4.935K), 100 ppm/C\u00B0");
    QTest::newRow("with 50 ppm at 0.5 %")
        << 1 << 0 << 0 << 1 << 2 << 2 << QByteArray(".")
        << QByteArray("1K \u03A9 \u00B10.5% (0.995K - 1.005K), 50 ppm/C\u00B0");
    // With no tolerance, the range collapses to the value itself, and the ppm still follows it.
    QTest::newRow("no tolerance selected") << 0 << 0 << None << 0 << -1 << 4 << QByteArray(".")
                                           << QByteArray("0 \u03A9 (0 - 0), 25 ppm/C\u00B0");
    QTest::newRow("a comma stays a comma")
        << 4 << 7 << None << 2 << 6 << 3 << QByteArray(",")
        << QByteArray("4,7K \u03A9 \u00B15% (4,465K - 4,935K), 15 ppm/C\u00B0");
    // A comma separator applies to the tolerance and the range as well as the value.
    QTest::newRow("the tolerance takes the comma too")
        << 1 << 0 << 0 << 1 << 2 << None << QByteArray(",")
        << QByteArray("1K \u03A9 \u00B10,5% (0,995K - 1,005K)");
    // Position 9 and temperature code 5 are outside the known tables, so the text gives neither a
    // tolerance nor a ppm part.
    QTest::newRow("unknown codes add nothing") << 4 << 7 << None << 2 << 9 << 5 << QByteArray(".")
                                               << QByteArray("4.7K \u03A9 (4.7K - 4.7K)");
}

void TestValueEntry::copiedReadingText()
{
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(int, c3);
    QFETCH(int, c4);
    QFETCH(int, position);
    QFETCH(int, temperature);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, expected);
    // Builds the reading and its copied text with the same separator, as the dialog would.
    const TReading reading = ComputeReading(c1, c2, c3, c4, position, View(separator));
    QCOMPARE(
        QByteArray::fromStdString(CopyReadingText(reading, position, temperature, View(separator))),
        expected);
}

void TestValueEntry::outsideTextNeverHalfApplies_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");

    // Rows of huge or malformed text, and unusable separators, that must be either fully accepted
    // or cleanly refused.
    QTest::newRow("10,000 digits") << QByteArray(10000, '1') << QByteArray(".");
    QTest::newRow("10,000 nines and a prefix") << QByteArray(10000, '9') + 'G' << QByteArray(".");
    QTest::newRow("a tiny value of 10,000 characters")
        << "0." + QByteArray(10000, '0') + '1' << QByteArray(".");
    QTest::newRow("10,000 zeros") << QByteArray(10000, '0') << QByteArray(".");
    QTest::newRow("a huge tolerance") << "1K " + QByteArray(5000, '9') + '%' << QByteArray(".");
    QTest::newRow("a huge temperature")
        << "1K, " + QByteArray(5000, '9') + " ppm" << QByteArray(".");
    QTest::newRow("a huge range") << "1K (" + QByteArray(5000, '9') + " - 1)" << QByteArray(".");
    QTest::newRow("10,000 parentheses") << "1K " + QByteArray(10000, '(') << QByteArray(".");
    QTest::newRow("a value repeated") << QByteArray("4.7K ").repeated(2000) << QByteArray(".");
    QTest::newRow("invalid UTF-8") << QByteArray("4.7K \xFF\xFE") << QByteArray(".");
    QTest::newRow("truncated ohm sign") << QByteArray("4.7K \xE2\x84") << QByteArray(".");
    QTest::newRow("truncated plus-minus") << QByteArray("4.7K \xC2") << QByteArray(".");
    QTest::newRow("overlong encoding") << QByteArray("4.7K \xC0\xAF") << QByteArray(".");
    // The explicit length keeps the NUL and the bytes after it.
    QTest::newRow("NUL inside") << QByteArray("4.7K\0 x", 7) << QByteArray(".");
    QTest::newRow("invalid locale separator") << QByteArray("4\xFF"
                                                            "7K")
                                              << QByteArray("\xFF");
    // An empty separator must leave "." working and must not match at every position.
    QTest::newRow("empty locale separator") << QByteArray("4.7K") << QByteArray();
    QTest::newRow("digit as locale separator") << QByteArray("417K") << QByteArray("1");
    QTest::newRow("blank as locale separator") << QByteArray("4\u00A07K") << QByteArray("\u00A0");
}

// In both modes, an entry and an error never come together. An accepted entry must use offered
// codes only, and a refusal stays under 300 bytes, however long the input.
void TestValueEntry::outsideTextNeverHalfApplies()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    for (const bool thirdInUse : {false, true}) {
        const TValueParse parse = ParseValue(View(text), View(separator), thirdInUse);
        // Either bands the pickers offer and no reason, or a short reason and nothing.
        QCOMPARE(parse.entry.has_value(), parse.error.empty());
        if (parse.entry)
            QVERIFY(Offered(parse.entry->bands));
        else
            QVERIFY2(parse.error.size() < 300, parse.error.c_str());
    }
}

void TestValueEntry::randomTextNeverHalfApplies()
{
    // Pieces of the syntax shuffled with stray bytes find the corners that
    // hand-written rows miss.
    constexpr std::array<std::string_view, 28> Pieces{
        "0",  "1", "4", "7", "9",   ".",           ",",      "\u066B", "k", "K",
        "M",  "m", "G", "R", "meg", "\u03A9",      "\u2126", "ohm",    " ", "\u00B1",
        "+-", "%", "(", ")", "-",   "ppm/C\u00B0", "\u00A0", "e"};
    std::mt19937 random(20261213);  // fixed, so that a failure repeats
    // The range runs one past the last piece, and that extra index stands for a random byte.
    std::uniform_int_distribution<std::size_t> piece(0, Pieces.size());
    // Each text joins 0 to 12 draws, so empty text is among them.
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> byte(0, 255);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            const std::size_t which = piece(random);
            if (which == Pieces.size())
                text += static_cast<char>(byte(random));
            else
                text += Pieces[which];
        }
        // The separator is always U+066B, and the third-band mode alternates between texts.
        const TValueParse parse = ParseValue(text, "\u066B", i % 2 == 0);
        QCOMPARE(parse.entry.has_value(), parse.error.empty());
        if (!parse.entry)
            continue;
        ++accepted;
        QVERIFY2(Offered(parse.entry->bands), text.c_str());
        // What was accepted reads back as itself.
        const TReading reading = ReadingOf(parse.entry->bands, -1, "\u066B");
        const TValueParse again = ParseValue(reading.value, "\u066B", i % 2 == 0);
        QVERIFY2(again.entry && again.entry->bands == parse.entry->bands, text.c_str());
    }
    QVERIFY(accepted > 100);  // the pieces do make values
}

QTEST_APPLESS_MAIN(TestValueEntry)
#include "tst_valueentry.moc"
