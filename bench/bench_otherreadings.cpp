// SPDX-License-Identifier: MIT
// Target: one call well under a millisecond, as the window lists the readings
// when its menu opens and writes the sentence after every change. Figures are
// per call, over every selection the pickers can show and for a few parts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/colourcode/colortable.h"
#include "model/colourcode/otherreadings.h"
#include "model/series/eseries.h"

namespace {

using veskarn::TSelection;

std::vector<TSelection> AllSelections()
{
    std::vector<TSelection> selections;
    selections.reserve(594000);
    veskarn::TPickerPositions p{};
    constexpr std::array<int, veskarn::SlotCount> sizes{10, 10, 11, 12, 9, 5};
    for (p[0] = 0; p[0] < sizes[0]; ++p[0])
        for (p[1] = 0; p[1] < sizes[1]; ++p[1])
            for (p[2] = 0; p[2] < sizes[2]; ++p[2])
                for (p[3] = 0; p[3] < sizes[3]; ++p[3])
                    for (p[4] = 0; p[4] < sizes[4]; ++p[4])
                        for (p[5] = 0; p[5] < sizes[5]; ++p[5])
                            selections.push_back(*veskarn::SelectionAt(p));
    return selections;
}

const std::vector<TSelection>& Selections()
{
    static const std::vector<TSelection> selections = AllSelections();
    return selections;
}

void SetPerCall(benchmark::State& state, std::size_t calls)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(calls));
    // Shown as seconds per call.
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(calls),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

void BM_OtherReadingsSweep(benchmark::State& state)
{
    const std::vector<TSelection>& selections = Selections();
    for ([[maybe_unused]] auto _ : state)
        for (const TSelection& s : selections) {
            std::vector<veskarn::TOtherReading> readings = veskarn::OtherReadings(s);
            benchmark::DoNotOptimize(readings);
        }
    SetPerCall(state, selections.size());
}
BENCHMARK(BM_OtherReadingsSweep)->Unit(benchmark::kMillisecond);

void BM_OtherReadingSentenceSweep(benchmark::State& state)
{
    const std::vector<TSelection>& selections = Selections();
    for ([[maybe_unused]] auto _ : state)
        for (const TSelection& s : selections) {
            std::string sentence = veskarn::OtherReadingSentence(s, ".");
            benchmark::DoNotOptimize(sentence);
        }
    SetPerCall(state, selections.size());
}
BENCHMARK(BM_OtherReadingSentenceSweep)->Unit(benchmark::kMillisecond);

// Yellow Blue Red Gold (4.6K ±5 %, five look-alikes) and Brown Black Black
// Red Brown (10K ±1 %, the other end and seven look-alikes: the longest lists).
void BM_OtherReadingsOne(benchmark::State& state)
{
    const std::array<TSelection, 2> parts{{
        {4, 6, veskarn::clNone, 2, 10, veskarn::clNone},
        {1, 0, 0, 2, 1, veskarn::clNone},
    }};
    const TSelection& part = parts[static_cast<std::size_t>(state.range(0))];
    for ([[maybe_unused]] auto _ : state) {
        std::vector<veskarn::TOtherReading> readings = veskarn::OtherReadings(part);
        benchmark::DoNotOptimize(readings);
    }
}
BENCHMARK(BM_OtherReadingsOne)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// R47 at ±1 %, the sentence naming neighbours finer than the bands, and the
// notice for a step up from 0.14 at ±2 %, which passes 29 values over.
void BM_SentenceAndNotice(benchmark::State& state)
{
    const veskarn::TValueBands r47{0, 4, 7, 11};
    const veskarn::TValueBands point14{1, 4, veskarn::clNone, 11};
    for ([[maybe_unused]] auto _ : state) {
        std::string sentence = veskarn::StandardValueSentence(r47, 0, ".");
        std::string notice = veskarn::StepSeriesNotice(point14, 1, +1, ".");
        benchmark::DoNotOptimize(sentence);
        benchmark::DoNotOptimize(notice);
    }
}
BENCHMARK(BM_SentenceAndNotice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
