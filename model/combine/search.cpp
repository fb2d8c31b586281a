// SPDX-License-Identifier: MIT
#include "model/combine/search.h"

// How the search stays exact.
//
// Parts are whole milliohms, at most 10^11 < 2^37. A network of k parts has
// the value P / Q with P and Q polynomials in the parts, P of degree k and Q
// of degree k - 1, their coefficients summing to at most 16 (the shapes of
// four parts give at most 4 and 4). So P < 2^152 and Q < 2^115. The target
// T = N / D in milliohms has D a power of ten up to 10^7 < 2^24, and N below
// 10^13 < 2^44 where D is 1, below 10^9 otherwise. The error is
// |P D - N Q| / (Q D): P D < 2^176 and N Q < 2^159, and comparing two errors
// |P1 D - N Q1| / Q1 and |P2 D - N Q2| / Q2 multiplies out to less than
// 2^291: TUint320's 320 bits hold every product.
//
// The search itself runs in doubles, only to find the candidates. Every value
// it computes is within 2^-49 of the true value, relative (at most a dozen
// roundings of positive numbers, each 2^-53), and the error |value - T| is
// then within 2^-48 (T + 2 error) of the true one; a target that is no whole
// number of milliohms adds one rounding more, 2^-53 T. The pool keeps every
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

namespace veskarn::solver {

// Every entry of the table whose network value, valueOf(entry), lies
// within the reach, to emit. valueOf rises with the entry's value.
template <class ValueOf, class Emit>
void TSearch::Scan(const TTable& table, double ideal, ValueOf valueOf, Emit emit)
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
template <class TLowOf, class THighOf, class TBody>
void TSearch::ForEachIn(const TTable& table, TLowOf low, THighOf high, TBody body)
{
    for (std::size_t k = table.LowerBound(low()); k < table.Size(); ++k) {
        if (table.Value(k) > high())
            break;
        body(table[k]);
    }
}

void TSearch::One()
{
    for (std::size_t i = 0; i < singles_.Size(); ++i)
        pool_.Offer(singles_[i].value, TShape::One, {singles_[i].first, 0, 0, 0});
}

void TSearch::Two()
{
    for (std::size_t i = 0; i < singles_.Size(); ++i) {
        const TEntry& a = singles_[i];
        const double va = a.value;
        Scan(
            singles_, target_ - va, [va](double y) { return va + y; },
            [&](double v, const TEntry& b) {
                if (b.first >= a.first)
                    pool_.Offer(v, TShape::Series2, {a.first, b.first, 0, 0});
            });
        Scan(
            singles_, ParallelComplement(target_, va), [va](double y) { return Parallel(va, y); },
            [&](double v, const TEntry& b) {
                if (b.first >= a.first)
                    pool_.Offer(v, TShape::Parallel2, {a.first, b.first, 0, 0});
            });
    }
}

void TSearch::Three()
{
    const TTable& sums = *sums_;
    const TTable& parallels = *parallels_;
    for (std::size_t i = 0; i < singles_.Size(); ++i) {
        const TEntry& a = singles_[i];
        const double va = a.value;
        if (va <= High()) {
            const auto plus = [va](double y) { return va + y; };
            Scan(sums, target_ - va, plus, [&](double v, const TEntry& y) {
                if (y.first >= a.first)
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
                if (y.first >= a.first)
                    pool_.Offer(v, TShape::Parallel3, {a.first, y.first, y.second, 0});
            });
            Scan(sums, ideal, across, [&](double v, const TEntry& y) {
                pool_.Offer(v, TShape::OneParallelPair, {a.first, y.first, y.second, 0});
            });
        }
    }
}

void TSearch::Four()
{
    const TTable& sums = *sums_;
    const TTable& parallels = *parallels_;
    // Pairs added to pairs: the smaller of the two is at most half the
    // value, the larger at least half. Four in series are split once only:
    // the two smallest parts beside the two largest.
    for (const auto& [table, shape] :
         {std::pair(&sums, TShape::Series4), std::pair(&parallels, TShape::ParallelPairs)}) {
        const TTable& t = *table;
        const TShape s = shape;
        const bool smaller = t.CountIn(0, High() / 2) <= t.CountIn(Low() / 2, High());
        const auto body = [&](const TEntry& x) {
            const double vx = x.value;
            Scan(
                t, target_ - vx, [vx](double y) { return vx + y; },
                [&](double v, const TEntry& y) {
                    if (s == TShape::Series4 && (smaller ? y.first < x.second : y.second > x.first))
                        return;
                    pool_.Offer(v, s, {x.first, x.second, y.first, y.second});
                });
        };
        if (smaller)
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
                    t, ParallelComplement(target_, vx), [vx](double y) { return Parallel(vx, y); },
                    [&](double v, const TEntry& y) {
                        // four in parallel: the two smallest parts beside the others
                        if (s != TShape::Parallel4 || y.first >= x.second)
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

// a + b + (c ∥ d): the sum or the parallel pair is at least half the
// value; or either is at most the value. Whichever reads fewer entries.
void TSearch::SumPlusParallel(const TTable& sums, const TTable& parallels)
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
void TSearch::ParallelAcrossSum(const TTable& sums, const TTable& parallels)
{
    const auto sumFirst = [&](const TEntry& x) {
        const double vx = x.value;
        Scan(
            parallels, ParallelComplement(target_, vx), [vx](double y) { return Parallel(vx, y); },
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
void TSearch::OneAndOne(const TTable& table, bool outerSeries, TShape shape)
{
    const bool triple = shape == TShape::OnePlusTriple || shape == TShape::OneParallelTriple;
    const std::size_t n = singles_.Size();
    // Three of a kind are found once, with b first among them.
    const auto emitFor = [this, shape](const TEntry& a, const TEntry& b) {
        return [this, shape, first = a.first, second = b.first](double v, const TEntry& y) {
            if (shape == TShape::OnePlusTriple
                    ? second > y.first
                    : shape == TShape::OneParallelTriple && second < y.second)
                return;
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

}  // namespace veskarn::solver
