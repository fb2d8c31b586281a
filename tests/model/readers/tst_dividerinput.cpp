// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include <QTest>

#include "model/readers/dividerinput.h"
#include "model/readers/resistanceread.h"

using namespace veskarn;

namespace {

// Wraps the array's bytes in a view without copying them, so the view is valid only while the
// QByteArray lives; every caller passes it straight into a reader call within the same statement.
std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Folds a parse into one comparable string: the fraction text when a value was read, otherwise "!"
// followed by the error, so that success and refusal rows share a single expected column.
QByteArray Text(const TFractionParse& parse)
{
    if (!parse.value)
        return "!" + QByteArray::fromStdString(parse.error);
    return QByteArray::fromStdString(FractionText(*parse.value));
}

void AddColumns()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    // the exact value, or "!" and a telling part of the reason
    QTest::addColumn<QByteArray>("expected");
}

// The name only labels the row in QTest's output; the three strings fill the columns in the order
// AddColumns declares them.
void Row(const char* name, const char* text, const char* separator, const char* expected)
{
    QTest::newRow(name) << QByteArray(text) << QByteArray(separator) << QByteArray(expected);
}

// An expectation starting with "!" matches loosely: the actual text must itself be a refusal and
// contain the rest as a substring, so "!has 12 significant digits" passes any refusal holding that
// phrase. Any other expectation must match exactly.
void Check(const QByteArray& actual, const QByteArray& expected)
{
    if (expected.startsWith('!'))
        QVERIFY2(actual.startsWith('!') && actual.contains(expected.mid(1)), actual.constData());
    else
        QCOMPARE(actual, expected);
}

}  // namespace

class TestDividerInput : public QObject {
    Q_OBJECT

private slots:
    void voltages_data();
    void voltages();
    void ratios_data();
    void ratios();
    void ranges_data();
    void ranges();
    void rangeFields();
};

void TestDividerInput::voltages_data()
{
    AddColumns();
    // Expected values are reduced fractions of a volt: 3.3 is 33/10, and "800 mV" is 0.8 V, which
    // is 4/5.
    Row("volts", "3.3", ".", "33/10");
    Row("a decimal comma", "0,8", ",", "4/5");
    // With "," as the decimal separator, a point followed by exactly three digits could group
    // thousands or be a stray decimal point, so it is refused rather than guessed. With "." the
    // same text is plain 12.
    Row("a grouping point where the comma is decimal", "12.000", ",",
        "!12.000 may mean 12000 or 12 here");
    Row("a grouping point before a decimal", "3.300", ",", "!may mean 3300 or 3,3 here");
    Row("a grouping comma in English", "1,500", ".", "!may mean 1500 or 1.5 here");
    Row("a point in English is decimal", "12.000", ".", "12/1");
    Row("kilovolts", "1.5kV", ".", "1500/1");
    Row("millivolts", "800 mV", ".", "4/5");
    Row("microvolts, micro sign", "500\u00B5V", ".", "1/2000");
    Row("microvolts, Greek mu", "500\u03BCV", ".", "1/2000");
    Row("microvolts in ASCII", "500uV", ".", "1/2000");
    // 250 nV is 250 × 10⁻⁹ V, which reduces to 1/4000000.
    Row("nanovolts", "250 nV", ".", "1/4000000");
    Row("full-width", "\uFF13\uFF0E\uFF13\uFF36", ".", "33/10");
    Row("a byte-order mark",
        "\xEF\xBB\xBF"
        "5V",
        ".", "5/1");
    Row("ten digits", "12.0000000001", ".", "!has 12 significant digits");
    // The accepted voltages have bounds on both sides: 100 kV passes exactly, while 100.001 kV,
    // eleven nines of volts and zero are all refused with the same phrase.
    Row("out of range", "99999999999", ".", "!is outside what the divider takes");
    Row("above 100 kV", "100.001kV", ".", "!is outside what the divider takes");
    Row("at 100 kV", "100kV", ".", "100000/1");
    Row("zero", "0", ".", "!is outside what the divider takes");
    // A resistance-style suffix with no V is refused, and the refusal quotes the text in curly
    // quotes.
    Row("kilo-ohms", "5k", ".", "!\u201C5k\u201D is not a voltage");
}

void TestDividerInput::voltages()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, expected);
    Check(Text(ReadVoltage(View(text), View(separator))), expected);
}

void TestDividerInput::ratios_data()
{
    AddColumns();
    // 0.2424 is 2424/10000, which reduces by 8 to 303/1250.
    Row("a decimal", "0.2424", ".", "303/1250");
    Row("a fraction", "8/33", ".", "8/33");
    Row("a decimal comma", "0,25", ",", "1/4");
    // With "," as the decimal separator, a leading zero keeps "0.500" from being read as a
    // thousands group, so it reads 1/2. "1.000" stays ambiguous.
    Row("a leading zero is never grouped", "0.500", ",", "1/2");
    Row("a grouped one", "1.000", ",", "!may mean 1000 or 1 here");
    Row("ten digits", "0.1234567891", ".", "!has 10 significant digits");
    Row("thirteen places", "0.0000000000001", ".", "!significant digits");
    // The ratio's upper end is open: 1 itself is refused.
    Row("one", "1", ".", "!is not between 0 and 1");
    // The control character is quoted as "<U+0007>" inside the curly quotes instead of being
    // passed through raw.
    Row("a control character", "0.5\x07", ".", "!\u201C0.5<U+0007>\u201D is not a ratio");
}

void TestDividerInput::ratios()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, expected);
    Check(Text(ReadDividerRatio(View(text), View(separator))), expected);
}

void TestDividerInput::ranges_data()
{
    AddColumns();
    // both ends in milliohms, or the reason
    Row("units and blanks", "4.7 k\u03A9 - 47 k\u03A9", ".", "4700000 47000000");
    Row("four digits at an end", "1K-1.001K", ".", "1000000 1001000");
    Row("four digits at the start", "1.234k-100k", ".", "1234000 100000000");
    Row("no dash", "10k", ".", "!\u201C10k\u201D is not two values with a dash");
    Row("an end no value", "10-1x", ".", "!The range's high end: ");
    // 1.2345 Ω steps in 0.0001 Ω, which is finer than the milliohm that the range stores, so the
    // low end is refused.
    Row("a start finer than a milliohm", "1.2345-10", ".",
        "!The range's low end: 1.2345 is finer than 0.001");
    Row("an end too large", "1-2000G", ".", "!The range's high end: 2000G is 1000G");
}

void TestDividerInput::ranges()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, expected);
    const TRangeRead range = ReadRange(View(text), View(separator));
    const QByteArray actual = range.error.empty()
        ? QByteArray::number(range.lowMilliohms) + ' ' + QByteArray::number(range.highMilliohms)
        : "!" + QByteArray::fromStdString(range.error);
    Check(actual, expected);
    // a divider's total is read by the same rule, and kept within its bounds
    const TTotalRangeParse total = ReadTotalRange(View(text), View(separator));
    QCOMPARE(total.error.empty() || total.error.find("reaches outside") != std::string::npos,
             range.error.empty());
}

// A dialog's two fields are read apart, never joined by a dash to be split.
void TestDividerInput::rangeFields()
{
    // The three-argument form takes the low and high ends from separate texts, so "1-2" in the low
    // field is refused as the low end instead of being split at its dash.
    const TRangeRead range = ReadRange("1-2", "1M", ".");
    QVERIFY2(!range.error.empty(), "a dash inside a field is no range");
    QVERIFY2(range.error.starts_with("The range's low end:"), range.error.c_str());
    // With "," as the decimal separator, "4,7k" is 4.7 kΩ, which is 4,700,000 mΩ.
    const TRangeRead read = ReadRange("4,7k", "47k", ",");
    QCOMPARE(read.lowMilliohms, 4'700'000);
    QCOMPARE(read.highMilliohms, 47'000'000);
    // A low end above the high end, 1 MΩ over 1 kΩ here, is refused with a message containing "is
    // empty".
    const TTotalRangeParse total = ReadTotalRange("1M", "1k", ".");
    QVERIFY2(total.error.find("is empty") != std::string::npos, total.error.c_str());
}

// The slots run without a QApplication; the .moc include supplies the meta-object that Q_OBJECT
// needs for a class declared in this .cpp.
QTEST_APPLESS_MAIN(TestDividerInput)
#include "tst_dividerinput.moc"
