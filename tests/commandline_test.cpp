// The built program run as a user runs it from a shell: no display, the
// answers on the command line, the text on standard output.

#include "cli/commandline.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/randomrounding.h"
#include "analysis/seriesbreakdown.h"
#include "analysis/workingprecision.h"
#include "evaluation/formulas.h"
#include "evaluation/sweep.h"
#include "support/scripteddialogues.h"
#include "support/testconstants.h"
#include "table/csv.h"
#include "table/randomroundingtext.h"
#include "table/termstable.h"

// The process's own environment; RunProgram walks it to build the child's filtered copy, while
// StillRunningAfterStart hands it to the child unchanged.
extern char** environ;

namespace {

// What a finished run left behind. A Finished returned early, when a pipe or the spawn fails,
// keeps the default status -1 and empty text, so every status check on it fails.
struct Finished {
    int status = -1;  // the exit status; -1 when ended by a signal
    std::string out;
    std::string err;
};

// The strings as a C array of pointers, ending in a null pointer, as
// posix_spawn takes its arguments and environment.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    // Each pointer points into a string's own buffer, so the strings must outlive the returned
    // vector and must not be resized meanwhile; this is why the parameter is a non-const
    // reference, since only the non-const data() gives a char*.
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    // posix_spawn finds the end of argv and envp by this terminating null pointer.
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program with `arguments`, without a display. With `keepOutput`,
// closes its standard output after that many bytes, as `| head -c` would.
Finished RunProgram(const std::vector<std::string>& arguments,
                    std::optional<size_t> keepOutput = std::nullopt) {
    // The child's environment is ours minus the three display variables, which is what runs it
    // "without a display". rfind(prefix, 0) can match only at position 0, so each test is a
    // starts-with check.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            entry.rfind("QT_QPA_PLATFORM=", 0) != 0) {
            environment.push_back(entry);
        }
    }
    std::vector<char*> envp = Pointers(environment);
    // argv[0] is also the path that posix_spawn runs, and posix_spawn does not search PATH, so
    // TABULATOR_BINARY must be a usable path.
    std::vector<std::string> argvStrings = {TABULATOR_BINARY};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = Pointers(argvStrings);

    // One pipe per stream keeps standard output and standard error apart in Finished.
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    // In the child the write ends become descriptors 1 and 2, and its copies of the read ends are
    // closed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t child = 0;
    // posix_spawn reports failure through its return value rather than through errno.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write ends. Otherwise read would never return 0, because a
    // writer would still be open, and the loop below would never end.
    close(outPipe[1]);
    close(errPipe[1]);
    Finished finished;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return finished;
    }
    // Both read ends are polled together, so the child is never left blocked on a full pipe for
    // one stream while the parent waits on the other.
    std::array<pollfd, 2> ends = {{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::array<std::string*, 2> into = {&finished.out, &finished.err};
    // `open` counts the read ends still open; the loop ends once both are closed by end of file, a
    // read error, or enough output.
    for (int open = 2; open > 0;) {
        // Timeout -1 waits without limit. poll ignores entries whose fd is negative, which is how
        // closed ends drop out.
        poll(ends.data(), ends.size(), -1);
        for (size_t i = 0; i < ends.size(); ++i) {
            // revents is also set on hangup; the read that follows then returns 0 and the end gets
            // closed.
            if (ends[i].fd < 0 || ends[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t got = read(ends[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<size_t>(got));
            }
            // Only standard output is cut short. The check runs after a whole read, so out can
            // hold more than keepOutput bytes: with keepOutput 4096, one 65536-byte read leaves
            // all 65536.
            const bool enough = i == 0 && keepOutput && finished.out.size() >= *keepOutput;
            if (got <= 0 || enough) {
                // Closing our read end means the child's further writes meet a pipe with no
                // reader, as under `| head -c`.
                close(ends[i].fd);
                ends[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // The child is reaped only after both streams are done; it may still be running until then.
    waitpid(child, &status, 0);
    // A child ended by a signal, such as SIGPIPE, gets -1, so tests can tell it apart from a
    // normal exit.
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

// Starts the program with `arguments` and tells whether it is still running,
// a window up, after a while; `err` gets what it wrote to standard error.
bool StillRunningAfterStart(std::vector<std::string> arguments, std::string& err) {
    // `arguments` is taken by value so the binary's path can be put in front without touching the
    // caller's vector.
    arguments.insert(arguments.begin(), TABULATOR_BINARY);
    std::vector<char*> argv = Pointers(arguments);
    int errPipe[2];
    if (pipe(errPipe) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t child = 0;
    // Unlike RunProgram, the environment goes through unfiltered, and standard output is left as
    // ours.
    posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(errPipe[1]);
    // The child is checked every 50 ms for up to 1500 ms, so at most 30 checks. waitpid with
    // WNOHANG returns 0 while it still runs and reaps it once it has exited.
    constexpr int kPatienceMs = 1500;
    int status = 0;
    bool running = true;
    for (int waited = 0; waited < kPatienceMs && running; waited += 50) {
        usleep(50'000);
        running = waitpid(child, &status, WNOHANG) == 0;
    }
    // A child still alive is killed and then reaped, so no zombie is left behind.
    if (running) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    // The child is gone by now and our write end is closed, so reading until read returns 0
    // collects all it wrote to standard error.
    char buffer[4096];
    for (ssize_t got; (got = read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, static_cast<size_t>(got));
    }
    close(errPipe[0]);
    // True means the child had to be killed: it outlived the patience.
    return running;
}

// Each command line is refused as wrong usage: status 2, nothing printed,
// and on standard error the program's name and where its usage is told.
void ExpectEachRefusedAsUsage(const std::vector<std::vector<std::string>>& commandLines) {
    // Each row needs at least one argument, since its last argument labels the failures.
    for (const std::vector<std::string>& arguments : commandLines) {
        const Finished finished = RunProgram(arguments);
        SCOPED_TRACE(arguments.back());
        EXPECT_EQ(finished.status, 2);
        EXPECT_EQ(finished.out, "");
        // The error must start with "tabulator: " and also point to the help command.
        EXPECT_EQ(finished.err.rfind("tabulator: ", 0), 0u) << finished.err;
        EXPECT_NE(finished.err.find("tabulator --help"), std::string::npos) << finished.err;
    }
}

// The program's own options start the command line with one dash or two, while toolkit options
// (-session, -platform, -style), unknown options and bare words leave the window start.
TEST(StartUp, OnlyTheCommandLinesOwnOptionsMakeACommandLine) {
    const struct {
        std::vector<std::string> arguments;
        bool commandLine;
    } rows[] = {
        {{}, false},
        {{"--print", "--closed-form"}, true},
        {{"-print", "-closed-form"}, true},
        {{"--start=1"}, true},
        {{"-h"}, true},
        {{"--version"}, true},
        {{"-v"}, true},
        {{"--csv-comma"}, true},
        {{"--xlsx=book.xlsx"}, true},
        {{"--plot", "plot.png"}, true},
        {{"-size", "10x10"}, true},
        {{"--terms", "1"}, true},
        {{"-session", "1234_5678"}, false},
        {{"-platform", "xcb"}, false},
        {{"-style", "fusion", "-reverse"}, false},
        {{"--bogus"}, false},
        {{"print"}, false},
    };
    for (const auto& row : rows) {
        std::vector<std::string> arguments = {"tabulator"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        // argv has no terminating null here; IsCommandLineStart is given the count, which includes
        // the program name, so the empty row gives 1.
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        SCOPED_TRACE(arguments.size() > 1 ? arguments[1] : "(none)");
        EXPECT_EQ(IsCommandLineStart(static_cast<int>(argv.size()), argv.data()), row.commandLine);
    }
}

// Started the way a session manager restarts it, with -session, the program must open its window
// (on the offscreen platform) and must not report the option as unknown.
TEST(StartUp, SessionManagersRestartOpensTheWindow) {
    std::string err;
    EXPECT_TRUE(StillRunningAfterStart({"-session", "1234_5678", "-platform", "offscreen"}, err))
        << err;
    EXPECT_EQ(err.find("неизвестный параметр"), std::string::npos) << err;
}

// The default runs are compared byte for byte with stored texts, and standard error must stay
// empty.
TEST(CommandLine, DefaultRunsByteForByte) {
    const struct {
        const char* mode;
        const char* text;
    } rows[] = {{"--closed-form", kClosedFormDefaultText}, {"--series", kSeriesDefaultText}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        const Finished run = RunProgram({"--print", row.mode});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, row.text);
        EXPECT_EQ(run.err, "");
    }
}

// A refusal and a fault: the lines made, the words for the command line on
// standard error, and the status that tells them apart.
TEST(CommandLine, RefusalAndFaultGoToStandardErrorInWordsForTheCommandLine) {
    // Each case holds the exact standard output and standard error expected, plus the exit status:
    // 1 for refused input, 3 for a fault.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* out;
        const char* err;
    };
    // In the second case x takes 1, 100, 199 and 298. Only the line for 1 is printed,
    // "\r\n"-terminated, so the run faults at the next x, 100, and keeps the line made before.
    const Case cases[] = {
        // "0,1" reads as 0, exactly as the step box's text would.
        {{"--print", "--closed-form", "--step", "0,1"},
         1,
         "",
         "Недопустимые данные\n"
         "Шаг равен нулю: значение Х не будет меняться, и перебор не закончится.\n"
         "Запустите снова с --step, отличным от нуля.\n"},
        // A fault keeps the earlier lines.
        {{"--print", "--series", "--start", "1", "--end", "300", "--step", "99"},
         3,
         "(1.0;-1.416146651702)\r\n",
         "Ошибка вычисления\nВычисление прервано.\n"
         "Переполнение при возведении в степень: число вышло за пределы допустимого "
         "диапазона.\nТочки, полученные до ошибки, сохранены.\n"
         "Члены ряда при таком |Х| слишком велики. Запустите снова с меньшим |Х| (--start, "
         "--end) или с большей --precision, чтобы ряд останавливался раньше, или с "
         "--closed-form: формула 2((cos(x))^2-1) не переполняется.\n"},
    };
    for (const Case& c : cases) {
        const Finished finished = RunProgram(c.arguments);
        EXPECT_EQ(finished.status, c.status) << c.arguments[1];
        EXPECT_EQ(finished.out, c.out);
        EXPECT_EQ(finished.err, c.err);
    }
}

// The warning heads standard error, yet the run completes with status 0. Its CSV must equal that
// of a scripted window run answered Yes, where a std::nullopt reply matches an option left off the
// command line.
TEST(CommandLine, WarningStillCompletes) {
    const Finished warned =
        RunProgram({"--print", "--series", "--start=10", "--end", "16", "--step", "1", "--csv"});
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err.rfind("Точность не гарантирована\n", 0), 0u) << warned.err;
    EXPECT_EQ(warned.out,
              TableCsv(RunScripted(Answer::Yes, {"10", "16", "1", std::nullopt}).record));
}

// In the scripted runs, Yes goes with the series and No with the closed form, as in the random
// runs at the end of the file.
TEST(CommandLine, NegativeValuesAndDefaults) {
    EXPECT_EQ(RunProgram({"--print", "--closed-form", "--start", "-1", "--end", "-0.5"}).out,
              RunScripted(Answer::No, {"-1", "-0.5", std::nullopt}).state.CoordinatesText);
    EXPECT_EQ(RunProgram({"--print", "--series", "--precision", "1e-3", "--step", ".25"}).out,
              RunScripted(Answer::Yes, {std::nullopt, std::nullopt, ".25", "1e-3"})
                  .state.CoordinatesText);
}

// The rows cover an unknown option, two modes or none, a stray word, an option lacking its value,
// --precision with the closed form, and --terms mixed with print options. They also cover --bits,
// --random-rounding and --seed out of range, outside --terms, or combined wrongly; the last seed
// is one more than the largest 64-bit unsigned value.
TEST(CommandLine, WrongUsageIsStatusTwo) {
    const std::vector<std::vector<std::string>> rows = {
        {"--print", "--bogus"},
        {"--print", "--series", "--closed-form"},
        {"--print"},
        {"--print", "--closed-form", "--precision", "1"},
        {"--series"},
        {"--print", "--closed-form", "extra"},
        {"--print", "--closed-form", "--start"},
        {"--terms", "1", "--print", "--series"},
        {"--terms", "1", "--series"},
        {"--terms", "1", "--step", "2"},
        {"--terms"},
        {"--print", "--series", "--bits", "64"},
        {"--terms", "1", "--bits", "1"},
        {"--terms", "1", "--bits", "1025"},
        {"--terms", "1", "--bits", "64.5"},
        {"--terms", "1", "--bits"},
        {"--print", "--series", "--random-rounding", "20"},
        {"--terms", "1", "--random-rounding", "1"},
        {"--terms", "1", "--random-rounding", "1001"},
        {"--terms", "1", "--random-rounding", "20", "--bits", "64"},
        {"--terms", "1", "--random-rounding", "20", "--csv"},
        {"--terms", "1", "--seed", "5"},
        {"--terms", "1", "--random-rounding", "20", "--seed", "-1"},
        {"--terms", "1", "--random-rounding", "20", "--seed", "18446744073709551616"},
    };
    ExpectEachRefusedAsUsage(rows);
}

// The help must start with its usage heading and name every option and the exit-code section; the
// version line is built from TABULATOR_VERSION.
TEST(CommandLine, HelpAndVersion) {
    const Finished help = RunProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Использование:\n", 0), 0u);
    for (const char* option :
         {"--print", "--series", "--closed-form", "--start", "--end", "--step", "--precision",
          "--csv", "--csv-comma", "--xlsx", "--plot", "--size", "--terms", "--bits",
          "--random-rounding", "--seed", "Коды завершения"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Finished version = RunProgram({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tabulator " TABULATOR_VERSION "\n");
    // The bits the help and the refusal name are the working precisions' own range.
    const std::string range =
        "от " + std::to_string(kFewestBits) + " до " + std::to_string(kMostBits);
    EXPECT_NE(help.out.find("(" + range + "; у double " + std::to_string(kDoubleBits)),
              std::string::npos);
    const Finished tooFew = RunProgram({"--terms", "1", "--bits", std::to_string(kFewestBits - 1)});
    EXPECT_EQ(tooFew.status, 2);
    EXPECT_NE(tooFew.err.find("целое число бит " + range + "\n"), std::string::npos) << tooFew.err;
}

// The output is compared with TermsText, which is fed the same breakdown the program should make
// at the default precision as it is read from text.
TEST(CommandLineTerms, PrintsTheSeriesTermByTerm) {
    const double precision = kDefaultPrecisionAsRead;  // the box's default text, read
    const Finished text = RunProgram({"--terms", "15"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, TermsText(BreakDownSeries(15, precision)));
    const Finished csv = RunProgram({"--terms", "15", "--precision", "1e-9", "--csv"});
    EXPECT_EQ(csv.status, 0);
    TextSink expected;
    WriteTermsCsv(BreakDownSeries(15, 1e-9), expected);
    EXPECT_EQ(csv.out, expected.text);
    // The last partial sum is the run's y at 15 to the bit.
    const std::string lastRow = csv.out.substr(csv.out.rfind("\r\n", csv.out.size() - 3) + 2);
    // The partial sum is the third field: it starts after the second ';'. For a row "45;t;s;…"
    // sumStart points at s.
    const size_t sumStart = lastRow.find(';', lastRow.find(';') + 1) + 1;
    // Parsing the printed sum back must give the run's double exactly, so the CSV has to print
    // enough digits to round-trip.
    EXPECT_EQ(std::stod(lastRow.substr(sumStart, lastRow.find(';', sumStart) - sumStart)),
              SeriesValue(15, 1e-9).Sum);
}

// At other working precisions: x = 20 summed at 113 bits ends within the
// precision, where a double's sum is off by more than 1.
TEST(CommandLineTerms, BitsSumsAtThatPrecision) {
    const double precision = kDefaultPrecisionAsRead;
    // At 113 bits the CSV must match the breakdown at those bits, and the last step's error must
    // come within the precision.
    const Finished wide = RunProgram({"--terms", "20", "--bits", "113", "--csv"});
    EXPECT_EQ(wide.status, 0);
    TextSink expected;
    WriteTermsCsv(BreakDownSeriesAtBits(20, precision, 113), expected);
    EXPECT_EQ(wide.out, expected.text);
    EXPECT_LE(BreakDownSeriesAtBits(20, precision, 113).steps.back().error, precision);
    const Finished text = RunProgram({"--terms", "20", "--bits", "113"});
    EXPECT_EQ(text.out.rfind("Разбор ряда при x = 20, точность 1.9753086e-05, рабочая точность "
                             "113 бит; ",
                             0),
              0u)
        << text.out;
    // So few bits that the rounding bound holds for no term: the bound is left
    // empty, the terms are still told (at 3 bits (2x)^2 = 100 rounds to 96).
    const Finished few = RunProgram({"--terms", "5", "--bits", "3", "--csv"});
    EXPECT_EQ(few.status, 0) << few.err;
    // At 3 bits the first row holds -48 as both the term and the partial sum.
    EXPECT_NE(few.out.find("\r\n1;-48;-48;"), std::string::npos) << few.out;
    EXPECT_NE(few.out.find(";да;\r\n"), std::string::npos) << "no bound after the guarantee";
    // 53 bits is the run's own sum, the default.
    EXPECT_EQ(RunProgram({"--terms", "20", "--bits", "53"}).out, RunProgram({"--terms", "20"}).out);
}

TEST(CommandLineTerms, EndsAsPrintDoes) {
    // An overflow at x = 40 gives status 3, and the terms up to row 80 stay on standard output.
    const Finished fault = RunProgram({"--terms", "40"});
    EXPECT_EQ(fault.status, 3);
    EXPECT_NE(fault.out.find("\n80  "), std::string::npos);  // the terms before the overflow
    EXPECT_NE(fault.err.find("Члены ряда до ошибки (80) показаны."), std::string::npos)
        << fault.err;
    // A zero precision is refused input, status 1, with nothing printed.
    const Finished refused = RunProgram({"--terms", "1", "--precision", "0"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("Недопустимые данные\nТочность должна быть больше нуля", 0), 0u);
    // 1e400 lies beyond the double range: it is a fault in reading the number, status 3, not a
    // usage refusal.
    const Finished unreadable = RunProgram({"--terms", "1e400"});
    EXPECT_EQ(unreadable.status, 3);
    EXPECT_NE(unreadable.err.find("при чтении введённого числа"), std::string::npos);
}

TEST(CommandLineTerms, RandomRoundingTellsTheSumsAndTheirDigits) {
    // With a fixed seed the text must equal RandomRoundingText of the same estimate, and a second
    // run must repeat it exactly; "\n7\t" is the row of the seventh sum.
    const Finished first = RunProgram(
        {"--terms", "20", "--random-rounding", "7", "--seed", "9", "--precision", "1e-16"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, RandomRoundingText(EstimateByRandomRounding(20, 1e-16, 7, 9)));
    EXPECT_EQ(first.out.rfind("Случайное округление ряда при x = 20, точность 1e-16: 7 сумм,", 0),
              0U);
    EXPECT_NE(first.out.find("\n7\t"), std::string::npos);
    EXPECT_EQ(RunProgram({"--terms", "20", "--random-rounding", "7", "--seed", "9", "--precision",
                          "1e-16"})
                  .out,
              first.out);
    // Without --seed the seed is 1; N is read as given.
    const Finished defaults = RunProgram({"--terms", "0.5", "--random-rounding", "3"});
    EXPECT_EQ(defaults.out, RandomRoundingText(EstimateByRandomRounding(
                                0.5, kDefaultPrecisionAsRead, 3, kDefaultRandomSeed)));
    // Unlike --terms alone, a fault under --random-rounding leaves standard output empty.
    const Finished fault = RunProgram({"--terms", "40", "--random-rounding", "3"});
    EXPECT_EQ(fault.status, 3);
    EXPECT_EQ(fault.out, "");
    EXPECT_NE(fault.err.find("Переполнение"), std::string::npos) << fault.err;
}

// The width and height a PNG's header gives.
std::pair<int, int> PngSize(const std::string& png) {
    // The PNG signature takes 8 bytes and the IHDR chunk's length and type take 8 more, so the
    // width and height are big-endian 32-bit values at offsets 16 and 20. Each byte goes through
    // unsigned char so values of 0x80 and above do not sign-extend.
    const auto big = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    // A short or missing file gives {0, 0}, which fails the size comparison instead of reading
    // past the data.
    return png.size() > 24 ? std::pair{big(16), big(20)} : std::pair{0, 0};
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a fresh folder under /tmp, removed with all its contents afterwards.
class CommandLineFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; its
        // result is copied into folder_ before the array goes away.
        char pattern[] = "/tmp/tabulator-files-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    std::string folder_;
};

// The plot's format follows the suffix, in upper case too. Standard output must match the run
// without --plot, a PNG takes its size from --size, and an SVG given no --size has the viewBox 960
// by 600.
TEST_F(CommandLineFiles, PlotIsWrittenInTheFormItsSuffixNamesBesideTheText) {
    const std::vector<std::string> run = {"--print", "--series", "--start", "0", "--end", "3"};
    std::vector<std::string> png = run;
    png.insert(png.end(), {"--plot", Path("plot.png"), "--size", "640x400"});
    const Finished drawn = RunProgram(png);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");  // the toolkit's own notes are kept off standard error
    EXPECT_EQ(drawn.out, RunProgram(run).out);
    EXPECT_EQ(PngSize(ReadFile(Path("plot.png"))), (std::pair{640, 400}));
    std::vector<std::string> svg = run;
    svg.insert(svg.end(), {"--plot", Path("plot.SVG")});
    EXPECT_EQ(RunProgram(svg).status, 0);
    EXPECT_NE(ReadFile(Path("plot.SVG")).find("viewBox=\"0 0 960 600\""), std::string::npos);
    std::vector<std::string> pdf = run;
    pdf.insert(pdf.end(), {"--plot", Path("plot.pdf")});
    EXPECT_EQ(RunProgram(pdf).status, 0);
    EXPECT_EQ(ReadFile(Path("plot.pdf")).rfind("%PDF", 0), 0u);
}

TEST_F(CommandLineFiles, BookAndCommaCsv) {
    // The workbook must start with the zip signature "PK". --csv-comma prints CSV with a UTF-8
    // byte order mark, ';' between fields and a decimal comma.
    const Finished book =
        RunProgram({"--print", "--closed-form", "--xlsx", Path("table.xlsx"), "--csv-comma"});
    EXPECT_EQ(book.status, 0) << book.err;
    EXPECT_EQ(ReadFile(Path("table.xlsx")).rfind("PK", 0), 0u);  // a zip, as a book is
    EXPECT_EQ(book.out.rfind("\xEF\xBB\xBF№;x;y;", 0), 0u);
    EXPECT_NE(book.out.find("\r\n1;0,1;-0,01993342215875815;"), std::string::npos);
}

TEST_F(CommandLineFiles, FileThatCannotBeWrittenIsStatusOneWithItsCause) {
    // Both files target a folder that does not exist. The text is still printed, the status is 1,
    // and each file is named in its own message.
    const Finished failed = RunProgram({"--print", "--closed-form", "--plot", Path("none/plot.png"),
                                        "--xlsx", Path("none/t.xlsx")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out, "");  // the text is still written
    EXPECT_NE(failed.err.find("tabulator: не удалось сохранить файл «" + Path("none/plot.png") +
                              "»: папка «" + Path("none") + "» не найдена\n"),
              std::string::npos)
        << failed.err;
    EXPECT_NE(failed.err.find("«" + Path("none/t.xlsx") + "»"), std::string::npos);
}

TEST_F(CommandLineFiles, WrongFileOptionsAreStatusTwo) {
    // Refused are an unknown suffix, sizes malformed or too small or too large, --size without
    // --plot, both CSV forms together, and --plot with --terms.
    const std::vector<std::vector<std::string>> rows = {
        {"--print", "--closed-form", "--plot", Path("plot.jpg")},
        {"--print", "--closed-form", "--plot", Path("plot.png"), "--size", "640"},
        {"--print", "--closed-form", "--plot", Path("plot.png"), "--size", "9x9"},
        {"--print", "--closed-form", "--plot", Path("plot.png"), "--size", "63x400"},
        {"--print", "--closed-form", "--plot", Path("plot.png"), "--size", "640x10001"},
        {"--print", "--closed-form", "--plot", Path("plot.png"), "--size", "640x"},
        {"--print", "--closed-form", "--size", "640x400"},
        {"--print", "--closed-form", "--csv", "--csv-comma"},
        {"--terms", "1", "--plot", Path("plot.png")},
    };
    ExpectEachRefusedAsUsage(rows);
}

TEST(CommandLine, ClosedPipeEndsQuietly) {
    // Standard output is dropped after 4096 bytes of a million-line run; the program must then
    // exit with status 0 and write nothing to standard error rather than die of SIGPIPE, which
    // would show as -1.
    const Finished cut = RunProgram(
        {"--print", "--closed-form", "--start", "1", "--end", "1000000", "--step", "1"}, 4096);
    EXPECT_EQ(cut.status, 0);  // not killed by a signal
    EXPECT_EQ(cut.err, "");
}

TEST(CommandLine, PrintsWhatAScriptedWindowRunHoldsOnRandomAnswers) {
    std::mt19937 random(9);
    std::uniform_real_distribution<double> start(-12, 12);
    // The length may be negative, so the end may lie below the start; the step, (last - first) /
    // lines, then takes the same sign.
    std::uniform_real_distribution<double> length(-6, 12);
    std::uniform_int_distribution<int> lines(1, 200);
    for (int run = 0; run < 12; ++run) {
        const bool series = run % 2 == 0;
        const double first = start(random);
        const double last = first + length(random);
        const std::string step = std::to_string((last - first) / lines(random));
        std::vector<std::string> arguments = {"--print", series ? "--series" : "--closed-form",
                                              "--start", std::to_string(first),
                                              "--end",   std::to_string(last),
                                              "--step",  step};
        // The command line and the scripted replies get the very same to_string texts, rounded to
        // six decimals, so both read identical numbers.
        Replies replies = {std::to_string(first), std::to_string(last), step};
        if (series) {
            arguments.insert(arguments.end(), {"--precision", "1e-8"});
            replies.emplace_back("1e-8");
        }
        SCOPED_TRACE("run " + std::to_string(run));
        const Finished finished = RunProgram(arguments);
        EXPECT_EQ(finished.out,
                  RunScripted(series ? Answer::Yes : Answer::No, replies).state.CoordinatesText);
    }
}

}  // namespace
