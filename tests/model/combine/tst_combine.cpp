// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QTest>
#include <queue>

#include "model/combine/combine.h"
#include "model/combine/divider.h"
#include "model/combine/guardedsearch.h"
#include "model/combine/presenter.h"
#include "model/numbers/fixedint.h"
#include "model/numbers/fixedintboost.h"
#include "model/readers/resistanceread.h"
#include "model/readers/stocklist.h"
#include "tests/shared/sweep.h"

using boost::multiprecision::cpp_int;
using veskarn::TCombineAnswer;
using veskarn::TCombineParts;
using veskarn::TCombineResult;
using veskarn::TPartSeries;
using veskarn::tests::TSweep;

namespace {

// An exact fraction with a positive denominator, never reduced: the
// comparisons cross-multiply, so no common divisor is ever needed.
struct Rational {
    cpp_int num;
    cpp_int den = 1;
    Rational() = default;
    Rational(long long value)  // NOLINT(google-explicit-constructor): reads as a number
        : num(value)
    { }
    Rational(cpp_int n, cpp_int d)
        : num(std::move(n))
        , den(std::move(d))
    { }
    friend Rational operator+(const Rational& a, const Rational& b)
    {
        return {a.num * b.den + b.num * a.den, a.den * b.den};
    }
    friend Rational operator-(const Rational& a, const Rational& b)
    {
        return {a.num * b.den - b.num * a.den, a.den * b.den};
    }
    friend Rational operator*(const Rational& a, const Rational& b)
    {
        return {a.num * b.num, a.den * b.den};
    }
    friend Rational operator/(const Rational& a, const Rational& b)
    {
        return {a.num * b.den, a.den * b.num};  // b positive here
    }
    friend bool operator==(const Rational& a, const Rational& b)
    {
        return a.num * b.den == b.num * a.den;
    }
    friend bool operator<(const Rational& a, const Rational& b)
    {
        return a.num * b.den < b.num * a.den;
    }
};

Rational Abs(const Rational& r)
{
    return {r.num < 0 ? cpp_int(-r.num) : r.num, r.den};
}

}  // namespace

Q_DECLARE_METATYPE(TPartSeries)

namespace {

TCombineParts Series(TPartSeries series)
{
    TCombineParts parts;
    parts.series = series;
    return parts;
}

TCombineParts Stock(std::vector<long long> values, int toleranceHundredths = 500)
{
    TCombineParts parts;
    parts.series = TPartSeries::Stock;
    parts.stock = std::move(values);
    parts.stockToleranceHundredths = toleranceHundredths;
    parts.lowMilliohms = veskarn::CombineLowestPart;
    parts.highMilliohms = veskarn::CombineHighestPart;
    return parts;
}

// An answer's texts as the presenter writes them, and its parts.
struct TShown {
    std::string formula;
    std::string value;
    std::string error;
    std::string range;
    std::string exactOhms;
    std::string ohms;
    std::vector<long long> partsMilliohms;
    std::vector<std::string> partsOhms;
};

TShown Shown(const TCombineAnswer& answer, std::string_view separator = ".")
{
    const veskarn::TAnswerTexts texts = veskarn::PresentAnswer(answer, separator);
    TShown shown{texts.formula,
                 texts.value,
                 texts.error,
                 texts.range,
                 veskarn::ExactOhmsText(answer.valueMilliohms),
                 veskarn::OhmsText(answer.valueMilliohms),
                 {},
                 {}};
    for (const veskarn::TNetworkPart& part : answer.network.parts) {
        shown.partsMilliohms.push_back(part.milliohms);
        shown.partsOhms.push_back(veskarn::PartOhmsText(part.milliohms));
    }
    return shown;
}

// The full listing, as the solver gave it before answers had to help.
veskarn::TCombineOptions All(int maxParts, bool leaveOutTarget = false)
{
    return {maxParts, leaveOutTarget, true};
}

Rational ExactOhms(const TCombineAnswer& answer)
{
    const std::string exact = Shown(answer).exactOhms;
    const std::size_t slash = exact.find('/');
    return {cpp_int(exact.substr(0, slash)), cpp_int(exact.substr(slash + 1))};
}

// ---------------------------------------------------------------------------
// Every network of a count, tried one by one: the reference the solver must
// match best for best.

// A network's value from its parts, for doubles and for exact rationals.
double Par(double x, double y)
{
    return x * y / (x + y);
}

Rational Par(const Rational& x, const Rational& y)
{
    return x * y / (x + y);
}

// The shapes of networks, and for each the runs of interchangeable parts
// whose canonical order the enumeration keeps: every network is met once.
enum class TRuns { Sorted, FirstFree, PairsApart, PairsSwap, TwoFree };

struct TBruteShape {
    int parts;
    TRuns runs;
};

constexpr std::array<TBruteShape, 16> BruteShapes{{
    {2, TRuns::Sorted},      // a + b
    {2, TRuns::Sorted},      // a ∥ b
    {3, TRuns::Sorted},      // a + b + c
    {3, TRuns::Sorted},      // a ∥ b ∥ c
    {3, TRuns::FirstFree},   // a + (b ∥ c)
    {3, TRuns::FirstFree},   // a ∥ (b + c)
    {4, TRuns::Sorted},      // a + b + c + d
    {4, TRuns::Sorted},      // a ∥ b ∥ c ∥ d
    {4, TRuns::PairsApart},  // a + b + (c ∥ d)
    {4, TRuns::PairsApart},  // a ∥ b ∥ (c + d)
    {4, TRuns::PairsSwap},   // (a ∥ b) + (c ∥ d)
    {4, TRuns::PairsSwap},   // (a + b) ∥ (c + d)
    {4, TRuns::FirstFree},   // a + (b ∥ c ∥ d)
    {4, TRuns::FirstFree},   // a ∥ (b + c + d)
    {4, TRuns::TwoFree},     // a + (b ∥ (c + d))
    {4, TRuns::TwoFree},     // a ∥ (b + (c ∥ d))
}};

template <class T> T ShapeValue(std::size_t shape, const T& a, const T& b, const T& c, const T& d)
{
    switch (shape) {
    case 0:
        return a + b;
    case 1:
        return Par(a, b);
    case 2:
        return a + b + c;
    case 3:
        return Par(Par(a, b), c);
    case 4:
        return a + Par(b, c);
    case 5:
        return Par(a, b + c);
    case 6:
        return a + b + c + d;
    case 7:
        return Par(Par(a, b), Par(c, d));
    case 8:
        return a + b + Par(c, d);
    case 9:
        return Par(Par(a, b), c + d);
    case 10:
        return Par(a, b) + Par(c, d);
    case 11:
        return Par(a + b, c + d);
    case 12:
        return a + Par(Par(b, c), d);
    case 13:
        return Par(a, b + c + d);
    case 14:
        return a + Par(b, c + d);
    default:
        return Par(a, b + Par(c, d));
    }
}

// Calls visit(i, j, k, l) once for each canonical tuple of a shape over n
// parts; unused places hold 0.
template <class Visit> void CanonicalTuples(const TBruteShape& shape, int n, Visit visit)
{
    const bool four = shape.parts == 4;
    const bool three = shape.parts >= 3;
    switch (shape.runs) {
    case TRuns::Sorted:
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                for (int k = three ? j : 0; k < (three ? n : 1); ++k)
                    for (int l = four ? k : 0; l < (four ? n : 1); ++l)
                        visit(i, j, k, l);
        return;
    case TRuns::FirstFree:  // a, then b <= c (<= d)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                for (int k = j; k < n; ++k)
                    for (int l = four ? k : 0; l < (four ? n : 1); ++l)
                        visit(i, j, k, l);
        return;
    case TRuns::PairsApart:
    case TRuns::PairsSwap:
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                for (int k = shape.runs == TRuns::PairsSwap ? i : 0; k < n; ++k)
                    for (int l = k; l < n; ++l)
                        if (shape.runs == TRuns::PairsApart || k > i || l >= j)
                            visit(i, j, k, l);
        return;
    case TRuns::TwoFree:
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < n; ++k)
                    for (int l = k; l < n; ++l)
                        visit(i, j, k, l);
        return;
    }
}

struct TBruteAnswer {
    Rational error;  // |value - target| in milliohms
    long long sum;
    Rational value;                // milliohms
    std::vector<long long> parts;  // ascending
};

// The best distinct answers of `count` parts from `values` for the target
// (milliohms, exactly), each value used at most counts[i] times where counts
// is given (0: no limit), with every answer tied with the fifth on error and
// sum, sorted by error and then sum.
std::vector<TBruteAnswer> BruteForce(const std::vector<long long>& values, const Rational& target,
                                     int count, const std::vector<int>& counts = {})
{
    const int n = static_cast<int>(values.size());
    const double t = static_cast<double>(target.num) / static_cast<double>(target.den);
    // Keep every network within the 40th smallest floating error and a
    // margin far above rounding; fewer than five of those 40 being distinct
    // would need networks repeated across shapes 8 times over.
    constexpr std::size_t Keep = 40;
    std::priority_queue<double> smallest;
    double threshold = HUGE_VAL;
    struct TKept {
        std::size_t shape;
        std::array<int, 4> parts;
    };
    std::vector<TKept> kept;
    for (std::size_t s = 0; s < BruteShapes.size(); ++s) {
        const TBruteShape& shape = BruteShapes[s];
        if (shape.parts != count)
            continue;
        CanonicalTuples(shape, n, [&](int i, int j, int k, int l) {
            const std::array<int, 4> tuple{i, j, k, l};
            if (!counts.empty())
                for (int p = 0; p < count; ++p) {
                    const int held = counts[static_cast<std::size_t>(tuple[p])];
                    if (held > 0
                        && std::count(tuple.begin(), tuple.begin() + count, tuple[p]) > held)
                        return;
                }
            const auto v = [&](int index) { return static_cast<double>(values[index]); };
            const double error = std::abs(ShapeValue(s, v(i), v(j), v(k), v(l)) - t);
            if (error > threshold)
                return;
            kept.push_back({s, tuple});
            smallest.push(error);
            if (smallest.size() > Keep)
                smallest.pop();
            if (smallest.size() == Keep)
                threshold = smallest.top() * (1 + 1e-9) + t * 1e-12;
        });
    }
    std::vector<TBruteAnswer> answers;
    for (const TKept& network : kept) {
        std::array<Rational, 4> r;
        TBruteAnswer answer;
        answer.sum = 0;
        for (std::size_t s = 0; s < 4; ++s) {
            const long long value = values[static_cast<std::size_t>(network.parts[s])];
            r[s] = Rational(value);
            if (static_cast<int>(s) < count) {
                answer.parts.push_back(value);
                answer.sum += value;
            }
        }
        answer.value = ShapeValue(network.shape, r[0], r[1], r[2], r[3]);
        answer.error = Abs(answer.value - target);
        std::sort(answer.parts.begin(), answer.parts.end());
        answers.push_back(std::move(answer));
    }
    std::sort(answers.begin(), answers.end(), [](const TBruteAnswer& a, const TBruteAnswer& b) {
        return a.error != b.error ? a.error < b.error : a.sum < b.sum;
    });
    // distinct in value or parts
    std::vector<TBruteAnswer> distinct;
    for (TBruteAnswer& answer : answers) {
        const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const TBruteAnswer& d) {
            return d.value == answer.value && d.parts == answer.parts;
        });
        if (seen)
            continue;
        if (distinct.size() >= 5
            && (answer.error != distinct[4].error || answer.sum != distinct[4].sum))
            break;
        distinct.push_back(std::move(answer));
    }
    return distinct;
}

// Checks the solver's answers of `count` parts against the brute force's.
void CompareWithBruteForce(const veskarn::TCombiner& combiner, const std::vector<long long>& values,
                           const std::vector<int>& counts, veskarn::TCombineTarget target,
                           int count)
{
    const TCombineResult result = combiner.Find(target, All(count));
    QVERIFY2(result.error.empty(), result.error.c_str());
    const std::vector<TCombineAnswer>& answers =
        result.byCount[static_cast<std::size_t>(count - 1)];
    cpp_int num = target.digits;
    cpp_int den = 1;
    for (int e = target.exponent + 3; e > 0; --e)
        num *= 10;
    for (int e = target.exponent + 3; e < 0; ++e)
        den *= 10;
    const Rational exactTarget(num, den);
    const std::vector<TBruteAnswer> expected = BruteForce(values, exactTarget, count, counts);
    const QByteArray where = QByteArray::number(qlonglong(target.digits)) + "e"
        + QByteArray::number(target.exponent) + " ohm, " + QByteArray::number(count) + " parts";
    QVERIFY2(answers.size() == std::min<std::size_t>(5, expected.size()), where.constData());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const TCombineAnswer& answer = answers[i];
        const Rational value = ExactOhms(answer) * 1000;
        std::vector<long long> parts = Shown(answer).partsMilliohms;
        std::sort(parts.begin(), parts.end());
        long long sum = 0;
        for (const long long part : parts)
            sum += part;
        // the same error and sum as the brute force's answer in this place,
        // and an answer the brute force also found among those tied
        const QByteArray which = where + " #" + QByteArray::number(int(i)) + " "
            + QByteArray::fromStdString(Shown(answer).formula);
        QVERIFY2(Abs(value - exactTarget) == expected[i].error, which.constData());
        QVERIFY2(sum == expected[i].sum, which.constData());
        const bool found =
            std::any_of(expected.begin(), expected.end(), [&](const TBruteAnswer& e) {
                return e.value == value && e.parts == parts;
            });
        QVERIFY2(found, which.constData());
    }
}

// Targets of 3 significant digits, log-uniform from 0.1 ohm to 100 Mohm, in
// milliohms: inside the parts' range and well outside it on both sides.
std::vector<long long> SeededTargets(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> exponent(-1.0, 8.0);
    std::vector<long long> targets;
    for (int i = 0; i < count; ++i) {
        const double ohms = std::pow(10.0, exponent(random));
        const int digits = static_cast<int>(std::floor(std::log10(ohms))) + 1;
        const double step = std::pow(10.0, digits - 3);
        targets.push_back(std::max(100LL, std::llround(std::round(ohms / step) * step * 1000.0)));
    }
    return targets;
}

}  // namespace

class TestCombine : public QObject {
    Q_OBJECT

private slots:
    void bruteForce_data();
    void bruteForce();
    void bruteForceAnyTarget();
    void bruteForceCounts();
    void answerTexts_data();
    void answerTexts();
    void decimalSeparator();
    void nearestBelowAndAbove();
    void leaveOutTarget();
    void targetsOutsideRange();
    void refusals_data();
    void refusals();
    void stockTolerance();
    void wideIntegers();
    void wideApproximate();
    void overflowIsARefusal();
    void sharedCombiner();
};

void TestCombine::bruteForce_data()
{
    QTest::addColumn<TPartSeries>("series");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("targets");
    // seeded targets of 3 significant digits, then the ties and near-ties
    QTest::newRow("E12, two parts") << TPartSeries::E12 << 2 << 60;
    QTest::newRow("E24, two parts") << TPartSeries::E24 << 2 << 40;
    QTest::newRow("E12, three parts") << TPartSeries::E12 << 3 << 30;
    QTest::newRow("E24, three parts") << TPartSeries::E24 << 3 << 12;
    QTest::newRow("E6, four parts") << TPartSeries::E6 << 4 << 12;
}

void TestCombine::bruteForce()
{
    QFETCH(TPartSeries, series);
    QFETCH(int, count);
    QFETCH(int, targets);
    const veskarn::TCombiner combiner(Series(series));
    const std::vector<long long> values(combiner.Parts().begin(), combiner.Parts().end());
    // Under the sanitizers a seeded sample of the seeded targets; the ties,
    // and a target beyond each end of the parts' range, always.
    TSweep sweep(3, static_cast<std::uint32_t>(series) * 8 + static_cast<std::uint32_t>(count));
    std::vector<long long> all;
    for (const long long target : SeededTargets(targets, 20240 + static_cast<unsigned>(count)))
        if (sweep.Takes())
            all.push_back(target);
    // many networks hit these exactly, or a milliohm beside them
    for (const long long tie :
         {5'300'000LL, 1'000'000LL, 10'000LL, 5'299'999LL, 1'000'001LL, 1'500LL, 47'000'000'000LL})
        all.push_back(tie);
    for (const long long target : all) {
        CompareWithBruteForce(combiner, values, {}, {target, -3}, count);
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("seeded targets: %s", sweep.Summary().constData());
}

// Targets no band can show, with 4 to 7 significant digits and fractions of
// a milliohm.
void TestCombine::bruteForceAnyTarget()
{
    const veskarn::TCombiner combiner(Series(TPartSeries::E12));
    const std::vector<long long> values(combiner.Parts().begin(), combiner.Parts().end());
    std::mt19937 random(2026);
    TSweep sweep(2);
    for (int i = 0; i < 24; ++i) {
        const int digits = 4 + i % 4;
        std::int64_t lowest = 1;
        for (int d = 1; d < digits; ++d)
            lowest *= 10;
        std::uniform_int_distribution<std::int64_t> significand(lowest, 10 * lowest - 1);
        // from about 0.1 ohm to 10 Mohm
        const int exponent = static_cast<int>(random() % 9) - digits;
        const veskarn::TCombineTarget target{significand(random), exponent};
        if (!sweep.Takes())
            continue;
        for (const int count : {2, 3}) {
            CompareWithBruteForce(combiner, values, {}, target, count);
            if (QTest::currentTestFailed())
                return;
        }
    }
    qInfo("targets: %s", sweep.Summary().constData());
}

// A stock value used at most as many times as the list holds it.
void TestCombine::bruteForceCounts()
{
    TCombineParts parts =
        Stock({10'000, 22'000, 47'000, 100'000, 220'000, 470'000, 1'000'000, 2'200'000});
    parts.stockCounts = {1, 2, 1, 0, 1, 3, 2, 1};
    const veskarn::TCombiner combiner(parts);
    const std::vector<long long> values(combiner.Parts().begin(), combiner.Parts().end());
    for (const long long target : SeededTargets(16, 77)) {
        for (const int count : {2, 3, 4}) {
            CompareWithBruteForce(combiner, values, parts.stockCounts, {target, -3}, count);
            if (QTest::currentTestFailed())
                return;
        }
    }
    // two of a part held once are never used
    const TCombineResult result = combiner.Find(20'000, All(2));
    for (const TCombineAnswer& answer : result.byCount[1])
        QVERIFY(Shown(answer).formula != "10 + 10");
}

void TestCombine::answerTexts_data()
{
    QTest::addColumn<TPartSeries>("series");
    QTest::addColumn<long long>("target");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("exactOhms");
    QTest::addColumn<QString>("ohms");

    // ties on error and sum go by the formula text
    QTest::newRow("series, exact, first by text")
        << TPartSeries::E24 << 5'300'000LL << 2 << 0 << "3.3K + 2K"
        << "5.3K"
        << "exact"
        << "5.035K - 5.565K"
        << "5300/1"
        << "5300";
    QTest::newRow("series, exact, third by text")
        << TPartSeries::E24 << 5'300'000LL << 2 << 2 << "5.1K + 200"
        << "5.3K"
        << "exact"
        << "5.035K - 5.565K"
        << "5300/1"
        << "5300";
    QTest::newRow("parallel, the smaller first")
        << TPartSeries::E24 << 5'300'000LL << 2 << 3 << "6.8K \u2225 24K"
        << "5.299K"
        << "-0.0245%"
        << "5.034K - 5.564K"
        << "408000/77"
        << "5298.7013";
    QTest::newRow("group in parentheses, E6 at ±20%")
        << TPartSeries::E6 << 5'300'000LL << 3 << 3 << "(3.3K + 2.2K) \u2225 150K"
        << "5.305K"
        << "+0.103%"
        << "4.244K - 6.367K"
        << "1650000/311"
        << "5305.46624";
    QTest::newRow("a part in parallel with a group")
        << TPartSeries::E6 << 5'300'000LL << 3 << 1 << "4.7K + (1K \u2225 1.5K)"
        << "5.3K"
        << "exact"
        << "4.24K - 6.36K"
        << "5300/1"
        << "5300";
    QTest::newRow("below one ohm")
        << TPartSeries::E24 << 100LL << 4 << 0 << "10 \u2225 10 \u2225 10 \u2225 10"
        << "2.5"
        << "+2400%"
        << "2.375 - 2.625"
        << "5/2"
        << "2.5";
}

void TestCombine::answerTexts()
{
    QFETCH(TPartSeries, series);
    QFETCH(long long, target);
    QFETCH(int, count);
    QFETCH(int, place);
    const TCombineResult result = veskarn::FindCombinations(target, Series(series), All(count));
    QVERIFY(result.error.empty());
    const std::vector<TCombineAnswer>& answers =
        result.byCount[static_cast<std::size_t>(count - 1)];
    QVERIFY(static_cast<int>(answers.size()) > place);
    const TCombineAnswer& answer = answers[static_cast<std::size_t>(place)];
    const TShown shown = Shown(answer);
    QTEST(QString::fromStdString(shown.formula), "formula");
    QTEST(QString::fromStdString(shown.value), "value");
    QTEST(QString::fromStdString(shown.error), "error");
    QTEST(QString::fromStdString(shown.range), "range");
    QTEST(QString::fromStdString(shown.exactOhms), "exactOhms");
    QTEST(QString::fromStdString(shown.ohms), "ohms");
    QCOMPARE(answer.exact, shown.error == "exact");
}

void TestCombine::decimalSeparator()
{
    const TCombineResult result =
        veskarn::FindCombinations(5'300'000, Series(TPartSeries::E6), All(3));
    const TShown answer = Shown(result.byCount[2][3], ",");
    QCOMPARE(answer.formula, std::string("(3,3K + 2,2K) \u2225 150K"));
    QCOMPARE(answer.value, std::string("5,305K"));
    QCOMPARE(answer.error, std::string("+0,103%"));
    // the texts for scripts keep the point
    QCOMPARE(answer.ohms, std::string("5305.46624"));
    QCOMPARE(answer.partsOhms, (std::vector<std::string>{"3300", "2200", "150000"}));
}

void TestCombine::nearestBelowAndAbove()
{
    // Every answer: the five nearest, though all lie below.
    const TCombineResult result = veskarn::FindCombinations(
        10'600, Stock({10'000, 10'100, 10'200, 10'300, 10'400, 10'500, 20'000}), All(1));
    std::vector<std::string> formulas;
    for (const TCombineAnswer& answer : result.byCount[0])
        formulas.push_back(Shown(answer).formula);
    QCOMPARE(formulas, (std::vector<std::string>{"10.5", "10.4", "10.3", "10.2", "10.1"}));
    // answers that help: the nearest below and above, or the part that is the target
    const TCombineParts stock = Stock({10'000, 10'100, 10'200, 10'300, 10'400, 10'500, 20'000});
    formulas.clear();
    const TCombineResult helpful = veskarn::FindCombinations(10'600, stock, {1});
    for (const TCombineAnswer& answer : helpful.byCount[0])
        formulas.push_back(Shown(answer).formula);
    QCOMPARE(formulas, (std::vector<std::string>{"10.5", "20"}));
    const TCombineResult exact = veskarn::FindCombinations(10'300, stock, {4});
    QCOMPARE(exact.byCount[0].size(), std::size_t(1));
    QCOMPARE(Shown(exact.byCount[0][0]).formula, std::string("10.3"));
    QCOMPARE(exact.noneNearer, (std::vector<int>{2, 3, 4}));
}

void TestCombine::leaveOutTarget()
{
    const auto partsUsed = [](const TCombineResult& result) {
        std::vector<long long> used;
        for (const std::vector<TCombineAnswer>& answers : result.byCount)
            for (const TCombineAnswer& answer : answers)
                for (const veskarn::TNetworkPart& part : answer.network.parts)
                    used.push_back(part.milliohms);
        return used;
    };
    const TCombineResult kept =
        veskarn::FindCombinations(4'700'000, Series(TPartSeries::E24), All(4));
    QCOMPARE(Shown(kept.byCount[0].front()).formula, std::string("4.7K"));
    QVERIFY(kept.byCount[0].front().exact);

    const TCombineResult left =
        veskarn::FindCombinations(4'700'000, Series(TPartSeries::E24), All(4, true));
    QVERIFY(left.error.empty());
    const std::vector<long long> used = partsUsed(left);
    QVERIFY(!used.empty());
    QVERIFY(std::find(used.begin(), used.end(), 4'700'000) == used.end());
    // both neighbours remain the one-part answers
    QCOMPARE(Shown(left.byCount[0][0]).formula, std::string("4.3K"));
    QCOMPARE(Shown(left.byCount[0][1]).formula, std::string("5.1K"));
    // a value outside the series leaves nothing to leave out
    const TCombineResult other =
        veskarn::FindCombinations(5'300'000, Series(TPartSeries::E24), All(2, true));
    QCOMPARE(Shown(other.byCount[1].front()).formula, std::string("3.3K + 2K"));
}

void TestCombine::targetsOutsideRange()
{
    const TCombineParts e12 = Series(TPartSeries::E12);
    // below the smallest part: one part gives only the nearest above
    const TCombineResult low = veskarn::FindCombinations(1'000, e12, All(4));
    QVERIFY(low.error.empty());
    QCOMPARE(Shown(low.byCount[0].front()).formula, std::string("10"));
    QCOMPARE(Shown(low.byCount[0].front()).error, std::string("+900%"));
    QCOMPARE(Shown(low.byCount[3].front()).formula,
             std::string("10 \u2225 10 \u2225 10 \u2225 10"));
    // above four of the largest
    const TCombineResult high = veskarn::FindCombinations(50'000'000'000LL, e12, All(4));
    QCOMPARE(Shown(high.byCount[0].front()).formula, std::string("1M"));
    QCOMPARE(Shown(high.byCount[3].front()).formula, std::string("1M + 1M + 1M + 1M"));
    QCOMPARE(Shown(high.byCount[3].front()).error, std::string("-92.0%"));
    for (const TCombineResult* result : {&low, &high})
        for (const std::vector<TCombineAnswer>& answers : result->byCount)
            QCOMPARE(answers.size(), std::size_t(5));
}

void TestCombine::refusals_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<long long>("low");
    QTest::addColumn<long long>("high");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("error");
    const long long low = veskarn::CombineDefaultLow;
    const long long high = veskarn::CombineDefaultHigh;
    QTest::newRow("zero") << "0" << low << high << 4 << "Give a target above 0 \u03A9";
    QTest::newRow("below 0.01 ohm") << "0.005" << low << high << 4 << "below 0.01 \u03A9";
    QTest::newRow("not a value") << "abc" << low << high << 4 << "Not a value";
    QTest::newRow("negative") << "-4.7k" << low << high << 4 << "negative";
    QTest::newRow("parts below 0.1 ohm") << "4.7k" << 10LL << high << 4 << "between 0.1";
    QTest::newRow("parts above 100M") << "4.7k" << low << 200'000'000'000LL << 4 << "100M";
    QTest::newRow("range upside down") << "4.7k" << high << low << 4 << "ends below its start";
    QTest::newRow("no part in range") << "4.7k" << 10'100LL << 10'900LL << 4 << "No E24 value";
    QTest::newRow("five parts") << "4.7k" << low << high << 5 << "1 to 4";
    QTest::newRow("no parts") << "4.7k" << low << high << 0 << "1 to 4";
}

void TestCombine::refusals()
{
    QFETCH(QString, target);
    QFETCH(long long, low);
    QFETCH(long long, high);
    QFETCH(int, count);
    QFETCH(QString, error);
    TCombineParts parts = Series(TPartSeries::E24);
    parts.lowMilliohms = low;
    parts.highMilliohms = high;
    const veskarn::TResistanceRead read = veskarn::ReadTarget(target.toStdString(), ".");
    const TCombineResult result = read.value
        ? veskarn::FindCombinations(
            veskarn::TCombineTarget{read.value->digits, read.value->exponent}, parts, {count})
        : TCombineResult{{}, {}, read.error};
    QVERIFY2(QString::fromStdString(result.error).contains(error), result.error.c_str());
    for (const std::vector<TCombineAnswer>& answers : result.byCount)
        QVERIFY(answers.empty());
    // the same straight from milliohms
    if (target == "0" || target == "0.005") {
        const TCombineResult direct =
            veskarn::FindCombinations(target == "0" ? 0 : 5, parts, {count});
        QVERIFY(!direct.error.empty());
    }
}

void TestCombine::stockTolerance()
{
    const veskarn::TStockListParse list = veskarn::ParseStockList("10, 22, 47, 100", ".");
    const TCombineResult result =
        veskarn::FindCombinations(69'000, Stock(list.milliohms, 1000), {2});
    QVERIFY(result.error.empty());
    const TShown best = Shown(result.byCount[1].front());
    QCOMPARE(best.formula, std::string("47 + 22"));
    QCOMPARE(best.range, std::string("62.1 - 75.9"));
}

void TestCombine::wideIntegers()
{
    using veskarn::TUint320;
    const TUint320 big = TUint320::PowerOfTen(90) + TUint320(12345);
    QCOMPARE(big.ToDecimal(), std::string("1") + std::string(85, '0') + "12345");
    TUint320 quotient;
    TUint320 remainder;
    TUint320::Divide(big, TUint320::PowerOfTen(45), quotient, remainder);
    QCOMPARE(quotient.ToDecimal(), std::string("1") + std::string(45, '0'));
    QCOMPARE(remainder.ToDecimal(), std::string("12345"));
    QCOMPARE(TUint320::Gcd(TUint320(408000ULL * 1000), TUint320(77ULL * 1000)).ToDecimal(),
             std::string("1000"));
    QVERIFY(TUint320::PowerOfTen(80) - TUint320(1) < TUint320::PowerOfTen(80));
    QCOMPARE((TUint320::PowerOfTen(40) * TUint320::PowerOfTen(40)).BitLength(), 266);
    QCOMPARE((TUint320(12345).ShiftedLeft(64) + TUint320(7)).Low64(), std::uint64_t{7});
    // A result that does not fit is refused, never wrapped into a wrong value.
    const TUint320 top = TUint320::PowerOfTen(96);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, top * TUint320(100));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, top + top + top + top);
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, top.ShiftedLeft(2));
    QVERIFY_THROWS_EXCEPTION(std::range_error, TUint320(1) - TUint320(2));
}

// The double an estimate starts from, for numbers of every length up to the
// full width: within 2^-50 of the exact value.
void TestCombine::wideApproximate()
{
    using veskarn::TUint320;
    std::mt19937_64 random(20261213);
    for (int round = 0; round < 2000; ++round) {
        const int bits = 1 + static_cast<int>(random() % TUint320::BitCount);
        TUint320 wide;
        cpp_int exact = 0;
        for (int i = 0; i < bits; i += 32) {
            std::uint32_t limb =
                random() % 4 == 0 ? 0xFFFFFFFFU : static_cast<std::uint32_t>(random());
            if (i + 32 > bits)
                limb &= (1U << (bits - i)) - 1;
            wide = wide + TUint320(limb).ShiftedLeft(i);
            exact += cpp_int(limb) << i;
        }
        QCOMPARE(wide.ToDecimal(), exact.str());
        // the double taken back exactly, as a whole number, in integers
        // alone: Boost's conversion to double goes through long double
        int exponent = 0;
        const double mantissa = std::frexp(wide.Approximate(), &exponent);
        cpp_int approximate(static_cast<long long>(std::ldexp(mantissa, 53)));
        approximate = exponent >= 53 ? cpp_int(approximate << (exponent - 53))
                                     : cpp_int(approximate >> (53 - exponent));
        const cpp_int off =
            approximate > exact ? cpp_int(approximate - exact) : cpp_int(exact - approximate);
        QVERIFY((off << 50) <= exact);
    }
}

// Were the wide integers ever to outgrow their width mid-search, the front
// ends' guard gives that target a refusal and keeps nothing of the search.
void TestCombine::overflowIsARefusal()
{
    using namespace veskarn;
    const TUint320 top = TUint320::PowerOfTen(96);
    const std::string refusal =
        "The search could not be completed exactly, so it gives no answer for this target "
        "rather than a wrong one.";
    const TCombineResult overflow = GuardedSearch([&] {
        TCombineResult half;
        half.noneNearer.push_back(3);
        (void)(top * TUint320(100));
        return half;
    });
    QCOMPARE(overflow.error, refusal);
    QVERIFY(overflow.noneNearer.empty());
    const TDividerResult below = GuardedSearch([] {
        (void)(TUint320(1) - TUint320(2));
        return TDividerResult{};
    });
    QCOMPARE(below.error, refusal);
    // a search that completes is passed through as it is
    const TCombiner combiner(TCombineParts{});
    const TCombineResult found = GuardedSearch([&] {
        return combiner.Find(TCombineTarget{47, 2}, TCombineOptions{});
    });
    QVERIFY(found.error.empty());
    QVERIFY(!found.byCount[0].empty());
}

// One solver for the same parts, asked from several threads at once; other
// parts get their own, and a solver no one holds is made anew.
void TestCombine::sharedCombiner()
{
    using namespace veskarn;
    TCombineParts e24;
    TCombineParts e96;
    e96.series = TPartSeries::E96;
    TCombineParts narrower = e24;
    narrower.highMilliohms = 100'000'000;
    std::array<std::shared_ptr<const TCombiner>, 4> asked;
    {
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < asked.size(); ++i)
            threads.emplace_back([&asked, &e24, i] { asked[i] = SharedCombiner(e24); });
        for (std::thread& thread : threads)
            thread.join();
    }
    for (const auto& combiner : asked)
        QCOMPARE(combiner.get(), asked[0].get());
    const std::shared_ptr<const TCombiner> other = SharedCombiner(e96);
    QVERIFY(other != asked[0]);
    QCOMPARE(other->PartCount(), std::size_t{481});
    QVERIFY(SharedCombiner(narrower) != asked[0]);
    QCOMPARE(asked[0]->Parts().back(), 1'000'000'000LL);
    const std::weak_ptr<const TCombiner> released = asked[0];
    asked = {};
    QVERIFY(released.expired());
    QCOMPARE(SharedCombiner(e24)->Parts().back(), 1'000'000'000LL);
}

QTEST_APPLESS_MAIN(TestCombine)
#include "tst_combine.moc"
