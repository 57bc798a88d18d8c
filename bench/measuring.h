#pragma once

#include <chrono>
#include <sys/time.h>

#include <benchmark/benchmark.h>

// What every benchmark of the program measures with: seconds on the steady
// clock, a subject summed beside its baseline, and the one way a benchmark
// timed by hand is registered.
namespace measuring {

// Seconds on the steady clock since it was started or restarted.
class Stopwatch {
public:
    double Seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    void Restart() { start_ = std::chrono::steady_clock::now(); }
    // The seconds until now, the watch starting again from now.
    double Lap() {
        const double seconds = Seconds();
        start_ = std::chrono::steady_clock::now();
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A time of rusage as seconds.
inline double SecondsOf(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// A subject's seconds (the front end) summed beside its baseline's (the core
// alone) over a benchmark's runs; the ratio is what counts, as both ran on
// the same machine at the same moment.
struct AgainstBaseline {
    double subject = 0;
    double baseline = 0;

    void Add(double subjectSeconds, double baselineSeconds) {
        subject += subjectSeconds;
        baseline += baselineSeconds;
    }
    // The baseline's milliseconds a run as "core_ms" and the ratio as "over_core".
    void ReportOverCore(benchmark::State& state) const {
        state.counters["core_ms"] = baseline * 1e3 / static_cast<double>(state.iterations());
        state.counters["over_core"] = subject / baseline;
    }
};

// A benchmark timed by hand in milliseconds over a set number of runs:
// BENCHMARK(Name)->Apply(ByHand<3>).
template <int kIterations>
void ByHand(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);
}

// The same, once for each of the two million-line runs (argument 0 and 1).
template <int kIterations>
void ByHandOnBothRuns(benchmark::internal::Benchmark* benchmark) {
    ByHand<kIterations>(benchmark->Arg(0)->Arg(1));
}

// Runs the benchmarks the command line names; main's last statement.
inline int RunBenchmarks(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace measuring
