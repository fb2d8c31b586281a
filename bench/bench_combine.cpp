// SPDX-License-Identifier: MIT
// Prints, for each series over 10 ohm to 1 Mohm, the median time per target of
// a search for 1 to 4 parts over 50 targets, beside the sorted-pairs method
// (every two-part value sorted once, complements found by binary search),
// which finds one answer per count among fewer shapes. Once for targets of 3
// significant digits, which a series' parts often meet exactly, and once for
// targets of 6, which they seldom do. Targets on the 2-core build machine:
// E192 at most 100 ms a target, E24 no slower than the sorted-pairs method,
// E192's tables under 64 MiB. Compare the processor times: the machine is
// shared, and wall time there counts the other jobs' turns too.
//
//   bench_combine [targets [series...]]   50 targets and every series when not given

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "model/combine/combine.h"

namespace {

using veskarn::TPartSeries;
using Clock = std::chrono::steady_clock;

// Targets of the given number of significant digits, spread evenly on a log
// scale over the default range, 10 ohm to 1 Mohm.
std::vector<veskarn::TCombineTarget> Targets(int count, int significant)
{
    std::vector<veskarn::TCombineTarget> targets;
    for (int i = 0; i < count; ++i) {
        const double ohms = std::pow(10.0, 1.0 + 5.0 * (i + 0.37) / count);
        const int exponent = static_cast<int>(std::floor(std::log10(ohms))) + 1 - significant;
        targets.push_back({std::llround(ohms / std::pow(10.0, exponent)), exponent});
    }
    return targets;
}

double Ohms(const veskarn::TCombineTarget& target)
{
    return static_cast<double>(target.digits) * std::pow(10.0, target.exponent);
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 != 0 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Processor time as well: the build machine is shared, and wall time there
// counts the other jobs' turns too.
double CpuMilliseconds(std::clock_t start)
{
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The sorted-pairs method, in doubles: the best error for 1 to 4 parts, with
// 3 parts as a part beside a pair and 4 as a pair beside a pair.
class TSortedPairs {
public:
    explicit TSortedPairs(std::vector<double> singles)
        : singles_(std::move(singles))
    {
        for (std::size_t i = 0; i < singles_.size(); ++i)
            for (std::size_t j = i; j < singles_.size(); ++j) {
                pairs_.push_back(singles_[i] + singles_[j]);
                pairs_.push_back(singles_[i] * singles_[j] / (singles_[i] + singles_[j]));
            }
        std::sort(pairs_.begin(), pairs_.end());
    }

    std::array<double, 4> Best(double target) const
    {
        std::array<double, 4> best{Nearest(singles_, target), Nearest(pairs_, target), Huge, Huge};
        for (const double a : singles_) {
            best[2] = std::min(best[2], Nearest(pairs_, target - a));
            if (a > target)
                best[2] = std::min(best[2], ParallelError(a, target));
        }
        for (const double x : pairs_) {
            best[3] = std::min(best[3], Nearest(pairs_, target - x));
            if (x > target)
                best[3] = std::min(best[3], ParallelError(x, target));
        }
        return best;
    }

private:
    static constexpr double Huge = 1e300;

    // |y - want| for the y of the table nearest want, which stands for an
    // error of the same size in the whole.
    static double Nearest(const std::vector<double>& table, double want)
    {
        const auto at = std::lower_bound(table.begin(), table.end(), want);
        double best = Huge;
        if (at != table.end())
            best = *at - want;
        if (at != table.begin())
            best = std::min(best, want - *(at - 1));
        return best;
    }

    double ParallelError(double x, double target) const
    {
        const double want = x * target / (x - target);
        const auto at = std::lower_bound(pairs_.begin(), pairs_.end(), want);
        double best = Huge;
        for (const auto it : {at, at - 1}) {
            if (it < pairs_.begin() || it >= pairs_.end())
                continue;
            best = std::min(best, std::abs(x * *it / (x + *it) - target));
        }
        return best;
    }

    std::vector<double> singles_;
    std::vector<double> pairs_;
};

long PeakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::vector<TPartSeries> chosen;
    for (int i = 2; i < argc; ++i)
        if (const std::optional<TPartSeries> series = veskarn::PartSeriesByName(argv[i]))
            chosen.push_back(*series);
    if (chosen.empty())
        chosen = {TPartSeries::E3,  TPartSeries::E6,  TPartSeries::E12, TPartSeries::E24,
                  TPartSeries::E48, TPartSeries::E96, TPartSeries::E192};
    for (const int significant : {3, 6}) {
        const std::vector<veskarn::TCombineTarget> targets = Targets(count, significant);
        std::printf("median per target over %d targets of %d significant digits, 1 to 4 parts, "
                    "10 ohm to 1 Mohm; wall and processor time in ms\n",
                    count, significant);
        std::printf("%-6s %6s %10s %10s %10s %10s %10s %10s %10s\n", "series", "parts", "tables",
                    "ours", "ours cpu", "pairs", "pairs cpu", "table MiB", "peak MiB");
        for (const TPartSeries series : chosen) {
            veskarn::TCombineParts parts;
            parts.series = series;
            const veskarn::TCombiner combiner(parts);
            // The first search builds the tables.
            const Clock::time_point built = Clock::now();
            combiner.Find(5'300'000, {4});
            const double tableMs = Milliseconds(Clock::now() - built);

            std::vector<double> ours;
            std::vector<double> oursCpu;
            for (const veskarn::TCombineTarget& target : targets) {
                const Clock::time_point start = Clock::now();
                const std::clock_t cpuStart = std::clock();
                const veskarn::TCombineResult result = combiner.Find(target, {4});
                oursCpu.push_back(CpuMilliseconds(cpuStart));
                ours.push_back(Milliseconds(Clock::now() - start));
                // fewer parts may already hit the target, and then more
                // parts list nothing: one part always answers
                if (!result.error.empty() || result.byCount[0].empty())
                    std::printf("no answer for %lldE%d: %s\n",
                                static_cast<long long>(target.digits), target.exponent,
                                result.error.c_str());
            }

            std::vector<double> ohms;
            for (const long long value : combiner.Parts())
                ohms.push_back(static_cast<double>(value));
            const TSortedPairs reference(std::move(ohms));
            std::vector<double> pairs;
            std::vector<double> pairsCpu;
            double sink = 0;
            for (const veskarn::TCombineTarget& target : targets) {
                const Clock::time_point start = Clock::now();
                const std::clock_t cpuStart = std::clock();
                sink += reference.Best(1000.0 * Ohms(target))[3];
                pairsCpu.push_back(CpuMilliseconds(cpuStart));
                pairs.push_back(Milliseconds(Clock::now() - start));
            }
            std::printf("%-6s %6zu %10.1f %10.3f %10.3f %10.3f %10.3f %10.1f %10.1f%s\n",
                        std::string(veskarn::PartSeriesName(series)).c_str(), combiner.PartCount(),
                        tableMs, Median(ours), Median(oursCpu), Median(pairs), Median(pairsCpu),
                        static_cast<double>(combiner.TableBytes()) / (1024.0 * 1024.0),
                        static_cast<double>(PeakKib()) / 1024.0, sink < 0 ? "!" : "");
        }
    }
    return 0;
}
