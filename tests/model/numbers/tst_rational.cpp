// SPDX-License-Identifier: MIT
#include <stdexcept>

#include <QTest>

#include "model/numbers/fixedint.h"
#include "model/numbers/rational.h"

using namespace veskarn;

namespace {

// 10^n in the signed 1024-bit integer, built by multiplication alone.
TInt1024 Power(int n)
{
    // Tests the fixed-width integers and the rational built on them. It checks the decimal text of
    // powers of ten up to TInt1024's widest, and the overflow and range errors of TInt1024 and
    // TUint320. For TDividerRational it checks reduction, sign handling, comparison and conversion
    // to double, with terms widened by large powers of ten. Power builds 10^n by repeated
    // multiplication, as a reference for PowerOfTen.
    TInt1024 value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

}  // namespace

class TstRational : public QObject {
    Q_OBJECT

private slots:
    void WritesDecimals_data();
    void WritesDecimals();
    void RefusesWhatDoesNotFit();
    void ReducesAndCompares_data();
    void ReducesAndCompares();
};

void TstRational::WritesDecimals_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 0 << false << "1";
    // 10^18 has 19 digits, one full chunk; the next row, 10^19, has 20 digits, spills into a
    // second chunk and carries a sign.
    QTest::newRow("one chunk of nineteen digits") << 18 << false << "1" + QString(18, '0');
    QTest::newRow("across a chunk") << 19 << true << "-1" + QString(19, '0');
    QTest::newRow("the widest power")
        << TInt1024::MostPowerOfTen << false << "1" + QString(TInt1024::MostPowerOfTen, '0');
}

void TstRational::WritesDecimals()
{
    QFETCH(int, power);
    QFETCH(bool, negative);
    QFETCH(QString, text);
    const TInt1024 value = negative ? -Power(power) : Power(power);
    QCOMPARE(QString::fromStdString(value.ToDecimal()), text);
    QVERIFY(TInt1024::PowerOfTen(power) == Power(power));
}

void TstRational::RefusesWhatDoesNotFit()
{
    // MostPowerOfTen is the widest power the type holds, so one more factor of ten must throw
    // overflow_error; 10^200 squared, 10^400, must throw too.
    const TInt1024 top = Power(TInt1024::MostPowerOfTen);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, top * 10);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, Power(200) * Power(200));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                             TUint320::PowerOfTen(TUint320::MostPowerOfTen) * 10);
    // TUint320 is unsigned: a negative difference, or construction from -1, throws range_error.
    QVERIFY_THROWS_EXCEPTION(std::range_error, TUint320(2) - TUint320(3));
    QVERIFY_THROWS_EXCEPTION(std::range_error, TUint320(-1));
}

void TstRational::ReducesAndCompares_data()
{
    QTest::addColumn<long long>("num");
    QTest::addColumn<long long>("den");
    QTest::addColumn<int>("widen");  // a power of ten both terms are multiplied by
    QTest::addColumn<QString>("reduced");
    QTest::newRow("narrow") << 6LL << 8LL << 0 << "3/4";
    QTest::newRow("negative denominator") << 6LL << -8LL << 0 << "-3/4";
    QTest::newRow("wide terms") << 6LL << 8LL << 250 << "3/4";
    QTest::newRow("wide and negative") << -5LL << 10LL << 280 << "-1/2";
    QTest::newRow("zero") << 0LL << 7LL << 100 << "0/1";
}

void TstRational::ReducesAndCompares()
{
    QFETCH(long long, num);
    QFETCH(long long, den);
    QFETCH(int, widen);
    QFETCH(QString, reduced);
    // Multiplying both terms by 10^widen gives them hundreds of digits, so the common factor lies
    // far beyond 64 bits. The expected text and double are still those of the narrow pair.
    const TDividerRational value{TInt1024(num) * Power(widen), TInt1024(den) * Power(widen)};
    QCOMPARE(QString::fromStdString(FractionText(value)), reduced);
    // Reduced must compare equal to the unreduced pair, so == compares fractions, not terms.
    QVERIFY(Reduced(value) == value);
    const TDividerRational one{TInt1024(1), TInt1024(1)};
    // Every row's fraction (3/4, -1/2 and 0) lies below one.
    QVERIFY(Reduced(value) < one);
    QCOMPARE(ToDouble(value), static_cast<double>(num) / static_cast<double>(den));
}

QTEST_APPLESS_MAIN(TstRational)
#include "tst_rational.moc"
