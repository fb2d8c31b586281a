// SPDX-License-Identifier: MIT
#include <cmath>
#include <limits>
#include <random>

#include <QTest>

#include "model/numbers/extended.h"

using namespace veskarn;

namespace {

// Where the compiler's long double is the x87 extended format, the hardware
// serves as an independent oracle for the software arithmetic.
constexpr bool HardwareExtended = std::numeric_limits<long double>::digits == 64;

// Tests the software extended-precision number TExtended and its 128-bit helpers. The portable
// wide multiply and divide must agree with MultiplyWide and DivideWide, and tabled results pin
// down rounding: ties to even, carries into a new bit, and clamping at zero. Where long double is
// the x87 format, random products, quotients, sums and differences are compared with the hardware.
// Conversions to and from double and PowerOfTen are checked too. AsLongDouble maps a value to
// ldexp of its significand and exponent, and FromParts builds exact values by doubling or halving,
// so both sides of each comparison meet in one form.
long double AsLongDouble(const TExtended& x)
{
    return std::ldexp(static_cast<long double>(x.Significand()), x.Exponent());
}

TExtended FromParts(std::uint64_t significand, int exponent)
{
    // Exact: the integer rounds to itself, and scaling by a power of two only
    // moves the exponent.
    TExtended x = TExtended::FromInteger(significand);
    const TExtended two = TExtended::FromInteger(2);
    // One half is a power of two, so the division gives it exactly. Each loop pass moves the
    // exponent by one, so an exponent of -200 costs 200 multiplications.
    const TExtended half = TExtended::FromInteger(1) / two;
    for (; exponent > 0; --exponent)
        x = x * two;
    for (; exponent < 0; ++exponent)
        x = x * half;
    return x;
}

}  // namespace

Q_DECLARE_METATYPE(veskarn::TExtended)

class TestExtended : public QObject {
    Q_OBJECT

private slots:
    void portableWideOperationsMatch();
    void roundingCases_data();
    void roundingCases();
    void operationsMatchHardwareExtended();
    void doubleConversions_data();
    void doubleConversions();
    void powersOfTen();
};

void TestExtended::portableWideOperationsMatch()
{
    // A fixed seed draws the same operands on every run, so any failure repeats.
    std::mt19937_64 random(20261212);
    const std::uint64_t edges[] = {0,
                                   1,
                                   2,
                                   0xFFFFFFFFu,
                                   0x100000000u,
                                   std::uint64_t{1} << 63,
                                   ~std::uint64_t{0},
                                   ~std::uint64_t{0} - 1};
    for (int i = 0; i < 200000; ++i) {
        // The first 64 passes pair all eight edge values with each other, a from i mod 8 and b
        // from i div 8, reaching the word and carry boundaries; later passes are random.
        const std::uint64_t a = i < 64 ? edges[i % 8] : random();
        const std::uint64_t b = i < 64 ? edges[i / 8] : random();
        QCOMPARE(MultiplyWidePortable(a, b), MultiplyWide(a, b));

        // Setting the top bit keeps the divisor nonzero and full width, and taking hi as a mod
        // divisor keeps hi below it, so the quotient of the 128-bit hi:lo fits in 64 bits.
        const std::uint64_t divisor = b | (std::uint64_t{1} << 63);
        const std::uint64_t hi = a % divisor;
        const std::uint64_t lo = i < 64 ? edges[(i + 3) % 8] : random();
        std::uint64_t fastRemainder = 0, portableRemainder = 0;
        const std::uint64_t fast = DivideWide(hi, lo, divisor, fastRemainder);
        QCOMPARE(DivideWidePortable(hi, lo, divisor, portableRemainder), fast);
        QCOMPARE(portableRemainder, fastRemainder);
        // quotient * divisor + remainder gives the dividend back
        const TUInt128 product = MultiplyWide(fast, divisor);
        // Adds the remainder to the low word. If that wrapped, low ends up below product.lo and
        // the carry goes into the high word compared next.
        const std::uint64_t low = product.lo + fastRemainder;
        QCOMPARE(low, lo);
        QCOMPARE(product.hi + (low < product.lo ? 1u : 0u), hi);
    }
}

void TestExtended::roundingCases_data()
{
    QTest::addColumn<TExtended>("result");
    QTest::addColumn<quint64>("significand");
    QTest::addColumn<int>("exponent");

    const std::uint64_t top = std::uint64_t{1} << 63;
    const TExtended one = TExtended::FromInteger(1);
    const TExtended three = TExtended::FromInteger(3);
    const TExtended maxInt = TExtended::FromInteger(~std::uint64_t{0});

    // Each row gives the expected result as a 64-bit significand times a power of two. For
    // example, 1/10 is 0xCCCCCCCCCCCCCCCD times 2^-67: about 0.8 times 2^64, over 2^67.
    QTest::newRow("1/3 rounds down") << one / three << quint64{0xAAAAAAAAAAAAAAAB} << -65;
    QTest::newRow("2/3 rounds up")
        << TExtended::FromInteger(2) / three << quint64{0xAAAAAAAAAAAAAAAB} << -64;
    QTest::newRow("1/10") << one / TExtended::FromInteger(10) << quint64{0xCCCCCCCCCCCCCCCD} << -67;
    // (2^64-1)^2 is 2^64 times (2^64-2), plus 1. The +1 lies below the last of 64 places and
    // rounds away, leaving significand 2^64-2 at exponent 64.
    QTest::newRow("(2^64-1)^2 carries into a new bit")
        << maxInt * maxInt << quint64{0xFFFFFFFFFFFFFFFE} << 64;
    // 2^64 needs 65 bits, so the result is renormalised to 2^63 times 2^1.
    QTest::newRow("(2^64-1) + 1 carries out") << maxInt + one << quint64{top} << 1;
    // 2^64 + 1 is halfway between two neighbours: ties go to the even one.
    QTest::newRow("tie to even, down") << FromParts(top, 1) + one << quint64{top} << 1;
    // (2^63+1) times 2, plus 1, is 2^64+3. It lies halfway between significands 2^63+1 (odd) and
    // 2^63+2, so it rounds up to the even one.
    QTest::newRow("tie to even, up") << FromParts(top + 1, 1) + one << quint64{top + 2} << 1;
    // 2^63 times 2^-200 is far below half a unit in the last place of 2^63, so the difference
    // stays 2^63.
    QTest::newRow("tiny subtrahend leaves the value")
        << FromParts(top, 0) - FromParts(top, -200) << quint64{top} << 0;
    QTest::newRow("cancellation is exact")
        << FromParts(top + 5, 0) - FromParts(top, 0) << quint64{5} << 0;
    // A difference that would be negative comes out as zero, not as a negative value.
    QTest::newRow("difference below zero clamps to zero") << one - three << quint64{0} << 0;
    // The test expects a default-constructed TExtended to be zero, and dividing by it to give
    // zero.
    QTest::newRow("quotient by zero is zero") << one / TExtended() << quint64{0} << 0;
}

void TestExtended::roundingCases()
{
    QFETCH(TExtended, result);
    QFETCH(quint64, significand);
    QFETCH(int, exponent);
    // Compare as values: normalise the expected pair the same way.
    const TExtended expected = significand == 0 ? TExtended() : FromParts(significand, exponent);
    QCOMPARE(result.Significand(), expected.Significand());
    QCOMPARE(result.Exponent(), expected.Exponent());
}

void TestExtended::operationsMatchHardwareExtended()
{
    // if constexpr drops the hardware branch at compile time where long double does not have a
    // 64-bit significand, and the test is reported as skipped.
    if constexpr (!HardwareExtended) {
        QSKIP("long double is not the x87 extended format with this compiler");
    } else {
        std::mt19937_64 random(1);
        std::uniform_int_distribution<int> exponents(-80, 80);
        std::uniform_int_distribution<int> shifts(0, 70);
        int checked = 0;
        for (int i = 0; i < 300000; ++i) {
            // Forcing the top bit makes both significands a full 64 bits. On every third pass, b's
            // low 53 bits are cleared, leaving it 11 significant bits.
            std::uint64_t sa = random() | (std::uint64_t{1} << 63);
            std::uint64_t sb = random() | (std::uint64_t{1} << 63);
            // Short significands too, as the calculator's integers and doubles have.
            if (i % 3 == 0)
                sb = (sb >> 53) << 53;
            const TExtended a = FromParts(sa, exponents(random));
            const int spread = i % 2 == 0 ? shifts(random) : 0;
            // b is sb times 2^(a's exponent - 63 - spread). With spread 0 its leading bit lands
            // near a's last place, otherwise up to 70 places below it, and every fifth pass shifts
            // it one place up. Those are the alignments where rounding of sums and differences is
            // decided.
            const TExtended b = FromParts(sb, a.Exponent() - 63 - spread + (i % 5 == 0 ? 1 : 0));
            const long double la = AsLongDouble(a), lb = AsLongDouble(b);

            QCOMPARE(AsLongDouble(a * b), la * lb);
            QCOMPARE(AsLongDouble(a / b), la / lb);
            QCOMPARE(AsLongDouble(a + b), la + lb);
            // Only when a is at least b, since TExtended differences clamp at zero while the
            // hardware result would be negative.
            if (la >= lb)
                QCOMPARE(AsLongDouble(a - b), la - lb);
            checked += 4;
        }
        qInfo("%d operations agree with the hardware", checked);
    }
}

void TestExtended::doubleConversions_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("one") << 1.0;
    QTest::newRow("a tenth") << 0.1;
    QTest::newRow("largest whole-ohm value") << 999e9;
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
    QTest::newRow("largest") << std::numeric_limits<double>::max();
}

void TestExtended::doubleConversions()
{
    QFETCH(double, value);
    // A double's 53-bit significand fits in the 64-bit one, so the round trip must return every
    // row exactly, the ends of the double range included.
    QCOMPARE(TExtended::FromDouble(value).ToDouble(), value);

    // Halfway between two doubles goes to the even one; just above goes up.
    const std::uint64_t even = std::uint64_t{1} << 63;  // 2^63: significand ends in zeros
    // Near 2^63, doubles are 2^11 apart, so 2^63+2^10 is a tie and must go to the even 2^63, and
    // one more goes up. 2^63 + 3 times 2^10 lies halfway between 2^63+2^11 (odd) and 2^63+2^12, so
    // it goes up to the even one. These checks do not depend on the row.
    const TExtended tie = TExtended::FromInteger(even + (1u << 10));
    QCOMPARE(tie.ToDouble(), std::ldexp(1.0, 63));
    const TExtended above = TExtended::FromInteger(even + (1u << 10) + 1);
    QCOMPARE(above.ToDouble(), std::ldexp(1.0, 63) + std::ldexp(1.0, 11));
    const TExtended oddTie = TExtended::FromInteger(even + (3u << 10));
    QCOMPARE(oddTie.ToDouble(), std::ldexp(1.0, 63) + std::ldexp(1.0, 12));
}

void TestExtended::powersOfTen()
{
    std::uint64_t exact = 1;
    // 10^19 is the largest power of ten a uint64_t holds, so every exact integer fits. Negative
    // powers must equal the rounded quotient 1/10^k.
    for (int k = 0; k <= 19; ++k, exact *= 10) {
        QCOMPARE(TExtended::PowerOfTen(k), TExtended::FromInteger(exact));
        QCOMPARE(TExtended::PowerOfTen(-k),
                 TExtended::FromInteger(1) / TExtended::FromInteger(exact));
    }
}

QTEST_APPLESS_MAIN(TestExtended)
#include "tst_extended.moc"
