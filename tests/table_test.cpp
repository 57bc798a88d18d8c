/*
 * Tests the table layer: the column lists and headings for each formula choice, CSV export, the
 * numbers shown in the view and in a workbook, selection copy text, stopping through a progress
 * callback, streaming to a byte sink, and the terms table's wording of bit counts. RunScripted and
 * RunWithDefaults replay dialogue answers to produce a Tabulation, whose RunRecord goes to
 * TableCsv, WriteTableCsv, WriteSelectionText or WriteTableXlsx. Most checks parse the output back
 * with the local helpers Split, Fields, Real and Field and compare the reals bit for bit with the
 * analysis functions that computed them. Any change in how many digits a file cell prints
 * therefore shows up as a failure.
 */
#include "table/table.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/exactvalue.h"
#include "analysis/remedies.h"
#include "analysis/seriesbreakdown.h"
#include "analysis/workingprecision.h"
#include "parallel/workerpool.h"
#include "support/scripteddialogues.h"
#include "table/columnwords.h"
#include "table/csv.h"
#include "table/rowblocks.h"
#include "table/selectiontext.h"
#include "table/termstable.h"
#include "table/workprogress.h"
#include "table/xlsx.h"
#include "textout/bytesink.h"

namespace {

// Cuts text at each separator, from the left, consuming the view as it goes; "a;;b" gives {"a",
// "", "b"}.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator)) {
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    // Only a nonempty remainder is kept, so "a;b;" gives {"a", "b"} and an empty text gives no
    // parts; the row counts below rely on a CSV's final "\r\n" yielding no extra row.
    if (!text.empty()) {
        parts.push_back(text);
    }
    return parts;
}

// A CSV row's fields, an empty last one included.
std::vector<std::string_view> Fields(std::string_view row) {
    // Split drops the empty field after a trailing ';', so it is put back: "1;;" gives {"1", "",
    // ""}, and an empty row gives one empty field.
    std::vector<std::string_view> fields = Split(row, ";");
    if (row.empty() || row.back() == ';') {
        fields.emplace_back();
    }
    return fields;
}

// Copied into a std::string because a string_view need not be null-terminated; with no end
// pointer, an empty or non-numeric field silently reads as 0.
double Real(std::string_view field) {
    return std::strtod(std::string(field).c_str(), nullptr);
}

// The headings of a run's columns, each followed by "|".
std::string HeadingsOf(FormulaChoice choice) {
    std::string headings;
    for (TableColumn column : TableColumns(choice)) {
        headings.append(ColumnHeading(column)).append("|");
    }
    return headings;
}

// A table of column words out of its enum's order, or short of a column,
// is told apart from one in order, so that the compiler refuses it.
TEST(ColumnWords, OnlyATableInTheEnumsOrderIsInOrder) {
    // InColumnOrder takes the table and the enum's last value and is evaluated at compile time
    // here, so each verdict is checked by static_assert.
    enum class Three { A, B, C };
    constexpr ColumnWords<Three> kInOrder[] = {
        {Three::A, "a", ""}, {Three::B, "b", ""}, {Three::C, "c", ""}};
    constexpr ColumnWords<Three> kSwapped[] = {
        {Three::B, "b", ""}, {Three::A, "a", ""}, {Three::C, "c", ""}};
    constexpr ColumnWords<Three> kShort[] = {{Three::A, "a", ""}, {Three::B, "b", ""}};
    static_assert(InColumnOrder(kInOrder, Three::C));
    static_assert(!InColumnOrder(kSwapped, Three::C));
    static_assert(!InColumnOrder(kShort, Three::C));
    EXPECT_EQ(WordsOf(kInOrder, Three::B).heading, "b");
}

TEST(Table, ColumnsOfEachKindOfRun) {
    // The bars of an absolute-value heading such as "|Формула − точное|" merge with the "|"
    // separators, so "||" marks a heading boundary, not an empty column.
    EXPECT_EQ(HeadingsOf(FormulaChoice::ClosedForm),
              "№|x|y|Точное значение||Формула − точное||Верных знаков|Обусловленность|"
              "Потеряно знаков формулой|");
    EXPECT_EQ(HeadingsOf(FormulaChoice::Series),
              "№|x|y|Точность гарантирована||Ряд − точное||Верных знаков|Точное значение|"
              "|Формула − точное||Верных знаков формулы|Формула|Членов ряда|Последний член|"
              "Σ|Tₖ||Потеряно знаков|Обусловленность|Потеряно знаков формулой|"
              "Оценка округления|Оценка отбрасывания|Запас на исчезновение порядка|Битов нужно|"
              "|Приведённый ряд − точное||Верных знаков приведённого ряда|"
              "|Компенсированная сумма − точное||Верных знаков компенсированной суммы|");
}

// The field of `column` in a row of the run's CSV.
std::string_view Field(const std::vector<std::string_view>& fields, FormulaChoice choice,
                       TableColumn column) {
    // A column absent from this choice's list gets the index columns.size(); that index, or any
    // beyond the row's end, yields an empty view, the same as an empty cell.
    const std::vector<TableColumn> columns = TableColumns(choice);
    const auto at =
        static_cast<size_t>(std::find(columns.begin(), columns.end(), column) - columns.begin());
    return at < fields.size() ? fields[at] : std::string_view();
}

TEST(Table, CsvHeaderExample) {
    const std::string csv = TableCsv(RunWithDefaults(Answer::No).record);
    const std::vector<std::string_view> rows = Split(csv, "\r\n");
    // Ten lines plus the heading row; the default run's answers decide the ten.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0],
              "№;x;y;Точное значение;|Формула − точное|;Верных знаков;Обусловленность;"
              "Потеряно знаков формулой");
    EXPECT_EQ(rows[1].substr(0, 27), "1;0.1;-0.01993342215875815;");
    // The tenth abscissa appears as 0.9999999999999999, not 1: the CSV does not round x to a short
    // form.
    EXPECT_EQ(rows[10].substr(0, 22), "10;0.9999999999999999;");
    EXPECT_TRUE(csv.ends_with("\r\n"));
    const std::vector<std::string_view> first = Fields(rows[1]);
    ASSERT_EQ(first.size(), 8u);
    // Bit identity is the point: y* correctly rounded, and the formula's error against it.
    EXPECT_EQ(Real(first[3]), ExactValue(0.1));
    EXPECT_EQ(Real(first[4]), ErrorAgainstExact(ClosedFormValue(0.1), 0.1));
}

// Reads every CSV row back and checks that x and y, printed as a coordinates
// line prints them, give that line of the text, and that the reals read back
// exactly as computed.
void ExpectCsvMatchesText(const Tabulation& run) {
    // The CSV has exactly one more row than the text has lines, for its heading.
    const std::string csv = TableCsv(run.record);
    const std::vector<std::string_view> rows = Split(csv, "\r\n");
    const std::vector<std::string_view> lines = Split(run.state.CoordinatesText, "\r\n");
    ASSERT_EQ(rows.size(), lines.size() + 1);
    const FormulaChoice choice = run.record.recipe.choice;
    const size_t columns = TableColumns(choice).size();
    // Each row rebuilds "(x;y)" from the CSV's x and y with the same append functions the
    // coordinates text uses, and must equal that text line; ASSERT_EQ leaves only this helper on
    // failure.
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Fields(rows[i + 1]);
        ASSERT_EQ(fields.size(), columns) << rows[i + 1];
        EXPECT_EQ(fields[0], std::to_string(i + 1));
        std::string line = "(";
        AppendAbscissaText(line, Real(fields[1]));
        line += ";";
        AppendValueText(line, Real(fields[2]), choice);
        line += ")";
        ASSERT_EQ(line, lines[i]) << "row " << i + 1;
    }
}

TEST(Table, CsvRowsGiveTheTextLineForLineOnRandomRuns) {
    // A fixed seed makes the forty runs repeatable. std::to_string prints six decimals, so the
    // replies are rounded versions of the drawn doubles; that is harmless because the CSV is only
    // compared with the text of the same run.
    std::mt19937 random(8);
    std::uniform_real_distribution<double> start(-15, 5);  // the series stays within range
    std::uniform_real_distribution<double> length(0, 20);
    std::uniform_int_distribution<int> lines(1, 400);
    for (int run = 0; run < 40; ++run) {
        const double first = start(random);
        const double last = first + length(random);
        const double step = (last - first) / lines(random);
        // Even runs answer Yes and odd runs No, so both kinds of table are exercised; "1e-9" is
        // given as the fourth reply every time.
        const Answer choice = run % 2 == 0 ? Answer::Yes : Answer::No;
        SCOPED_TRACE("run " + std::to_string(run));
        ExpectCsvMatchesText(RunScripted(
            choice, {std::to_string(first), std::to_string(last), std::to_string(step), "1e-9"}));
    }
}

TEST(Table, SeriesRowsHoldWhatTheSeriesWentThrough) {
    // From 10 to 16 by 1 gives seven lines, hence eight rows with the heading; no fourth reply is
    // given, and the precision in use is read back from the recipe.
    const RunRecord record = RunScripted(Answer::Yes, {"10", "16", "1", std::nullopt}).record;
    const std::string csv = TableCsv(record);
    const std::vector<std::string_view> rows = Split(csv, "\r\n");
    ASSERT_EQ(rows.size(), 8u);
    const double precision = record.recipe.precision;
    const auto field = [](const std::vector<std::string_view>& fields, TableColumn column) {
        return Field(fields, FormulaChoice::Series, column);
    };
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string_view> fields = Fields(rows[i]);
        // Twenty-four columns: every series heading listed in ColumnsOfEachKindOfRun.
        ASSERT_EQ(fields.size(), 24u) << rows[i];
        const double x = Real(field(fields, TableColumn::X));
        const SeriesResult value = SeriesValue(x, precision);
        const double exact = ExactValue(x);
        // The test expects rows at 10 and 11 to be guaranteed and those from 12 to 16 not.
        EXPECT_EQ(field(fields, TableColumn::Guaranteed), x >= 12 ? "нет" : "да") << rows[i];
        // Bit identity is the point: the CSV holds the reals themselves.
        EXPECT_EQ(Real(field(fields, TableColumn::Y)), value.Sum);
        EXPECT_EQ(Real(field(fields, TableColumn::Exact)), exact);
        EXPECT_EQ(Real(field(fields, TableColumn::SeriesError)), ErrorAgainstExact(value.Sum, x));
        EXPECT_EQ(Real(field(fields, TableColumn::ClosedForm)), ClosedFormValue(x));
        EXPECT_EQ(std::stoi(std::string(field(fields, TableColumn::TermCount))), value.TermIndex);
        EXPECT_EQ(Real(field(fields, TableColumn::LastTerm)), value.Term);
        EXPECT_EQ(Real(field(fields, TableColumn::MagnitudeSum)), value.MagnitudeSum);
        // Digits lost to cancellation: log10(Σ|Tₖ| / |y*|), so a magnitude sum 100 times |y*|
        // loses 2 digits; computed here in double and compared exactly, so the table must use this
        // same double expression.
        EXPECT_EQ(Real(field(fields, TableColumn::DigitsLost)),
                  std::log10(value.MagnitudeSum / std::fabs(exact)));
        EXPECT_EQ(Real(field(fields, TableColumn::RoundingBound)), value.RoundingBound);
        // Dereferenced unchecked: the test expects a truncation bound at every x from 10 to 16.
        EXPECT_EQ(Real(field(fields, TableColumn::TruncationBound)),
                  *TruncationBound(x, value.TermIndex, value.Term));
        EXPECT_EQ(Real(field(fields, TableColumn::UnderflowAllowance)),
                  UnderflowAllowance(x, value));
        EXPECT_EQ(std::stoi(std::string(field(fields, TableColumn::BitsNeeded))),
                  *BitsNeeded(value, precision));
        EXPECT_EQ(Real(field(fields, TableColumn::ReducedError)),
                  ErrorAgainstExact(ReducedSeriesValue(x, precision), x));
        EXPECT_EQ(Real(field(fields, TableColumn::CompensatedError)),
                  ErrorAgainstExact(CompensatedSeriesValue(x, precision), x));
        // The lesson's measures, against their definitions in long double.
        const auto digits = [&](double v) {
            // Correct digits are −log10 of the relative error, so a relative error of 1e-16 gives
            // 16.
            return -std::log10(ErrorAgainstExact(v, x) / std::fabs(exact));
        };
        EXPECT_NEAR(Real(field(fields, TableColumn::Digits)), digits(value.Sum), 1e-9);
        EXPECT_NEAR(Real(field(fields, TableColumn::ClosedFormDigits)),
                    std::min(17.0, digits(ClosedFormValue(x))), 1e-9);
        // The condition number |2x·cot x| and the formula's lost digits max(0, log10 cot²x) are
        // taken in long double; cot x = 10 gives 2 lost digits, and |cot x| < 1 clamps to 0.
        const long double cotangent = 1 / std::tan(static_cast<long double>(x));
        EXPECT_NEAR(Real(field(fields, TableColumn::Condition)), std::fabs(2 * x * cotangent),
                    1e-12 * std::fabs(2 * x * cotangent));
        EXPECT_NEAR(Real(field(fields, TableColumn::FormulaDigitsLost)),
                    std::max(0.0L, std::log10(cotangent * cotangent)), 1e-12);
    }
}

// «да» and «нет» follow from the row's own cells: the rounding bound, the
// truncation bound and the underflow allowance, summed, against the precision.
TEST(Table, VerdictFollowsFromTheRowsBounds) {
    const struct {
        const char* name;
        Replies answers;
    } runs[] = {
        {"rounding", {"10", "16", "0.5", std::nullopt}},
        {"still growing", {"0", "6", "1", "1000"}},
        // Subnormal abscissas at a precision of the smallest subnormal: only
        // the allowance decides.
        {"underflow", {"0", "1e-320", "5e-324", "5e-324"}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const RunRecord record = RunScripted(Answer::Yes, run.answers).record;
        const std::string csv = TableCsv(record);
        const std::vector<std::string_view> rows = Split(csv, "\r\n");
        ASSERT_GT(rows.size(), 2u);
        size_t refused = 0;
        for (size_t i = 1; i < rows.size(); ++i) {
            const std::vector<std::string_view> fields = Fields(rows[i]);
            const auto field = [&](TableColumn column) {
                return Field(fields, FormulaChoice::Series, column);
            };
            const std::string_view truncation = field(TableColumn::TruncationBound);
            // A row is proved only when it has a truncation bound and the three bounds, summed in
            // long double from the first cast on, do not exceed the precision; for example 2e-10 +
            // 5e-10 + 0 ≤ 1e-9 gives «да».
            const bool proved = !truncation.empty() &&
                                static_cast<long double>(Real(field(TableColumn::RoundingBound))) +
                                        Real(truncation) +
                                        Real(field(TableColumn::UnderflowAllowance)) <=
                                    record.recipe.precision;
            EXPECT_EQ(field(TableColumn::Guaranteed), proved ? "да" : "нет") << rows[i];
            refused += proved ? 0 : 1;
        }
        // The refusals counted from the CSV must match the record's own count, and each of the
        // three runs must refuse at least one row, so every bound gets to decide somewhere.
        EXPECT_EQ(refused, record.NotGuaranteedCount());
        EXPECT_GT(refused, 0u);
    }
}

TEST(Table, EmptyWhereThereIsNothingToShow) {
    // At 0, y* is 0: no digits lost to tell. At 5 with a precision of 1000 the
    // series stops while its terms still grow: no truncation bound.
    const RunRecord record = RunScripted(Answer::Yes, {"0", "5", "5", "1000"}).record;
    const std::string csv = TableCsv(record);  // the rows' fields view into it
    const std::vector<std::string_view> rows = Split(csv, "\r\n");
    // Lines at 0 and 5, plus the heading row.
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string_view> atZero = Fields(rows[1]);
    // The digits-lost ratio divides by |y*|, which is 0 here, so the cell is empty rather than
    // infinite.
    EXPECT_EQ(Field(atZero, FormulaChoice::Series, TableColumn::DigitsLost), "");
    EXPECT_EQ(Field(atZero, FormulaChoice::Series, TableColumn::Exact), "0");
    const std::vector<std::string_view> atFive = Fields(rows[2]);
    EXPECT_EQ(Field(atFive, FormulaChoice::Series, TableColumn::TruncationBound), "");
    EXPECT_EQ(Field(atFive, FormulaChoice::Series, TableColumn::Guaranteed), "нет");
}

TEST(Table, ShownCellsHeaderExamples) {
    using K = Cell::Kind;
    // The view rounds for reading: x loses its representation noise, the last term keeps four
    // significant digits with a bare exponent, −0 loses its sign, and an empty cell shows as "—".
    EXPECT_EQ(ShownCell({K::Real, 0.30000000000000004}, TableColumn::X, FormulaChoice::Series),
              "0.3");
    EXPECT_EQ(
        ShownCell({K::Real, 1.3886407345189977e-09}, TableColumn::LastTerm, FormulaChoice::Series),
        "1.389e-9");
    EXPECT_EQ(ShownCell({K::Real, -0.0}, TableColumn::LastTerm, FormulaChoice::Series), "0");
    EXPECT_EQ(ShownCell({}, TableColumn::DigitsLost, FormulaChoice::Series), "—");
    // File cells keep full precision; DecimalMark::Comma swaps the point and the exponent prints
    // as "E-06", and a Yes cell is written as the word «да».
    std::string file;
    AppendFileCell(file, {K::Real, 0.1});
    file += '|';
    AppendFileCell(file, {K::Real, -4.2e-06}, DecimalMark::Comma);
    file += '|';
    AppendFileCell(file, {K::Yes});
    EXPECT_EQ(file, "0.1|-4,2E-06|да");
}

TEST(Table, BookFormatsShowWhatTheViewShows) {
    using C = TableColumn;
    using K = Cell::Kind;
    const struct {
        Cell cell;
        TableColumn column;
        FormulaChoice choice;
        const char* format;
    } rows[] = {
        {{K::Real, 1.3886407345189977e-09}, C::LastTerm, FormulaChoice::Series, "0.000E-0"},
        {{K::Real, -0.5757883676}, C::Exact, FormulaChoice::Series, "0.0000"},
        {{K::Real, 0.000723700001}, C::DigitsLost, FormulaChoice::Series, "0.00"},
        {{K::Real, 16.534}, C::Digits, FormulaChoice::ClosedForm, "0.00"},
        {{K::Real, 17.898}, C::Condition, FormulaChoice::ClosedForm, "0.0"},
        {{K::Real, 1e-05}, C::SeriesError, FormulaChoice::Series, "0E-0"},
        {{K::Real, 12.8}, C::MagnitudeSum, FormulaChoice::Series, "0.0"},
        {{K::Real, 0.0}, C::RoundingBound, FormulaChoice::Series, "0"},
        {{K::Real, -0.01993342215875815}, C::Y, FormulaChoice::ClosedForm, "0.00"},
        {{K::Real, -0.01993342215875815}, C::Y, FormulaChoice::Series, "0.000000000000"},
        {{K::Real, 0.30000000000000004}, C::X, FormulaChoice::Series, "0.0"},
        {{K::Integer, 12}, C::Number, FormulaChoice::Series, "0"},
        {{K::Yes}, C::Guaranteed, FormulaChoice::Series, ""},
        {{}, C::TruncationBound, FormulaChoice::Series, ""},
    };
    // Each workbook format mirrors the view's rounding for that column and choice; for instance y
    // gets two decimals in a closed-form run but twelve in a series run, and cells that are not
    // numbers get no format.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(BookNumberFormat(row.cell, row.column, row.choice), row.format);
    }
}

TEST(Table, EmptyRunHasTheHeadingAlone) {
    const std::string heading =
        "№;x;y;Точное значение;|Формула − точное|;Верных знаков;Обусловленность;Потеряно знаков "
        "формулой\r\n";
    // Starting at 2 with a bound of 1 and a step of 1 gives no lines: the CSV is the heading and
    // its "\r\n" alone, the same as for a default-constructed record.
    EXPECT_EQ(TableCsv(RunScripted(Answer::No, {"2", "1", "1"}).record), heading);
    EXPECT_EQ(TableCsv(RunRecord{}), heading);
}

// A sink that takes a set number of bytes and refuses the rest.
TEST(Table, CsvRowsKeepTheSweepsOrderAcrossTheBlocksMadeOnTwoThreads) {
    // Ten thousand and one lines: blocks on both threads and a short last one.
    ExpectCsvMatchesText(RunScripted(Answer::No, {"0", "10", "0.001"}));
    // The same check on a series run, whose rows are 24 columns wide.
    ExpectCsvMatchesText(RunScripted(Answer::Yes, {"-3", "3", "0.0006", "1e-9"}));
}

// The selection's text as the view's copy made it, cell by cell.
std::string SelectionTextCellByCell(const RunRecord& record, const std::vector<CellBlock>& blocks) {
    if (blocks.empty()) {
        return {};
    }
    CellBlock bounds = blocks.front();
    for (const CellBlock& b : blocks) {
        // CellBlock is {top, bottom, left, right}, with both ends included.
        bounds = {std::min(bounds.top, b.top), std::max(bounds.bottom, b.bottom),
                  std::min(bounds.left, b.left), std::max(bounds.right, b.right)};
    }
    const std::vector<TableColumn> columns = TableColumns(record.recipe.choice);
    std::string text;
    for (size_t row = bounds.top; row <= bounds.bottom; ++row) {
        for (size_t column = bounds.left; column <= bounds.right; ++column) {
            for (const CellBlock& b : blocks) {
                if (b.top <= row && row <= b.bottom && b.left <= column && column <= b.right) {
                    AppendFileCell(text, CellOf(RowOf(record, row), columns[column]));
                    break;
                }
            }
            text.push_back(column < bounds.right ? '\t' : '\n');
        }
    }
    return text;
}

TEST(Table, SelectionTextIsTheCellsOfEveryBlockInOnePass) {
    // The beyond case below implies 5000 lines, indices 0..4999.
    const RunRecord record = RunScripted(Answer::Yes, {"0", "5", "0.001", "1e-9"}).record;
    const std::string headings = [] {
        std::string row;
        for (TableColumn column : TableColumns(FormulaChoice::Series)) {
            row.append(ColumnHeading(column)).push_back('\t');
        }
        // The last tab is turned into the row's newline.
        row.back() = '\n';
        return row;
    }();
    const struct {
        const char* name;
        std::vector<CellBlock> blocks;
        std::string headings;  // the row before the cells
    } rows[] = {
        {"nothing", {}, ""},
        {"one cell", {{3, 3, 4, 4}}, ""},
        {"a rectangle", {{10, 20, 1, 2}}, ""},
        {"two blocks apart", {{1, 2, 0, 1}, {7, 9, 5, 6}}, ""},
        {"overlapping blocks", {{0, 4, 0, 3}, {2, 6, 2, 8}}, ""},
        {"all rows but the last", {{0, record.LineCount() - 2, 0, 23}}, ""},
        {"every row, past the blocks of rows", {{0, record.LineCount() - 1, 0, 23}}, headings},
        {"two whole columns apart",
         {{0, record.LineCount() - 1, 1, 1}, {0, 3, 3, 3}},
         "x\t\tТочность гарантирована\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TextSink sink;
        ASSERT_TRUE(WriteSelectionText(record, row.blocks, sink));
        EXPECT_EQ(sink.text, row.headings + SelectionTextCellByCell(record, row.blocks));
    }
    // Beyond the table: cut to it, never read past it.
    TextSink beyond;
    // The first block is cut to rows 4998..4999 and columns 14..23; the second lies wholly past
    // the last line and contributes nothing.
    ASSERT_TRUE(WriteSelectionText(record, {{4998, 9000, 14, 40}, {7000, 8000, 0, 1}}, beyond));
    EXPECT_EQ(beyond.text, SelectionTextCellByCell(record, {{4998, 4999, 14, 23}}));
}

// A progress that says stop at once.
class StopAtOnce : public WorkProgress {
public:
    // Keeps the last report and returns false, so a writer stops after its first report.
    bool Advance(size_t done, size_t total) override {
        heard = {done, total};
        return false;
    }
    std::pair<size_t, size_t> heard;
};

TEST(Table, LongWorkStopsWhereItsProgressSaysStop) {
    const RunRecord record = RunScripted(Answer::No, {"1", "20000", "1"}).record;
    StopAtOnce csvProgress;
    TextSink csv;
    EXPECT_FALSE(WriteTableCsv(record, csv, DecimalMark::Point, &csvProgress));
    // One round: a block of rows for each thread.
    const size_t round = WorkerPool::Shared().Threads() * kBlockRows;
    EXPECT_EQ(csvProgress.heard, std::make_pair(round, size_t{20000}));
    EXPECT_EQ(std::count(csv.text.begin(), csv.text.end(), '\n'), 1 + round);
    StopAtOnce copyProgress;
    TextSink copy;
    // The copy stops after the same round, and its count includes the headings row because the
    // selection spans every line.
    EXPECT_FALSE(WriteSelectionText(record, {{0, 19999, 0, 4}}, copy, &copyProgress));
    EXPECT_EQ(std::count(copy.text.begin(), copy.text.end(), '\n'), 1 + round);  // and the headings
    StopAtOnce bookProgress;
    const std::string book = testing::TempDir() + "stopped.xlsx";
    // The workbook writer reports cancellation as ECANCELED, and its first report comes at 4096
    // rows; the partial file is removed afterwards.
    EXPECT_EQ(WriteTableXlsx(record, book, "tabulator", &bookProgress), ECANCELED);
    EXPECT_EQ(bookProgress.heard, std::make_pair(size_t{4096}, size_t{20000}));
    std::remove(book.c_str());
}

class FillingSink : public ByteSink {
public:
    explicit FillingSink(size_t room) : room_(room) {}
    // A write is taken whole or refused whole: one larger than the room left is rejected and
    // nothing of it kept. Every attempt, refused ones included, counts toward writes.
    bool Write(std::string_view bytes) override {
        ++writes;
        if (bytes.size() > room_) {
            return false;
        }
        room_ -= bytes.size();
        taken.append(bytes);
        return true;
    }
    std::string taken;
    int writes = 0;

private:
    size_t room_;
};

TEST(Table, CsvGoesToItsSinkInPiecesAndStopsWhereTheSinkRefuses) {
    const RunRecord record = RunScripted(Answer::No, {"1", "200000", "1"}).record;
    const std::string whole = TableCsv(record);
    FillingSink roomy(whole.size());
    EXPECT_TRUE(WriteTableCsv(record, roomy));
    EXPECT_EQ(roomy.taken, whole);
    // More than twenty writes shows the CSV is sent in pieces rather than as one string.
    EXPECT_GT(roomy.writes, 20);  // never whole in memory
    FillingSink full(whole.size() / 2);
    // With room for half the text, writing stops at the first refused piece; what was taken is an
    // exact prefix of the whole, no longer than the room.
    EXPECT_FALSE(WriteTableCsv(record, full));
    EXPECT_LT(full.taken.size(), whole.size() / 2 + 1);
    EXPECT_EQ(whole.substr(0, full.taken.size()), full.taken);
}

}  // namespace

namespace {

TEST(TermsTable, BitsInWords) {
    // The cases follow one rule: a count ending in 2, 3 or 4, but not 12, 13 or 14, takes «бита»,
    // and every other count takes «бит».
    const std::pair<int, const char*> cases[] = {
        {1, "1 бит"},    {2, "2 бита"},   {12, "12 бит"},   {24, "24 бита"},
        {53, "53 бита"}, {64, "64 бита"}, {113, "113 бит"}, {1024, "1024 бита"}};
    for (const auto& [bits, words] : cases) {
        EXPECT_EQ(BitsText(bits), words);
    }
    EXPECT_EQ(ErrorAtBitsHeading(113), "|Sₙ − y*|, 113 бит");
}

// The columns that depend on the working precision name it, a double's too.
TEST(TermsTable, PrecisionColumnsNameTheirBits) {
    EXPECT_EQ(TermHeadingAtBits(TermColumn::Error, 53), "|Sₙ − y*|, 53 бита");
    EXPECT_EQ(TermHeadingAtBits(TermColumn::RoundingBound, 113), "Оценка округления, 113 бит");
    // The term itself does not depend on the working precision, so its heading names no bits.
    EXPECT_EQ(TermHeadingAtBits(TermColumn::Term, 53), "Tₙ");
    TextSink csv;
    // The CSV heading names 53 bits, the width of a double's significand.
    ASSERT_TRUE(WriteTermsCsv(BreakDownSeries(1, 1e-3), csv));
    EXPECT_EQ(csv.text.substr(0, csv.text.find("\r\n")),
              "n;Tₙ;Sₙ;|Sₙ − y*|, 53 бита;|Tₙ| > точности;Оценка округления, 53 бита");
}

}  // namespace
