// SPDX-License-Identifier: MIT
// Prints the median time per ratio over 50 ratios of Find Divider beside
// the plain method peers use: for each R2 of the series, the nearest R1 by
// binary search, in doubles, keeping the best pair. Both run here, in one
// process, over the default total range, 1K to 1M. Targets on the 2-core
// build machine: 1+1 at E96 and E192 no slower than the plain method, and
// 2+2 at E192 at most 150 ms a ratio.
//
//   bench_divider [ratios]   50 when not given

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/combine/divider.h"

namespace {

using veskarn::TDivider;
using veskarn::TDividerParts;
using veskarn::TDividerTarget;
using veskarn::TPartSeries;
using Clock = std::chrono::steady_clock;

// Ratios of 4 significant digits spread over 0.01 to 0.99.
std::vector<long long> Ratios(int count)
{
    std::vector<long long> ratios;
    ratios.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ratios.push_back(100 + (9'800 * (2 * i + 1)) / (2 * count) + (i * 37) % 11);
    return ratios;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The plain method: the best R1 for each R2 by binary search.
struct TPlain {
    double r1 = 0;
    double r2 = 0;
    double error = 1e300;
};

TPlain Plain(const std::vector<double>& values, double ratio, double low, double high)
{
    TPlain best;
    const double quotient = (1 - ratio) / ratio;
    for (const double r2 : values) {
        const double ideal = quotient * r2;
        const auto at = std::lower_bound(values.begin(), values.end(), ideal);
        for (auto it = at == values.begin() ? at : at - 1; it != values.end() && it <= at; ++it) {
            const double total = *it + r2;
            if (total < low || total > high)
                continue;
            const double error = std::abs(r2 / total - ratio);
            if (error < best.error)
                best = {*it, r2, error};
        }
    }
    return best;
}

// Each ratio's time is the least of three batches, each of as many runs as
// fill a millisecond: on a shared machine a run of a few microseconds is
// otherwise mostly the scheduler's noise.
template <typename F>
double MedianMs(const std::vector<long long>& ratios, F&& run, double* slowest = nullptr)
{
    std::vector<double> times;
    for (const long long ratio : ratios) {
        const auto once = Clock::now();
        run(ratio);
        const double first = std::chrono::duration<double, std::milli>(Clock::now() - once).count();
        const int runs = std::clamp(static_cast<int>(1.0 / std::max(first, 1e-4)), 1, 1000);
        double least = first;
        for (int batch = 0; batch < 3 && runs > 1; ++batch) {
            const auto start = Clock::now();
            for (int i = 0; i < runs; ++i)
                run(ratio);
            least = std::min(least,
                             std::chrono::duration<double, std::milli>(Clock::now() - start).count()
                                 / runs);
        }
        times.push_back(least);
    }
    if (slowest != nullptr)
        *slowest = *std::max_element(times.begin(), times.end());
    return Median(times);
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const std::vector<long long> ratios = Ratios(count);
    const auto targetOf = [](long long ratio) {
        TDividerTarget target;
        target.ratio = veskarn::Reduced(veskarn::TInt1024(ratio), veskarn::TInt1024(10'000));
        return target;
    };
    volatile double sink = 0;
    std::printf("median per ratio over %d ratios, total 1K - 1M\n", count);
    for (const TPartSeries series : {TPartSeries::E24, TPartSeries::E96, TPartSeries::E192}) {
        TDividerParts parts;
        parts.series = series;
        parts.legParts = 1;
        const TDivider one(parts);
        std::vector<double> values;
        for (const long long value : one.Values())
            values.push_back(static_cast<double>(value));
        one.Find(targetOf(5000));
        const double plain = MedianMs(ratios, [&](long long ratio) {
            sink = sink + Plain(values, static_cast<double>(ratio) / 10'000, 1e6, 1e9).error;
        });
        const double solver = MedianMs(ratios, [&](long long ratio) {
            sink = sink + static_cast<double>(one.Find(targetOf(ratio)).byShape[0].size());
        });
        std::printf("%-5s 1+1: divider %8.4f ms, plain %8.4f ms (%zu parts)\n",
                    std::string(veskarn::PartSeriesName(series)).c_str(), solver, plain,
                    values.size());
    }
    for (const TPartSeries series : {TPartSeries::E24, TPartSeries::E96, TPartSeries::E192}) {
        TDividerParts parts;
        parts.series = series;
        const TDivider two(parts);
        const auto built = Clock::now();
        two.Find(targetOf(5000), true);
        const double first =
            std::chrono::duration<double, std::milli>(Clock::now() - built).count();
        double slowest = 0;
        const double listed = MedianMs(
            ratios,
            [&](long long ratio) {
                sink = sink + static_cast<double>(two.Find(targetOf(ratio)).byShape[3].size());
            },
            &slowest);
        const double all = MedianMs(ratios, [&](long long ratio) {
            sink = sink + static_cast<double>(two.Find(targetOf(ratio), true).byShape[3].size());
        });
        std::printf("%-5s up to 2+2: %8.3f ms, slowest %8.3f ms (every shape in full, --all: "
                    "%8.3f ms); first search with its tables %8.1f ms\n",
                    std::string(veskarn::PartSeriesName(series)).c_str(), listed, slowest, all,
                    first);
    }
    return 0;
}
