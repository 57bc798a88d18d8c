// The program as its users start it, whole processes, each measured beside
// its baseline in the same run, the two timed alternately so that a machine
// that speeds up or slows down touches both alike: CPU time (the child's own,
// from wait4), wall time and peak resident memory.
//   the command line against a driver of the core library alone;
//   a closed-form line through the command line against a bare loop;
//   --csv against --print; --xlsx against libxlsxwriter writing the same
//   cells with nothing computed;
//   --print, --csv and --xlsx on every thread of the processor against the
//   same on one (TABULATOR_THREADS=1);
//   --csv against the printing floor: the CSV's reals (x, y, y*, the error,
//   the correct digits, the condition and the digits the formula's
//   subtraction loses), computed and printed in their shortest form on as
//   many threads.
// The same binary is the driver, the bare loop and the floors, started with
// one of their options.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xlsxwriter.h>

#include <benchmark/benchmark.h>

#include "analysis/conditioning.h"
#include "analysis/exactvalue.h"
#include "bench/floorloop.h"
#include "bench/measuring.h"
#include "evaluation/abscissas.h"
#include "evaluation/sweep.h"
#include "numtext/formatnumber.h"
#include "numtext/readnumber.h"
#include "parallel/workerpool.h"
#include "support/scripteddialogues.h"

namespace {

struct Measured {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;

    // The times summed, the peak the higher.
    void Add(const Measured& run) {
        wallSeconds += run.wallSeconds;
        cpuSeconds += run.cpuSeconds;
        peakMegabytes = std::max(peakMegabytes, run.peakMegabytes);
    }
};

// A command and the threads it may take: none, as many as the processor has.
struct Command {
    Command(std::vector<std::string> words, std::optional<int> threads = std::nullopt)
        : words(std::move(words)), threads(threads) {}

    std::vector<std::string> words;
    std::optional<int> threads;
};

// Runs a command with standard output and error thrown away.
Measured RunProcess(const Command& command) {
    const measuring::Stopwatch clock;
    const pid_t child = fork();
    if (child == 0) {
        if (command.threads) {
            setenv("TABULATOR_THREADS", std::to_string(*command.threads).c_str(), 1);
        } else {
            unsetenv("TABULATOR_THREADS");
        }
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        std::vector<char*> arguments;
        for (const std::string& word : command.words) {
            arguments.push_back(const_cast<char*>(word.c_str()));
        }
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Measured measured;
    measured.wallSeconds = clock.Seconds();
    measured.cpuSeconds =
        measuring::SecondsOf(usage.ru_utime) + measuring::SecondsOf(usage.ru_stime);
    measured.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "%s ended with status %d\n", command.words[0].c_str(), status);
        std::exit(1);
    }
    return measured;
}

std::string SelfPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return {path, length > 0 ? static_cast<size_t>(length) : 0};
}

// Times `subject` and `baseline` alternately and reports both and their ratios.
void SubjectAgainstBaseline(benchmark::State& state, const Command& subject,
                            const Command& baseline) {
    Measured subjectSum;
    Measured baselineSum;
    for (auto _ : state) {
        const Measured run = RunProcess(subject);
        subjectSum.Add(run);
        baselineSum.Add(RunProcess(baseline));
        state.SetIterationTime(run.wallSeconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cpu_s"] = subjectSum.cpuSeconds / n;
    state.counters["base_cpu_s"] = baselineSum.cpuSeconds / n;
    state.counters["cpu_ratio"] = subjectSum.cpuSeconds / baselineSum.cpuSeconds;
    state.counters["wall_ratio"] = subjectSum.wallSeconds / baselineSum.wallSeconds;
    state.counters["peak_MB"] = subjectSum.peakMegabytes;
    state.counters["base_peak_MB"] = baselineSum.peakMegabytes;
    state.counters["threads"] = subject.threads.value_or(
        static_cast<int>(ThreadsWanted(std::nullopt, std::thread::hardware_concurrency())));
}

const std::string kTabulator = TABULATOR_BINARY;

struct Run {
    const char* mode;  // "--series" or "--closed-form"
    const char* start;
    const char* end;
    const char* step;
    const char* precision;  // series only
};

const Run kSeriesFrom25 = {"--series", "25", "25.199999", "1e-6", "1e-12"};
// The lesson's slow run whole: 999,999 lines of about a hundred terms.
const Run kSeriesMillion = {"--series", "25", "25.999999", "1e-6", "1e-12"};
const Run kClosedForm = {"--closed-form", "0", "0.999999", "1e-6", nullptr};

std::vector<std::string> Print(const Run& run, std::vector<std::string> extra = {}) {
    std::vector<std::string> command = {kTabulator, "--print", run.mode, "--start", run.start,
                                        "--end",    run.end,   "--step", run.step};
    if (run.precision != nullptr) {
        command.insert(command.end(), {"--precision", run.precision});
    }
    command.insert(command.end(), extra.begin(), extra.end());
    return command;
}

// `command` on one thread.
Command OnOneThread(Command command) {
    command.threads = 1;
    return command;
}

std::vector<std::string> CoreDriver(const Run& run) {
    return {SelfPath(),
            "--core-driver",
            run.mode,
            run.start,
            run.end,
            run.step,
            run.precision != nullptr ? run.precision : ""};
}

void CommandLineAgainstCore(benchmark::State& state, const Run& run) {
    SubjectAgainstBaseline(state, Print(run), CoreDriver(run));
}
BENCHMARK_CAPTURE(CommandLineAgainstCore, series_from_25, kSeriesFrom25)
    ->Apply(measuring::ByHand<3>);
BENCHMARK_CAPTURE(CommandLineAgainstCore, closed_form, kClosedForm)->Apply(measuring::ByHand<5>);

void ClosedFormAgainstBareLoop(benchmark::State& state) {
    SubjectAgainstBaseline(
        state, Print(kClosedForm),
        Command({SelfPath(), "--bare-loop", kClosedForm.start, kClosedForm.end, kClosedForm.step}));
}
BENCHMARK(ClosedFormAgainstBareLoop)->Apply(measuring::ByHand<5>);

void CsvAgainstPrint(benchmark::State& state, const Run& run) {
    SubjectAgainstBaseline(state, Print(run, {"--csv"}), Print(run));
}
BENCHMARK_CAPTURE(CsvAgainstPrint, closed_form, kClosedForm)->Apply(measuring::ByHand<3>);
BENCHMARK_CAPTURE(CsvAgainstPrint, series_from_25, kSeriesFrom25)->Apply(measuring::ByHand<3>);

void XlsxAgainstFloor(benchmark::State& state) {
    const std::string book = "/tmp/tabulator-bench.xlsx";
    const std::string floor = "/tmp/tabulator-bench-floor.xlsx";
    SubjectAgainstBaseline(state, Print(kClosedForm, {"--xlsx", book}),
                           Command({SelfPath(), "--xlsx-floor", floor, "1000000"}));
    std::remove(book.c_str());
    std::remove(floor.c_str());
}
BENCHMARK(XlsxAgainstFloor)->Apply(measuring::ByHand<2>);

void XlsxAgainstPrint(benchmark::State& state) {
    const std::string book = "/tmp/tabulator-bench.xlsx";
    SubjectAgainstBaseline(state, Print(kClosedForm, {"--xlsx", book}), Print(kClosedForm));
    std::remove(book.c_str());
}
BENCHMARK(XlsxAgainstPrint)->Apply(measuring::ByHand<2>);

// Each front-end command on every thread against the same on one.
void AllThreadsAgainstOne(benchmark::State& state, const Command& command) {
    SubjectAgainstBaseline(state, command, OnOneThread(command));
}
BENCHMARK_CAPTURE(AllThreadsAgainstOne, print_series_million, Command{Print(kSeriesMillion)})
    ->Apply(measuring::ByHand<3>);
BENCHMARK_CAPTURE(AllThreadsAgainstOne, print_closed_form, Command{Print(kClosedForm)})
    ->Apply(measuring::ByHand<5>);
BENCHMARK_CAPTURE(AllThreadsAgainstOne, csv_series_from_25,
                  Command{Print(kSeriesFrom25, {"--csv"})})
    ->Apply(measuring::ByHand<2>);
BENCHMARK_CAPTURE(AllThreadsAgainstOne, csv_closed_form, Command{Print(kClosedForm, {"--csv"})})
    ->Apply(measuring::ByHand<3>);
BENCHMARK_CAPTURE(AllThreadsAgainstOne, xlsx_series_from_25,
                  Command{Print(kSeriesFrom25, {"--xlsx", "/tmp/tabulator-bench.xlsx"})})
    ->Apply(measuring::ByHand<2>);
BENCHMARK_CAPTURE(AllThreadsAgainstOne, xlsx_closed_form,
                  Command{Print(kClosedForm, {"--xlsx", "/tmp/tabulator-bench.xlsx"})})
    ->Apply(measuring::ByHand<2>);

// --csv against the printing floor, both on every thread.
void CsvAgainstPrintingFloor(benchmark::State& state) {
    SubjectAgainstBaseline(
        state, Command(Print(kClosedForm, {"--csv"})),
        Command({SelfPath(), "--csv-floor", kClosedForm.start, kClosedForm.end, kClosedForm.step}));
}
BENCHMARK(CsvAgainstPrintingFloor)->Apply(measuring::ByHand<5>);

// The data-entry run through the core library alone, its text to standard output.
int RunCoreDriver(char* argv[]) {
    const bool series = std::strcmp(argv[2], "--series") == 0;
    Replies answers = {argv[3], argv[4], argv[5]};
    if (series) {
        answers.emplace_back(argv[6]);
    }
    SweepState sweep;
    RunRecord record;
    ScriptedDialogues dialogues(series ? Answer::Yes : Answer::No, std::move(answers));
    RunDataEntry(sweep, dialogues, record);
    std::fwrite(sweep.CoordinatesText.data(), 1, sweep.CoordinatesText.size(), stdout);
    return 0;
}

int RunBareLoop(char* argv[]) {
    const std::string text =
        FloorClosedFormText(ReadNumber(argv[2]), ReadNumber(argv[3]), ReadNumber(argv[4]));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// The closed-form CSV's reals and nothing else: for each abscissa of the
// run, x, y, y*, |y - y*|, y's correct digits, κ and the digits the
// subtraction loses, computed and printed in their shortest form, blocks of
// rows on the shared pool's threads, written in order.
int RunCsvFloor(char* argv[]) {
    std::vector<double> xs;
    for (SweepAbscissas walk(ReadNumber(argv[2]), ReadNumber(argv[3]), ReadNumber(argv[4]));
         walk.InRange();) {
        xs.push_back(walk.Current());
        if (walk.Advance() != SweepAbscissas::Step::Moved) {
            break;
        }
    }
    constexpr size_t kRows = 2048;
    WorkerPool& pool = WorkerPool::Shared();
    std::vector<std::string> texts(pool.Threads());
    for (size_t first = 0; first < xs.size(); first += kRows * pool.Threads()) {
        const size_t last = std::min(first + kRows * pool.Threads(), xs.size());
        ForEachBlock(pool, last - first, kRows, [&](size_t from, size_t to) {
            std::string& text = texts[from / kRows];
            text.clear();
            for (size_t i = first + from; i < first + to; ++i) {
                const double y = ClosedFormValue(xs[i]);
                const ExactReference exact(xs[i]);
                const double error = exact.ErrorOf(y);
                const Conditioning conditioning = ConditioningOf(exact);
                for (const double value :
                     {xs[i], y, exact.Value(), error, exact.CorrectDigits(y, error),
                      conditioning.condition.value_or(0),
                      conditioning.formulaDigitsLost.value_or(0)}) {
                    AppendShortestNumber(text, value);
                    text.push_back(';');
                }
                text.append("\r\n");
            }
        });
        for (size_t block = 0; block * kRows < last - first; ++block) {
            std::fwrite(texts[block].data(), 1, texts[block].size(), stdout);
        }
    }
    return 0;
}

// A book of the closed-form table's shape: a heading row and `rows` rows of
// five numbers, the columns formatted, written as the program writes it.
int RunXlsxFloor(char* argv[]) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(argv[2], &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Таблица");
    lxw_format* numbers = workbook_add_format(book);
    format_set_num_format(numbers, "0.000E-0");
    for (lxw_col_t column = 0; column < 5; ++column) {
        worksheet_write_string(sheet, 0, column, "heading", nullptr);
    }
    const long rows = std::atol(argv[3]);
    for (long row = 1; row <= rows; ++row) {
        const double x = static_cast<double>(row) * 1e-6;
        for (lxw_col_t column = 0; column < 5; ++column) {
            worksheet_write_number(sheet, static_cast<lxw_row_t>(row), column,
                                   -x * 0.123456789012345 * (column + 1), numbers);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--core-driver") == 0) {
        return RunCoreDriver(argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--bare-loop") == 0) {
        return RunBareLoop(argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--xlsx-floor") == 0) {
        return RunXlsxFloor(argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--csv-floor") == 0) {
        return RunCsvFloor(argv);
    }
    return measuring::RunBenchmarks(argc, argv);
}
