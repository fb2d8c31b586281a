// SPDX-License-Identifier: MIT
#include "model/combine/choice.h"

#include <algorithm>
#include <cmath>

namespace veskarn::solver {

namespace {

// Widens a milliohm value to 320 bits, so that its product with a target's denominator cannot
// overflow in the comparisons below.
TUint320 Wide(long long value)
{
    return TUint320(static_cast<std::uint64_t>(value));
}

// How a part compares with the target.
std::strong_ordering ComparePart(long long milliohms, const TTarget& target)
{
    // Cross-multiplies rather than divides: part/1 against num/den becomes part·den against num.
    // For a target of 1234.5 milliohms held as 12345/10, a 1234 milliohm part gives 12340 against
    // 12345, so it compares less.
    return Wide(milliohms) * target.den <=> target.num;
}

// The indices of the nearest part below the target and the nearest above,
// where there are, passing over the part left out; the part that is the
// target alone where there is one.
std::vector<std::size_t> NearestParts(const TPartBook& book, const TTarget& target, int leftOut)
{
    const std::span<const long long> values = book.values;
    // Needs the values in ascending order: above is the first part greater than the target, so
    // every part before it is at or below the target.
    const auto above = std::partition_point(values.begin(), values.end(), [&](long long v) {
        return std::is_lteq(ComparePart(v, target));
    });
    std::vector<std::size_t> nearest;
    auto at = static_cast<std::ptrdiff_t>(above - values.begin());
    std::ptrdiff_t below = at - 1;
    // A part equal to the target is the only answer, unless it is the one left out; no neighbours
    // are offered beside it.
    if (below >= 0 && below != leftOut
        && std::is_eq(ComparePart(values[static_cast<std::size_t>(below)], target)))
        return {static_cast<std::size_t>(below)};
    // Steps down past the left-out index and past any part equal to the target, so that what
    // remains is the nearest part strictly below.
    while (below >= 0
           && (std::is_eq(ComparePart(values[static_cast<std::size_t>(below)], target))
               || below == leftOut))
        --below;
    if (below >= 0)
        nearest.push_back(static_cast<std::size_t>(below));
    if (at == leftOut)
        ++at;
    if (at < static_cast<std::ptrdiff_t>(values.size()))
        nearest.push_back(static_cast<std::size_t>(at));
    return nearest;
}

}  // namespace

std::strong_ordering CompareErrors(const TExact& a, const TExact& b)
{
    // Both errors share the target's denominator D, so comparing error/(den·D) reduces to
    // comparing error/den, and cross-multiplying keeps it exact. Errors 3/4 and 2/3 give 3·3=9
    // against 2·4=8, so b is nearer.
    return a.error * b.value.den <=> b.error * a.value.den;
}

TExact MakeExact(const TCandidate& candidate, const TPartBook& book, const TTarget& target)
{
    TExact exact;
    exact.candidate = candidate;
    const int count = InfoOf(candidate.shape).parts;
    const std::array<long long, 4> parts = book.Ohms(candidate.shape, candidate.parts);
    for (int i = 0; i < count; ++i)
        exact.sum += parts[static_cast<std::size_t>(i)];
    exact.value = ShapeValue(candidate.shape, parts);
    const TUint320 have = exact.value.num * target.den;
    const TUint320 want = target.num * exact.value.den;
    // The difference is taken the larger way round, so the unsigned result is |value·D − N·den|
    // without wrapping.
    exact.error = have >= want ? have - want : want - have;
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
    // Walks runs of entries that tie on both error and sum; only inside such a run is the order
    // settled by formula.
    for (std::size_t first = 0; first < all.size() && chosen.size() < wanted;) {
        std::size_t last = first + 1;
        while (last < all.size() && std::is_eq(CompareErrors(all[first], all[last]))
               && all[first].sum == all[last].sum)
            ++last;
        if (last - first > 1)
            std::sort(
                all.begin() + static_cast<std::ptrdiff_t>(first),
                all.begin() + static_cast<std::ptrdiff_t>(last), [&book](TExact& a, TExact& b) {
                    // The comparator takes non-const references because FormulaBefore is handed
                    // each entry's formula string, which TExact fills only where error and sum
                    // tie.
                    return FormulaBefore(book, a.candidate.shape, a.candidate.parts, a.formula,
                                         b.candidate.shape, b.candidate.parts, b.formula);
                });
        for (std::size_t i = first; i < last && chosen.size() < wanted; ++i) {
            // Drops a network whose parts, as a multiset, and whose exact value match one already
            // chosen, so the same parts giving the same value appear once.
            const bool same = std::any_of(chosen.begin(), chosen.end(), [&](const TExact& c) {
                return c.multiset == all[i].multiset && std::is_eq((c.value <=> all[i].value));
            });
            if (!same)
                chosen.push_back(std::move(all[i]));
        }
        first = last;
    }
    return chosen;
}

std::vector<TExact> ChooseSingles(std::vector<TExact> kept, const TPartBook& book,
                                  const TTarget& target, int leftOut, bool all)
{
    // every part was offered, so the kept ones hold the nearest five
    if (all)
        return Choose(std::move(kept), CombineAnswersPerCount, book);
    std::vector<TExact> nearest;
    // Reuses the kept entry for a neighbour where the search kept one; otherwise it builds one
    // from that part alone, with its floating error.
    for (const std::size_t index : NearestParts(book, target, leftOut)) {
        const auto part = static_cast<std::uint16_t>(index);
        const auto present = std::find_if(kept.begin(), kept.end(), [&](const TExact& e) {
            return e.candidate.parts[0] == part;
        });
        const double error = std::abs(static_cast<double>(book.values[part]) - target.value);
        nearest.push_back(present != kept.end()
                              ? std::move(*present)
                              : MakeExact({error, 0, TShape::One, false, {part}}, book, target));
    }
    // Asks for every neighbour found, zero to two, so Choose only orders them and removes
    // duplicates.
    const std::size_t wanted = nearest.size();
    return Choose(std::move(nearest), wanted, book);
}

TCombineAnswer MakeAnswer(const TExact& exact, const TPartBook& book, const TTarget& target)
{
    TCombineAnswer answer;
    answer.partCount = InfoOf(exact.candidate.shape).parts;
    answer.network = LaidOutNetwork(book, exact.candidate.shape, exact.candidate.parts);
    answer.valueMilliohms = Reduced(exact.value);
    answer.exact = exact.error.IsZero();
    if (!answer.exact) {
        // error / (den D) over N / D
        answer.errorRatio = Reduced(exact.error, exact.value.den * target.num);
        // Cross-multiplied like the errors: the value is above the target where num·D exceeds
        // N·den. An exact answer keeps sign 0 and ratio 0.
        answer.errorSign = exact.value.num * target.den > target.num * exact.value.den ? 1 : -1;
    }
    return answer;
}

}  // namespace veskarn::solver
