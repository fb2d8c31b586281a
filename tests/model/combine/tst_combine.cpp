// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <QtTest>
#include <queue>

#include <boost/multiprecision/cpp_int.hpp>

#include "model/combine/combine.h"
#include "model/numbers/wideint.h"
#include "model/readers/stocklist.h"

using boost::multiprecision::cpp_int;
using veskarn::TCombineAnswer;
using veskarn::TCombineParts;
using veskarn::TCombineResult;
using veskarn::TPartSeries;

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

Rational ExactOhms(const TCombineAnswer& answer)
{
    const std::size_t slash = answer.exactOhms.find('/');
    return {cpp_int(answer.exactOhms.substr(0, slash)),
            cpp_int(answer.exactOhms.substr(slash + 1))};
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

struct TBruteShape {
    int parts;
    std::function<double(double, double, double, double)> value;
    std::function<Rational(const Rational&, const Rational&, const Rational&, const Rational&)>
        exact;
    // whether i, j, k, l (indices, ascending values) is the one order kept
    std::function<bool(int, int, int, int)> canonical;
};

#define VESKARN_SHAPE(count, expr, canon)                                                          \
    TBruteShape                                                                                    \
    {                                                                                              \
        count, [](double a, double b, double c, double d) { return expr; },                        \
            [](const Rational& a, const Rational& b, const Rational& c, const Rational& d) {       \
                return Rational(expr);                                                             \
            },                                                                                     \
            [](int i, int j, int k, int l) { return canon; }                                       \
    }

std::vector<TBruteShape> ShapesOf(int count)
{
    // d, c unused below four parts; the canonical orders keep each network once
    switch (count) {
    case 2:
        return {VESKARN_SHAPE(2, ((void)c, (void)d, a + b), ((void)k, (void)l, i <= j)),
                VESKARN_SHAPE(2, ((void)c, (void)d, Par(a, b)), ((void)k, (void)l, i <= j))};
    case 3:
        return {
            VESKARN_SHAPE(3, ((void)d, a + b + c), ((void)l, i <= j && j <= k)),
            VESKARN_SHAPE(3, ((void)d, Par(Par(a, b), c)), ((void)l, i <= j && j <= k)),
            VESKARN_SHAPE(3, ((void)d, a + Par(b, c)), ((void)i, (void)l, j <= k)),
            VESKARN_SHAPE(3, ((void)d, Par(a, b + c)), ((void)i, (void)l, j <= k)),
        };
    default:
        return {
            VESKARN_SHAPE(4, a + b + c + d, i <= j && j <= k && k <= l),
            VESKARN_SHAPE(4, Par(Par(a, b), Par(c, d)), i <= j && j <= k && k <= l),
            VESKARN_SHAPE(4, a + b + Par(c, d), i <= j && k <= l),
            VESKARN_SHAPE(4, Par(Par(a, b), c + d), i <= j && k <= l),
            VESKARN_SHAPE(4, Par(a, b) + Par(c, d),
                          i <= j && k <= l && (i < k || (i == k && j <= l))),
            VESKARN_SHAPE(4, Par(a + b, c + d), i <= j && k <= l && (i < k || (i == k && j <= l))),
            VESKARN_SHAPE(4, a + Par(Par(b, c), d), ((void)i, j <= k && k <= l)),
            VESKARN_SHAPE(4, Par(a, b + c + d), ((void)i, j <= k && k <= l)),
            VESKARN_SHAPE(4, a + Par(b, c + d), ((void)i, (void)j, k <= l)),
            VESKARN_SHAPE(4, Par(a, b + Par(c, d)), ((void)i, (void)j, k <= l)),
        };
    }
}

struct TBruteAnswer {
    Rational error;  // |value - target| in milliohms
    long long sum;
    Rational value;                // milliohms
    std::vector<long long> parts;  // ascending
};

// The best distinct answers of `count` parts from `values`, with every answer
// tied with the fifth on error and sum, sorted by error and then sum.
std::vector<TBruteAnswer> BruteForce(const std::vector<long long>& values, long long target,
                                     int count)
{
    const int n = static_cast<int>(values.size());
    const auto t = static_cast<double>(target);
    // Keep every network within the 40th smallest floating error and a
    // margin far above rounding; fewer than five of those 40 being distinct
    // would need networks repeated across shapes 8 times over.
    constexpr std::size_t Keep = 40;
    std::priority_queue<double> smallest;
    double threshold = HUGE_VAL;
    struct TKept {
        double error;
        const TBruteShape* shape;
        std::array<int, 4> parts;
    };
    std::vector<TKept> kept;
    const std::vector<TBruteShape> shapes = ShapesOf(count);
    const auto visit = [&](const TBruteShape& shape, int i, int j, int k, int l) {
        if (!shape.canonical(i, j, k, l))
            return;
        const auto v = [&](int index) {
            return index < n ? static_cast<double>(values[static_cast<std::size_t>(index)]) : 1.0;
        };
        const double error = std::abs(shape.value(v(i), v(j), v(k), v(l)) - t);
        if (error > threshold)
            return;
        kept.push_back({error, &shape, {i, j, k, l}});
        smallest.push(error);
        if (smallest.size() > Keep)
            smallest.pop();
        if (smallest.size() == Keep)
            threshold = smallest.top() * (1 + 1e-9) + t * 1e-12;
    };
    for (const TBruteShape& shape : shapes)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < (shape.parts >= 3 ? n : 1); ++k)
                    for (int l = 0; l < (shape.parts >= 4 ? n : 1); ++l)
                        visit(shape, i, j, shape.parts >= 3 ? k : n, shape.parts >= 4 ? l : n);

    std::vector<TBruteAnswer> answers;
    for (const TKept& network : kept) {
        if (network.error > threshold)
            continue;
        std::array<Rational, 4> r;
        TBruteAnswer answer;
        answer.sum = 0;
        for (std::size_t s = 0; s < 4; ++s) {
            const int index = network.parts[s];
            r[s] = index < n ? Rational(values[static_cast<std::size_t>(index)]) : Rational(1);
            if (static_cast<int>(s) < network.shape->parts) {
                answer.parts.push_back(values[static_cast<std::size_t>(index)]);
                answer.sum += values[static_cast<std::size_t>(index)];
            }
        }
        answer.value = network.shape->exact(r[0], r[1], r[2], r[3]);
        answer.error = Abs(answer.value - Rational(target));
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
    void wideDivision();
};

void TestCombine::bruteForce_data()
{
    QTest::addColumn<TPartSeries>("series");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("targets");
    QTest::newRow("E12, two parts") << TPartSeries::E12 << 2 << 300;
    QTest::newRow("E24, two parts") << TPartSeries::E24 << 2 << 300;
    QTest::newRow("E12, three parts") << TPartSeries::E12 << 3 << 300;
    QTest::newRow("E24, three parts") << TPartSeries::E24 << 3 << 200;
    QTest::newRow("E6, four parts") << TPartSeries::E6 << 4 << 200;
}

void TestCombine::bruteForce()
{
    QFETCH(TPartSeries, series);
    QFETCH(int, count);
    QFETCH(int, targets);
    const veskarn::TCombiner combiner(Series(series));
    const std::vector<long long> values(combiner.Parts().begin(), combiner.Parts().end());
    for (const long long target : SeededTargets(targets, 20240 + static_cast<unsigned>(count))) {
        const TCombineResult result = combiner.Find(target, count, false);
        QVERIFY(result.error.empty());
        const std::vector<TCombineAnswer>& answers =
            result.byCount[static_cast<std::size_t>(count - 1)];
        const std::vector<TBruteAnswer> expected = BruteForce(values, target, count);
        const QByteArray where = QByteArray::number(target) + " milliohm";
        QCOMPARE(answers.size(), std::min<std::size_t>(5, expected.size()));
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const TCombineAnswer& answer = answers[i];
            const Rational value = ExactOhms(answer) * 1000;
            std::vector<long long> parts = answer.partsMilliohms;
            std::sort(parts.begin(), parts.end());
            long long sum = 0;
            for (const long long part : parts)
                sum += part;
            // the same error and sum as the brute force's answer in this place,
            // and an answer the brute force also found among those tied
            QVERIFY2(Abs(value - Rational(target)) == expected[i].error,
                     (where + " #" + QByteArray::number(int(i)) + " " + answer.formula.c_str())
                         .constData());
            QCOMPARE(sum, expected[i].sum);
            const bool found =
                std::any_of(expected.begin(), expected.end(), [&](const TBruteAnswer& e) {
                    return e.value == value && e.parts == parts;
                });
            QVERIFY2(found, (where + " " + answer.formula.c_str()).constData());
            QCOMPARE(static_cast<int>(answer.partsMilliohms.size()), count);
        }
    }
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
    const TCombineResult result = veskarn::FindCombinations(target, Series(series), count);
    QVERIFY(result.error.empty());
    const std::vector<TCombineAnswer>& answers =
        result.byCount[static_cast<std::size_t>(count - 1)];
    QVERIFY(static_cast<int>(answers.size()) > place);
    const TCombineAnswer& answer = answers[static_cast<std::size_t>(place)];
    QTEST(QString::fromStdString(answer.formula), "formula");
    QTEST(QString::fromStdString(answer.value), "value");
    QTEST(QString::fromStdString(answer.error), "error");
    QTEST(QString::fromStdString(answer.range), "range");
    QTEST(QString::fromStdString(answer.exactOhms), "exactOhms");
    QTEST(QString::fromStdString(answer.ohms), "ohms");
    QCOMPARE(answer.exact, answer.error == "exact");
}

void TestCombine::decimalSeparator()
{
    const TCombineResult result =
        veskarn::FindCombinations(5'300'000, Series(TPartSeries::E6), 3, false, ",");
    const TCombineAnswer& answer = result.byCount[2][3];
    QCOMPARE(answer.formula, std::string("(3,3K + 2,2K) \u2225 150K"));
    QCOMPARE(answer.value, std::string("5,305K"));
    QCOMPARE(answer.error, std::string("+0,103%"));
    // the texts for scripts keep the point
    QCOMPARE(answer.ohms, std::string("5305.46624"));
    QCOMPARE(answer.partsOhms, (std::vector<std::string>{"3300", "2200", "150000"}));
}

void TestCombine::nearestBelowAndAbove()
{
    // The five nearest all lie below; the nearest above still shows.
    const TCombineResult result = veskarn::FindCombinations(
        10'600, Stock({10'000, 10'100, 10'200, 10'300, 10'400, 10'500, 20'000}), 1);
    std::vector<std::string> formulas;
    for (const TCombineAnswer& answer : result.byCount[0])
        formulas.push_back(answer.formula);
    QCOMPARE(formulas, (std::vector<std::string>{"10.5", "10.4", "10.3", "10.2", "20"}));
}

void TestCombine::leaveOutTarget()
{
    const auto partsUsed = [](const TCombineResult& result) {
        std::vector<long long> used;
        for (const std::vector<TCombineAnswer>& answers : result.byCount)
            for (const TCombineAnswer& answer : answers)
                used.insert(used.end(), answer.partsMilliohms.begin(), answer.partsMilliohms.end());
        return used;
    };
    const TCombineResult kept =
        veskarn::FindCombinations(4'700'000, Series(TPartSeries::E24), 4, false);
    QCOMPARE(kept.byCount[0].front().formula, std::string("4.7K"));
    QVERIFY(kept.byCount[0].front().exact);

    const TCombineResult left =
        veskarn::FindCombinations(4'700'000, Series(TPartSeries::E24), 4, true);
    QVERIFY(left.error.empty());
    const std::vector<long long> used = partsUsed(left);
    QVERIFY(!used.empty());
    QVERIFY(std::find(used.begin(), used.end(), 4'700'000) == used.end());
    // both neighbours remain the one-part answers
    QCOMPARE(left.byCount[0][0].formula, std::string("4.3K"));
    QCOMPARE(left.byCount[0][1].formula, std::string("5.1K"));
    // a value outside the series leaves nothing to leave out
    const TCombineResult other =
        veskarn::FindCombinations(5'300'000, Series(TPartSeries::E24), 2, true);
    QCOMPARE(other.byCount[1].front().formula, std::string("3.3K + 2K"));
}

void TestCombine::targetsOutsideRange()
{
    const TCombineParts e12 = Series(TPartSeries::E12);
    // below the smallest part: one part gives only the nearest above
    const TCombineResult low = veskarn::FindCombinations(1'000, e12, 4);
    QVERIFY(low.error.empty());
    QCOMPARE(low.byCount[0].front().formula, std::string("10"));
    QCOMPARE(low.byCount[0].front().error, std::string("+900%"));
    QCOMPARE(low.byCount[3].front().formula, std::string("10 \u2225 10 \u2225 10 \u2225 10"));
    // above four of the largest
    const TCombineResult high = veskarn::FindCombinations(50'000'000'000LL, e12, 4);
    QCOMPARE(high.byCount[0].front().formula, std::string("1M"));
    QCOMPARE(high.byCount[3].front().formula, std::string("1M + 1M + 1M + 1M"));
    QCOMPARE(high.byCount[3].front().error, std::string("-92.0%"));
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
    QTest::newRow("below 0.1 ohm") << "0.05" << low << high << 4 << "below 0.1 \u03A9";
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
    const TCombineResult result =
        veskarn::FindCombinations(target.toStdString(), parts, count, false, ".");
    QVERIFY2(QString::fromStdString(result.error).contains(error), result.error.c_str());
    for (const std::vector<TCombineAnswer>& answers : result.byCount)
        QVERIFY(answers.empty());
    // the same straight from milliohms
    if (target == "0" || target == "0.05") {
        const TCombineResult direct =
            veskarn::FindCombinations(target == "0" ? 0 : 50, parts, count);
        QVERIFY(!direct.error.empty());
    }
}

void TestCombine::stockTolerance()
{
    const veskarn::TStockListParse list = veskarn::ParseStockList("10, 22, 47, 100", ".");
    const TCombineResult result =
        veskarn::FindCombinations("69", Stock(list.milliohms, 1000), 2, false, ".");
    QVERIFY(result.error.empty());
    const TCombineAnswer& best = result.byCount[1].front();
    QCOMPARE(best.formula, std::string("47 + 22"));
    QCOMPARE(best.range, std::string("62.1 - 75.9"));
}

void TestCombine::wideIntegers()
{
    using veskarn::TWideUint;
    const TWideUint big = TWideUint::PowerOfTen(90) + TWideUint(12345);
    QCOMPARE(big.ToDecimal(), std::string("1") + std::string(85, '0') + "12345");
    TWideUint quotient;
    TWideUint remainder;
    TWideUint::Divide(big, TWideUint::PowerOfTen(45), quotient, remainder);
    QCOMPARE(quotient.ToDecimal(), std::string("1") + std::string(45, '0'));
    QCOMPARE(remainder.ToDecimal(), std::string("12345"));
    QCOMPARE(TWideUint::Gcd(TWideUint(408000ULL * 1000), TWideUint(77ULL * 1000)).ToDecimal(),
             std::string("1000"));
    QVERIFY(TWideUint::PowerOfTen(80) - TWideUint(1) < TWideUint::PowerOfTen(80));
    QCOMPARE((TWideUint::PowerOfTen(40) * TWideUint::PowerOfTen(40)).BitLength(), 266);
}

// Long division guesses each quotient limb and corrects it; the corrections
// are taken only for rare limb patterns, which random numbers of every
// length and runs of all-ones or all-zeros limbs reach.
void TestCombine::wideDivision()
{
    using veskarn::TWideUint;
    std::mt19937_64 random(20261213);
    const auto randomWide = [&random](int bits, cpp_int& exact) {
        TWideUint wide;
        exact = 0;
        for (int i = 0; i < bits; i += 32) {
            std::uint32_t limb = 0;
            switch (random() % 4) {
            case 0:
                limb = 0xFFFFFFFFU;
                break;
            case 1:
                limb = 0;
                break;
            default:
                limb = static_cast<std::uint32_t>(random());
            }
            if (i + 32 > bits)
                limb &= (1U << (bits - i)) - 1;
            wide = wide + TWideUint(limb).ShiftedLeft(i);
            exact += cpp_int(limb) << i;
        }
        return wide;
    };
    const auto decimal = [](const cpp_int& exact) { return exact.str(); };
    for (int round = 0; round < 20000; ++round) {
        cpp_int a;
        cpp_int b;
        const TWideUint wideA = randomWide(1 + static_cast<int>(random() % 320), a);
        const TWideUint wideB = randomWide(1 + static_cast<int>(random() % 320), b);
        if (b == 0)
            continue;
        TWideUint quotient;
        TWideUint remainder;
        TWideUint::Divide(wideA, wideB, quotient, remainder);
        QCOMPARE(quotient.ToDecimal(), decimal(a / b));
        QCOMPARE(remainder.ToDecimal(), decimal(a % b));
        cpp_int gcd = a;
        for (cpp_int rest = b; rest != 0;) {
            gcd %= rest;
            std::swap(gcd, rest);
        }
        QCOMPARE(TWideUint::Gcd(wideA, wideB).ToDecimal(), decimal(gcd));
        // the double taken back exactly, as a whole number, in integers
        // alone: Boost's conversion to double goes through long double
        int exponent = 0;
        const double mantissa = std::frexp(wideA.Approximate(), &exponent);
        cpp_int approximate(static_cast<long long>(std::ldexp(mantissa, 53)));
        approximate = exponent >= 53 ? cpp_int(approximate << (exponent - 53))
                                     : cpp_int(approximate >> (53 - exponent));
        const cpp_int off = approximate > a ? cpp_int(approximate - a) : cpp_int(a - approximate);
        QVERIFY((off << 50) <= a);
    }
}

QTEST_APPLESS_MAIN(TestCombine)
#include "tst_combine.moc"
