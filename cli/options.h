#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

// The command line's options, as "tabulator --help" lists them.
enum class Option {
    Print,
    Series,
    ClosedForm,
    Start,
    End,
    Step,
    Precision,
    Csv,
    CsvComma,
    Xlsx,
    Plot,
    Size,
    Terms,
    Bits,
    RandomRounding,
    Seed,
    Help,
    Version,
};

// The program's arguments read as the command line's options: "--start 1",
// "--start=1" and "-start 1" alike.
class Arguments {
public:
    // `arguments` as the program got them, its own name first.
    explicit Arguments(QStringList arguments);

    // Why the arguments cannot be read as options, in words for UsageError
    // (an unknown option, a value missing), or none.
    //   {"tabulator", "--bogus"} -> "неизвестный параметр «--bogus»"
    std::optional<std::string> ParseProblem() const;
    // Why options that were read make no command (one missing, options that
    // do not go together), in words for UsageError, or none.
    //   {"tabulator", "--print", "--csv", "--csv-comma"} ->
    //     "укажите только один из параметров --csv и --csv-comma"
    std::optional<std::string> UsageProblem() const;

    bool Has(Option option) const;
    // The text given for an option that takes one; none where it is not given.
    std::optional<std::string> Text(Option option) const;
    // The plot's size from --size, 960 × 600 without it.
    std::pair<int, int> PlotSize() const;
    // The working precision from --bits, a double's without it.
    int Bits() const;
    // The sums from --random-rounding, and the seed from --seed (1 without it).
    int RandomRuns() const;
    std::uint64_t Seed() const;

private:
    const QCommandLineOption& Of(Option option) const;

    QStringList arguments_;
    std::vector<QCommandLineOption> options_;  // in the order of Option
    QCommandLineParser parser_;
    bool parsed_ = false;
};

// Whether an argument names one of the options, with or without its dashes
// and value ("--print", "-print", "--start=1").
//   NamesAnOption("--print") -> true; NamesAnOption("-session") -> false
bool NamesAnOption(std::string_view argument);
