// SPDX-License-Identifier: MIT
#include "model/combine/divider.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <span>
#include <utility>

#include "model/combine/valuetable.h"
#include "model/numbers/fixedint.h"
#include "model/numbers/fixedintboost.h"
#include "model/readers/messages.h"

// How the divider's search stays exact.
//
// A leg is one part or two, so its value is a whole number of milliohms or
// ab / (a + b). The search runs in doubles over sorted tables of leg values
// only to find candidates: each value it computes is within a few units in
// the last place of the true one, so a float error is within 2^-48 (scaled
// to the target) of the exact error. The pool keeps every candidate whose
// float error is within the fifth best distinct level plus a margin of
// 2^-40, far more than that bound, so a candidate truly among the best five
// is never dropped; the choice and every ordering are then made on exact
// rationals of 1024-bit integers, which throw rather than overflow.
//
// For one leg held fixed, the error falls and then rises as the other leg's
// value rises, so a walk outwards from where the ideal value would stand can
// stop at the first entry beyond the pool's reach. The ideal position moves
// one way as the fixed leg rises, and so do the ends of the total's window:
// three cursors walk the inner table once over a whole search.

namespace veskarn {

namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();
constexpr double Margin = 0x1p-40;    // relative to the metric's scale
constexpr double Distinct = 0x1p-44;  // float errors closer than this may be one
constexpr std::size_t CompactAt = 4096;

// The search works in Boost's type itself, inlined: a search forms many
// exact sums, and TInt1024's out-of-line arithmetic would cost a call and two
// copies each. The answers take TInt1024 at the end.
using TWide = TBoostInt<1024, true>;

// TDividerRational in the search's own integers.
struct TWideRational {
    TWide num{0};
    TWide den{1};
};

TWideRational In(const TDividerRational& value)
{
    return {ToBoost(value.num), ToBoost(value.den)};
}

TDividerRational Out(const TWideRational& value)
{
    return {FromBoost<1024, true>(value.num), FromBoost<1024, true>(value.den)};
}

// The terms of a target that a search computes with, taken over once.
struct TWideTarget {
    explicit TWideTarget(const TDividerTarget& target)
        : mode(target.mode)
        , ratio(In(target.ratio))
    {
        if (mode != TDividerMode::Ratio)
            voltage = In(target.voltage);
    }

    TDividerMode mode;
    TWideRational ratio;
    TWideRational voltage;
};

TWide Big(long long value)
{
    return TWide(value);
}

using TInt128 = TBoostInt<128, true>;

// Most 128-bit values here fit 64 bits, and take the quicker way over.
TWide Widened(const TInt128& value)
{
    constexpr long long Narrow = std::numeric_limits<long long>::max();
    if (value <= Narrow && value >= -Narrow)
        return TWide(value.convert_to<long long>());
    return TWide(value);
}

// ---------------------------------------------------------------------------
// Legs as table entries

enum class TLegKind : std::uint8_t { Single, Series, Parallel };

struct TLegEntry {
    double value = 0;  // milliohms
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    TLegKind kind = TLegKind::Single;
};

struct TPart {
    long long milliohms = 0;
    int toleranceHundredths = 0;
    int count = 0;  // 0: as many as wanted
};

// A candidate: an entry of the R1 table and one of the R2 table.
struct TCandidate {
    double error = 0;
    std::uint32_t r1 = 0;
    std::uint32_t r2 = 0;
    double total = 0;
};

// Everything about a candidate that the exact choice needs.
struct TExact {
    explicit TExact(const TCandidate& of)
        : candidate(of)
    { }

    TCandidate candidate;
    // Where narrow, these are worked out only when asked for (see Widen):
    // most candidates are chosen or passed over on the narrow terms alone,
    // and a wide integer costs its full width to make.
    std::optional<TWideRational> ratio;
    std::optional<TWideRational> error;  // signed, relative
    std::optional<TWideRational> absError;
    std::optional<TWideRational> total;  // milliohms
    // Where both legs are whole milliohms and the target's terms are
    // narrow: the same terms in narrow integers, so that the answer is
    // reduced without the wide type.
    bool narrow = false;
    long long r2 = 0;
    long long wholeTotal = 0;
    TInt128 errorNum = 0;
    TInt128 errorDen = 1;
};

}  // namespace

// ---------------------------------------------------------------------------
// Fractions

namespace {

TWideRational WideReduced(TWide num, TWide den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Most fractions here have terms of a few dozen bits, and a 64-bit GCD
    // costs a small part of the wide one.
    if (den == 1)
        return {std::move(num), std::move(den)};
    constexpr long long Narrow = std::numeric_limits<long long>::max();
    if (den <= Narrow && num <= Narrow && num >= -Narrow) {
        const auto n = num.convert_to<long long>();
        const auto d = den.convert_to<long long>();
        const long long divisor = std::gcd(n, d);
        if (divisor > 1)
            return {TWide(n / divisor), TWide(d / divisor)};
        return {std::move(num), std::move(den)};
    }
    const TWide divisor = boost::multiprecision::gcd(num < 0 ? TWide(-num) : num, den);
    if (divisor > 1) {
        num /= divisor;
        den /= divisor;
    }
    return {std::move(num), std::move(den)};
}

bool operator==(const TWideRational& a, const TWideRational& b)
{
    return a.num * b.den == b.num * a.den;
}

std::strong_ordering operator<=>(const TWideRational& a, const TWideRational& b)
{
    const TWide left = a.num * b.den;
    const TWide right = b.num * a.den;
    if (left < right)
        return std::strong_ordering::less;
    if (left > right)
        return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

double ToDouble(const TWideRational& value)
{
    return value.num.convert_to<double>() / value.den.convert_to<double>();
}

}  // namespace

namespace {

TWideRational Times(const TWideRational& a, const TWideRational& b)
{
    return WideReduced(a.num * b.num, a.den * b.den);
}

TWideRational Over(const TWideRational& a, const TWideRational& b)
{
    return WideReduced(a.num * b.den, a.den * b.num);
}

TWideRational Plus(const TWideRational& a, const TWideRational& b)
{
    return WideReduced(a.num * b.den + b.num * a.den, a.den * b.den);
}

TWideRational Minus(const TWideRational& a, const TWideRational& b)
{
    return WideReduced(a.num * b.den - b.num * a.den, a.den * b.den);
}

// The same without reducing, for values that are only compared: a GCD costs
// more than the wider products it saves.
TWideRational RawOver(const TWideRational& a, const TWideRational& b)
{
    TWideRational result{a.num * b.den, a.den * b.num};
    if (result.den < 0) {
        result.num = -result.num;
        result.den = -result.den;
    }
    return result;
}

TWideRational RawPlus(const TWideRational& a, const TWideRational& b)
{
    return {a.num * b.den + b.num * a.den, a.den * b.den};
}

TWideRational Abs(TWideRational value)
{
    if (value.num < 0)
        value.num = -value.num;
    return value;
}

TWideRational Whole(long long value)
{
    return {Big(value), TWide(1)};
}

// ---------------------------------------------------------------------------
// Texts

struct TDigits {
    TWide digits;  // exactly `significant` digits, or 0
    int exponent = 0;
};

// A positive value to `significant` digits, rounded half up.
TDigits RoundSignificant(const TWideRational& value, int significant)
{
    if (value.num <= 0)
        return {};
    int exponent = static_cast<int>(value.num.str().size())
        - static_cast<int>(value.den.str().size()) - significant;
    const TWide lowest = boost::multiprecision::pow(TWide(10), significant - 1);
    const TWide limit = lowest * 10;
    for (;;) {
        TWide num = value.num * 2;
        TWide den = value.den;
        if (exponent >= 0)
            den *= boost::multiprecision::pow(TWide(10), static_cast<unsigned>(exponent));
        else
            num *= boost::multiprecision::pow(TWide(10), static_cast<unsigned>(-exponent));
        // round half up: floor((2 num / den + 1) / 2)
        TWide digits = (num / den + 1) / 2;
        if (digits >= limit) {
            ++exponent;
            continue;
        }
        if (digits < lowest) {
            --exponent;
            continue;
        }
        return {digits, exponent};
    }
}

std::string DigitsText(const TDigits& number, std::string_view separator)
{
    std::string digits = number.digits.str();
    if (number.exponent >= 0)
        return digits + std::string(static_cast<std::size_t>(number.exponent), '0');
    const auto fraction = static_cast<std::size_t>(-number.exponent);
    if (fraction >= digits.size())
        digits.insert(0, fraction - digits.size() + 1, '0');
    const std::string whole = digits.substr(0, digits.size() - fraction);
    std::string decimals = digits.substr(digits.size() - fraction);
    while (!decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    return decimals.empty() ? whole : whole + std::string(separator) + decimals;
}

}  // namespace

std::string QuantityText(const TDividerRational& exact, std::string_view unit,
                         std::string_view separator)
{
    const TWideRational value = In(exact);
    if (value.num == 0)
        return "0 " + std::string(unit);
    TDigits rounded = RoundSignificant(Abs(value), 4);
    // the power of ten of the leading digit
    const int leading = static_cast<int>(rounded.digits.str().size()) - 1 + rounded.exponent;
    static constexpr std::array<std::string_view, 5> Prefixes{"n", "\u00B5", "m", "", "k"};
    int step = leading >= 0 ? leading / 3 : -((2 - leading) / 3);
    step = std::clamp(step, -3, 1);
    rounded.exponent -= 3 * step;
    std::string text = value.num < 0 ? "-" : "";
    text += DigitsText(rounded, separator);
    text += ' ';
    const int prefix = step + 3;
    text += Prefixes[static_cast<std::size_t>(prefix)];
    text += unit;
    return text;
}

std::string PartValueText(long long milliohms, std::string_view separator)
{
    char prefix = 0;
    long long unit = 1'000;
    if (milliohms >= 1'000'000'000'000) {
        prefix = 'G';
        unit = 1'000'000'000'000;
    } else if (milliohms >= 1'000'000'000) {
        prefix = 'M';
        unit = 1'000'000'000;
    } else if (milliohms >= 1'000'000) {
        prefix = 'K';
        unit = 1'000'000;
    }
    // whole units and the decimals, trailing zeros dropped; the decimals are
    // written with a leading 1 so that their zeros stay
    std::array<char, 48> text{};
    char* end = std::to_chars(text.data(), text.data() + 24, milliohms / unit).ptr;
    std::array<char, 24> decimals{};
    const char* const decimalsEnd =
        std::to_chars(decimals.data(), decimals.data() + decimals.size(), milliohms % unit + unit)
            .ptr;
    std::string_view fraction(decimals.data() + 1, decimalsEnd);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    std::string result(text.data(), end);
    if (!fraction.empty()) {
        result.reserve(result.size() + separator.size() + fraction.size() + 1);
        result += separator;
        result += fraction;
    }
    if (prefix != 0)
        result += prefix;
    return result;
}

std::string DecimalNumberText(const TDividerRational& exact, int significant)
{
    const TWideRational value = In(exact);
    if (value.num == 0)
        return "0";
    const TDigits rounded = RoundSignificant(Abs(value), significant);
    return (value.num < 0 ? "-" : "") + DigitsText(rounded, ".");
}

namespace {

// The search's float metric for an R1 and R2 value: proportional to the
// exact relative error's size, and monotonic in each leg.
struct TMetric {
    bool regulator = false;
    double ratio = 0;     // Vout / Vin
    double quotient = 0;  // R1 / R2 at the ideal
    double scale = 1;

    double operator()(double r1, double r2) const
    {
        if (regulator)
            return std::abs(r1 / r2 - quotient);
        return std::abs(r2 / (r1 + r2) - ratio);
    }
    // The partners of an outer value v whose metric is within reach lie
    // between low v and high v. The reach is widened by a margin first: the
    // bounds only pass over entries, and those near the edge are measured.
    struct TFactors {
        double low = 0;
        double high = Unbounded;
    };
    TFactors PartnersWithin(double reach, bool outerIsR2) const
    {
        const double wide = reach + Margin * scale;
        TFactors factors;
        if (regulator) {
            // r1 / r2 within quotient -+ wide
            const double least = quotient - wide;
            const double most = quotient + wide;
            if (outerIsR2) {
                factors.low = std::max(0.0, least);
                factors.high = most;
            } else {
                factors.low = 1 / most;
                factors.high = least > 0 ? 1 / least : Unbounded;
            }
        } else {
            // r2 / (r1 + r2) within ratio -+ wide
            const double least = ratio - wide;
            const double most = ratio + wide;
            if (outerIsR2) {
                factors.low = most < 1 ? 1 / most - 1 : 0;
                factors.high = least > 0 ? 1 / least - 1 : Unbounded;
            } else {
                factors.low = least > 0 ? least / (1 - least) : 0;
                factors.high = most < 1 ? most / (1 - most) : Unbounded;
            }
        }
        factors.low *= 1 - Margin;
        factors.high *= 1 + Margin;
        return factors;
    }
    // The float metric for an exact relative error.
    double FromRelative(const TWideRational& error) const
    {
        const double size = std::abs(ToDouble(error));
        return regulator ? size / ratio : size * ratio;
    }
};

// The candidates within reach, with the five best distinct levels.
class TPool {
public:
    explicit TPool(double cap, double scale)
        : cap_(cap)
        , scale_(scale)
    {
        levels_.reserve(DividerAnswersPerShape + 1);
        candidates_.reserve(64);
    }

    double Reach() const
    {
        const double level = levels_.size() < DividerAnswersPerShape ? cap_ : levels_.back();
        return level + Margin * scale_;
    }

    // A candidate whose total may lie just outside the range is kept but
    // sets no level: the exact check may drop it.
    void Add(const TCandidate& candidate, bool inRange)
    {
        candidates_.push_back(candidate);
        if (!inRange)
            return;
        const double error = candidate.error;
        for (const double level : levels_)
            if (std::abs(level - error) <= Distinct * scale_)
                return;
        levels_.insert(std::upper_bound(levels_.begin(), levels_.end(), error), error);
        if (levels_.size() > DividerAnswersPerShape)
            levels_.pop_back();
    }

    std::vector<TCandidate>& Candidates() { return candidates_; }
    std::size_t Size() const { return candidates_.size(); }
    // The answers the last exact choice kept, one for each ratio.
    const std::vector<TCandidate>& Kept() const { return kept_; }
    // A candidate of the same ratio as a kept one, nearer the middle.
    void ReplaceKept(std::size_t index, const TCandidate& candidate) { kept_[index] = candidate; }

    // After the exact choice thinned the pool to what it kept: the reach its
    // fifth answer sets.
    void SetKept(std::vector<TCandidate> kept, std::vector<double> levels)
    {
        candidates_ = kept;
        kept_ = std::move(kept);
        levels_ = std::move(levels);
        std::sort(levels_.begin(), levels_.end());
    }

    void DropBeyondReach()
    {
        const double reach = Reach();
        std::erase_if(candidates_, [reach](const TCandidate& c) { return c.error > reach; });
    }

private:
    double cap_;
    double scale_;
    std::vector<double> levels_;
    std::vector<TCandidate> candidates_;
    std::vector<TCandidate> kept_;
};

// A leg's value as an exact fraction that needs no allocation, for telling
// whether two candidates have one ratio: numerators below 2^74, denominators
// below 2^38, so the cross products stay below 2^224.
struct TWideLeg {
    TUint320 num;
    TUint320 den;
};

}  // namespace

std::string DividerShapeName(int shape)
{
    const auto& legs = DividerShapes[static_cast<std::size_t>(shape)];
    return std::to_string(legs[0]) + "+" + std::to_string(legs[1]);
}

// ---------------------------------------------------------------------------
// The solver

struct TDivider::TData {
    std::string error;
    std::vector<TPart> parts;        // ascending, distinct in value and tolerance
    std::vector<std::string> texts;  // each part's value as the formulas write it
    std::vector<long long> values;
    long long totalLow = 0;
    long long totalHigh = 0;
    double middle = 0;  // the range's geometric middle
    int legParts = 2;
    bool counted = false;  // some part has a count
    std::vector<TLegEntry> singles;
    std::once_flag pairsOnce;
    std::vector<TLegEntry> pairs;
    std::vector<double> pairValues;
    // The singles' values: a stock list's own, or a series' from the
    // combination solver over the same parts, which both dialogs share.
    std::vector<double> stockValues;
    std::span<const double> singleValues;
    std::shared_ptr<const TCombiner> combiner;

    // Out of line: inlined into Find, as GCC 12 does when Find is a
    // little smaller, the search's loops run some 4 % slower (bench_divider).
    [[gnu::noinline]] void Search(int shape, const TMetric& metric, TPool& pool,
                                  const std::function<void(TPool&)>& compact) const;
    // A chosen candidate as an answer, into a fresh one.
    void Answer(int shape, TExact& exact, const TWideTarget& target, TDividerAnswer& answer) const;
    // Whether a candidate only repeats the ratio of one the pool kept, with
    // a total clearly further from the range's middle: it cannot be chosen.
    // One clearly nearer the middle takes the kept one's place.
    bool Repeats(int shape, TPool& pool, const TCandidate& candidate, double scale) const;
    // -1 where one repeats the other's ratio with a total clearly nearer the
    // range's middle, 1 the other way round, 0 where that is not clear.
    int Repeat(int shape, const TCandidate& one, const TCandidate& other, double scale) const;

    const std::vector<TLegEntry>& Table(int legParts_) const
    {
        return legParts_ == 1 ? singles : pairs;
    }
    std::span<const double> Values(int legParts_) const
    {
        return legParts_ == 1 ? singleValues : std::span<const double>(pairValues);
    }

    void BuildPairs()
    {
        std::call_once(pairsOnce, [this] {
            const std::size_t n = parts.size();
            const double high = static_cast<double>(totalHigh) * (1 + Margin);
            pairs.reserve(n * (n + 1));
            std::vector<long long> milliohms;
            milliohms.reserve(n);
            for (const TPart& part : parts)
                milliohms.push_back(part.milliohms);
            solver::ForEachPair(
                milliohms, [&](std::size_t i, std::size_t j, double sum, double parallel) {
                    if (i == j && parts[i].count == 1)
                        return;
                    const auto first = static_cast<std::uint16_t>(i);
                    const auto second = static_cast<std::uint16_t>(j);
                    if (sum <= high)
                        pairs.push_back({sum, first, second, TLegKind::Series});
                    if (parallel <= high)
                        pairs.push_back({parallel, first, second, TLegKind::Parallel});
                });
            std::sort(pairs.begin(), pairs.end(),
                      [](const TLegEntry& x, const TLegEntry& y) { return x.value < y.value; });
            pairValues.reserve(pairs.size());
            for (const TLegEntry& entry : pairs)
                pairValues.push_back(entry.value);
        });
    }

    // The parts an entry uses, for the counts.
    bool WithinCounts(const TLegEntry& one, const TLegEntry& two) const
    {
        if (!counted)
            return true;
        std::array<std::uint16_t, 4> used{};
        int n = 0;
        for (const TLegEntry* entry : {&one, &two}) {
            used[static_cast<std::size_t>(n++)] = entry->a;
            if (entry->kind != TLegKind::Single)
                used[static_cast<std::size_t>(n++)] = entry->b;
        }
        for (int i = 0; i < n; ++i) {
            const std::uint16_t part = used[static_cast<std::size_t>(i)];
            const int count = parts[part].count;
            if (count == 0)
                continue;
            int uses = 0;
            for (int k = 0; k < n; ++k)
                uses += used[static_cast<std::size_t>(k)] == part ? 1 : 0;
            if (uses > count)
                return false;
        }
        return true;
    }

    // A leg of one part or two in series, in whole milliohms.
    long long WholeValue(const TLegEntry& entry) const
    {
        const long long a = parts[entry.a].milliohms;
        return entry.kind == TLegKind::Single ? a : a + parts[entry.b].milliohms;
    }

    TWideRational LegValue(const TLegEntry& entry) const
    {
        const long long a = parts[entry.a].milliohms;
        if (entry.kind == TLegKind::Single)
            return Whole(a);
        const long long b = parts[entry.b].milliohms;
        if (entry.kind == TLegKind::Series)
            return Whole(a + b);
        return {Big(a) * Big(b), Big(a) + Big(b)};
    }

    TWideLeg WideLeg(const TLegEntry& entry) const
    {
        const auto a = static_cast<std::uint64_t>(parts[entry.a].milliohms);
        if (entry.kind == TLegKind::Single)
            return {TUint320(a), TUint320(1)};
        const auto b = static_cast<std::uint64_t>(parts[entry.b].milliohms);
        if (entry.kind == TLegKind::Series)
            return {TUint320(a + b), TUint320(1)};
        return {TUint320(a) * TUint320(b), TUint320(a + b)};
    }

    // Whether two candidates of a shape divide in exactly the same ratio.
    bool SameRatio(int shape, const TCandidate& one, const TCandidate& other) const
    {
        const auto& legs = DividerShapes[static_cast<std::size_t>(shape)];
        const TLegEntry& oneR1 = Table(legs[0])[one.r1];
        const TLegEntry& oneR2 = Table(legs[1])[one.r2];
        const TLegEntry& otherR1 = Table(legs[0])[other.r1];
        const TLegEntry& otherR2 = Table(legs[1])[other.r2];
        if (oneR1.kind != TLegKind::Parallel && oneR2.kind != TLegKind::Parallel
            && otherR1.kind != TLegKind::Parallel && otherR2.kind != TLegKind::Parallel) {
            // whole milliohms below 2^38: the products fit 128 bits
            return TInt128(WholeValue(oneR1)) * WholeValue(otherR2)
                == TInt128(WholeValue(otherR1)) * WholeValue(oneR2);
        }
        const TWideLeg r1 = WideLeg(Table(legs[0])[one.r1]);
        const TWideLeg r2 = WideLeg(Table(legs[1])[one.r2]);
        const TWideLeg s1 = WideLeg(Table(legs[0])[other.r1]);
        const TWideLeg s2 = WideLeg(Table(legs[1])[other.r2]);
        return r1.num * r2.den * s1.den * s2.num == s1.num * s2.den * r1.den * r2.num;
    }

    TDividerLeg Leg(const TLegEntry& entry) const
    {
        TDividerLeg leg;
        FillLeg(entry, leg);
        return leg;
    }

    void FillLeg(const TLegEntry& entry, TDividerLeg& leg) const
    {
        const TPart& a = parts[entry.a];
        if (entry.kind == TLegKind::Single) {
            leg.parts.push_back({a.milliohms, a.toleranceHundredths});
            // Set in place in the fresh leg (its den is 1): a wide
            // temporary would zero-fill its whole width first.
            leg.milliohms.num = a.milliohms;
            leg.formula = texts[entry.a];
            return;
        }
        const TPart& b = parts[entry.b];
        leg.parallel = entry.kind == TLegKind::Parallel;
        // In series the larger part sets the value, in parallel the smaller.
        const bool aFirst = leg.parallel == (a.milliohms <= b.milliohms);
        const TPart& first = aFirst ? a : b;
        const TPart& second = aFirst ? b : a;
        leg.parts.reserve(2);
        leg.parts.push_back({first.milliohms, first.toleranceHundredths});
        leg.parts.push_back({second.milliohms, second.toleranceHundredths});
        if (leg.parallel)
            leg.milliohms = Out(WideReduced(Big(a.milliohms) * Big(b.milliohms),
                                            Big(a.milliohms) + Big(b.milliohms)));
        else
            leg.milliohms.num = a.milliohms + b.milliohms;
        const std::string& firstText = texts[aFirst ? entry.a : entry.b];
        const std::string& secondText = texts[aFirst ? entry.b : entry.a];
        leg.formula.reserve(firstText.size() + secondText.size() + 5);
        leg.formula += firstText;
        leg.formula += leg.parallel ? " \u2225 " : " + ";
        leg.formula += secondText;
    }
};

namespace {

// The leg's value with each part moved by its tolerance, up (+1) or down.
TWideRational LegAtCorner(const TDividerLeg& leg, int direction)
{
    std::vector<TWideRational> values;
    for (const TDividerPart& part : leg.parts)
        values.push_back(WideReduced(
            Big(part.milliohms) * (10'000 + direction * part.toleranceHundredths), 10'000));
    if (values.size() == 1)
        return values[0];
    if (leg.parallel)
        return Over(Times(values[0], values[1]), Plus(values[0], values[1]));
    return Plus(values[0], values[1]);
}

TWideRational RatioOf(const TWideRational& r1, const TWideRational& r2)
{
    return Over(r2, Plus(r1, r2));
}

TWideRational RawRatioOf(const TWideRational& r1, const TWideRational& r2)
{
    return RawOver(r2, RawPlus(r1, r2));
}

// The relative error of what is asked: the ratio's, or a regulator's rail's.
TWideRational RelativeError(const TWideRational& ratio, const TWideTarget& target)
{
    const TWideRational quotient = target.mode == TDividerMode::Regulator
        ? RawOver(target.ratio, ratio)
        : RawOver(ratio, target.ratio);
    return {quotient.num - quotient.den, quotient.den};
}

// num / den in lowest terms into result, for den > 0, without the wide type.
void NarrowReduced(TInt128 num, TInt128 den, TDividerRational& result)
{
    constexpr long long Narrow = std::numeric_limits<long long>::max();
    if (den <= Narrow && num <= Narrow && num >= -Narrow) {
        const auto n = num.convert_to<long long>();
        const auto d = den.convert_to<long long>();
        const long long divisor = std::gcd(n, d);
        result.num = n / divisor;
        result.den = d / divisor;
        return;
    }
    const TInt128 divisor = boost::multiprecision::gcd(num < 0 ? TInt128(-num) : num, den);
    num /= divisor;
    den /= divisor;
    result = Out({Widened(num), Widened(den)});
}

// A candidate's exact values in the wide type, from its narrow terms.
TExact& Widen(TExact& exact)
{
    if (!exact.absError) {
        exact.ratio.emplace(TWideRational{Big(exact.r2), Big(exact.wholeTotal)});
        exact.error.emplace(TWideRational{Widened(exact.errorNum), Widened(exact.errorDen)});
        exact.absError.emplace(Abs(*exact.error));
        exact.total.emplace(Whole(exact.wholeTotal));
    }
    return exact;
}

// An answer's output at the nominal values and at the tolerances' corners,
// its current and each part's power, for a target with a voltage.
void AnswerVoltages(const TWideRational& ratio, const TWideTarget& target, TDividerAnswer& answer)
{
    const auto voutAt = [&](const TWideRational& at) {
        return target.mode == TDividerMode::Regulator ? Over(target.voltage, at)
                                                      : Times(target.voltage, at);
    };
    const TWideRational vout = voutAt(ratio);
    const TWideRational one =
        voutAt(RatioOf(LegAtCorner(answer.r1, +1), LegAtCorner(answer.r2, -1)));
    const TWideRational other =
        voutAt(RatioOf(LegAtCorner(answer.r1, -1), LegAtCorner(answer.r2, +1)));
    answer.vout = Out(vout);
    answer.voutLow = Out(std::min(one, other));
    answer.voutHigh = Out(std::max(one, other));
    // The voltage across the whole divider: Vin, or the rail.
    const TWideRational& across = target.mode == TDividerMode::Regulator ? vout : target.voltage;
    const TWideRational totalOhms = Over(In(answer.totalMilliohms), Whole(1000));
    const TWideRational current = Over(across, totalOhms);
    answer.current = Out(current);
    for (const TDividerLeg* leg : {&answer.r1, &answer.r2}) {
        const TWideRational legOhms = Over(In(leg->milliohms), Whole(1000));
        const TWideRational legVolts = Times(current, legOhms);
        for (const TDividerPart& part : leg->parts) {
            const TWideRational ohms = WideReduced(Big(part.milliohms), 1000);
            answer.power.push_back(Out(leg->parallel ? Over(Times(legVolts, legVolts), ohms)
                                                     : Times(Times(current, current), ohms)));
        }
    }
}

// How far a total lies from the range's geometric middle, as a factor >= 1.
TWideRational MiddleDistance(const TWideRational& total, long long low, long long high)
{
    const TWideRational square{total.num * total.num, total.den * total.den};
    const TWideRational middle{Big(low) * Big(high), TWide(1)};
    return square >= middle ? RawOver(square, middle) : RawOver(middle, square);
}

}  // namespace

TDivider::TDivider(const TDividerParts& parts)
    : data_(std::make_unique<TData>())
{
    TData& data = *data_;
    data.totalLow = parts.totalLow;
    data.totalHigh = parts.totalHigh;
    data.middle = std::sqrt(static_cast<double>(std::max(parts.totalLow, 1LL)))
        * std::sqrt(static_cast<double>(std::max(parts.totalHigh, 1LL)));
    data.legParts = std::clamp(parts.legParts, 1, 2);
    if (parts.totalLow < DividerLowestTotal || parts.totalHigh > DividerHighestTotal
        || parts.totalLow >= parts.totalHigh) {
        TDividerMessage message(TDividerMessageKind::TotalRangeOutside);
        message.first = PartValueText(parts.totalLow);
        message.second = PartValueText(parts.totalHigh);
        if (parts.totalLow >= parts.totalHigh)
            message.kind = TDividerMessageKind::TotalRangeEmpty;
        data.error = DividerMessageText(message);
        return;
    }
    if (parts.series == TPartSeries::Stock) {
        std::map<std::pair<long long, int>, int> merged;  // value, tolerance: count
        for (const TDividerStockPart& part : parts.stock) {
            if (part.milliohms <= 0)
                continue;
            auto [at, added] =
                merged.try_emplace({part.milliohms, part.toleranceHundredths}, part.count);
            if (!added)
                at->second = at->second == 0 || part.count == 0 ? 0 : at->second + part.count;
        }
        long long available = 0;
        for (const auto& [key, count] : merged) {
            data.parts.push_back({key.first, key.second, count});
            available += count == 0 ? 2 : count;
        }
        if (available < 2 || data.parts.size() > 1000) {
            data.error = DividerMessageText(
                TDividerMessage(data.parts.size() > 1000 ? TDividerMessageKind::StockTooLarge
                                                         : TDividerMessageKind::StockTooFew));
            return;
        }
        data.counted = std::any_of(data.parts.begin(), data.parts.end(),
                                   [](const TPart& part) { return part.count > 0; });
    } else {
        // Parts from a hundredth of the lowest total to the highest total: a
        // leg is at most the total, and a ratio below 1/100 at the low end
        // is rare enough to need a wider range typed.
        TCombineParts series;
        series.series = parts.series;
        series.lowMilliohms = std::max(CombineLowestPart, parts.totalLow / 100);
        series.highMilliohms = std::min(CombineHighestPart, parts.totalHigh);
        data.combiner = SharedCombiner(series);
        const int tolerance = PartToleranceHundredths(series);
        for (const long long value : data.combiner->Parts())
            data.parts.push_back({value, tolerance, 0});
    }
    for (const TPart& part : data.parts) {
        data.values.push_back(part.milliohms);
        data.texts.push_back(PartValueText(part.milliohms));
        data.singles.push_back({static_cast<double>(part.milliohms),
                                static_cast<std::uint16_t>(&part - data.parts.data()), 0,
                                TLegKind::Single});
    }
    std::stable_sort(data.singles.begin(), data.singles.end(),
                     [](const TLegEntry& x, const TLegEntry& y) { return x.value < y.value; });
    if (data.combiner && data.combiner->PartValues().size() == data.singles.size()) {
        // The series' parts are ascending and distinct, as the singles.
        data.singleValues = data.combiner->PartValues();
    } else {
        for (const TLegEntry& entry : data.singles)
            data.stockValues.push_back(entry.value);
        data.singleValues = data.stockValues;
    }
    data.values.erase(std::unique(data.values.begin(), data.values.end()), data.values.end());
}

TDivider::~TDivider() = default;

const std::string& TDivider::Error() const
{
    return data_->error;
}

const std::vector<long long>& TDivider::Values() const
{
    return data_->values;
}

namespace {

// One cursor over a sorted table: the first position whose value is not
// below y, moved from where it stood.
std::size_t MoveTo(std::span<const double> values, std::size_t at, double y)
{
    while (at < values.size() && values[at] < y)
        ++at;
    while (at > 0 && values[at - 1] >= y)
        --at;
    return at;
}

// The first position from at whose value is not below ideal or lies above
// top: most often a step or two on, so looked for near first.
std::size_t FirstAtOrAbove(std::span<const double> values, std::size_t at, double ideal, double top)
{
    const std::size_t near = std::min(values.size(), at + 4);
    for (; at < near; ++at)
        if (!(values[at] < ideal && values[at] <= top))
            return at;
    const auto rest = values.subspan(at);
    return at
        + static_cast<std::size_t>(std::partition_point(rest.begin(), rest.end(),
                                                        [ideal, top](double value) {
                                                            return value < ideal && value <= top;
                                                        })
                                   - rest.begin());
}

}  // namespace

// Walks the outer table once and, for each entry, the inner table outwards
// from the ideal partner, within the total's window.
void TDivider::TData::Search(int shape, const TMetric& metric, TPool& pool,
                             const std::function<void(TPool&)>& compact) const
{
    const TData& data = *this;
    const auto& legs = DividerShapes[static_cast<std::size_t>(shape)];
    const std::vector<TLegEntry>& r1Table = data.Table(legs[0]);
    const std::vector<TLegEntry>& r2Table = data.Table(legs[1]);
    const std::span<const double> r1Values = data.Values(legs[0]);
    const std::span<const double> r2Values = data.Values(legs[1]);
    // The outer walk takes the smaller table.
    const bool outerIsR2 = r2Table.size() <= r1Table.size();
    const std::span<const double> outer = outerIsR2 ? r2Values : r1Values;
    const std::span<const double> inner = outerIsR2 ? r1Values : r2Values;
    const double low = static_cast<double>(data.totalLow) * (1 - Margin);
    const double high = static_cast<double>(data.totalHigh) * (1 + Margin);
    const double surelyLow = static_cast<double>(data.totalLow) * (1 + Margin);
    const double surelyHigh = static_cast<double>(data.totalHigh) * (1 - Margin);
    // the ideal inner value for an outer one
    const double factor = outerIsR2 ? metric.quotient : 1 / metric.quotient;
    std::size_t compactAt = CompactAt;
    std::size_t first = 0;
    // The partners within reach of an outer value, as factors of it, for the
    // reach they were worked out for: most outer values have none, and are
    // passed over without a division.
    double reach = pool.Reach();
    TMetric::TFactors within = metric.PartnersWithin(reach, outerIsR2);
    // From the outer value whose divider sits at the range's geometric
    // middle upwards, then from there downwards: the first candidates are
    // near the best, so the reach closes in at once. The cursor moves
    // mostly one way in each sweep, and back once between them.
    const double share = outerIsR2 ? metric.ratio : 1 - metric.ratio;
    const std::size_t start = static_cast<std::size_t>(
        std::lower_bound(outer.begin(), outer.end(), share * data.middle) - outer.begin());
    // Spans and sizes held here: the compiler cannot know that a candidate
    // added to the pool leaves the tables alone.
    const std::span<const double> in(inner);
    const std::span<const double> out(outer);
    const std::size_t inSize = in.size();
    const std::size_t outSize = out.size();
    // An entry of the inner table against the outer value o: false where it
    // lies beyond the reach, and the walk outwards stops.
    const auto consider = [&](std::size_t i, std::size_t o, double value) {
        const double r1 = outerIsR2 ? in[i] : value;
        const double r2 = outerIsR2 ? value : in[i];
        const double error = metric(r1, r2);
        if (error > pool.Reach())
            return false;
        const auto r1Index = static_cast<std::uint32_t>(outerIsR2 ? i : o);
        const auto r2Index = static_cast<std::uint32_t>(outerIsR2 ? o : i);
        const TCandidate candidate{error, r1Index, r2Index, r1 + r2};
        if (data.WithinCounts(r1Table[r1Index], r2Table[r2Index])
            && !data.Repeats(shape, pool, candidate, metric.scale))
            pool.Add(candidate, candidate.total >= surelyLow && candidate.total <= surelyHigh);
        return true;
    };
    bool upwardDone = false;
    for (std::size_t step = 0; step < outSize; ++step) {
        const bool upward = start + step < outSize;
        if (upward && upwardDone) {
            step = outSize - start - 1;  // on to the downward sweep
            continue;
        }
        const std::size_t o = upward ? start + step : outSize - 1 - step;
        const double value = out[o];
        if (value >= high)
            continue;
        const double lowest = value * within.low;
        const double highest = value * within.high;
        const double windowBottom = low - value;
        const double windowTop = high - value;
        // A sweep ends where every partner within reach lies beyond the
        // total's window: further on, the window only moves away from them.
        if (upward && lowest > windowTop) {
            upwardDone = true;
            continue;
        }
        if (!upward && highest < windowBottom)
            break;
        const double downTo = std::max(lowest, windowBottom);
        const double upTo = std::min(highest, windowTop);
        if (downTo > upTo)
            continue;
        // The first entry within reach and the window; most often there is
        // none, and the step ends here.
        first = MoveTo(in, first, downTo);
        if (first == inSize || in[first] > upTo)
            continue;
        // Outwards from the ideal partner, or from the edge nearest it.
        const double ideal = value * factor;
        std::size_t from = first;
        if (in[from] < ideal)
            from = FirstAtOrAbove(in, first, ideal, upTo);
        bool measured = false;
        for (std::size_t i = from; i < inSize && in[i] <= upTo; ++i) {
            measured = true;
            if (!consider(i, o, value))
                break;
        }
        for (std::size_t i = from; i > first; --i) {
            measured = true;
            if (!consider(i - 1, o, value))
                break;
        }
        if (!measured)
            continue;
        if (pool.Size() >= compactAt) {
            // Most of a full pool is what an earlier, wider reach let in.
            pool.DropBeyondReach();
            if (pool.Size() >= compactAt / 2)
                compact(pool);
            compactAt = std::max(CompactAt, 2 * pool.Size());
        }
        // Only a measured entry or the exact choice moves the reach.
        if (pool.Reach() != reach) {
            reach = pool.Reach();
            within = metric.PartnersWithin(reach, outerIsR2);
        }
    }
}

int TDivider::TData::Repeat(int shape, const TCandidate& one, const TCandidate& other,
                            double scale) const
{
    if (std::abs(one.error - other.error) > Distinct * scale)
        return 0;
    // Each total's distance from the middle as a factor >= 1; the totals
    // are good to about 2^-50 here, so a difference of 2^-30 is real.
    const auto distance = [this](double total) {
        return total >= middle ? total / middle : middle / total;
    };
    const double mine = distance(one.total);
    const double theirs = distance(other.total);
    if (std::abs(mine - theirs) <= 0x1p-30 * std::max(mine, theirs)
        || !SameRatio(shape, one, other))
        return 0;
    return mine < theirs ? -1 : 1;
}

bool TDivider::TData::Repeats(int shape, TPool& pool, const TCandidate& candidate,
                              double scale) const
{
    for (std::size_t i = 0; i < pool.Kept().size(); ++i) {
        const int repeat = Repeat(shape, candidate, pool.Kept()[i], scale);
        if (repeat > 0)
            return true;
        if (repeat < 0) {
            pool.ReplaceKept(i, candidate);
            return false;
        }
    }
    return false;
}

void TDivider::TData::Answer(int shape, TExact& exact, const TWideTarget& target,
                             TDividerAnswer& answer) const
{
    const auto& legs = DividerShapes[static_cast<std::size_t>(shape)];
    answer.shape = shape;
    FillLeg(Table(legs[0])[exact.candidate.r1], answer.r1);
    FillLeg(Table(legs[1])[exact.candidate.r2], answer.r2);
    if (exact.narrow) {
        // Narrow values are set in place: a wide temporary costs its width.
        const long long divisor = std::gcd(exact.r2, exact.wholeTotal);
        answer.ratio.num = exact.r2 / divisor;
        answer.ratio.den = exact.wholeTotal / divisor;
        NarrowReduced(exact.errorNum, exact.errorDen, answer.error);
        answer.totalMilliohms.num = exact.wholeTotal;
    } else {
        answer.ratio = Out(WideReduced(exact.ratio->num, exact.ratio->den));
        answer.error = Out(WideReduced(exact.error->num, exact.error->den));
        answer.totalMilliohms = Out(WideReduced(exact.total->num, exact.total->den));
    }
    if (target.mode != TDividerMode::Ratio)
        AnswerVoltages(*Widen(exact).ratio, target, answer);
}

TDividerResult TDivider::Find(const TDividerTarget& target, bool all) const
{
    TDividerResult result;
    const TData& data = *data_;
    if (!data.error.empty()) {
        result.error = data.error;
        return result;
    }
    if (!(target.ratio.num > 0 && target.ratio.num < target.ratio.den)) {
        result.error = DividerMessageText(TDividerMessage(TDividerMessageKind::RatioOutside));
        return result;
    }

    const TWideTarget wide(target);

    TMetric metric;
    metric.regulator = target.mode == TDividerMode::Regulator;
    metric.ratio = ToDouble(wide.ratio);
    metric.quotient = ToDouble(Over(Minus(Whole(1), wide.ratio), wide.ratio));
    metric.scale = metric.regulator ? std::max(1.0, metric.quotient) : 1.0;
    const double distinctGap = Distinct * metric.scale;

    // Legs of whole milliohms (one part, or two in series) against a target
    // whose terms fit 62 bits: the ratio's and the error's terms stay below
    // 2^102, so a checked 128-bit integer forms them at a fraction of the
    // wide type's cost. The terms are the same, unreduced, either way.
    const bool narrowTarget = boost::multiprecision::msb(wide.ratio.num) < 62
        && boost::multiprecision::msb(wide.ratio.den) < 62;
    const TInt128 targetNum = narrowTarget ? TInt128(wide.ratio.num.convert_to<long long>()) : 0;
    const TInt128 targetDen = narrowTarget ? TInt128(wide.ratio.den.convert_to<long long>()) : 0;

    // A candidate's exact values, into exact; false where its total lies
    // outside the range (the search's window is a little wider).
    const auto exactOf = [&](int shape, const TCandidate& candidate, TExact& exact) {
        const auto& legs = DividerShapes[static_cast<std::size_t>(shape)];
        const TLegEntry& one = data.Table(legs[0])[candidate.r1];
        const TLegEntry& two = data.Table(legs[1])[candidate.r2];
        if (narrowTarget && one.kind != TLegKind::Parallel && two.kind != TLegKind::Parallel) {
            const long long r1 = data.WholeValue(one);
            const long long r2 = data.WholeValue(two);
            const long long total = r1 + r2;
            if (total < data.totalLow || total > data.totalHigh)
                return false;
            const TInt128 shareNum = metric.regulator ? targetNum * total : r2 * targetDen;
            const TInt128 shareDen = metric.regulator ? targetDen * r2 : total * targetNum;
            exact.narrow = true;
            exact.r2 = r2;
            exact.wholeTotal = total;
            exact.errorNum = shareNum - shareDen;
            exact.errorDen = shareDen;
            return true;
        }
        const TWideRational r1 = data.LegValue(one);
        const TWideRational r2 = data.LegValue(two);
        const TWideRational& total = exact.total.emplace(RawPlus(r1, r2));
        const bool inside = candidate.total >= static_cast<double>(data.totalLow) * (1 + Margin)
            && candidate.total <= static_cast<double>(data.totalHigh) * (1 - Margin);
        if (!inside && (total < Whole(data.totalLow) || total > Whole(data.totalHigh)))
            return false;
        const TWideRational& ratio = exact.ratio.emplace(RawRatioOf(r1, r2));
        exact.absError.emplace(Abs(exact.error.emplace(RelativeError(ratio, wide))));
        return true;
    };
    // The best candidate of each distinct ratio inside the total's range,
    // at most five, best first; those not nearer than cap are left out.
    // (The candidates are sorted in place.)
    const auto choose = [&](int shape, std::vector<TCandidate>& sorted,
                            const std::optional<TWideRational>& cap) {
        // Repeats of a ratio that lose its tie in floats already are set
        // aside before any exact arithmetic.
        std::sort(sorted.begin(), sorted.end(),
                  [](const TCandidate& a, const TCandidate& b) { return a.error < b.error; });
        std::vector<TCandidate> distinct;
        distinct.reserve(sorted.size());
        for (const TCandidate& candidate : sorted) {
            bool repeated = false;
            for (std::size_t k = distinct.size(); k-- > 0;) {
                if (distinct[k].error < candidate.error - distinctGap)
                    break;
                const int repeat = data.Repeat(shape, candidate, distinct[k], metric.scale);
                if (repeat != 0) {
                    if (repeat < 0)
                        distinct[k] = candidate;
                    repeated = true;
                    break;
                }
            }
            if (!repeated)
                distinct.push_back(candidate);
        }
        // Float errors further apart than the gap are in the order of the
        // exact ones, and a ratio's repeats all lie within one run of nearer
        // float errors: only the candidates of such a run are ordered
        // exactly, and the runs are taken best first until five are chosen.
        const double capLevel = cap ? metric.FromRelative(*cap) : Unbounded;
        const auto beyondCap = [&](const TCandidate& candidate, TExact& exact) {
            return cap && candidate.error >= capLevel - distinctGap
                && *Widen(exact).absError >= *cap;
        };
        std::vector<TExact> chosen;
        chosen.reserve(DividerAnswersPerShape);
        std::vector<TExact> run;
        for (std::size_t first = 0, last = 0;
             first < distinct.size() && chosen.size() < DividerAnswersPerShape; first = last) {
            if (distinct[first].error > capLevel + distinctGap)
                break;
            last = first + 1;
            while (last < distinct.size()
                   && distinct[last].error - distinct[last - 1].error <= distinctGap)
                ++last;
            if (last == first + 1) {
                chosen.emplace_back(distinct[first]);
                if (!exactOf(shape, distinct[first], chosen.back())
                    || beyondCap(distinct[first], chosen.back()))
                    chosen.pop_back();
                continue;
            }
            run.clear();
            for (std::size_t i = first; i < last; ++i) {
                run.emplace_back(distinct[i]);
                if (!exactOf(shape, distinct[i], run.back()) || beyondCap(distinct[i], run.back()))
                    run.pop_back();
            }
            // Ties of the error go to the total nearest the range's middle,
            // then to the formulas, each worked out once.
            std::vector<TWideRational> middles;
            middles.reserve(run.size());
            std::vector<std::optional<std::pair<std::string, std::string>>> formulas(run.size());
            for (TExact& exact : run)
                middles.push_back(
                    MiddleDistance(*Widen(exact).total, data.totalLow, data.totalHigh));
            const auto& legs = DividerShapes[static_cast<std::size_t>(shape)];
            const auto formulasOf =
                [&](std::size_t i) -> const std::pair<std::string, std::string>& {
                if (!formulas[i]) {
                    const TCandidate& candidate = run[i].candidate;
                    formulas[i].emplace(data.Leg(data.Table(legs[0])[candidate.r1]).formula,
                                        data.Leg(data.Table(legs[1])[candidate.r2]).formula);
                }
                return *formulas[i];
            };
            std::vector<std::size_t> order(run.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
            std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                if (const auto by = *run[a].absError <=> *run[b].absError; std::is_neq(by))
                    return std::is_lt(by);
                if (const auto by = middles[a] <=> middles[b]; std::is_neq(by))
                    return std::is_lt(by);
                return formulasOf(a) < formulasOf(b);
            });
            const std::size_t runStart = chosen.size();
            for (const std::size_t i : order) {
                TExact& exact = run[i];
                if (std::any_of(
                        chosen.begin() + static_cast<std::ptrdiff_t>(runStart), chosen.end(),
                        [&exact](const TExact& kept) { return *kept.ratio == *exact.ratio; }))
                    continue;
                chosen.push_back(std::move(exact));
                if (chosen.size() == DividerAnswersPerShape)
                    break;
            }
        }
        return chosen;
    };

    std::array<std::optional<TWideRational>, DividerShapeCount> best;
    const int shapes = data.legParts == 1 ? 1 : DividerShapeCount;
    for (int shape = 0; shape < shapes; ++shape) {
        const auto& legs = DividerShapes[static_cast<std::size_t>(shape)];
        const int partCount = legs[0] + legs[1];
        // The best error of the shapes with fewer parts.
        std::optional<TWideRational> cap;
        for (int fewer = 0; fewer < shape; ++fewer) {
            const auto& fewerLegs = DividerShapes[static_cast<std::size_t>(fewer)];
            if (fewerLegs[0] + fewerLegs[1] < partCount && best[static_cast<std::size_t>(fewer)]
                && (!cap || *best[static_cast<std::size_t>(fewer)] < *cap))
                cap = best[static_cast<std::size_t>(fewer)];
        }
        const std::optional<TWideRational> listCap = all ? std::nullopt : cap;
        if (listCap && listCap->num == 0) {
            result.noneNearer[static_cast<std::size_t>(shape)] = true;
            continue;
        }
        TPool pool(listCap ? metric.FromRelative(*listCap) : Unbounded, metric.scale);
        const auto compact = [&](TPool& full) {
            std::vector<TExact> chosen = choose(shape, full.Candidates(), listCap);
            std::vector<TCandidate> kept;
            std::vector<double> levels;
            for (TExact& exact : chosen) {
                kept.push_back(exact.candidate);
                levels.push_back(metric.FromRelative(*Widen(exact).absError));
            }
            if (levels.size() < DividerAnswersPerShape)
                levels.clear();
            full.SetKept(std::move(kept), std::move(levels));
        };
        if (shape > 0)
            data_->BuildPairs();  // once, behind its flag
        data.Search(shape, metric, pool, compact);
        pool.DropBeyondReach();
        std::vector<TExact> chosen = choose(shape, pool.Candidates(), listCap);
        if (chosen.empty()) {
            if (listCap)
                result.noneNearer[static_cast<std::size_t>(shape)] = true;
            continue;
        }
        best[static_cast<std::size_t>(shape)] = *Widen(chosen.front()).absError;
        result.byShape[static_cast<std::size_t>(shape)].reserve(chosen.size());
        for (TExact& exact : chosen)
            data.Answer(shape, exact, wide,
                        result.byShape[static_cast<std::size_t>(shape)].emplace_back());
    }
    if (std::all_of(result.byShape.begin(), result.byShape.end(),
                    [](const auto& answers) { return answers.empty(); })
        && std::none_of(result.noneNearer.begin(), result.noneNearer.end(),
                        [](bool none) { return none; })) {
        TDividerMessage message(TDividerMessageKind::NoPairInRange);
        message.first = PartValueText(data.totalLow);
        message.second = PartValueText(data.totalHigh);
        result.error = DividerMessageText(message);
    }
    return result;
}

std::string LegFormula(const TDividerLeg& leg, std::string_view separator)
{
    std::string text;
    for (const TDividerPart& part : leg.parts) {
        if (!text.empty())
            text += leg.parallel ? " \u2225 " : " + ";
        text += PartValueText(part.milliohms, separator);
    }
    return text;
}

std::string DividerErrorText(const TDividerRational& exact, std::string_view separator)
{
    const TWideRational error = In(exact);
    if (error.num == 0)
        return "exact";
    const TWideRational percent = Times(Abs(error), Whole(100));
    return (error.num < 0 ? "-" : "+") + DigitsText(RoundSignificant(percent, 3), separator) + "%";
}

std::string DividerAnswerLine(const TDividerAnswer& answer, std::string_view separator)
{
    std::string text = "R1 = " + LegFormula(answer.r1, separator)
        + ", R2 = " + LegFormula(answer.r2, separator) + ": ";
    if (!answer.vout) {
        text += "ratio ";
        text += DigitsText(RoundSignificant(In(answer.ratio), 4), separator);
        text += ' ';
        text += DividerErrorText(answer.error, separator);
        return text;
    }
    text += "Vout " + QuantityText(*answer.vout, "V", separator) + ' '
        + DividerErrorText(answer.error, separator) + " (worst case "
        + QuantityText(*answer.voutLow, "V", separator) + " - "
        + QuantityText(*answer.voutHigh, "V", separator) + "), "
        + QuantityText(*answer.current, "A", separator);
    return text;
}

std::string DividerAccessibleText(const TDividerAnswer& answer, std::string_view separator)
{
    const auto legText = [separator](const TDividerLeg& leg) {
        std::string text;
        for (const TDividerPart& part : leg.parts) {
            if (!text.empty())
                text += leg.parallel ? " in parallel with " : " in series with ";
            text += PartValueText(part.milliohms, separator) + " ohm";
        }
        return text;
    };
    std::string text = "Divider: input at the top, R1 " + legText(answer.r1) + ", output tap, R2 "
        + legText(answer.r2) + ", ground. ";
    if (answer.vout)
        text += "Output " + QuantityText(*answer.vout, "V", separator) + ", error "
            + DividerErrorText(answer.error, separator) + ", worst case "
            + QuantityText(*answer.voutLow, "V", separator) + " to "
            + QuantityText(*answer.voutHigh, "V", separator) + ".";
    else
        text += "Ratio " + DigitsText(RoundSignificant(In(answer.ratio), 4), separator) + ", error "
            + DividerErrorText(answer.error, separator) + ".";
    return text;
}

}  // namespace veskarn
