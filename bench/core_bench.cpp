// Speed and memory of the computation. A coordinate line's cost is measured
// through the whole data-entry run, as a click of the data-entry button pays it.

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <string_view>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "analysis/exactvalue.h"
#include "bench/floorloop.h"
#include "bench/measuring.h"
#include "evaluation/formulas.h"
#include "evaluation/sweep.h"
#include "numtext/formatnumber.h"
#include "numtext/readnumber.h"
#include "parallel/workerpool.h"
#include "support/scripteddialogues.h"

namespace {

// Live and peak heap bytes, counted by the replaced operator new and delete
// (on every thread of the pool).
std::atomic<size_t> liveBytes = 0;
std::atomic<size_t> peakBytes = 0;

struct Range {
    const char* start;
    const char* end;
    const char* step;
};

// Closed form over 1..1e6: both runs make lines of the same shape, the second
// half as many.
const Range kClosedFormRanges[] = {{"1", "1000000", "1"}, {"1", "999999", "2"}};
// Series over [-1, 1), where the default precision takes at most six terms.
const Range kSeriesRanges[] = {{"-1", "0.999998", "0.000002"}, {"-1", "1", "0.000004"}};

void SweepLines(benchmark::State& state, Answer choice, const Range& range) {
    size_t lines = 0;
    double peakToText = 0.0;
    SweepState sweep;  // one window's, across its runs
    RunRecord record;
    for (auto _ : state) {
        ScriptedDialogues dialogues(choice, {range.start, range.end, range.step, std::nullopt});
        const size_t liveBefore = liveBytes;
        peakBytes = liveBytes.load();
        RunDataEntry(sweep, dialogues, record);
        const std::string& text = sweep.CoordinatesText;
        lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
        if (peakToText == 0) {  // the first run, into a fresh state
            peakToText =
                static_cast<double>(peakBytes - liveBefore) / static_cast<double>(text.size());
        }
        if (dialogues.calls.size() != (choice == Answer::Yes ? 5u : 4u)) {
            state.SkipWithError("the run refused its range or showed a message");
        }
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["ns_per_line"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_heap_per_text_byte"] = peakToText;
}

// Each sweep runs for at least 3 s: shorter runs of this machine vary too much
// to compare the two line counts.
void ClosedFormSweep(benchmark::State& state) {
    SweepLines(state, Answer::No, kClosedFormRanges[state.range(0)]);
}
BENCHMARK(ClosedFormSweep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

void SeriesSweep(benchmark::State& state) {
    SweepLines(state, Answer::Yes, kSeriesRanges[state.range(0)]);
}
BENCHMARK(SeriesSweep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

// The CPU time of the whole process, every thread's.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return measuring::SecondsOf(usage.ru_utime) + measuring::SecondsOf(usage.ru_stime);
}

// The data-entry run on every thread of the processor against the same run
// on one, alternately in one run: the series from 25 by 1e-6 at 1e-12
// (about a hundred terms a line) and the closed form from 0 by 1e-6.
void AllThreadsAgainstOne(benchmark::State& state, Answer choice, const Range& range,
                          const char* precision) {
    WorkerPool one(1);
    WorkerPool& all = WorkerPool::Shared();
    double wall[2] = {};
    double cpu[2] = {};
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const double cpuBefore = ProcessCpuSeconds();
            const measuring::Stopwatch clock;
            SweepState sweep;
            RunRecord record;
            Replies answers = {range.start, range.end, range.step};
            if (precision != nullptr) {
                answers.emplace_back(precision);
            }
            ScriptedDialogues dialogues(choice, std::move(answers));
            RunDataEntry(sweep, dialogues, record, {}, {}, k == 0 ? one : all);
            wall[k] += clock.Seconds();
            cpu[k] += ProcessCpuSeconds() - cpuBefore;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["threads"] = all.Threads();
    state.counters["one_ms"] = wall[0] / runs * 1e3;
    state.counters["all_ms"] = wall[1] / runs * 1e3;
    state.counters["wall_ratio"] = wall[1] / wall[0];
    state.counters["cpu_ratio"] = cpu[1] / cpu[0];
}
BENCHMARK_CAPTURE(AllThreadsAgainstOne, series_from_25, Answer::Yes,
                  Range{"25", "25.199999", "1e-6"}, "1e-12")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(AllThreadsAgainstOne, closed_form, Answer::No, Range{"0", "0.999999", "1e-6"},
                  nullptr)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A closed-form line through the whole data-entry run against a line of the
// floor above, timed alternately in the same run; the ratio is what counts.
void ClosedFormAgainstFloor(benchmark::State& state) {
    const Range& range = kClosedFormRanges[0];
    double runSeconds = 0;
    double floorSeconds = 0;
    size_t lines = 0;
    for (auto _ : state) {
        measuring::Stopwatch clock;
        SweepState sweep;
        RunRecord record;
        ScriptedDialogues dialogues(Answer::No, {range.start, range.end, range.step});
        RunDataEntry(sweep, dialogues, record);
        runSeconds += clock.Lap();
        const std::string floor = FloorClosedFormText(1, 1'000'000, 1);
        floorSeconds += clock.Seconds();
        if (floor != sweep.CoordinatesText) {
            state.SkipWithError("the floor loop printed another text");
            break;
        }
        lines = static_cast<size_t>(std::count(floor.begin(), floor.end(), '\n'));
    }
    const auto perLine = [&](double seconds) {
        return seconds * 1e9 / static_cast<double>(lines * state.iterations());
    };
    state.counters["run_ns_per_line"] = perLine(runSeconds);
    state.counters["floor_ns_per_line"] = perLine(floorSeconds);
    state.counters["run_to_floor"] = runSeconds / floorSeconds;
}
BENCHMARK(ClosedFormAgainstFloor)->Unit(benchmark::kMillisecond)->MinTime(6);

constexpr NumberPattern kSeriesValuePattern("0.############");

void FormatNumberCall(benchmark::State& state) {
    double value = -1.416146651702207;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(value, kSeriesValuePattern));
        value += 1e-9;
    }
}
BENCHMARK(FormatNumberCall);

void ReadNumberCall(benchmark::State& state) {
    const std::string text = ".000019753086";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadNumber(text));
    }
}
BENCHMARK(ReadNumberCall);

void SeriesValueCall(benchmark::State& state) {
    const double precision = std::pow(15.0, -4.0);
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(SeriesValue(x, precision));
    }
}
BENCHMARK(SeriesValueCall);

void ClosedFormValueCall(benchmark::State& state) {
    double x = 0.7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(ClosedFormValue(x));
    }
}
BENCHMARK(ClosedFormValueCall);

// y* over the abscissas of the two million-line runs (closed form from 0,
// series from 25, both by 1e-6), beside the closed form over the same
// abscissas and beside MPFR on a thousandth of them, in one run.
void ExactValueOverRun(benchmark::State& state) {
    const double start = state.range(0) == 0 ? 0.0 : 25.0;
    constexpr int kLines = 1'000'000;
    double exactSeconds = 0;
    double closedFormSeconds = 0;
    double mpfrSeconds = 0;
    for (auto _ : state) {
        measuring::Stopwatch clock;
        for (int i = 0; i < kLines; ++i) {
            benchmark::DoNotOptimize(ExactValue(start + i * 1e-6));
        }
        exactSeconds += clock.Lap();
        for (int i = 0; i < kLines; ++i) {
            benchmark::DoNotOptimize(ClosedFormValue(start + i * 1e-6));
        }
        closedFormSeconds += clock.Lap();
        for (int i = 0; i < kLines; i += 1000) {
            benchmark::DoNotOptimize(ExactValueByMpfr(start + i * 1e-6));
        }
        mpfrSeconds += clock.Seconds() * 1000;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["exact_ns"] = exactSeconds / runs / kLines * 1e9;
    state.counters["closed_form_ns"] = closedFormSeconds / runs / kLines * 1e9;
    state.counters["mpfr_ns"] = mpfrSeconds / runs / kLines * 1e9;
    state.counters["exact_to_closed_form"] = exactSeconds / closedFormSeconds;
}
BENCHMARK(ExactValueOverRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

void* operator new(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const size_t live = liveBytes += malloc_usable_size(block);
    for (size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
    }
    return block;
}

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        liveBytes -= malloc_usable_size(block);
        std::free(block);
    }
}

void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

BENCHMARK_MAIN();
