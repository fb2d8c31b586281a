// SPDX-License-Identifier: MIT
// Prints, for each series over 10 ohm to 1 Mohm, the median time per target of
// a search for 1 to 4 parts over 50 targets, beside the sorted-pairs method
// (every two-part value sorted once, complements found by binary search),
// which finds one answer per count among fewer shapes. Once for targets of 3
// significant digits, which a series' parts often meet exactly, and once for
// targets of 6, which they seldom do. "ours" lists the answers that help, as
// the command line does by default; "all" the best five of every count, the
// whole search. Then, each in a process of its own for its peak memory: the
// time to build each series' tables, and stock lists of evenly spaced values,
// whose equal networks run into the millions. Compare the processor times:
// the machine is shared, and wall time there counts the other jobs' turns too.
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
#include <sys/wait.h>
#include <unistd.h>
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

double PeakMib(const rusage& usage)
{
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double CpuMilliseconds(const rusage& usage)
{
    const auto ms = [](const timeval& t) {
        return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The memory the process holds now, from Linux's account of it.
double ResidentMib()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE))
        / (1024.0 * 1024.0);
}

// Runs work in a child process, which prints its own figures, and returns
// the child's resource use: its peak memory is the work's alone.
template <class Work> rusage InChild(Work work)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        work();
        std::fflush(stdout);
        _exit(0);
    }
    rusage usage{};
    int status = 0;
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        std::printf("could not run a child process\n");
    return usage;
}

struct TMedians {
    double wall = 0;
    double cpu = 0;
};

TMedians TimeSearches(const veskarn::TCombiner& combiner,
                      const std::vector<veskarn::TCombineTarget>& targets,
                      const veskarn::TCombineOptions& options)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const veskarn::TCombineTarget& target : targets) {
        const Clock::time_point start = Clock::now();
        const std::clock_t cpuStart = std::clock();
        const veskarn::TCombineResult result = combiner.Find(target, options);
        cpu.push_back(CpuMilliseconds(cpuStart));
        wall.push_back(Milliseconds(Clock::now() - start));
        // one part always answers
        if (!result.error.empty() || result.byCount[0].empty())
            std::printf("no answer for %lldE%d: %s\n", static_cast<long long>(target.digits),
                        target.exponent, result.error.c_str());
    }
    return {Median(wall), Median(cpu)};
}

void SeriesTimes(const std::vector<TPartSeries>& chosen, int count)
{
    for (const int significant : {3, 6}) {
        const std::vector<veskarn::TCombineTarget> targets = Targets(count, significant);
        std::printf("\nmedian per target over %d targets of %d significant digits, 1 to 4 parts, "
                    "10 ohm to 1 Mohm; processor time in ms (wall beside)\n",
                    count, significant);
        std::printf("%-6s %6s %10s %10s %10s %10s %10s %10s %8s\n", "series", "parts", "ours",
                    "ours wall", "all", "all wall", "pairs", "pairs wall", "ratio");
        for (const TPartSeries series : chosen) {
            veskarn::TCombineParts parts;
            parts.series = series;
            const veskarn::TCombiner combiner(parts);
            combiner.Find(5'300'000, {4, false, true});  // builds the tables
            const TMedians ours = TimeSearches(combiner, targets, {4});
            const TMedians all = TimeSearches(combiner, targets, {4, false, true});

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
            std::printf("%-6s %6zu %10.3f %10.3f %10.3f %10.3f %10.3f %10.3f %8.2f%s\n",
                        std::string(veskarn::PartSeriesName(series)).c_str(), combiner.PartCount(),
                        ours.cpu, ours.wall, all.cpu, all.wall, Median(pairsCpu), Median(pairs),
                        ours.cpu / Median(pairsCpu), sink < 0 ? "!" : "");
        }
    }
}

// The tables of one series built by a first search, less the same search
// again.
void TableTimes(const std::vector<TPartSeries>& chosen)
{
    std::printf("\ntables built by the first search of every count (its search taken off); "
                "processor time in ms, wall beside\n");
    std::printf("%-6s %10s %10s %10s %10s\n", "series", "tables", "wall", "table MiB", "peak MiB");
    for (const TPartSeries series : chosen) {
        const rusage usage = InChild([series] {
            veskarn::TCombineParts parts;
            parts.series = series;
            const veskarn::TCombiner combiner(parts);
            const veskarn::TCombineOptions all{4, false, true};
            const auto timed = [&] {
                const Clock::time_point start = Clock::now();
                const std::clock_t cpuStart = std::clock();
                combiner.Find(12'345'000, all);
                return TMedians{Milliseconds(Clock::now() - start), CpuMilliseconds(cpuStart)};
            };
            const TMedians first = timed();
            const TMedians again = timed();
            std::printf("%-6s %10.1f %10.1f %10.1f", std::string(PartSeriesName(series)).c_str(),
                        first.cpu - again.cpu, first.wall - again.wall,
                        static_cast<double>(combiner.TableBytes()) / (1024.0 * 1024.0));
        });
        std::printf(" %10.1f\n", PeakMib(usage));
    }
}

// 1,000 evenly spaced values, whose networks of one value run into the
// millions, each list searched on its own as the command line does.
void EvenlySpaced()
{
    std::printf("\nstock lists of 1,000 evenly spaced values, 1 to 4 parts, one process each\n");
    std::printf("%-26s %-8s %10s %10s %10s\n", "list and target", "answers", "after MiB", "cpu ms",
                "peak MiB");
    struct TList {
        const char* name;
        long long first;
        long long step;
        long long target;
    };
    for (const TList& list : {TList{"1 to 1000, 1234.5", 1'000, 1'000, 1'234'500},
                              TList{"10, 17 .. 7003, 20000", 10'000, 7'000, 20'000'000}}) {
        for (const bool all : {false, true}) {
            const rusage usage = InChild([&list, all] {
                veskarn::TCombineParts parts;
                parts.series = TPartSeries::Stock;
                for (long long i = 0; i < 1000; ++i)
                    parts.stock.push_back(list.first + i * list.step);
                const veskarn::TCombineResult result =
                    veskarn::FindCombinations(list.target, parts, {4, false, all});
                if (!result.error.empty())
                    std::printf("%s\n", result.error.c_str());
                // held after the search, its tables gone
                std::printf("%-26s %-8s %10.1f", list.name, all ? "all" : "helpful", ResidentMib());
            });
            std::printf(" %10.1f %10.1f\n", CpuMilliseconds(usage), PeakMib(usage));
        }
    }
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
    SeriesTimes(chosen, count);
    TableTimes(chosen);
    EvenlySpaced();
    return 0;
}
