/*
 * Runs the program from the command line. RunCommandLine turns argv into Arguments, refuses parse
 * and usage problems with exit status 2, answers --help and --version, then hands the work to
 * PrintTerms or Print. Print drives the data-entry run through CommandLineDialogues, which answers
 * each dialogue from the options; it then writes the run's text or CSV to StandardOutput and
 * afterwards any book and plot files. PrintTerms reads X and the precision itself, then either
 * breaks the series down term by term or passes to PrintRandomRounding. On every path results go
 * to standard output and messages to standard error, and a pipe closed by the reader is not
 * treated as a failure.
 */
#include "cli/commandline.h"

#include <csignal>
#include <optional>
#include <string>
#include <string_view>

#include <QStringList>

#include "analysis/randomrounding.h"
#include "analysis/seriesbreakdown.h"
#include "analysis/workingprecision.h"
#include "cli/options.h"
#include "cli/terminal.h"
#include "evaluation/tabulation.h"
#include "files/atomicfile.h"
#include "messages/runmessages.h"
#include "messages/usage.h"
#include "numtext/arithmeticfault.h"
#include "numtext/readnumber.h"
#include "table/csv.h"
#include "table/randomroundingtext.h"
#include "table/termstable.h"
#include "table/xlsx.h"

namespace {

// The process's exit statuses. kRefusedOrStopped also covers standard output or a requested file
// that could not be written.
enum ExitStatus { kCompleted = 0, kRefusedOrStopped = 1, kWrongUsage = 2, kArithmeticFault = 3 };

// The CSV's form the options ask for, or none for the coordinates text.
std::optional<DecimalMark> CsvMark(const Arguments& arguments) {
    // Both CSV options cannot reach here together, because UsageProblem refuses that pair before
    // any run starts.
    if (arguments.Has(Option::CsvComma)) {
        return DecimalMark::Comma;
    }
    if (arguments.Has(Option::Csv)) {
        return DecimalMark::Point;
    }
    return std::nullopt;
}

// Writes the book and the plot asked for, telling of a failure; whether all went.
bool WriteFiles(const Arguments& arguments, const Tabulation& run, const PlotWriter& writePlot) {
    // Cleared by tell on the first failure. Every requested file is still attempted, so a failed
    // book does not prevent the plot from being written.
    bool written = true;
    const auto tell = [&written](const std::string& path, const QString& cause) {
        if (!cause.isEmpty()) {
            PrintError(FileFailure(path, cause.toStdString()));
            written = false;
        }
    };
    // WriteFileAtomicallyBy is given a callback that writes the book to the file name it receives.
    // Its returned text is the cause of a failure, and empty text means success.
    if (const std::optional<std::string> path = arguments.Text(Option::Xlsx)) {
        tell(*path,
             WriteFileAtomicallyBy(QString::fromStdString(*path), [&run](const std::string& file) {
                 return WriteTableXlsx(run.record, file, "tabulator " TABULATOR_VERSION);
             }));
    }
    if (const std::optional<std::string> path = arguments.Text(Option::Plot)) {
        const auto [width, height] = arguments.PlotSize();
        // writePlot returns a std::string cause, so it is converted here to give tell a single
        // form.
        tell(*path, QString::fromStdString(writePlot(run.record, *path, width, height)));
    }
    return written;
}

// "tabulator --print": the data-entry run, its text or table on standard output.
int Print(const Arguments& arguments, const PlotWriter& writePlot) {
    // --series answers the yes/no choice with Yes, otherwise No. The four texts go in the order
    // the run asks for them (start, end, step, precision), and an absent option gives nullopt,
    // which makes AskText fall back to the box's default.
    CommandLineDialogues dialogues(
        arguments.Has(Option::Series) ? Answer::Yes : Answer::No,
        {arguments.Text(Option::Start), arguments.Text(Option::End), arguments.Text(Option::Step),
         arguments.Text(Option::Precision)});
    Tabulation run;
    int status = kCompleted;
    std::optional<std::string> faultMessage;
    try {
        const RunOutcome& outcome = EnterRun(run, dialogues);
        TellOutcome(dialogues, outcome, run.record, {}, ReadIn::CommandLine);
        // Any outcome other than Completed, such as a refusal or a stopped sweep, becomes status
        // 1.
        status = outcome.status == RunStatus::Completed ? kCompleted : kRefusedOrStopped;
    } catch (const ArithmeticFault& fault) {
        status = kArithmeticFault;
        // The message is built here while the record still holds the lines made before the fault.
        // It is printed only after standard output is finished, so the partial table comes first.
        faultMessage = FaultMessage(fault, LinesBeforeFault(run.record), ReadIn::CommandLine);
    }
    StandardOutput output;
    // The output is written after a refusal, a stop or a fault as well, so lines made before the
    // stop still reach standard output.
    if (const std::optional<DecimalMark> mark = CsvMark(arguments)) {
        WriteTableCsv(run.record, output, *mark);
    } else {
        output.Write(run.Text());
    }
    const bool written = output.Finish();
    if (faultMessage) {
        PrintMessage(kFaultTitle, *faultMessage);
    }
    // Files are written whatever the run's status.
    const bool filesWritten = WriteFiles(arguments, run, writePlot);
    // A write failure only lowers a completed status; a status of 1 or 3 is kept. A closed pipe by
    // itself is no failure. For example, if the reader quits early and the files succeed, the
    // status stays 0, but a full disk on standard output gives 1.
    if (((!written && !output.PipeClosed()) || !filesWritten) && status == kCompleted) {
        status = kRefusedOrStopped;
    }
    return status;
}

// "tabulator --terms X --random-rounding N": the series at X summed N times,
// each operation rounded up or down at random.
int PrintRandomRounding(double x, double precision, const Arguments& arguments) {
    RandomRoundingEstimate estimate;
    try {
        // UsageProblem has already refused an unreadable run count or seed, so the defaults apply
        // only to options that were left out.
        estimate = EstimateByRandomRounding(x, precision, arguments.RandomRuns(), arguments.Seed());
    } catch (const ArithmeticFault& fault) {
        // Zero because this estimate reports no term steps before the fault.
        PrintMessage(kFaultTitle, TermsFaultMessage(fault, 0));
        return kArithmeticFault;
    }
    StandardOutput output;
    output.Write(RandomRoundingText(estimate));
    // Finish runs first and is what sets PipeClosed, so the order of the two calls matters.
    return output.Finish() || output.PipeClosed() ? kCompleted : kRefusedOrStopped;
}

// "tabulator --terms X": the series at X term by term.
int PrintTerms(const Arguments& arguments) {
    double x = 0;
    double precision = 0;
    try {
        // Text(Option::Terms) holds a value here, because RunCommandLine calls this function only
        // when --terms is given.
        x = ReadNumber(*arguments.Text(Option::Terms));
        precision = ReadNumber(arguments.Text(Option::Precision).value_or(DefaultPrecisionText()));
    } catch (const ArithmeticFault& fault) {
        PrintMessage(kFaultTitle, FaultMessage(fault, LinesBefore::None, ReadIn::CommandLine));
        return kArithmeticFault;
    }
    // The negated comparison also refuses a NaN, for which precision > 0 is false. "0" and "-1"
    // are refused as well.
    if (!(precision > 0)) {
        PrintMessage(kRefusalTitle, ReasonMessage(RunReason::PrecisionNotPositive, RunRecord{},
                                                  RunLimits{}, ReadIn::CommandLine));
        return kRefusedOrStopped;
    }
    if (arguments.Has(Option::RandomRounding)) {
        return PrintRandomRounding(x, precision, arguments);
    }
    const int bits = arguments.Bits();
    // The default bit count takes the plain double path. Any other count from --bits sums at that
    // many bits.
    const SeriesBreakdown breakdown = bits == kDoubleBits
                                          ? BreakDownSeries(x, precision)
                                          : BreakDownSeriesAtBits(x, precision, bits);
    StandardOutput output;
    if (const std::optional<DecimalMark> mark = CsvMark(arguments)) {
        WriteTermsCsv(breakdown, output, *mark);
    } else {
        output.Write(TermsText(breakdown));
    }
    const bool written = output.Finish();
    // The fault is reported after the output, which already holds the steps made before it.
    // breakdown.steps.size() tells the message how many there were.
    if (breakdown.fault) {
        PrintMessage(kFaultTitle, TermsFaultMessage(*breakdown.fault, breakdown.steps.size()));
        return kArithmeticFault;
    }
    return written || output.PipeClosed() ? kCompleted : kRefusedOrStopped;
}

// Writes a short text to standard output: the help or the version.
int PrintText(std::string_view text) {
    StandardOutput output;
    output.Write(text);
    return output.Finish() || output.PipeClosed() ? kCompleted : kRefusedOrStopped;
}

}  // namespace

bool IsCommandLineStart(int argc, char* argv[]) {
    // Starts at 1 so the program's own name is never taken as an option. A single matching
    // argument anywhere is enough.
    for (int i = 1; i < argc; ++i) {
        if (NamesAnOption(argv[i])) {
            return true;
        }
    }
    return false;
}

int RunCommandLine(int argc, char* argv[], const PlotWriter& writePlot) {
    // This must come before any output; otherwise a write to a closed pipe would end the process
    // instead of failing with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);  // a closed pipe shows as EPIPE, handled quietly
    // No application object: a plot written later makes its own, offscreen.
    QStringList given;
    // argv[0] is kept because Arguments expects the program's name first. fromLocal8Bit decodes
    // each argument in the locale's encoding.
    for (int i = 0; i < argc; ++i) {
        given.append(QString::fromLocal8Bit(argv[i]));
    }
    const Arguments arguments(given);
    // Parse problems come before --help, so "--help --bogus" is a usage error. --help and
    // --version come before usage problems, so "--help" alone passes even though the rules would
    // otherwise demand --print.
    if (const std::optional<std::string> problem = arguments.ParseProblem()) {
        PrintError(UsageError(*problem));
        return kWrongUsage;
    }
    if (arguments.Has(Option::Help)) {
        return PrintText(kCommandLineHelp);
    }
    if (arguments.Has(Option::Version)) {
        return PrintText("tabulator " TABULATOR_VERSION "\n");
    }
    if (const std::optional<std::string> problem = arguments.UsageProblem()) {
        PrintError(UsageError(*problem));
        return kWrongUsage;
    }
    // --print and --terms together have already been refused, so only one of the two paths can be
    // asked for.
    return arguments.Has(Option::Terms) ? PrintTerms(arguments) : Print(arguments, writePlot);
}
