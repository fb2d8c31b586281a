// SPDX-License-Identifier: MIT
// Targets on the 2-core build machine: one sweep over every picker selection
// under 40 ms, and within 4 times the floor (only formatting each reading's
// two bounds with std::to_chars, which any reading has to do at least).

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/colourcode/reading.h"

namespace {

using veskarn::TColorCode;

struct TSelection {
    TColorCode c1, c2, c3, c4;
    int tolerancePosition;
};

// Every selection the pickers allow: 10 x 10 x 11 x 12 codes, 9 tolerance
// entries and none selected.
std::vector<TSelection> AllSelections()
{
    constexpr std::array<TColorCode, 11> thirdDigits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
    std::vector<TSelection> selections;
    selections.reserve(132000);
    for (TColorCode c1 = 0; c1 <= 9; ++c1)
        for (TColorCode c2 = 0; c2 <= 9; ++c2)
            for (const TColorCode c3 : thirdDigits)
                for (TColorCode c4 = 0; c4 <= 11; ++c4)
                    for (int position = -1; position <= 8; ++position)
                        selections.push_back({c1, c2, c3, c4, position});
    return selections;
}

const std::vector<TSelection>& Selections()
{
    static const std::vector<TSelection> selections = AllSelections();
    return selections;
}

void SetSweepCounters(benchmark::State& state, std::size_t readings)
{
    const auto count = static_cast<double>(readings);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(readings));
    // Shown as seconds per reading.
    state.counters["per_reading"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ComputeReadingSweep(benchmark::State& state)
{
    const std::vector<TSelection>& selections = Selections();
    for ([[maybe_unused]] auto _ : state) {
        for (const TSelection& s : selections) {
            veskarn::TReading reading =
                veskarn::ComputeReading(s.c1, s.c2, s.c3, s.c4, s.tolerancePosition);
            benchmark::DoNotOptimize(reading);
        }
    }
    SetSweepCounters(state, selections.size());
}
BENCHMARK(BM_ComputeReadingSweep)->Unit(benchmark::kMillisecond);

// Plain double arithmetic is close enough here: the floor measures the
// formatting, and to_chars takes as long for any normal double.
std::vector<double> BoundsOfAllSelections()
{
    constexpr std::array<double, 12> multipliers{1,   10,  1e2, 1e3, 1e4, 1e5,
                                                 1e6, 1e7, 1e8, 1e9, 0.1, 0.01};
    constexpr std::array<double, 9> percentages{1, 2, 0.5, 0.25, 0.1, 0.05, 5, 10, 20};
    std::vector<double> bounds;
    bounds.reserve(2 * Selections().size());
    for (const TSelection& s : Selections()) {
        const int digits =
            s.c3 == veskarn::clNone ? 10 * s.c1 + s.c2 : 100 * s.c1 + 10 * s.c2 + s.c3;
        const double f = digits * multipliers[static_cast<std::size_t>(s.c4)];
        const double m = s.tolerancePosition >= 0
            ? percentages[static_cast<std::size_t>(s.tolerancePosition)]
            : 0.0;
        const double t = f * m / 100;
        bounds.push_back(f - t);
        bounds.push_back(f + t);
    }
    return bounds;
}

void BM_ToCharsFloor(benchmark::State& state)
{
    const std::vector<double> bounds = BoundsOfAllSelections();
    std::array<char, 32> buffer{};
    for ([[maybe_unused]] auto _ : state) {
        for (const double bound : bounds) {
            const std::to_chars_result result =
                std::to_chars(buffer.data(), buffer.data() + buffer.size(), bound,
                              std::chars_format::scientific, 17);
            benchmark::DoNotOptimize(result.ptr);
            benchmark::ClobberMemory();
        }
    }
    SetSweepCounters(state, bounds.size() / 2);
}
BENCHMARK(BM_ToCharsFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
