// SPDX-License-Identifier: MIT
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <QTest>

#include "knownreadings.h"
#include "model/colourcode/reading.h"
#include "reference.h"
#include "tests/shared/sweep.h"

using veskarn::TColorCode;
using veskarn::TReading;
using veskarn::reference::ReferenceReading;

namespace {

// The codes each of slots 1 to 4 offers, in picker order.
constexpr std::array<TColorCode, 10> DigitCodes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr std::array<TColorCode, 11> ThirdDigitCodes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
// Digit codes 0 to 9 and the two dividing codes, 10 and 11, which Hundredths reads as exponents -1
// and -2.
constexpr std::array<TColorCode, 12> MultiplierCodes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Every tolerance entry, and no entry selected.
constexpr std::array<int, 10> TolerancePositions{0, 1, 2, 3, 4, 5, 6, 7, 8, -1};

// Shown as the user sees the selection: "Yellow, Purple, None, Red; tolerance position 6".
QString DescribeBands(TColorCode c1, TColorCode c2, TColorCode c3, TColorCode c4, int position)
{
    const auto name = [](TColorCode code) {
        // at() is bounds-checked, so a code outside ColorTable throws here rather than reading
        // past the table.
        return QString::fromUtf8(veskarn::ColorTable.at(static_cast<std::size_t>(code)).name);
    };
    return QStringLiteral("%1, %2, %3, %4; tolerance position %5")
        .arg(name(c1), name(c2), name(c3), name(c4))
        .arg(position);
}

QString Quoted(const TReading& reading)
{
    return QStringLiteral("\"%1\" / \"%2\"")
        .arg(QString::fromStdString(reading.value), QString::fromStdString(reading.range));
}

// The texts are written with a point; swap in the separator under test.
QByteArray WithSeparator(QByteArray text, const QByteArray& separator)
{
    // text is taken by value, so the caller's copy keeps its points. Every point is replaced, in
    // the value and in both range bounds alike.
    return text.replace('.', separator);
}

}  // namespace

class TestReadingSweep : public QObject {
    Q_OBJECT

private slots:
    void referenceReadsTheKnownResistors_data();
    void referenceReadsTheKnownResistors();
    void everySelectionMatchesTheReference();
    void separatorIsUsedAsGiven_data();
    void separatorIsUsedAsGiven();
};

void TestReadingSweep::referenceReadsTheKnownResistors_data()
{
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<int>("c3");
    QTest::addColumn<int>("c4");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("range");

    for (const veskarn::tests::TKnownReading& known : veskarn::tests::KnownReadings)
        QTest::newRow(known.name) << known.c1 << known.c2 << known.c3 << known.c4
                                  << known.tolerancePosition << QByteArray(known.value)
                                  << QByteArray(known.range);
}

// Checks the reference against the known readings before the sweep trusts it as the expected side.
void TestReadingSweep::referenceReadsTheKnownResistors()
{
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(int, c3);
    QFETCH(int, c4);
    QFETCH(int, position);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, range);

    const TReading reading = ReferenceReading(c1, c2, c3, c4, position);
    QCOMPARE(QByteArray::fromStdString(reading.value), value);
    QCOMPARE(QByteArray::fromStdString(reading.range), range);
}

// 10 × 10 × 11 × 12 × 10 = 132000 selections. readings counts the skipped ones too, so the total
// holds whatever the sweep samples. Every mismatch is counted, but only the first ten are printed.
void TestReadingSweep::everySelectionMatchesTheReference()
{
    constexpr int ShownMismatches = 10;
    // Under the sanitizers about one in this many (tests/shared/sweep.h).
    constexpr std::uint32_t SampleOneIn = 10;
    veskarn::tests::TSweep sweep(SampleOneIn);
    int readings = 0;
    int mismatches = 0;
    for (const TColorCode c1 : DigitCodes) {
        for (const TColorCode c2 : DigitCodes) {
            for (const TColorCode c3 : ThirdDigitCodes) {
                for (const TColorCode c4 : MultiplierCodes) {
                    for (const int position : TolerancePositions) {
                        ++readings;
                        if (!sweep.Takes())
                            continue;
                        const TReading expected = ReferenceReading(c1, c2, c3, c4, position);
                        const TReading actual = veskarn::ComputeReading(c1, c2, c3, c4, position);
                        if (actual == expected)
                            continue;
                        if (++mismatches <= ShownMismatches)
                            qWarning().noquote()
                                << DescribeBands(c1, c2, c3, c4, position) << "expected"
                                << Quoted(expected) << "got" << Quoted(actual);
                    }
                }
            }
        }
    }
    qInfo("%d readings, %d mismatches in %s", readings, mismatches, sweep.Summary().constData());
    QCOMPARE(readings, 132000);
    QCOMPARE(mismatches, 0);
}

void TestReadingSweep::separatorIsUsedAsGiven_data()
{
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<int>("c3");
    QTest::addColumn<int>("c4");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("value");  // with "." where the separator goes
    QTest::addColumn<QByteArray>("range");

    struct TSeparator {
        const char* name;
        QByteArray text;
    };
    const std::array<TSeparator, 3> separators{{
        {"point", "."},
        {"comma", ","},
        {"Arabic decimal separator", "\u066B"},  // two bytes in UTF-8
    }};
    for (const TSeparator& separator : separators) {
        const auto row = [&separator](const char* reading) -> QTestData& {
            return QTest::addRow("%s, %s", separator.name, reading) << separator.text;
        };
        // 4.7K at ±5 % gives 4465 and 4935, so both bounds need a separator. The 270K row at ±1 %
        // has a whole value but fractional bounds. The 220 row has no decimals, so the separator
        // must not appear at all.
        row("4.7K at 5 %") << 4 << 7 << 12 << 2 << 6 << QByteArray("4.7K")
                           << QByteArray("4.465K - 4.935K");
        row("0.12 with a Silver divider")
            << 1 << 2 << 12 << 11 << 4 << QByteArray("0.12") << QByteArray("0.12 - 0.12");
        row("whole value, fractional bounds")
            << 2 << 7 << 12 << 4 << 0 << QByteArray("270K") << QByteArray("267.3K - 272.7K");
        row("no decimals anywhere")
            << 2 << 2 << 12 << 1 << 6 << QByteArray("220") << QByteArray("209 - 231");
    }
}

void TestReadingSweep::separatorIsUsedAsGiven()
{
    QFETCH(QByteArray, separator);
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(int, c3);
    QFETCH(int, c4);
    QFETCH(int, position);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, range);

    const QByteArray expectedValue = WithSeparator(value, separator);
    const QByteArray expectedRange = WithSeparator(range, separator);
    // The view is built from the bytes and the size, so a separator of several bytes, such as
    // U+066B, is passed whole.
    const std::string_view sep(separator.constData(), static_cast<std::size_t>(separator.size()));

    // Both the reference and ComputeReading must place the separator the same way.
    const TReading reference = ReferenceReading(c1, c2, c3, c4, position, sep);
    QCOMPARE(QByteArray::fromStdString(reference.value), expectedValue);
    QCOMPARE(QByteArray::fromStdString(reference.range), expectedRange);

    const TReading actual = veskarn::ComputeReading(c1, c2, c3, c4, position, sep);
    QCOMPARE(QByteArray::fromStdString(actual.value), expectedValue);
    QCOMPARE(QByteArray::fromStdString(actual.range), expectedRange);
}

QTEST_APPLESS_MAIN(TestReadingSweep)
#include "tst_readingsweep.moc"
