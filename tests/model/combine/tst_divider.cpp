// SPDX-License-Identifier: MIT
#include <algorithm>
#include <compare>
#include <cstddef>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QTest>

#include "model/combine/divider.h"
#include "model/readers/dividerinput.h"

using veskarn::TDivider;
using veskarn::TDividerAnswer;
using veskarn::TDividerMode;
using veskarn::TDividerParts;
using veskarn::TDividerRational;
using veskarn::TDividerResult;
using veskarn::TDividerTarget;
using veskarn::TInt1024;
using veskarn::TPartSeries;

namespace {

// Fraction(12) is 12/1, since the denominator defaults to 1; this helper and the three below build
// the exact numerator and denominator by the usual fraction rules and pass them to
// veskarn::Reduced.
TDividerRational Fraction(long long num, long long den = 1)
{
    return veskarn::Reduced(TInt1024(num), TInt1024(den));
}

TDividerRational Sum(const TDividerRational& a, const TDividerRational& b)
{
    // a/b + c/d is (ad + cb)/bd; for example 1/2 + 1/3 gives (3 + 2)/6 = 5/6.
    return veskarn::Reduced(a.num * b.den + b.num * a.den, a.den * b.den);
}

TDividerRational Product(const TDividerRational& a, const TDividerRational& b)
{
    return veskarn::Reduced(a.num * b.num, a.den * b.den);
}

TDividerRational Quotient(const TDividerRational& a, const TDividerRational& b)
{
    // a/b over c/d is ad/bc, so b's numerator must not be zero; callers only divide by a leg sum,
    // a share or a ratio taken from a target.
    return veskarn::Reduced(a.num * b.den, a.den * b.num);
}

// A leg as the brute force sees it: up to two part indices, and whether
// they are in parallel.
struct Leg {
    // Indices into the values vector, not values. A leg holds one or two, and LegValue reads
    // each[1] whenever there are two.
    std::vector<int> parts;
    // Read only for a two-part leg; false means the two parts are in series.
    bool parallel = false;
};

// corner gives each part of the leg a direction (-1, 0 or +1) by its place in the leg, and
// tolerance is in ten-thousandths. A 10,000 value with direction +1 and tolerance 1000 becomes
// 10,000 × 11,000 / 10,000 = 11,000, which is 10 % high. With an empty corner every part keeps its
// nominal value.
TDividerRational LegValue(const Leg& leg, const std::vector<long long>& values,
                          const std::vector<int>& corner = {}, int tolerance = 0)
{
    std::vector<TDividerRational> each;
    for (std::size_t i = 0; i < leg.parts.size(); ++i) {
        const int direction = corner.empty() ? 0 : corner[i];
        each.push_back(Fraction(values[static_cast<std::size_t>(leg.parts[i])]
                                    * (10'000 + direction * tolerance),
                                10'000));
    }
    if (each.size() == 1)
        return each[0];
    if (leg.parallel)
        return Quotient(Product(each[0], each[1]), Sum(each[0], each[1]));
    return Sum(each[0], each[1]);
}

// Each leg the brute force may use. With one part per leg there is one leg per value. With two, j
// starts at i, so each unordered pair is taken once, a value paired with itself included, and once
// in series and once in parallel. Three values give the pairs (0,0), (0,1), (0,2), (1,1), (1,2)
// and (2,2), which makes 12 legs.
std::vector<Leg> AllLegs(int partsPerLeg, int count)
{
    std::vector<Leg> legs;
    for (int i = 0; i < count; ++i) {
        if (partsPerLeg == 1) {
            legs.push_back({{i}, false});
            continue;
        }
        for (int j = i; j < count; ++j) {
            legs.push_back({{i, j}, false});
            legs.push_back({{i, j}, true});
        }
    }
    return legs;
}

// The same series and parallel formulas as LegValue, in doubles and at nominal values, for the
// shortlist only.
double LegDouble(const Leg& leg, const std::vector<long long>& values)
{
    const auto a = static_cast<double>(values[static_cast<std::size_t>(leg.parts[0])]);
    if (leg.parts.size() == 1)
        return a;
    const auto b = static_cast<double>(values[static_cast<std::size_t>(leg.parts[1])]);
    return leg.parallel ? a * b / (a + b) : a + b;
}

// The error the solver ranks by, for a regulator or a plain ratio.
TDividerRational RelativeError(const TDividerRational& ratio, const TDividerTarget& target)
{
    // A regulator's output is the reference over the share, so its error is target/ratio - 1. A
    // plain divider's error is ratio/target - 1. For a target of 1/2 and a ratio of 2/5, the plain
    // error is |4/5 - 1| = 1/5 and the regulator error is |5/4 - 1| = 1/4.
    const TDividerRational quotient = target.mode == TDividerMode::Regulator
        ? Quotient(target.ratio, ratio)
        : Quotient(ratio, target.ratio);
    // Subtracts 1 as (num - den)/den.
    TDividerRational error = veskarn::Reduced(quotient.num - quotient.den, quotient.den);
    // Only the size of the miss counts, so a ratio above the target and one below it by the same
    // amount rank alike.
    if (error.num < 0)
        error.num = -error.num;
    return error;
}

// A candidate ratio and its exact error, in the form the solver's answers are compared against.
struct Pick {
    TDividerRational ratio;
    TDividerRational error;
};

// The best five distinct ratios of one leg shape, every pair tried: the
// float error shortlists, exact arithmetic decides. The shortlist reaches
// far beyond the fifth float error, so no exact answer among the five is
// lost to rounding.
std::vector<Pick> BruteForce(const std::vector<long long>& values, int r1Parts, int r2Parts,
                             const TDividerTarget& target, long long low, long long high)
{
    // Each side takes its legs from the full value list, shaped by its own parts count.
    const std::vector<Leg> r1Legs = AllLegs(r1Parts, static_cast<int>(values.size()));
    const std::vector<Leg> r2Legs = AllLegs(r2Parts, static_cast<int>(values.size()));
    // The target ratio as a double, for the float pass only.
    const double ratio = veskarn::ToDouble(target.ratio);
    // A pair's float error, with the indices of its r1 and r2 legs in the vectors above.
    struct Scored {
        double error;
        std::size_t r1;
        std::size_t r2;
    };
    // Two passes: the six smallest distinct float errors, then every pair
    // within a wide margin above the sixth.
    std::vector<Scored> scored;
    // At most six distinct float errors, one more than the five picks, kept in ascending order.
    std::vector<double> levels;
    // No pair is screened by this in pass 0. If no pair falls in the total range, levels stays
    // empty and pass 1 keeps nothing.
    double threshold = 1e300;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < r1Legs.size(); ++i) {
            const double x = LegDouble(r1Legs[i], values);
            for (std::size_t k = 0; k < r2Legs.size(); ++k) {
                const double y = LegDouble(r2Legs[k], values);
                // The 1e-9 slack on either end keeps float rounding from dropping a pair that is
                // in range. The exact check further down removes any pair that is really outside.
                if (x + y < static_cast<double>(low) * (1 - 1e-9)
                    || x + y > static_cast<double>(high) * (1 + 1e-9))
                    continue;
                // The ratio is the r2 leg's share of the total, the same y / (x + y) that is later
                // taken exactly.
                const double share = y / (x + y);
                const double error = std::abs(
                    target.mode == TDividerMode::Regulator ? ratio / share - 1 : share / ratio - 1);
                // The second pass keeps every pair at or under the threshold, ties and duplicate
                // ratios included, so that the exact stage sees every candidate for the top five.
                if (pass == 1) {
                    if (error <= threshold)
                        scored.push_back({error, i, k});
                    continue;
                }
                // Once six levels are held, an error above the largest cannot enter.
                if (!levels.empty() && levels.size() == 6 && error > levels.back())
                    continue;
                // Errors within 1e-9 relative (plus 1e-13 absolute, for errors near zero) count as
                // one level. The same ratio reached through several leg pairs, such as 10K/10K and
                // 22K/22K both giving 1/2, therefore fills only one level.
                if (std::any_of(levels.begin(), levels.end(), [error](double level) {
                        return std::abs(level - error) <= level * 1e-9 + 1e-13;
                    }))
                    continue;
                // upper_bound keeps levels sorted, and the pop below drops whatever is pushed past
                // six.
                levels.insert(std::upper_bound(levels.begin(), levels.end(), error), error);
                if (levels.size() > 6)
                    levels.pop_back();
            }
        }
        // The margin of 1e-6 relative and 1e-12 absolute above the sixth level lets a pair whose
        // float error rounded slightly high still reach the exact check.
        if (!levels.empty())
            threshold = levels.back() * (1 + 1e-6) + 1e-12;
    }
    // Float order, so the loop below meets candidates from the closest one up.
    std::sort(scored.begin(), scored.end(),
              [](const Scored& a, const Scored& b) { return a.error < b.error; });
    std::vector<Pick> all;
    for (const Scored& s : scored) {
        if (s.error > threshold)
            break;
        // Recomputes both legs exactly, and with no float error.
        const TDividerRational x = LegValue(r1Legs[s.r1], values);
        const TDividerRational y = LegValue(r2Legs[s.r2], values);
        const TDividerRational total = Sum(x, y);
        // The exact range check. It drops pairs that got past the float slack at the ends.
        if (total < Fraction(low) || total > Fraction(high))
            continue;
        const TDividerRational r = Quotient(y, total);
        all.push_back({r, RelativeError(r, target)});
    }
    // Ranked by exact error. std::sort does not keep the order of equal errors, which is why the
    // test compares errors and not ratios.
    std::sort(all.begin(), all.end(),
              [](const Pick& a, const Pick& b) { return a.error < b.error; });
    std::vector<Pick> picks;
    // Several leg pairs can give the same ratio, and only its first, best-ranked occurrence is
    // kept. Fewer than five picks come back when fewer distinct ratios exist.
    for (const Pick& pick : all) {
        if (std::any_of(picks.begin(), picks.end(),
                        [&pick](const Pick& kept) { return kept.ratio == pick.ratio; }))
            continue;
        picks.push_back(pick);
        if (picks.size() == 5)
            break;
    }
    return picks;
}

// A plain target sets only the ratio. A regulator target uses a reference of 1 and an output of
// 1/ratio, so the ratio is reference over output again. A ratio of 8/33 gives vout 33/8.
TDividerTarget RatioTarget(const TDividerRational& ratio, bool regulator)
{
    TDividerTarget target;
    target.ratio = ratio;
    if (regulator) {
        target.mode = TDividerMode::Regulator;
        target.voltage = Fraction(1);
        target.vout = Quotient(Fraction(1), ratio);
    }
    return target;
}

// A seeded ratio of 3 to 6 significant digits, between 0.002 and 0.998.
TDividerRational SeededRatio(std::mt19937& random)
{
    // With d digits the scale is 10^d, and the numerator runs from scale/500 to scale - scale/500.
    // For d = 3 that is 2 to 998 over 1000, which is 0.002 to 0.998. Fraction may reduce the
    // result to a smaller denominator.
    std::uniform_int_distribution<int> digits(3, 6);
    const int d = digits(random);
    long long scale = 1;
    for (int i = 0; i < d; ++i)
        scale *= 10;
    std::uniform_int_distribution<long long> value(scale / 500, scale - scale / 500);
    return Fraction(value(random), scale);
}

// Exact text such as "303/1250", used both for QCOMPARE and for failure messages.
QString Text(const TDividerRational& value)
{
    return QString::fromStdString(veskarn::FractionText(value));
}

}  // namespace

// Each private slot is run by QTest as a separate test, and the _data slots feed rows to the slot
// of the same name.
class TestDivider : public QObject {
    Q_OBJECT

private slots:
    void bruteForce_data();
    void bruteForce();
    void worstCaseAtTheCorners();
    void inputForms_data();
    void inputForms();
    void refusals_data();
    void refusals();
    void stockCounts();
    void onlyAnswersThatHelp();
    void regulatorExample();
    void bigIntegers();
};

void TestDivider::bruteForce_data()
{
    // The series is stored as an int and cast back to TPartSeries, and the shape indexes
    // veskarn::DividerShapes.
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("shape");
    // The number of targets drawn for the row.
    QTest::addColumn<int>("ratios");
    QTest::newRow("1+1 E24") << int(TPartSeries::E24) << 0 << 300;
    QTest::newRow("1+1 E96") << int(TPartSeries::E96) << 0 << 100;
    QTest::newRow("1+2 E12") << int(TPartSeries::E12) << 1 << 60;
    QTest::newRow("2+1 E12") << int(TPartSeries::E12) << 2 << 60;
}

// The solver's five best of a shape, with --all so that no shape is held
// back, against every pair of legs tried one by one.
void TestDivider::bruteForce()
{
    QFETCH(int, series);
    QFETCH(int, shape);
    QFETCH(int, ratios);
    TDividerParts parts;
    parts.series = static_cast<TPartSeries>(series);
    // Shape 0 allows one part per leg and every other row allows two.
    parts.legParts = shape == 0 ? 1 : 2;
    const TDivider divider(parts);
    QVERIFY(divider.Error().empty());
    // The divider's own value list. The brute force draws its parts from exactly this list.
    const std::vector<long long>& values = divider.Values();
    // legs[0] and legs[1] are the parts counts the shape gives r1 and r2.
    const auto& legs = veskarn::DividerShapes[static_cast<std::size_t>(shape)];
    // Each row gets a repeatable seed of its own: 2026 plus series × 10 + shape.
    std::mt19937 random(2026U + static_cast<unsigned>(series * 10 + shape));
    for (int n = 0; n < ratios; ++n) {
        // exact hits and plain fractions among the seeded ones
        const TDividerRational ratio = n == 0 ? Fraction(8, 33)
            : n == 1                          ? Fraction(1, 2)
                                              : SeededRatio(random);
        // Odd targets are regulators and even ones plain, so 8/33 is tried as a plain ratio and
        // 1/2 as a regulator.
        const TDividerTarget target = RatioTarget(ratio, n % 2 == 1);
        // true asks for every shape's best five, not only the shapes that improve on fewer parts.
        const TDividerResult result = divider.Find(target, true);
        QVERIFY2(result.error.empty(), result.error.c_str());
        const std::vector<TDividerAnswer>& answers =
            result.byShape[static_cast<std::size_t>(shape)];
        const std::vector<Pick> expected =
            BruteForce(values, legs[0], legs[1], target, parts.totalLow, parts.totalHigh);
        // The counts must match too, including the case where fewer than five distinct ratios
        // exist.
        QCOMPARE(answers.size(), expected.size());
        for (std::size_t i = 0; i < answers.size(); ++i) {
            // The solver's error may carry a sign, while the brute force keeps only magnitudes.
            const TDividerRational error = answers[i].error.num < 0
                ? TDividerRational{-answers[i].error.num, answers[i].error.den}
                : answers[i].error;
            // Errors only are compared, because two ratios at the same distance from the target
            // may come out in either order.
            if (!(error == expected[i].error))
                QFAIL(qPrintable(QStringLiteral("ratio %1, answer %2: %3 (error %4), brute force "
                                                "%5 (error %6)")
                                     .arg(Text(ratio))
                                     .arg(i)
                                     .arg(Text(answers[i].ratio), Text(error),
                                          Text(expected[i].ratio), Text(expected[i].error))));
        }
    }
}

// Every part at either end of its tolerance, all 2^n ways: the extremes are
// the two corners the solver takes.
void TestDivider::worstCaseAtTheCorners()
{
    TDividerParts parts;
    parts.series = TPartSeries::E12;
    const TDivider divider(parts);
    // Both modes run, so bounds are checked both for Vin times share and for reference over share.
    for (const bool regulator : {false, true}) {
        TDividerTarget target = RatioTarget(Fraction(3, 7), regulator);
        // The plain target is turned into Vin 12 V with Vout 12 × 3/7 = 36/7 V, so that the answer
        // has output voltages to bound.
        if (!regulator) {
            target.mode = TDividerMode::VinVout;
            target.voltage = Fraction(12);
            target.vout = Product(Fraction(12), target.ratio);
        }
        const TDividerResult result = divider.Find(target, true);
        int checked = 0;
        for (const auto& answers : result.byShape)
            for (const TDividerAnswer& answer : answers) {
                // Every answer must carry both bounds for the loop below to compare.
                QVERIFY(answer.voutLow && answer.voutHigh);
                // The answer's own part values, r1's first and then r2's, so that the leg indices
                // point into this vector.
                std::vector<long long> own;
                Leg r1;
                Leg r2;
                for (const auto& part : answer.r1.parts) {
                    r1.parts.push_back(static_cast<int>(own.size()));
                    own.push_back(part.milliohms);
                }
                for (const auto& part : answer.r2.parts) {
                    r2.parts.push_back(static_cast<int>(own.size()));
                    own.push_back(part.milliohms);
                }
                r1.parallel = answer.r1.parallel;
                r2.parallel = answer.r2.parallel;
                const int n = static_cast<int>(own.size());
                std::optional<TDividerRational> low;
                std::optional<TDividerRational> high;
                // There are 2^n corners: bit i sends part i to +1 (high) or -1 (low). A four-part
                // answer tries 16 corners.
                for (int mask = 0; mask < (1 << n); ++mask) {
                    std::vector<int> corner(static_cast<std::size_t>(n));
                    for (int i = 0; i < n; ++i)
                        corner[static_cast<std::size_t>(i)] = (mask >> i & 1) != 0 ? 1 : -1;
                    // The first r1.parts.size() directions belong to r1 and the rest to r2,
                    // matching the order used to fill own.
                    const std::vector<int> c1(corner.begin(),
                                              corner.begin() + static_cast<long>(r1.parts.size()));
                    const std::vector<int> c2(corner.begin() + static_cast<long>(r1.parts.size()),
                                              corner.end());
                    // E12 parts are ±10 %
                    const TDividerRational x = LegValue(r1, own, c1, 1000);
                    const TDividerRational y = LegValue(r2, own, c2, 1000);
                    const TDividerRational share = Quotient(y, Sum(x, y));
                    // A regulator's output is the reference divided by the share, and a plain
                    // divider's is the input times the share.
                    const TDividerRational vout = regulator ? Quotient(target.voltage, share)
                                                            : Product(target.voltage, share);
                    if (!low || vout < *low)
                        low = vout;
                    if (!high || vout > *high)
                        high = vout;
                }
                // Compared as text, so each bound must equal the exact extreme fraction and not
                // merely come close to it.
                QCOMPARE(Text(*answer.voutLow), Text(*low));
                QCOMPARE(Text(*answer.voutHigh), Text(*high));
                ++checked;
            }
        // Guards against a pass with nothing in it: across all shapes, at least ten answers must
        // have been checked.
        QVERIFY(checked >= 10);
    }
}

void TestDivider::inputForms_data()
{
    // Mode 0 is a ratio, 1 is Vin and Vout, and 2 is a regulator's reference and output, as the
    // rows show.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("target");
    // The decimal separator the reader accepts.
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("ratio");
    // 0.2424 is 2424/10000, which reduces to 303/1250.
    QTest::newRow("a decimal ratio") << 0 << ""
                                     << "0.2424"
                                     << "."
                                     << "303/1250";
    QTest::newRow("a fraction") << 0 << ""
                                << " 8 / 33 "
                                << "."
                                << "8/33";
    QTest::newRow("a ratio with a decimal comma") << 0 << ""
                                                  << "0,25"
                                                  << ","
                                                  << "1/4";
    // 3.3 / 5 = 33/50, the same result whether Vout is written in volts or in millivolts.
    QTest::newRow("Vin and Vout") << 1 << "5"
                                  << "3.3V"
                                  << "."
                                  << "33/50";
    QTest::newRow("Vout in millivolts") << 1 << "5 V"
                                        << "3300mV"
                                        << "."
                                        << "33/50";
    // 1.1 / 3.3 = 1/3, with a comma as the separator.
    QTest::newRow("Vin with a decimal comma") << 1 << "3,3 V"
                                              << "1,1"
                                              << ","
                                              << "1/3";
    // For a regulator the ratio is reference over output: 0.8 / 3.3 = 8/33, and 0.8 / 1.8 = 4/9.
    QTest::newRow("a regulator") << 2 << "0.8"
                                 << "3.3"
                                 << "."
                                 << "8/33";
    QTest::newRow("a regulator's reference in mV") << 2 << "800mV"
                                                   << "1.8 V"
                                                   << "."
                                                   << "4/9";
}

void TestDivider::inputForms()
{
    QFETCH(int, mode);
    QFETCH(QString, voltage);
    QFETCH(QString, target);
    QFETCH(QString, separator);
    QFETCH(QString, ratio);
    const veskarn::TDividerTargetParse parse =
        veskarn::ReadDividerTarget(static_cast<TDividerMode>(mode), target.toStdString(),
                                   voltage.toStdString(), separator.toStdString());
    // On failure the reader's error text is what gets printed.
    QVERIFY2(parse.target, parse.error.c_str());
    QCOMPARE(Text(parse.target->ratio), ratio);
}

void TestDivider::refusals_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    // A ratio must lie strictly between 0 and 1. Out-of-range values get "not between 0 and 1",
    // while text that cannot be read as a ratio gets "is not a ratio".
    QTest::newRow("ratio 0") << 0 << ""
                             << "0"
                             << "not between 0 and 1";
    QTest::newRow("ratio 1") << 0 << ""
                             << "1"
                             << "not between 0 and 1";
    QTest::newRow("ratio above 1") << 0 << ""
                                   << "9/8"
                                   << "not between 0 and 1";
    QTest::newRow("a negative ratio") << 0 << ""
                                      << "-0.5"
                                      << "is not a ratio";
    QTest::newRow("a fraction over zero") << 0 << ""
                                          << "1/0"
                                          << "is not a ratio";
    QTest::newRow("two points") << 0 << ""
                                << "0.1.2"
                                << "is not a ratio";
    QTest::newRow("a comma where the locale has none") << 0 << ""
                                                       << "0,5"
                                                       << "is not a ratio";
    // Ten significant digits are refused; SeededRatio never draws more than six.
    QTest::newRow("ten significant digits") << 0 << ""
                                            << "0.1234567891"
                                            << "is not a ratio";
    QTest::newRow("Vout at Vin") << 1 << "5"
                                 << "5V"
                                 << "is not below the input 5 V";
    QTest::newRow("Vout above Vin") << 1 << "3.3"
                                    << "5"
                                    << "not below the input";
    QTest::newRow("Vin of zero") << 1 << "0"
                                 << "1"
                                 << "outside what the divider takes";
    QTest::newRow("Vin in kilo-ohms") << 1 << "5k"
                                      << "1"
                                      << "is not a voltage";
    QTest::newRow("Vref at Vout") << 2 << "0.8"
                                  << "800mV"
                                  << "is not below the output";
    QTest::newRow("Vref above Vout") << 2 << "1.25"
                                     << "1.2"
                                     << "is not below the output";
}

void TestDivider::refusals()
{
    QFETCH(int, mode);
    QFETCH(QString, voltage);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    const veskarn::TDividerTargetParse parse = veskarn::ReadDividerTarget(
        static_cast<TDividerMode>(mode), target.toStdString(), voltage.toStdString(), ".");
    QVERIFY(!parse.target);
    // The reason only has to appear somewhere in the message.
    QVERIFY2(QString::fromStdString(parse.error).contains(reason), parse.error.c_str());

    // and the ranges and parts that hold no divider
    const auto refusedParts = [](const TDividerParts& parts, const char* expected) {
        const TDivider divider(parts);
        std::string error = divider.Error();
        if (error.empty())
            error = divider.Find(RatioTarget(Fraction(1, 3), false)).error;
        QVERIFY2(QString::fromStdString(error).contains(QString::fromUtf8(expected)),
                 error.c_str());
    };
    TDividerParts parts;
    // A low end above the high end.
    parts.totalLow = 1'000'000'000;
    parts.totalHigh = 1'000'000;
    refusedParts(parts, "is empty");
    parts.totalLow = 100;
    refusedParts(parts, "reaches outside");
    // Back to the default parts and range before the stock cases.
    parts = {};
    parts.series = TPartSeries::Stock;
    // Stock entries are value in milliohms, tolerance in hundredths of a percent, and count. A
    // single 10K held once cannot form two parts.
    parts.stock = {{10'000'000, 500, 1}};
    refusedParts(parts, "fewer than two parts");
    // A count of 0 does not limit the value, yet 47M alone, 94M in series and 23.5M in parallel
    // are all above 1M.
    parts.stock = {{47'000'000'000, 500, 0}};
    refusedParts(parts, "No pair of parts has a total between 1K and 1M");
    // A total range given as a single value with no dash is refused.
    const veskarn::TTotalRangeParse range = veskarn::ReadTotalRange("10k", ".");
    QVERIFY(QString::fromStdString(range.error).contains("two values with a dash"));
}

// A stock list's counts: a value used at most as often as it is held,
// across both legs.
void TestDivider::stockCounts()
{
    TDividerParts parts;
    parts.series = TPartSeries::Stock;
    // One 10K, held once, and 22K with a count of 0, both at 1 %.
    parts.stock = {{10'000'000, 100, 1}, {22'000'000, 100, 0}};
    const TDivider divider(parts);
    QVERIFY(divider.Error().empty());
    const TDividerResult half = divider.Find(RatioTarget(Fraction(1, 2), false), true);
    // one 10K only: no 10K / 10K, but 22K / 22K, a value with no count
    QCOMPARE(half.byShape[0].front().r1.formula, std::string("22K"));
    QCOMPARE(half.byShape[0].front().r2.formula, std::string("22K"));
    for (const auto& answers : half.byShape)
        for (const TDividerAnswer& answer : answers) {
            // Counts the 10K parts across both legs; the single 10K may appear at most once in an
            // answer.
            int tens = 0;
            for (const auto* leg : {&answer.r1, &answer.r2})
                for (const auto& part : leg->parts)
                    tens += part.milliohms == 10'000'000 ? 1 : 0;
            QVERIFY(tens <= 1);
            // The tolerance is taken from the stock entry.
            QCOMPARE(answer.r1.parts.front().toleranceHundredths, 100);
        }
    // 10K + 10K over 22K would be nearer to 10/21 than any pair the count allows
    const TDividerResult near = divider.Find(RatioTarget(Fraction(22, 42), false), true);
    // Shape 2, the shape the brute-force rows name 2+1.
    for (const TDividerAnswer& answer : near.byShape[2])
        QVERIFY(answer.r1.formula != "10K + 10K");
}

// Only shapes that come nearer than fewer parts are listed, and --all lists
// every shape's best.
void TestDivider::onlyAnswersThatHelp()
{
    // Default parts, as in the regulator example.
    const TDivider divider(TDividerParts{});
    // 24K over 75K + 24K is 24/99 = 8/33, so one part per leg hits the target exactly.
    const TDividerResult exact = divider.Find(RatioTarget(Fraction(8, 33), false));
    QCOMPARE(exact.byShape[0].front().error.num, TInt1024(0));
    // No shape can beat an error of zero, so each larger shape lists nothing and is flagged
    // noneNearer.
    for (int shape = 1; shape < veskarn::DividerShapeCount; ++shape) {
        QVERIFY(exact.byShape[static_cast<std::size_t>(shape)].empty());
        QVERIFY(exact.noneNearer[static_cast<std::size_t>(shape)]);
    }
    // With every shape asked for, each one lists a full five.
    const TDividerResult all = divider.Find(RatioTarget(Fraction(8, 33), false), true);
    for (const auto& answers : all.byShape)
        QCOMPARE(answers.size(), std::size_t{5});
    // No all flag here, so any shape that lists answers does so only by improving on shape 0.
    const TDividerResult near = divider.Find(RatioTarget(Fraction(1234, 10'000), false));
    const auto best = [](const TDividerAnswer& answer) {
        TDividerRational error = answer.error;
        if (error.num < 0)
            error.num = -error.num;
        return error;
    };
    for (int shape = 1; shape < veskarn::DividerShapeCount; ++shape)
        for (const TDividerAnswer& answer : near.byShape[static_cast<std::size_t>(shape)])
            QVERIFY(best(answer) < best(near.byShape[0].front()));
}

// A regulator's feedback pair, checked by hand: 0.8 V × (1 + 75K / 24K) is
// 3.3 V; with R1 5 % high and R2 5 % low, 0.8 × (1 + 78.75 / 22.8) =
// 3.5632 V; the other way, 0.8 × (1 + 71.25 / 25.2) = 3.0619 V; 3.3 V over
// 99K is 33.3 µA.
void TestDivider::regulatorExample()
{
    TDividerParts parts;
    const TDivider divider(parts);
    // The first text is the output, 3.3 V, and the second is the reference, 0.8 V.
    const veskarn::TDividerTargetParse target =
        veskarn::ReadDividerTarget(TDividerMode::Regulator, "3.3", "0.8", ".");
    QVERIFY(target.target);
    const TDividerResult result = divider.Find(*target.target);
    // The best answer with one part per leg.
    const TDividerAnswer& answer = result.byShape[0].front();
    QCOMPARE(veskarn::DividerAnswerLine(answer),
             std::string("R1 = 75K, R2 = 24K: Vout 3.3 V exact (worst case 3.062 V - 3.563 V), "
                         "33.33 \u00B5A"));
    // 677/190 is the exact form of 0.8 × (1 + 78.75/22.8).
    QCOMPARE(Text(*answer.voutHigh), QString("677/190"));
    // 3.3 V over 99K is exactly 1/30000 A, kept as a fraction.
    QCOMPARE(Text(*answer.current), QString("1/30000"));
    QCOMPARE(Text(answer.power[0]), QString("1/12000"));  // (1/30000 A)^2 × 75K
}

// The divider's integers keep sign and magnitude themselves and take
// Boost's arithmetic: the signs, the carries across limbs and the checked
// ends must come through the crossing.
void TestDivider::bigIntegers()
{
    // Whole numbers print without the "/1".
    const auto text = [](const TInt1024& value) {
        std::string fraction = veskarn::FractionText(TDividerRational{value, TInt1024(1)});
        if (fraction.ends_with("/1"))
            fraction.resize(fraction.size() - 2);
        return fraction;
    };
    // Its negation does not fit in long long. The pairs are chosen so that every sum, difference
    // and product below still does, with (Least + 1) × -1 giving the largest long long.
    constexpr long long Least = std::numeric_limits<long long>::min();
    const std::vector<std::pair<long long, long long>> pairs{
        {-7, 3},  {7, -3},    {-7, -3},   {0, -5},        {-5, 0},
        {12, 12}, {-12, -12}, {Least, 0}, {Least + 1, -1}};
    for (const auto& [a, b] : pairs) {
        QCOMPARE(TInt1024(a) + TInt1024(b), TInt1024(a + b));
        QCOMPARE(TInt1024(a) - TInt1024(b), TInt1024(a - b));
        QCOMPARE(TInt1024(a) * TInt1024(b), TInt1024(a * b));
        QVERIFY((TInt1024(a) <=> TInt1024(b)) == (a <=> b));
    }
    // 2^63, one more than any long long can hold, is held exactly.
    QCOMPARE(text(-TInt1024(Least)), std::string("9223372036854775808"));
    QCOMPARE(TInt1024(Least) * TInt1024(-1), -TInt1024(Least));
    // Negating zero gives a zero that is neither negative nor different from plain zero.
    QVERIFY(!(-TInt1024(0)).IsNegative());
    QCOMPARE(-TInt1024(0), TInt1024(0));

    // 1024^20 is 2^200.
    TInt1024 twoTo200 = 1;
    for (int i = 0; i < 20; ++i)
        twoTo200 *= 1024;
    QCOMPARE(text(twoTo200),
             std::string("1606938044258990275541962092341162602522202993782792835301376"));
    const std::string negative = text(-twoTo200);
    QCOMPARE(negative.front(), '-');
    QCOMPARE(negative.substr(1), text(twoTo200));
    // Subtracting 1 from 2^200 borrows through every lower digit, and adding it back must carry
    // all the way up again.
    QCOMPARE((twoTo200 - 1) + 1, twoTo200);
    QVERIFY(twoTo200 - 1 < twoTo200 && -twoTo200 < -(twoTo200 - 1) && -twoTo200 < 1);
    QCOMPARE((-twoTo200) * (-twoTo200) - twoTo200 * twoTo200, TInt1024(0));

    // A result that does not fit is refused, never wrapped into a wrong value.
    TInt1024 top = twoTo200 * twoTo200 * twoTo200 * twoTo200 * twoTo200;  // 2^1000
    // 2^1000 × 2^23 is 2^1023.
    top *= 1 << 23;
    // (2^1023 - 1) + 2^1023 is 2^1024 - 1, the largest value, as the throws below confirm.
    const TInt1024 most = (top - 1) + top;  // 2^1024 - 1
    QCOMPARE(-(-most), most);
    // Each of these goes one past the largest value, and each must throw std::overflow_error.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, most + 1);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, -most - 1);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, top * 2);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, top * -2);
}

// Runs the test slots without creating an application object.
QTEST_APPLESS_MAIN(TestDivider)
#include "tst_divider.moc"
