/*
 * Reads the program's arguments as the command line's options with QCommandLineParser. One table,
 * kOptionTexts, kept in Option's order, gives each option's names and value name. Arguments builds
 * a QCommandLineOption from each entry, registers it, parses once in its constructor, and
 * afterwards finds options by the enum's index. ParseProblem explains a failed parse and
 * UsageProblem checks the parsed options against ordered rules. PlotSize, Bits and Seed call
 * value() on their own parse, so they expect UsageProblem to have passed first. NamesAnOption
 * matches raw arguments against the same table without parsing at all.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <utility>

#include "analysis/randomrounding.h"
#include "analysis/workingprecision.h"
#include "files/fileforms.h"
#include "messages/usage.h"

namespace {

// Each option's names and, for one that takes a value, its value's name in
// the usage; in the order of Option.
struct OptionText {
    // The long name without dashes, used as "--name" or "-name".
    const char* name = nullptr;
    const char* valueName = nullptr;
    const char* letter = nullptr;  // a one-letter name too
};
// Entries must stay in Option's order, because Arguments::Of indexes options_ by the enum's value.
constexpr std::array<OptionText, 18> kOptionTexts = {{
    {"print"},
    {"series"},
    {"closed-form"},
    {"start", "T"},
    {"end", "T"},
    {"step", "T"},
    {"precision", "T"},
    {"csv"},
    {"csv-comma"},
    {"xlsx", "FILE"},
    {"plot", "FILE"},
    {"size", "WxH"},
    {"terms", "X"},
    {"bits", "P"},
    {"random-rounding", "N"},
    {"seed", "S"},
    {"help", nullptr, "h"},
    {"version", nullptr, "v"},
}};
// This checks only the count. A swapped entry would still compile and give one option the names of
// another.
static_assert(kOptionTexts.size() == static_cast<size_t>(Option::Version) + 1);

QCommandLineOption Made(const OptionText& text) {
    QStringList names;
    // The letter is put first so that names().back() is always the long name, which ParseProblem
    // relies on.
    if (text.letter != nullptr) {
        names.append(QString::fromLatin1(text.letter));
    }
    names.append(QString::fromLatin1(text.name));
    // A non-null value name makes the option take a value; the description is left empty.
    return text.valueName == nullptr
               ? QCommandLineOption(names)
               : QCommandLineOption(names, QString(), QString::fromLatin1(text.valueName));
}

// The option an argument names, without its dashes and value: "--start=1" -> "start".
std::string_view OptionName(std::string_view argument) {
    // A lone "-" and anything not starting with a dash give an empty name, which matches no entry
    // in the table.
    if (argument.size() < 2 || argument.front() != '-') {
        return {};
    }
    // Only one or two dashes are removed, so "---print" gives "-print", which matches nothing.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    // Without '=' find returns npos and substr keeps the whole rest.
    return argument.substr(0, argument.find('='));
}

// A whole number from `least` to `most`, or nothing.
//   WholeWithin("12", 2, 1024) -> 12;  WholeWithin("1", 2, 1024) -> none; "1.5" -> none
std::optional<int> WholeWithin(const QString& text, int least, int most) {
    bool read = false;
    // toInt fails on "1.5" or on text that is not a number, and read then stays false.
    const int whole = text.toInt(&read);
    if (!read || whole < least || whole > most) {
        return std::nullopt;
    }
    return whole;
}

// The picture's size "WxH", each between 64 and 10000 pixels.
std::optional<std::pair<int, int>> SizeOf(const QString& text) {
    constexpr int kSmallest = 64;
    constexpr int kLargest = 10000;
    // "960x600" gives two sides. "960X600" gives one and "1x2x3" gives three, and both are
    // refused.
    const QStringList sides = text.split(QLatin1Char('x'));
    if (sides.size() != 2) {
        return std::nullopt;
    }
    const std::optional<int> width = WholeWithin(sides[0], kSmallest, kLargest);
    const std::optional<int> height = WholeWithin(sides[1], kSmallest, kLargest);
    if (!width || !height) {
        return std::nullopt;
    }
    return std::pair{*width, *height};
}

// The working precision "P", a whole number of bits from kFewestBits to kMostBits.
std::optional<int> BitsOf(const QString& text) {
    return WholeWithin(text, kFewestBits, kMostBits);
}

// The number of random sums "N", a whole number from kFewestRandomRuns to kMostRandomRuns.
std::optional<int> RunsOf(const QString& text) {
    return WholeWithin(text, kFewestRandomRuns, kMostRandomRuns);
}

// The seed "S", any whole number a 64-bit unsigned holds, without a sign.
std::optional<std::uint64_t> SeedOf(const QString& text) {
    bool read = false;
    const qulonglong seed = text.toULongLong(&read);
    // A leading sign is refused explicitly, whatever toULongLong makes of it.
    if (!read || text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        return std::nullopt;
    }
    return seed;
}

}  // namespace

Arguments::Arguments(QStringList arguments) : arguments_(std::move(arguments)) {
    // Makes "-start" a long option like "--start". "-h" still works because "h" is itself one of
    // the option's names.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText& text : kOptionTexts) {
        options_.push_back(Made(text));
        parser_.addOption(options_.back());
    }
    // A failed parse does not throw. Its result is kept for ParseProblem, and the constructor
    // returns normally either way.
    parsed_ = parser_.parse(arguments_);
}

const QCommandLineOption& Arguments::Of(Option option) const {
    return options_[static_cast<size_t>(option)];
}

bool Arguments::Has(Option option) const {
    return parser_.isSet(Of(option));
}

std::optional<std::string> Arguments::Text(Option option) const {
    if (!Has(option)) {
        return std::nullopt;
    }
    return parser_.value(Of(option)).toStdString();
}

std::pair<int, int> Arguments::PlotSize() const {
    // The default goes through the same parse. value() throws if --size was unreadable, so
    // UsageProblem must have passed first.
    return SizeOf(Has(Option::Size) ? parser_.value(Of(Option::Size)) : QStringLiteral("960x600"))
        .value();
}

int Arguments::Bits() const {
    // As in PlotSize, value() expects UsageProblem to have refused an unreadable --bits.
    return Has(Option::Bits) ? BitsOf(parser_.value(Of(Option::Bits))).value() : kDoubleBits;
}

int Arguments::RandomRuns() const {
    // Without --random-rounding the value text is empty, WholeWithin gives none, and the default
    // count applies.
    return RunsOf(parser_.value(Of(Option::RandomRounding))).value_or(kDefaultRandomRuns);
}

std::uint64_t Arguments::Seed() const {
    return Has(Option::Seed) ? SeedOf(parser_.value(Of(Option::Seed))).value() : kDefaultRandomSeed;
}

std::optional<std::string> Arguments::ParseProblem() const {
    if (parsed_) {
        return std::nullopt;
    }
    // The parser gives the name without dashes. A name of more than one letter is shown with "--"
    // and a single letter with "-", so both "-bogus" and "--bogus" are shown as "--bogus".
    if (!parser_.unknownOptionNames().isEmpty()) {
        const QString name = parser_.unknownOptionNames().front();
        return UnknownOption((name.size() > 1 ? "--" : "-") + name.toStdString());
    }
    for (const QCommandLineOption& option : options_) {
        // A missing value is recognized only when the last argument is the long "--name" of an
        // option that takes a value, as in {"tabulator", "--terms"}. Anything else that fails
        // gives kUnreadableArguments.
        if (!option.valueName().isEmpty() &&
            arguments_.back() == QStringLiteral("--") + option.names().back()) {
            return MissingValue("--" + option.names().back().toStdString());
        }
    }
    return kUnreadableArguments;
}

std::optional<std::string> Arguments::UsageProblem() const {
    // Stray positional text is reported before any rule about options.
    if (!parser_.positionalArguments().isEmpty()) {
        return ExtraArgument(parser_.positionalArguments().front().toStdString());
    }
    using O = Option;
    const bool terms = Has(O::Terms);
    // Options that belong only to the data-entry run. --print, --precision and the CSV options are
    // left out because --terms uses them too.
    constexpr Option kRunOnly[] = {O::Series, O::ClosedForm, O::Start, O::End,
                                   O::Step,   O::Xlsx,       O::Plot};
    const bool runOptions =
        std::ranges::any_of(kRunOnly, [this](Option option) { return Has(option); });
    // In the order they are told: the first that holds is the problem.
    const std::pair<bool, const char*> rules[] = {
        {Has(O::Print) && terms, kPrintOrTerms},
        {Has(O::Csv) && Has(O::CsvComma), kOneCsvForm},
        {Has(O::Size) && !Has(O::Plot), kSizeWithoutPlot},
        {Has(O::Size) && !SizeOf(parser_.value(Of(O::Size))), kUnreadableSize},
        {Has(O::Plot) && !PlotFormatOf(parser_.value(Of(O::Plot))), kUnknownPlotForm},
        {Has(O::Bits) && !terms, kBitsWithoutTerms},
        {Has(O::Bits) && !BitsOf(parser_.value(Of(O::Bits))), kUnreadableBits},
        {Has(O::RandomRounding) && !terms, kRandomRoundingWithoutTerms},
        {Has(O::RandomRounding) && !RunsOf(parser_.value(Of(O::RandomRounding))),
         kUnreadableRandomRuns},
        {Has(O::RandomRounding) && (Has(O::Bits) || Has(O::Csv) || Has(O::CsvComma)),
         kRandomRoundingAlone},
        {Has(O::Seed) && !Has(O::RandomRounding), kSeedWithoutRandomRounding},
        {Has(O::Seed) && !SeedOf(parser_.value(Of(O::Seed))), kUnreadableSeed},
        {terms && runOptions, kNotWithTerms},
        {!terms && !Has(O::Print), kPrintMissing},
        {!terms && Has(O::Series) == Has(O::ClosedForm), kOneMethodNeeded},
        {!terms && Has(O::Precision) && !Has(O::Series), kPrecisionWithoutSeries},
    };
    for (const auto& [holds, problem] : rules) {
        if (holds) {
            return problem;
        }
    }
    return std::nullopt;
}

bool NamesAnOption(std::string_view argument) {
    // Used before any parsing to choose between the command line and the window. Values are not
    // checked, and "-session" becomes "session", which matches nothing.
    const std::string_view name = OptionName(argument);
    return std::ranges::any_of(kOptionTexts, [name](const OptionText& text) {
        return name == text.name || (text.letter != nullptr && name == text.letter);
    });
}
