// SPDX-License-Identifier: MIT
#include "model/combine/combine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <ctime>
#include <limits>
#include <mutex>
#include <span>
#include <unordered_set>
#include <utility>

#include "model/numbers/wideint.h"
#include "model/readers/valueentry.h"
#include "model/series/eseries.h"

// How the search stays exact.
//
// Parts are whole milliohms, at most 10^11 < 2^37. A network of k parts has
// the value P / Q with P and Q polynomials in the parts, P of degree k and Q
// of degree k - 1, their coefficients summing to at most 16 (the shapes of
// four parts give at most 4 and 4). So P < 2^152 and Q < 2^115. The target T
// is below 10^15 < 2^50, so T Q < 2^165, and comparing two errors
// |P1 - T Q1| / Q1 and |P2 - T Q2| / Q2 multiplies out to less than 2^280:
// TWideUint's 320 bits hold every product below.
//
// The search itself runs in doubles, only to find the candidates. Every value
// it computes is within 2^-49 of the true value, relative (at most a dozen
// roundings of positive numbers, each 2^-53), and the error |value - T| is
// then within 2^-48 (T + 2 error) of the true one. The pool keeps every
// candidate whose floating error is within the fifth best distinct one plus
// 2^-36 (T + that error), far more than twice that bound, so a candidate
// that is truly among the best five cannot be dropped; the final choice and
// every ordering are made exactly, on the kept candidates only.
//
// Tables of two-part values are sorted by their floating value. A scan starts
// where the ideal complement would stand and walks outwards on each side
// until the network's value passes the target by more than the pool's reach.
// As a network's value rises with each part, no entry further out can come
// back: the reach exceeds the limit by 2^-36 (T + limit), more than the
// rounding of a table value can move a network's value. The start only
// decides how fast a scan ends, never what it finds.

namespace veskarn {

namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();
// Window bounds are widened by this much, relative, against their rounding.
constexpr double Widen = 0x1p-40;
constexpr std::size_t MostStockValues = 1000;  // indices fit 12 bits

// ---------------------------------------------------------------------------
// The parts

struct TSeriesInfo {
    TPartSeries series;
    std::string_view name;
    int toleranceHundredths;
};

// E3 parts are bought as the widest tolerance the bands carry, like E6.
constexpr std::array<TSeriesInfo, 8> SeriesInfos{{
    {TPartSeries::E3, "E3", 2000},
    {TPartSeries::E6, "E6", 2000},
    {TPartSeries::E12, "E12", 1000},
    {TPartSeries::E24, "E24", 500},
    {TPartSeries::E48, "E48", 200},
    {TPartSeries::E96, "E96", 100},
    {TPartSeries::E192, "E192", 50},
    {TPartSeries::Stock, "Stock", 0},
}};

const TSeriesInfo& InfoOf(TPartSeries series)
{
    return SeriesInfos[static_cast<std::size_t>(series)];
}

constexpr std::array<int, 3> E3Values{10, 22, 47};

std::span<const int> DecadeValues(TPartSeries series)
{
    switch (series) {
    case TPartSeries::E3:
        return E3Values;
    case TPartSeries::E6:
        return SeriesValues(TESeries::E6);
    case TPartSeries::E12:
        return SeriesValues(TESeries::E12);
    case TPartSeries::E24:
        return SeriesValues(TESeries::E24);
    case TPartSeries::E48:
        return SeriesValues(TESeries::E48);
    case TPartSeries::E96:
        return SeriesValues(TESeries::E96);
    case TPartSeries::E192:
        return SeriesValues(TESeries::E192);
    case TPartSeries::Stock:
        break;
    }
    return {};
}

std::string PartText(long long milliohms)
{
    return ValueText(milliohms, -3, ".");
}

// milliohms / 1000 written out: "4700", "0.47".

// ---------------------------------------------------------------------------
// Sorted tables of one- and two-part values

struct TEntry {
    double value;
    std::uint16_t first;
    std::uint16_t second;
};

// Entries sorted by value, with an index over the top bits of the doubles:
// positive doubles sort as their bit patterns do, so a bucket of the index
// holds a slice of the table. With a few buckets an entry, a lookup reads
// one or two values; the values lie apart from the parts, which only the
// entries a search keeps are asked for.
class TTable {
public:
    TTable() = default;
    explicit TTable(std::vector<TEntry> entries)
    {
        std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
            if (a.value != b.value)
                return a.value < b.value;
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        });
        values_.reserve(entries.size());
        parts_.reserve(entries.size());
        for (const TEntry& entry : entries) {
            values_.push_back(entry.value);
            parts_.push_back({entry.first, entry.second});
        }
        if (values_.empty())
            return;
        const int binades = std::ilogb(values_.back()) - std::ilogb(values_.front()) + 1;
        const double perBinade = static_cast<double>(values_.size()) / binades;
        // Small tables take more buckets: the index stays in the caches and
        // a lookup mostly reads one value. A large index would not.
        const double bucketsPerEntry = values_.size() <= SmallTable ? 4 : 1;
        int mantissaBits = 0;
        while (mantissaBits < 24 && std::ldexp(1.0, mantissaBits) <= bucketsPerEntry * perBinade)
            ++mantissaBits;
        shift_ = 52 - mantissaBits;
        firstBucket_ = Bits(values_.front()) >> shift_;
        const std::uint64_t buckets = (Bits(values_.back()) >> shift_) - firstBucket_ + 1;
        starts_.resize(buckets);
        std::size_t position = 0;
        for (std::uint64_t bucket = 0; bucket < buckets; ++bucket) {
            while (position < values_.size()
                   && (Bits(values_[position]) >> shift_) < firstBucket_ + bucket)
                ++position;
            starts_[bucket] = static_cast<std::uint32_t>(position);
        }
    }

    std::size_t Size() const { return values_.size(); }
    double Value(std::size_t i) const { return values_[i]; }
    TEntry operator[](std::size_t i) const { return {values_[i], parts_[i][0], parts_[i][1]}; }

    // The first position whose value is not below y (NaN counts as below all).
    std::size_t LowerBound(double y) const
    {
        if (values_.empty() || !(y > values_.front()))
            return 0;
        if (y > values_.back())
            return values_.size();
        std::size_t position = starts_[(Bits(y) >> shift_) - firstBucket_];
        while (values_[position] < y)
            ++position;
        return position;
    }

    std::size_t CountIn(double low, double high) const
    {
        return LowerBound(high) - std::min(LowerBound(low), LowerBound(high));
    }

    std::size_t Bytes() const
    {
        return values_.capacity() * sizeof(double)
            + parts_.capacity() * sizeof(std::array<std::uint16_t, 2>)
            + starts_.capacity() * sizeof(std::uint32_t);
    }

private:
    static constexpr std::size_t SmallTable = std::size_t{1} << 16;

    static std::uint64_t Bits(double y) { return std::bit_cast<std::uint64_t>(y); }

    std::vector<double> values_;
    std::vector<std::array<std::uint16_t, 2>> parts_;
    std::vector<std::uint32_t> starts_;
    std::uint64_t firstBucket_ = 0;
    int shift_ = 52;
};

double Parallel(double x, double y)
{
    return x * y / (x + y);
}

// The y for which x in parallel with y is total.
double ParallelComplement(double total, double x)
{
    if (!(total > 0))
        return 0;
    if (x <= total)
        return Unbounded;
    return total * x / (x - total);
}

// ---------------------------------------------------------------------------
// The shapes of networks

enum class TShape : std::uint8_t {
    One,
    Series2,
    Parallel2,
    Series3,
    Parallel3,
    OnePlusPair,      // a + (b ∥ c)
    OneParallelPair,  // a ∥ (b + c)
    Series4,
    Parallel4,
    TwoPlusPair,        // a + b + (c ∥ d)
    TwoParallelPair,    // a ∥ b ∥ (c + d)
    ParallelPairs,      // (a ∥ b) + (c ∥ d)
    SeriesPairs,        // (a + b) ∥ (c + d)
    OnePlusTriple,      // a + (b ∥ c ∥ d)
    OneParallelTriple,  // a ∥ (b + c + d)
    OnePlusNested,      // a + (b ∥ (c + d))
    OneParallelNested,  // a ∥ (b + (c ∥ d))
};

struct TShapeInfo {
    // Prefix notation: S or P with the number of operands, parts a to d.
    std::string_view pattern;
    int parts;
    // Runs of interchangeable parts, [first, last).
    std::array<std::pair<int, int>, 2> runs;
    bool pairsSwap;  // the pairs (a, b) and (c, d) are interchangeable too
};

constexpr std::array<TShapeInfo, 17> ShapeInfos{{
    {"a", 1, {{{0, 0}, {0, 0}}}, false},
    {"S2ab", 2, {{{0, 2}, {0, 0}}}, false},
    {"P2ab", 2, {{{0, 2}, {0, 0}}}, false},
    {"S3abc", 3, {{{0, 3}, {0, 0}}}, false},
    {"P3abc", 3, {{{0, 3}, {0, 0}}}, false},
    {"S2aP2bc", 3, {{{1, 3}, {0, 0}}}, false},
    {"P2aS2bc", 3, {{{1, 3}, {0, 0}}}, false},
    {"S4abcd", 4, {{{0, 4}, {0, 0}}}, false},
    {"P4abcd", 4, {{{0, 4}, {0, 0}}}, false},
    {"S3abP2cd", 4, {{{0, 2}, {2, 4}}}, false},
    {"P3abS2cd", 4, {{{0, 2}, {2, 4}}}, false},
    {"S2P2abP2cd", 4, {{{0, 2}, {2, 4}}}, true},
    {"P2S2abS2cd", 4, {{{0, 2}, {2, 4}}}, true},
    {"S2aP3bcd", 4, {{{1, 4}, {0, 0}}}, false},
    {"P2aS3bcd", 4, {{{1, 4}, {0, 0}}}, false},
    {"S2aP2bS2cd", 4, {{{2, 4}, {0, 0}}}, false},
    {"P2aS2bP2cd", 4, {{{2, 4}, {0, 0}}}, false},
}};

const TShapeInfo& InfoOf(TShape shape)
{
    return ShapeInfos[static_cast<std::size_t>(shape)];
}

using TParts = std::array<std::uint16_t, 4>;  // indices of parts, in the shape's order

// Insertion sort: at most four entries.
void SortRun(TParts& parts, int first, int last)
{
    for (int i = first + 1; i < last; ++i)
        for (int k = i; k > first
             && parts[static_cast<std::size_t>(k - 1)] > parts[static_cast<std::size_t>(k)];
             --k)
            std::swap(parts[static_cast<std::size_t>(k - 1)], parts[static_cast<std::size_t>(k)]);
}

// One order for the same network, so that it is kept once however found.
void Canonicalise(TShape shape, TParts& parts)
{
    const TShapeInfo& info = InfoOf(shape);
    for (const auto& [first, last] : info.runs)
        SortRun(parts, first, last);
    if (info.pairsSwap && std::pair(parts[0], parts[1]) > std::pair(parts[2], parts[3])) {
        std::swap(parts[0], parts[2]);
        std::swap(parts[1], parts[3]);
    }
}

std::uint64_t NetworkKey(TShape shape, const TParts& parts)
{
    std::uint64_t key = static_cast<std::uint64_t>(shape);
    for (const std::uint16_t part : parts)
        key = (key << 12) | part;
    return key;
}

// The parts as a multiset, for telling answers apart.
std::uint64_t MultisetKey(TParts parts, int count)
{
    SortRun(parts, 0, count);
    std::uint64_t key = static_cast<std::uint64_t>(count);
    for (int i = 0; i < 4; ++i)
        key = (key << 12) | (i < count ? parts[static_cast<std::size_t>(i)] : 0xFFFU);
    return key;
}

// ---------------------------------------------------------------------------
// Exact values

struct TFraction {
    TWideUint num;
    TWideUint den;
};

std::strong_ordering CompareValues(const TFraction& a, const TFraction& b)
{
    return a.num * b.den <=> b.num * a.den;
}

struct TNode {
    char kind = 'a';  // 'S', 'P', or the part's letter
    std::array<int, 4> children{};
    int childCount = 0;
};

struct TPattern {
    std::array<TNode, 8> nodes{};
    int count = 0;
};

int ParseNode(std::string_view pattern, std::size_t& at, TPattern& parsed)
{
    const int index = parsed.count++;
    TNode& node = parsed.nodes[static_cast<std::size_t>(index)];
    node.kind = pattern[at++];
    if (node.kind == 'S' || node.kind == 'P') {
        const int operands = pattern[at++] - '0';
        for (int i = 0; i < operands; ++i) {
            const int child = ParseNode(pattern, at, parsed);
            TNode& again = parsed.nodes[static_cast<std::size_t>(index)];
            again.children[static_cast<std::size_t>(again.childCount++)] = child;
        }
    }
    return index;
}

const TPattern& PatternOf(TShape shape)
{
    static const std::array<TPattern, ShapeInfos.size()> patterns = [] {
        std::array<TPattern, ShapeInfos.size()> all{};
        for (std::size_t i = 0; i < ShapeInfos.size(); ++i) {
            std::size_t at = 0;
            ParseNode(ShapeInfos[i].pattern, at, all[i]);
        }
        return all;
    }();
    return patterns[static_cast<std::size_t>(shape)];
}

// A network laid out for its formula: operands ordered by what they add,
// the largest first in series and the smallest first in parallel (the part
// that sets the value leads), equal ones by their text.
struct TLaidOut {
    TFraction value;
    std::string text;
    std::vector<long long> parts;
    bool compound = false;
};

using TSlotTexts = std::array<std::string_view, 4>;

TLaidOut LayOut(const TPattern& pattern, int index, const std::array<long long, 4>& parts,
                const TSlotTexts& texts)
{
    const TNode& node = pattern.nodes[static_cast<std::size_t>(index)];
    if (node.kind != 'S' && node.kind != 'P') {
        const long long part = parts[static_cast<std::size_t>(node.kind - 'a')];
        return {{TWideUint(static_cast<std::uint64_t>(part)), TWideUint(1)},
                std::string(texts[static_cast<std::size_t>(node.kind - 'a')]),
                {part},
                false};
    }
    const bool series = node.kind == 'S';
    std::vector<TLaidOut> operands;
    operands.reserve(static_cast<std::size_t>(node.childCount));
    for (int i = 0; i < node.childCount; ++i)
        operands.push_back(
            LayOut(pattern, node.children[static_cast<std::size_t>(i)], parts, texts));
    std::sort(operands.begin(), operands.end(), [series](const TLaidOut& a, const TLaidOut& b) {
        const std::strong_ordering order = CompareValues(a.value, b.value);
        if (std::is_neq(order))
            return series ? std::is_gt(order) : std::is_lt(order);
        return a.text < b.text;
    });
    TLaidOut laid;
    laid.compound = true;
    laid.value = operands.front().value;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const TLaidOut& operand = operands[i];
        if (i > 0) {
            const TFraction& a = laid.value;
            const TFraction& b = operand.value;
            laid.value = series ? TFraction{a.num * b.den + b.num * a.den, a.den * b.den}
                                : TFraction{a.num * b.num, a.num * b.den + b.num * a.den};
            laid.text += series ? " + " : " \u2225 ";
        }
        laid.text += operand.compound ? "(" + operand.text + ")" : operand.text;
        laid.parts.insert(laid.parts.end(), operand.parts.begin(), operand.parts.end());
    }
    return laid;
}

TFraction Evaluate(const TPattern& pattern, int index, const std::array<long long, 4>& parts)
{
    const TNode& node = pattern.nodes[static_cast<std::size_t>(index)];
    if (node.kind != 'S' && node.kind != 'P')
        return {
            TWideUint(static_cast<std::uint64_t>(parts[static_cast<std::size_t>(node.kind - 'a')])),
            TWideUint(1)};
    TFraction value = Evaluate(pattern, node.children[0], parts);
    for (int i = 1; i < node.childCount; ++i) {
        const TFraction b = Evaluate(pattern, node.children[static_cast<std::size_t>(i)], parts);
        const TFraction a = value;
        value = node.kind == 'S' ? TFraction{a.num * b.den + b.num * a.den, a.den * b.den}
                                 : TFraction{a.num * b.num, a.num * b.den + b.num * a.den};
    }
    return value;
}

// The values of the parts and their texts, by index.
struct TPartBook {
    std::span<const long long> values;
    std::span<const std::string> texts;
    // Each text's place among the texts in byte order; empty where a text
    // holds a character that sorts below the blank between the operands.
    std::span<const std::uint16_t> textRanks;

    std::array<long long, 4> Ohms(TShape shape, const TParts& parts) const
    {
        std::array<long long, 4> ohms{};
        for (int i = 0; i < InfoOf(shape).parts; ++i)
            ohms[static_cast<std::size_t>(i)] = values[parts[static_cast<std::size_t>(i)]];
        return ohms;
    }

    TSlotTexts Texts(TShape shape, const TParts& parts) const
    {
        TSlotTexts slotTexts{};
        for (int i = 0; i < InfoOf(shape).parts; ++i)
            slotTexts[static_cast<std::size_t>(i)] = texts[parts[static_cast<std::size_t>(i)]];
        return slotTexts;
    }
};

bool IsSeriesOnly(TShape shape)
{
    return shape == TShape::One || shape == TShape::Series2 || shape == TShape::Series3
        || shape == TShape::Series4;
}

// The formula as LayOut writes it; parts in series alone, the most common tie,
// without exact arithmetic: indices rise with the values.
std::string Formula(const TPartBook& book, TShape shape, TParts parts)
{
    if (!IsSeriesOnly(shape))
        return LayOut(PatternOf(shape), 0, book.Ohms(shape, parts), book.Texts(shape, parts)).text;
    const int count = InfoOf(shape).parts;
    SortRun(parts, 0, count);
    std::string text;
    for (int i = count - 1; i >= 0; --i) {
        text += book.texts[parts[static_cast<std::size_t>(i)]];
        if (i > 0)
            text += " + ";
    }
    return text;
}

// How the formulas of two networks of parts in series alone, with `count`
// parts each, compare as texts, without writing them. The texts are joined by
// " + ", the largest part first; as no text holds a character below the blank,
// the joined texts compare as their lists of texts do, part by part.
std::strong_ordering CompareSeriesFormulas(const TPartBook& book, TParts a, TParts b, int count)
{
    SortRun(a, 0, count);
    SortRun(b, 0, count);
    for (int i = count - 1; i >= 0; --i) {
        const std::uint16_t rankA = book.textRanks[a[static_cast<std::size_t>(i)]];
        const std::uint16_t rankB = book.textRanks[b[static_cast<std::size_t>(i)]];
        if (rankA != rankB)
            return rankA <=> rankB;
    }
    return std::strong_ordering::equal;
}

// Whether the formula of one network comes before another's, both of the
// same number of parts. A text is written only where the shapes need it, and
// then kept in the given string for the next comparison.
bool FormulaBefore(const TPartBook& book, TShape shapeA, const TParts& partsA,
                   std::string& formulaA, TShape shapeB, const TParts& partsB,
                   std::string& formulaB)
{
    if (!book.textRanks.empty() && IsSeriesOnly(shapeA) && IsSeriesOnly(shapeB))
        return std::is_lt(CompareSeriesFormulas(book, partsA, partsB, InfoOf(shapeA).parts));
    if (formulaA.empty())
        formulaA = Formula(book, shapeA, partsA);
    if (formulaB.empty())
        formulaB = Formula(book, shapeB, partsB);
    return formulaA < formulaB;
}

// ---------------------------------------------------------------------------
// The candidates kept for the exact choice

struct TCandidate {
    double error;  // floating, for the search only
    long long sum;
    TShape shape;
    bool exact;  // proven to hit the target
    TParts parts;
};

class TPool {
public:
    TPool(const TPartBook& book, long long target, int leftOut)
        : book_(book)
        , target_(static_cast<double>(target))
        , targetWide_(static_cast<std::uint64_t>(target))
        , exactZone_(0x1p-40 * static_cast<double>(target))
        , leftOut_(leftOut)
    { }

    // How far from the target a network's floating value may lie and still
    // matter.
    double Reach() const { return reach_; }

    void Offer(double value, TShape shape, TParts parts)
    {
        const double error = std::abs(value - target_);
        if (error > limit_)
            return;
        const int count = InfoOf(shape).parts;
        long long sum = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint16_t part = parts[static_cast<std::size_t>(i)];
            if (part == leftOut_)
                return;
            sum += book_.values[part];
        }
        // Many networks may hit the target: once five do, only one with a
        // smaller sum of parts, or the same sum and an earlier formula, can
        // still take a place. A sum of whole milliohms is exact in a double,
        // so parts in series alone need no exact check.
        bool exact = false;
        std::string formula;
        if (error <= exactZone_) {
            if (allExact_ && sum > exactSumBound_)
                return;
            exact = IsSeriesOnly(shape) ? error == 0 : HitsTarget(shape, parts);
            if (allExact_ && !exact)
                return;
            if (allExact_ && sum == exactSumBound_) {
                TBest& last = best_.back();
                if (!FormulaBefore(book_, shape, parts, formula, last.shape, last.parts,
                                   last.formula))
                    return;
            }
        }
        Canonicalise(shape, parts);
        if (!seen_.insert(NetworkKey(shape, parts)).second)
            return;
        if (kept_.size() >= compactAt_)
            Compact();
        kept_.push_back({error, sum, shape, exact, parts});
        Rank({exact ? 0.0 : error, value, sum, exact, MultisetKey(parts, count), shape, parts,
              std::move(formula)});
    }

    std::vector<TCandidate> Kept()
    {
        Compact();
        return std::move(kept_);
    }

private:
    struct TBest {
        double error;
        double value;
        long long sum;
        bool exact;
        std::uint64_t multiset;
        TShape shape;
        TParts parts;
        std::string formula;  // where needed
    };

    bool HitsTarget(TShape shape, const TParts& parts) const
    {
        const TFraction value = Evaluate(PatternOf(shape), 0, book_.Ohms(shape, parts));
        return value.num == targetWide_ * value.den;
    }

    // Whether a goes before b: by floating error, then sum; answers that hit
    // the target, by sum and then formula, exactly.
    bool Before(TBest& a, TBest& b) const
    {
        if (a.error != b.error)
            return a.error < b.error;
        if (a.sum != b.sum)
            return a.sum < b.sum;
        return a.exact && b.exact
            && FormulaBefore(book_, a.shape, a.parts, a.formula, b.shape, b.parts, b.formula);
    }

    // Keeps the five best distinct candidates. Two with the same parts whose
    // values lie closer than any rounding could explain count as one: that
    // can only raise the limit, never lower it wrongly.
    void Rank(TBest candidate)
    {
        const double sameGap = 0x1p-40 * (target_ + candidate.value);
        for (int i = 0; i < bestCount_; ++i) {
            const TBest& best = best_[static_cast<std::size_t>(i)];
            if (best.multiset == candidate.multiset
                && std::abs(best.value - candidate.value) <= sameGap)
                return;
        }
        if (bestCount_ == CombineAnswersPerCount && !Before(candidate, best_.back()))
            return;
        int at = std::min(bestCount_, CombineAnswersPerCount - 1);
        while (at > 0 && Before(candidate, best_[static_cast<std::size_t>(at - 1)])) {
            best_[static_cast<std::size_t>(at)] =
                std::move(best_[static_cast<std::size_t>(at - 1)]);
            --at;
        }
        best_[static_cast<std::size_t>(at)] = std::move(candidate);
        bestCount_ = std::min(bestCount_ + 1, CombineAnswersPerCount);
        if (bestCount_ == CombineAnswersPerCount) {
            const double fifth = best_.back().error;
            limit_ = fifth + 0x1p-36 * (target_ + fifth);
            reach_ = limit_ + 0x1p-36 * (target_ + limit_);
            allExact_ =
                std::all_of(best_.begin(), best_.end(), [](const TBest& b) { return b.exact; });
            exactSumBound_ = best_.back().sum;
        }
    }

    void Compact()
    {
        std::erase_if(kept_, [this](const TCandidate& c) {
            return c.error > limit_ || (allExact_ && (!c.exact || c.sum > exactSumBound_));
        });
        compactAt_ = std::max<std::size_t>(1024, 2 * kept_.size());
    }

    const TPartBook& book_;
    double target_;
    TWideUint targetWide_;
    double exactZone_;
    int leftOut_;
    double limit_ = Unbounded;
    double reach_ = Unbounded;
    std::array<TBest, CombineAnswersPerCount> best_{};
    int bestCount_ = 0;
    bool allExact_ = false;
    long long exactSumBound_ = 0;
    std::vector<TCandidate> kept_;
    std::size_t compactAt_ = 1024;
    std::unordered_set<std::uint64_t> seen_;
};

// ---------------------------------------------------------------------------
// The search

class TSearch {
public:
    TSearch(const TTable& singles, const TTable* sums, const TTable* parallels, double target,
            TPool& pool)
        : singles_(singles)
        , sums_(sums)
        , parallels_(parallels)
        , target_(target)
        , pool_(pool)
    { }

    void One()
    {
        for (std::size_t i = 0; i < singles_.Size(); ++i)
            pool_.Offer(singles_[i].value, TShape::One, {singles_[i].first, 0, 0, 0});
    }

    void Two()
    {
        for (std::size_t i = 0; i < singles_.Size(); ++i) {
            const TEntry& a = singles_[i];
            const double va = a.value;
            Scan(
                singles_, target_ - va, [va](double y) { return va + y; },
                [&](double v, const TEntry& b) {
                    pool_.Offer(v, TShape::Series2, {a.first, b.first, 0, 0});
                });
            Scan(
                singles_, ParallelComplement(target_, va),
                [va](double y) { return Parallel(va, y); },
                [&](double v, const TEntry& b) {
                    pool_.Offer(v, TShape::Parallel2, {a.first, b.first, 0, 0});
                });
        }
    }

    void Three()
    {
        const TTable& sums = *sums_;
        const TTable& parallels = *parallels_;
        for (std::size_t i = 0; i < singles_.Size(); ++i) {
            const TEntry& a = singles_[i];
            const double va = a.value;
            if (va <= High()) {
                const auto plus = [va](double y) { return va + y; };
                Scan(sums, target_ - va, plus, [&](double v, const TEntry& y) {
                    pool_.Offer(v, TShape::Series3, {a.first, y.first, y.second, 0});
                });
                Scan(parallels, target_ - va, plus, [&](double v, const TEntry& y) {
                    pool_.Offer(v, TShape::OnePlusPair, {a.first, y.first, y.second, 0});
                });
            }
            if (va > Low()) {
                const auto across = [va](double y) { return Parallel(va, y); };
                const double ideal = ParallelComplement(target_, va);
                Scan(parallels, ideal, across, [&](double v, const TEntry& y) {
                    pool_.Offer(v, TShape::Parallel3, {a.first, y.first, y.second, 0});
                });
                Scan(sums, ideal, across, [&](double v, const TEntry& y) {
                    pool_.Offer(v, TShape::OneParallelPair, {a.first, y.first, y.second, 0});
                });
            }
        }
    }

    void Four()
    {
        const TTable& sums = *sums_;
        const TTable& parallels = *parallels_;
        // Pairs added to pairs: the smaller of the two is at most half the
        // value, the larger at least half.
        for (const auto& [table, shape] :
             {std::pair(&sums, TShape::Series4), std::pair(&parallels, TShape::ParallelPairs)}) {
            const TTable& t = *table;
            const TShape s = shape;
            const auto body = [&](const TEntry& x) {
                const double vx = x.value;
                Scan(
                    t, target_ - vx, [vx](double y) { return vx + y; },
                    [&](double v, const TEntry& y) {
                        pool_.Offer(v, s, {x.first, x.second, y.first, y.second});
                    });
            };
            if (t.CountIn(0, High() / 2) <= t.CountIn(Low() / 2, High()))
                ForEachIn(
                    t, [] { return 0.0; }, [this] { return High() / 2; }, body);
            else
                ForEachIn(
                    t, [this] { return Low() / 2; }, [this] { return High(); }, body);
        }
        // Pairs across pairs: the smaller lies between the value and twice it.
        for (const auto& [table, shape] :
             {std::pair(&parallels, TShape::Parallel4), std::pair(&sums, TShape::SeriesPairs)}) {
            const TTable& t = *table;
            const TShape s = shape;
            ForEachIn(
                t, [this] { return Low(); }, [this] { return 2 * High(); },
                [&](const TEntry& x) {
                    const double vx = x.value;
                    Scan(
                        t, ParallelComplement(target_, vx),
                        [vx](double y) { return Parallel(vx, y); },
                        [&](double v, const TEntry& y) {
                            pool_.Offer(v, s, {x.first, x.second, y.first, y.second});
                        });
                });
        }
        SumPlusParallel(sums, parallels);
        ParallelAcrossSum(sums, parallels);
        OneAndOne(parallels, true, TShape::OnePlusTriple);
        OneAndOne(sums, false, TShape::OneParallelTriple);
        OneAndOne(sums, true, TShape::OnePlusNested);
        OneAndOne(parallels, false, TShape::OneParallelNested);
    }

private:
    // The lowest and highest value that can still matter, widened.
    double Low() const { return (target_ - pool_.Reach()) * (1 - Widen); }
    double High() const { return (target_ + pool_.Reach()) * (1 + Widen); }

    // Every entry of the table whose network value, valueOf(entry), lies
    // within the reach, to emit. valueOf rises with the entry's value.
    template <class ValueOf, class Emit>
    void Scan(const TTable& table, double ideal, ValueOf valueOf, Emit emit)
    {
        const std::size_t start = table.LowerBound(ideal);
        for (std::size_t k = start; k < table.Size(); ++k) {
            const double v = valueOf(table.Value(k));
            if (v > target_ + pool_.Reach())
                break;
            emit(v, table[k]);
        }
        for (std::size_t k = start; k-- > 0;) {
            const double v = valueOf(table.Value(k));
            if (v < target_ - pool_.Reach())
                break;
            emit(v, table[k]);
        }
    }

    // The entries between low() and high(), ascending; the bounds are read
    // again at each step, as the pool's reach only shrinks.
    template <class Low, class High, class Body>
    static void ForEachIn(const TTable& table, Low low, High high, Body body)
    {
        for (std::size_t k = table.LowerBound(low()); k < table.Size(); ++k) {
            if (table.Value(k) > high())
                break;
            body(table[k]);
        }
    }

    // a + b + (c ∥ d): the sum or the parallel pair is at least half the
    // value; or either is at most the value. Whichever reads fewer entries.
    void SumPlusParallel(const TTable& sums, const TTable& parallels)
    {
        const auto sumFirst = [&](const TEntry& x) {
            const double vx = x.value;
            Scan(
                parallels, target_ - vx, [vx](double y) { return vx + y; },
                [&](double v, const TEntry& y) {
                    pool_.Offer(v, TShape::TwoPlusPair, {x.first, x.second, y.first, y.second});
                });
        };
        const auto parallelFirst = [&](const TEntry& x) {
            const double vx = x.value;
            Scan(
                sums, target_ - vx, [vx](double y) { return vx + y; },
                [&](double v, const TEntry& y) {
                    pool_.Offer(v, TShape::TwoPlusPair, {y.first, y.second, x.first, x.second});
                });
        };
        const auto zero = [] { return 0.0; };
        const auto half = [this] { return Low() / 2; };
        const auto high = [this] { return High(); };
        const std::size_t bySums = sums.CountIn(0, High());
        const std::size_t byParallels = parallels.CountIn(0, High());
        const std::size_t split =
            sums.CountIn(Low() / 2, High()) + parallels.CountIn(Low() / 2, High());
        if (split < std::min(bySums, byParallels)) {
            ForEachIn(sums, half, high, sumFirst);
            ForEachIn(parallels, half, high, parallelFirst);
        } else if (bySums <= byParallels) {
            ForEachIn(sums, zero, high, sumFirst);
        } else {
            ForEachIn(parallels, zero, high, parallelFirst);
        }
    }

    // a ∥ b ∥ (c + d): each pair is at least the value; one of them is at
    // most twice it.
    void ParallelAcrossSum(const TTable& sums, const TTable& parallels)
    {
        const auto sumFirst = [&](const TEntry& x) {
            const double vx = x.value;
            Scan(
                parallels, ParallelComplement(target_, vx),
                [vx](double y) { return Parallel(vx, y); },
                [&](double v, const TEntry& y) {
                    pool_.Offer(v, TShape::TwoParallelPair, {y.first, y.second, x.first, x.second});
                });
        };
        const auto parallelFirst = [&](const TEntry& x) {
            const double vx = x.value;
            Scan(
                sums, ParallelComplement(target_, vx), [vx](double y) { return Parallel(vx, y); },
                [&](double v, const TEntry& y) {
                    pool_.Offer(v, TShape::TwoParallelPair, {x.first, x.second, y.first, y.second});
                });
        };
        const auto low = [this] { return Low(); };
        const auto unbounded = [] { return Unbounded; };
        const auto twice = [this] { return 2 * High(); };
        const std::size_t bySums = sums.CountIn(Low(), Unbounded);
        const std::size_t byParallels = parallels.CountIn(Low(), Unbounded);
        const std::size_t split =
            sums.CountIn(Low(), 2 * High()) + parallels.CountIn(Low(), 2 * High());
        if (split < std::min(bySums, byParallels)) {
            ForEachIn(sums, low, twice, sumFirst);
            ForEachIn(parallels, low, twice, parallelFirst);
        } else if (bySums <= byParallels) {
            ForEachIn(sums, low, unbounded, sumFirst);
        } else {
            ForEachIn(parallels, low, unbounded, parallelFirst);
        }
    }

    // a + (b ∥ Y) where outerSeries, else a ∥ (b + Y), with Y from the table.
    // Where the table holds pairs of the same kind as b's operator (a + (b ∥
    // c ∥ d), a ∥ (b + c + d)), b is taken as the smallest, resp. the
    // largest, of the three, which narrows it to a factor of 3.
    void OneAndOne(const TTable& table, bool outerSeries, TShape shape)
    {
        const bool triple = shape == TShape::OnePlusTriple || shape == TShape::OneParallelTriple;
        const std::size_t n = singles_.Size();
        const auto emitFor = [this, shape](const TEntry& a, const TEntry& b) {
            return [this, shape, first = a.first, second = b.first](double v, const TEntry& y) {
                pool_.Offer(v, shape, {first, second, y.first, y.second});
            };
        };
        if (outerSeries) {
            for (std::size_t i = 0; i < n; ++i) {
                const TEntry& a = singles_[i];
                const double va = a.value;
                if (va > High())
                    break;
                // X = b ∥ Y lies between Low - a and High - a; b >= X.
                const double xIdeal = target_ - va;
                for (std::size_t j = singles_.LowerBound(std::max(Low() - va, 0.0) * (1 - Widen));
                     j < n; ++j) {
                    const TEntry& b = singles_[j];
                    const double vb = b.value;
                    if (triple && vb > 3 * (High() - va) * (1 + Widen))
                        break;
                    Scan(
                        table, ParallelComplement(xIdeal, vb),
                        [va, vb](double y) { return va + Parallel(vb, y); }, emitFor(a, b));
                }
            }
            return;
        }
        for (std::size_t i = n; i-- > 0;) {
            const TEntry& a = singles_[i];
            const double va = a.value;
            // a ∥ X is below a
            if (va <= Low())
                break;
            const double xIdeal = ParallelComplement(target_, va);
            const auto xLow = [&] {
                const double low = Low();
                return low > 0 ? va * low / (va - low) * (1 - Widen) : 0.0;
            };
            const auto xHigh = [&] {
                const double high = High();
                return va > high ? va * high / (va - high) * (1 + Widen) : Unbounded;
            };
            // X = b + Y; b <= X, and for three in series b >= X / 3.
            for (std::size_t j = triple ? singles_.LowerBound(xLow() / 3) : 0; j < n; ++j) {
                const TEntry& b = singles_[j];
                const double vb = b.value;
                if (vb > xHigh())
                    break;
                Scan(
                    table, xIdeal - vb, [va, vb](double y) { return Parallel(va, vb + y); },
                    emitFor(a, b));
            }
        }
    }

    const TTable& singles_;
    const TTable* sums_;
    const TTable* parallels_;
    double target_;
    TPool& pool_;
};

// ---------------------------------------------------------------------------
// Exact values, the choice and the texts

struct TExact {
    TCandidate candidate;
    std::array<long long, 4> parts{};
    TSlotTexts texts{};
    TFraction value;
    TWideUint error;  // |num - T den|: the error is error / den
    long long sum = 0;
    std::uint64_t multiset = 0;
    std::string formula;  // filled where the error and the sum tie
    bool mustKeep = false;
};

std::strong_ordering CompareErrors(const TExact& a, const TExact& b)
{
    return a.error * b.value.den <=> b.error * a.value.den;
}

TExact MakeExact(const TCandidate& candidate, const TPartBook& book, const TWideUint& target)
{
    TExact exact;
    exact.candidate = candidate;
    const int count = InfoOf(candidate.shape).parts;
    exact.parts = book.Ohms(candidate.shape, candidate.parts);
    exact.texts = book.Texts(candidate.shape, candidate.parts);
    for (int i = 0; i < count; ++i)
        exact.sum += exact.parts[static_cast<std::size_t>(i)];
    exact.value = Evaluate(PatternOf(candidate.shape), 0, exact.parts);
    const TWideUint scaled = target * exact.value.den;
    exact.error = exact.value.num >= scaled ? exact.value.num - scaled : scaled - exact.value.num;
    exact.multiset = MultisetKey(candidate.parts, count);
    return exact;
}

// The best distinct answers, at most `wanted`, best first.
std::vector<TExact> Choose(std::vector<TExact> all, std::size_t wanted, const TPartBook& book)
{
    std::sort(all.begin(), all.end(), [](const TExact& a, const TExact& b) {
        const std::strong_ordering order = CompareErrors(a, b);
        if (std::is_neq(order))
            return std::is_lt(order);
        return a.sum < b.sum;
    });
    std::vector<TExact> chosen;
    for (std::size_t first = 0; first < all.size() && chosen.size() < wanted;) {
        std::size_t last = first + 1;
        while (last < all.size() && std::is_eq(CompareErrors(all[first], all[last]))
               && all[first].sum == all[last].sum)
            ++last;
        if (last - first > 1)
            std::sort(
                all.begin() + static_cast<std::ptrdiff_t>(first),
                all.begin() + static_cast<std::ptrdiff_t>(last), [&book](TExact& a, TExact& b) {
                    return FormulaBefore(book, a.candidate.shape, a.candidate.parts, a.formula,
                                         b.candidate.shape, b.candidate.parts, b.formula);
                });
        for (std::size_t i = first; i < last && chosen.size() < wanted; ++i) {
            const bool same = std::any_of(chosen.begin(), chosen.end(), [&](const TExact& c) {
                return c.multiset == all[i].multiset
                    && std::is_eq(CompareValues(c.value, all[i].value));
            });
            if (!same)
                chosen.push_back(std::move(all[i]));
        }
        first = last;
    }
    return chosen;
}

struct TRounded {
    std::uint64_t digits = 0;
    int exponent = 0;  // the number is digits × 10^exponent
};

// num / den to `significant` digits (at most 18), rounded half up.
TRounded RoundSignificant(const TWideUint& num, const TWideUint& den, int significant)
{
    if (num.IsZero() || den.IsZero())
        return {};
    std::uint64_t lowest = 1;
    for (int i = 1; i < significant; ++i)
        lowest *= 10;
    const std::uint64_t limit = lowest * 10;
    // An estimate, off by one at most next to a power of ten; corrected below.
    int exponent = static_cast<int>(std::floor(std::log10(num.Approximate() / den.Approximate())))
        - (significant - 1);
    for (;;) {
        // Beyond 10^±96 lies nothing the bounds above allow.
        if (exponent < -96 || exponent > 96)
            return {};
        TWideUint n = num;
        TWideUint d = den;
        if (exponent < 0)
            n = n * TWideUint::PowerOfTen(-exponent);
        else
            d = d * TWideUint::PowerOfTen(exponent);
        TWideUint quotient;
        TWideUint remainder;
        TWideUint::Divide(n, d, quotient, remainder);
        if (quotient.BitLength() > 62 || quotient.Low64() >= limit) {
            ++exponent;
            continue;
        }
        std::uint64_t digits = quotient.Low64();
        if (digits < lowest) {
            --exponent;
            continue;
        }
        if (remainder.ShiftedLeft(1) >= d)
            ++digits;
        if (digits == limit) {
            digits = lowest;
            ++exponent;
        }
        return {digits, exponent};
    }
}

std::string DecimalText(TRounded number, std::string_view separator, bool keepZeros)
{
    std::string digits = std::to_string(number.digits);
    if (number.exponent >= 0)
        return digits + std::string(static_cast<std::size_t>(number.exponent), '0');
    const auto fraction = static_cast<std::size_t>(-number.exponent);
    if (fraction >= digits.size())
        digits.insert(0, fraction - digits.size() + 1, '0');
    std::string whole = digits.substr(0, digits.size() - fraction);
    std::string decimals = digits.substr(digits.size() - fraction);
    if (!keepZeros)
        while (!decimals.empty() && decimals.back() == '0')
            decimals.pop_back();
    return decimals.empty() ? whole : whole + std::string(separator) + decimals;
}

// A value in milliohms in the window's style, to 4 significant digits.
std::string WindowText(const TWideUint& num, const TWideUint& den, std::string_view separator)
{
    TRounded rounded = RoundSignificant(num, den * TWideUint(1000), 4);
    const int wholeDigits =
        static_cast<int>(std::to_string(rounded.digits).size()) + rounded.exponent;
    std::string_view prefix;
    if (wholeDigits > 9) {
        prefix = "G";
        rounded.exponent -= 9;
    } else if (wholeDigits > 6) {
        prefix = "M";
        rounded.exponent -= 6;
    } else if (wholeDigits > 3) {
        prefix = "K";
        rounded.exponent -= 3;
    }
    return DecimalText(rounded, separator, false) + std::string(prefix);
}

TCombineAnswer MakeAnswer(const TExact& exact, long long target, int toleranceHundredths,
                          std::string_view separator)
{
    TCombineAnswer answer;
    answer.partCount = InfoOf(exact.candidate.shape).parts;
    const TLaidOut laid = LayOut(PatternOf(exact.candidate.shape), 0, exact.parts, exact.texts);
    answer.formula = laid.text;
    if (separator != ".") {
        std::string replaced;
        for (const char c : answer.formula)
            replaced += c == '.' ? std::string(separator) : std::string(1, c);
        answer.formula = replaced;
    }
    answer.partsMilliohms = laid.parts;
    for (const long long part : laid.parts)
        answer.partsOhms.push_back(MilliohmsText(part));

    const TFraction& value = exact.value;
    answer.value = WindowText(value.num, value.den, separator);
    answer.exact = exact.error.IsZero();
    const TWideUint targetWide(static_cast<std::uint64_t>(target));
    if (answer.exact) {
        answer.error = "exact";
    } else {
        const TRounded percent =
            RoundSignificant(exact.error * TWideUint(100), targetWide * value.den, 3);
        answer.error = (value.num > targetWide * value.den ? "+" : "-")
            + DecimalText(percent, separator, true) + "%";
    }
    const TWideUint scale(10000);
    const auto tolerance = static_cast<std::uint64_t>(toleranceHundredths);
    answer.range =
        WindowText(value.num * TWideUint(10000 - tolerance), value.den * scale, separator) + " - "
        + WindowText(value.num * TWideUint(10000 + tolerance), value.den * scale, separator);

    const TWideUint ohmDen = value.den * TWideUint(1000);
    const TWideUint common = TWideUint::Gcd(value.num, ohmDen);
    TWideUint p;
    TWideUint q;
    TWideUint rest;
    TWideUint::Divide(value.num, common, p, rest);
    TWideUint::Divide(ohmDen, common, q, rest);
    answer.exactOhms = p.ToDecimal() + "/" + q.ToDecimal();
    answer.ohms = DecimalText(RoundSignificant(value.num, ohmDen, 9), ".", false);
    return answer;
}

std::string RangeText(long long low, long long high)
{
    return PartText(low) + " and " + PartText(high);
}

}  // namespace

// ---------------------------------------------------------------------------

std::string_view PartSeriesName(TPartSeries series)
{
    return InfoOf(series).name;
}

std::optional<TPartSeries> PartSeriesByName(std::string_view name)
{
    for (const TSeriesInfo& info : SeriesInfos) {
        if (info.name.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            const char c = name[i];
            const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            const char want = info.name[i];
            same =
                lower == (want >= 'A' && want <= 'Z' ? static_cast<char>(want - 'A' + 'a') : want);
        }
        if (same)
            return info.series;
    }
    return std::nullopt;
}

int PartToleranceHundredths(const TCombineParts& parts)
{
    return parts.series == TPartSeries::Stock ? parts.stockToleranceHundredths
                                              : InfoOf(parts.series).toleranceHundredths;
}

struct TCombiner::TData {
    std::string error;
    std::vector<long long> values;         // sorted, distinct, within the range
    std::vector<std::string> texts;        // the values as the window writes them
    std::vector<std::uint16_t> textRanks;  // see TPartBook
    int toleranceHundredths = 0;
    TTable singles;
    std::once_flag pairsOnce;
    std::atomic<bool> pairsBuilt{false};
    TTable sums;
    TTable parallels;

    void BuildPairs()
    {
        std::call_once(pairsOnce, [this] {
            std::vector<TEntry> pairs;
            const std::size_t n = values.size();
            pairs.reserve(n * (n + 1) / 2);
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = i; j < n; ++j)
                    pairs.push_back({static_cast<double>(values[i] + values[j]),
                                     static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j)});
            sums = TTable(pairs);
            for (TEntry& pair : pairs)
                pair.value = Parallel(static_cast<double>(values[pair.first]),
                                      static_cast<double>(values[pair.second]));
            parallels = TTable(std::move(pairs));
            pairsBuilt = true;
        });
    }
};

TCombiner::TCombiner(const TCombineParts& parts)
    : data_(std::make_unique<TData>())
{
    TData& data = *data_;
    data.toleranceHundredths = PartToleranceHundredths(parts);
    const long long low = parts.lowMilliohms;
    const long long high = parts.highMilliohms;
    if (low < CombineLowestPart || high > CombineHighestPart) {
        data.error = "The parts must lie between 0.1 \u03A9 and 100M \u03A9.";
        return;
    }
    if (low > high) {
        data.error = "The parts' range ends below its start.";
        return;
    }
    if (data.toleranceHundredths < 0 || data.toleranceHundredths > 2000) {
        data.error = "The stock's tolerance must lie between 0% and 20%.";
        return;
    }
    std::vector<long long> candidates;
    if (parts.series == TPartSeries::Stock) {
        if (parts.stock.size() > MostStockValues) {
            data.error = "The stock list holds more than 1,000 values.";
            return;
        }
        for (const long long value : parts.stock) {
            if (value <= 0 || PartText(value).empty()) {
                data.error = "The stock list holds a value the bands cannot hold.";
                return;
            }
            candidates.push_back(value);
        }
    } else {
        const std::span<const int> decade = DecadeValues(parts.series);
        const long long scale = decade.front() >= 100 ? 1 : 10;  // 100 or 10 milliohm
        for (long long power = 1; power <= CombineHighestPart; power *= 10)
            for (const int digits : decade)
                candidates.push_back(digits * scale * power);
    }
    for (const long long value : candidates)
        if (value >= low && value <= high)
            data.values.push_back(value);
    std::sort(data.values.begin(), data.values.end());
    data.values.erase(std::unique(data.values.begin(), data.values.end()), data.values.end());
    if (data.values.empty()) {
        data.error = (parts.series == TPartSeries::Stock
                          ? std::string("No stock value")
                          : "No " + std::string(PartSeriesName(parts.series)) + " value")
            + " lies between " + RangeText(low, high) + ".";
        return;
    }
    for (const long long value : data.values)
        data.texts.push_back(PartText(value));
    const bool rankable = std::all_of(data.texts.begin(), data.texts.end(), [](const auto& text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) > ' '; });
    });
    if (rankable) {
        std::vector<std::uint16_t> order(data.texts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::uint16_t>(i);
        std::sort(order.begin(), order.end(), [&data](std::uint16_t a, std::uint16_t b) {
            return data.texts[a] < data.texts[b];
        });
        data.textRanks.resize(order.size());
        std::uint16_t rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && data.texts[order[i]] != data.texts[order[i - 1]])
                ++rank;
            data.textRanks[order[i]] = rank;
        }
    }
    std::vector<TEntry> singles;
    for (std::size_t i = 0; i < data.values.size(); ++i)
        singles.push_back({static_cast<double>(data.values[i]), static_cast<std::uint16_t>(i),
                           static_cast<std::uint16_t>(i)});
    data.singles = TTable(std::move(singles));
}

TCombiner::~TCombiner() = default;

const std::string& TCombiner::Error() const
{
    return data_->error;
}

std::span<const long long> TCombiner::Parts() const
{
    return data_->values;
}

std::size_t TCombiner::PartCount() const
{
    return data_->values.size();
}

std::size_t TCombiner::TableBytes() const
{
    std::size_t bytes = data_->singles.Bytes() + data_->values.capacity() * sizeof(long long);
    if (data_->pairsBuilt)
        bytes += data_->sums.Bytes() + data_->parallels.Bytes();
    return bytes;
}

TCombineResult TCombiner::Find(long long targetMilliohms, int maxParts, bool leaveOutTarget,
                               std::string_view decimalSeparator) const
{
    TCombineResult result;
    TData& data = *data_;
    if (!data.error.empty()) {
        result.error = data.error;
        return result;
    }
    if (targetMilliohms <= 0) {
        result.error = "Give a target above 0 \u03A9: a wire makes 0 \u03A9.";
        return result;
    }
    if (targetMilliohms < CombineLowestTarget) {
        result.error = "The target is below 0.1 \u03A9, the smallest the search takes.";
        return result;
    }
    if (targetMilliohms > CombineHighestTarget) {
        result.error = "The target is above 999G, the largest value the bands hold.";
        return result;
    }
    if (maxParts < 1 || maxParts > CombineMostParts) {
        result.error = "The number of parts must be 1 to 4.";
        return result;
    }
    if (maxParts >= 3)
        data.BuildPairs();

    int leftOut = -1;
    if (leaveOutTarget) {
        const auto found =
            std::lower_bound(data.values.begin(), data.values.end(), targetMilliohms);
        if (found != data.values.end() && *found == targetMilliohms)
            leftOut = static_cast<int>(found - data.values.begin());
    }
    // exact in a double: below 2^53
    const auto target = static_cast<double>(targetMilliohms);
    const TWideUint targetWide(static_cast<std::uint64_t>(targetMilliohms));
    const TPartBook book{data.values, data.texts, data.textRanks};
    for (int count = 1; count <= maxParts; ++count) {
        TPool pool(book, targetMilliohms, leftOut);
        TSearch search(data.singles, &data.sums, &data.parallels, target, pool);
        switch (count) {
        case 1:
            search.One();
            break;
        case 2:
            search.Two();
            break;
        case 3:
            search.Three();
            break;
        default:
            search.Four();
            break;
        }
        std::vector<TExact> exact;
        for (const TCandidate& candidate : pool.Kept())
            exact.push_back(MakeExact(candidate, book, targetWide));

        std::vector<TExact> chosen;
        if (count == 1) {
            // The nearest value below and above belong among the answers.
            const auto above =
                std::upper_bound(data.values.begin(), data.values.end(), targetMilliohms);
            std::vector<std::ptrdiff_t> nearest;
            std::ptrdiff_t below = above - data.values.begin() - 1;
            while (below >= 0
                   && (data.values[static_cast<std::size_t>(below)] == targetMilliohms
                       || below == leftOut))
                --below;
            if (below >= 0)
                nearest.push_back(below);
            std::ptrdiff_t up = above - data.values.begin();
            if (up == leftOut)
                ++up;
            if (up < static_cast<std::ptrdiff_t>(data.values.size()))
                nearest.push_back(up);
            for (const std::ptrdiff_t index : nearest) {
                const auto part = static_cast<std::uint16_t>(index);
                const auto present = std::find_if(exact.begin(), exact.end(), [&](const TExact& e) {
                    return e.candidate.parts[0] == part;
                });
                if (present != exact.end())
                    present->mustKeep = true;
                else {
                    TExact added =
                        MakeExact({0, 0, TShape::One, false, {part, 0, 0, 0}}, book, targetWide);
                    added.mustKeep = true;
                    exact.push_back(std::move(added));
                }
            }
            std::vector<TExact> ranked =
                Choose(std::move(exact), std::numeric_limits<std::size_t>::max(), book);
            auto mustLeft = static_cast<std::size_t>(std::count_if(
                ranked.begin(), ranked.end(), [](const TExact& e) { return e.mustKeep; }));
            for (TExact& answer : ranked) {
                if (answer.mustKeep) {
                    --mustLeft;
                    chosen.push_back(std::move(answer));
                } else if (chosen.size() + mustLeft < CombineAnswersPerCount) {
                    chosen.push_back(std::move(answer));
                }
            }
        } else {
            chosen = Choose(std::move(exact), CombineAnswersPerCount, book);
        }
        for (const TExact& answer : chosen)
            result.byCount[static_cast<std::size_t>(count - 1)].push_back(
                MakeAnswer(answer, targetMilliohms, data.toleranceHundredths, decimalSeparator));
    }
    return result;
}

TCombineResult FindCombinations(long long targetMilliohms, const TCombineParts& parts, int maxParts,
                                bool leaveOutTarget, std::string_view decimalSeparator)
{
    return TCombiner(parts).Find(targetMilliohms, maxParts, leaveOutTarget, decimalSeparator);
}

TResistanceParse ParseResistance(std::string_view text, std::string_view localeSeparator)
{
    const TValueParse parse = ParseValue(text, localeSeparator, false);
    if (!parse.entry)
        return {std::nullopt, parse.error};
    return {BandsMilliohms(parse.entry->bands), {}};
}

long long BandsMilliohms(const TValueBands& bands)
{
    long long milliohms = 10 * bands.c1 + bands.c2;
    if (bands.c3 != clNone)
        milliohms = 10 * milliohms + bands.c3;
    // Gold divides by 10 and Silver by 100: at least 10 milliohm a step
    const int exponent = (bands.c4 <= 9 ? bands.c4 : 9 - bands.c4) + 3;
    for (int i = 0; i < exponent; ++i)
        milliohms *= 10;
    return milliohms;
}

TResistanceParse ParseCombineTarget(std::string_view text, std::string_view localeSeparator)
{
    TResistanceParse parse = ParseResistance(text, localeSeparator);
    if (!parse.milliohms)
        return parse;
    if (*parse.milliohms == 0)
        return {std::nullopt, "Give a target above 0 \u03A9: a wire makes 0 \u03A9."};
    if (*parse.milliohms < CombineLowestTarget)
        return {std::nullopt, "The target is below 0.1 \u03A9, the smallest the search takes."};
    return parse;
}

TCombineResult FindCombinations(std::string_view targetText, const TCombineParts& parts,
                                int maxParts, bool leaveOutTarget,
                                std::string_view decimalSeparator)
{
    const TResistanceParse target = ParseCombineTarget(targetText, decimalSeparator);
    if (!target.milliohms) {
        TCombineResult refused;
        refused.error = target.error;
        return refused;
    }
    return FindCombinations(*target.milliohms, parts, maxParts, leaveOutTarget, decimalSeparator);
}

std::string MilliohmsText(long long milliohms)
{
    std::string text = std::to_string(milliohms / 1000);
    long long fraction = milliohms % 1000;
    if (fraction != 0) {
        std::string decimals = std::to_string(fraction);
        decimals.insert(0, 3 - decimals.size(), '0');
        while (decimals.back() == '0')
            decimals.pop_back();
        text += '.';
        text += decimals;
    }
    return text;
}

}  // namespace veskarn
