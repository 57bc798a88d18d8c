/*
 * Turns a series breakdown into a six-column table of its terms, printed either as CSV for a
 * ByteSink or as aligned text for a terminal. TermColumns fixes the column order for both outputs.
 * Headings and tooltips come from kTermColumnTexts through WordsOf. TermHeadingAtBits adds the
 * working precision to the two columns that depend on it. TermCell maps each TermStep field to a
 * Cell, and FileText renders that Cell the way the file writer does.
 */
#include "table/termstable.h"

#include <algorithm>
#include <cmath>

#include "numtext/formatnumber.h"
#include "table/columnwords.h"
#include "table/csv.h"
#include "textout/shorttext.h"

namespace {

// Spaces put before every column except the first, which gets only its padding.
constexpr size_t kColumnGap = 2;

// Uses the point mark by default, so TermsText always prints "." whatever the CSV uses.
std::string FileText(const Cell& cell, DecimalMark mark = DecimalMark::Point) {
    std::string text;
    AppendFileCell(text, cell, mark);
    return text;
}

}  // namespace

// This order is the order of fields in every row of both the CSV and the text table.
std::vector<TermColumn> TermColumns() {
    return {TermColumn::N,     TermColumn::Term,           TermColumn::PartialSum,
            TermColumn::Error, TermColumn::AbovePrecision, TermColumn::RoundingBound};
}

namespace {

constexpr ColumnWords<TermColumn> kTermColumnTexts[] = {
    {TermColumn::N, "n", "Номер члена ряда."},
    {TermColumn::Term, "Tₙ",
     "Член ряда Tₙ = (−1)ⁿ(2x)²ⁿ/(2n)!, вычисленный так же, как при табулировании: степень, "
     "делённая на факториал."},
    {TermColumn::PartialSum, "Sₙ",
     "Частичная сумма T₁ + … + Tₙ, сложенная по порядку, как её складывает программа."},
    {TermColumn::Error, "|Sₙ − y*|",
     "Фактическая погрешность частичной суммы относительно точного значения y*: сначала "
     "падает вместе с членами, потом упирается в предел округления."},
    {TermColumn::AbovePrecision, "|Tₙ| > точности",
     "«да», пока модуль члена больше точности и суммирование продолжается; на первом «нет» "
     "оно останавливается."},
    {TermColumn::RoundingBound, "Оценка округления",
     "Доказанная граница ошибки округления частичной суммы: γ(n − 1)·Σ|Tₖ| + Σγ(2k + 4)·|Tₖ|, "
     "γ(m) = mu/(1 − mu), u = 2⁻ᵖ для рабочей точности p бит (у double 53)."},
};
// A compile-time check of the table up to its last column, RoundingBound; a new last column needs
// this line changed too.
static_assert(InColumnOrder(kTermColumnTexts, TermColumn::RoundingBound));

}  // namespace

std::string_view TermHeading(TermColumn column) {
    return WordsOf(kTermColumnTexts, column).heading;
}

// Only Error and RoundingBound name the bit count; every other column keeps its fixed heading
// whatever `bits` is.
std::string TermHeadingAtBits(TermColumn column, int bits) {
    switch (column) {
        case TermColumn::Error:
            return ErrorAtBitsHeading(bits);
        case TermColumn::RoundingBound:
            return std::string(TermHeading(column)) + ", " + BitsText(bits);
        default:
            return std::string(TermHeading(column));
    }
}

std::string_view TermDescription(TermColumn column) {
    return WordsOf(kTermColumnTexts, column).description;
}

std::string BitsText(int bits) {
    // "бит" is alike for one and for many: only 2, 3 and 4 take "бита".
    return std::to_string(bits) + " " +
           std::string(PluralForm(static_cast<std::uint64_t>(bits), "бит", "бита", "бит"));
}

std::string ErrorAtBitsHeading(int bits) {
    return "|Sₙ − y*|, " + BitsText(bits);
}

std::string ErrorAtBitsDescription(int bits) {
    return "Погрешность той же частичной суммы, если каждое действие округлять до " +
           BitsText(bits) +
           " вместо 53 у double (при том же диапазоне порядков). Предел округления u·Σ|Tₖ| "
           "с u = 2⁻ᵖ опускается с ростом p.";
}

// N is stored as a double in an Integer cell. AbovePrecision carries no value, only the Yes or No
// kind. A step without a rounding bound gives an empty Cell.
Cell TermCell(const TermStep& step, TermColumn column) {
    switch (column) {
        case TermColumn::N:
            return {Cell::Kind::Integer, static_cast<double>(step.n)};
        case TermColumn::Term:
            return {Cell::Kind::Real, step.term};
        case TermColumn::PartialSum:
            return {Cell::Kind::Real, step.partialSum};
        case TermColumn::Error:
            return {Cell::Kind::Real, step.error};
        case TermColumn::AbovePrecision:
            return {step.abovePrecision ? Cell::Kind::Yes : Cell::Kind::No};
        case TermColumn::RoundingBound:
            return step.roundingBound ? Cell{Cell::Kind::Real, *step.roundingBound} : Cell{};
    }
    // Reached only for a value outside the enumerators; it yields an empty cell.
    return {};
}

std::string TermsTitle(const SeriesBreakdown& breakdown) {
    std::string title = "Разбор ряда при x = " + ShortestNumber(breakdown.x) + ", точность " +
                        ShortestNumber(breakdown.precision);
    // A double's 53 bits are left unsaid; any other count, for example 113, adds ", рабочая
    // точность 113 бит".
    if (breakdown.bits != kDoubleBits) {
        title += ", рабочая точность " + BitsText(breakdown.bits);
    }
    return title + "; точное значение y* = " + ShortestNumber(breakdown.exact);
}

// The whole file is built in memory and handed to the sink in one Write, whose result is returned
// as it is.
bool WriteTermsCsv(const SeriesBreakdown& breakdown, ByteSink& sink, DecimalMark mark) {
    std::string text(CsvOpening(mark));
    for (TermColumn column : TermColumns()) {
        text.append(TermHeadingAtBits(column, breakdown.bits)).push_back(kCsvSeparator);
    }
    // Each field was followed by a separator, so the last one is dropped before the row end; this
    // relies on TermColumns never being empty.
    text.pop_back();
    text.append(kCsvRowEnd);
    for (const TermStep& step : breakdown.steps) {
        for (TermColumn column : TermColumns()) {
            text.append(FileText(TermCell(step, column), mark)).push_back(kCsvSeparator);
        }
        text.pop_back();
        text.append(kCsvRowEnd);
    }
    return sink.Write(text);
}

std::string TermsText(const SeriesBreakdown& breakdown) {
    const std::vector<TermColumn> columns = TermColumns();
    // Row 0 holds the headings, so the widths below also fit the headings.
    std::vector<std::vector<std::string>> rows = {{}};
    for (TermColumn column : columns) {
        rows.front().emplace_back(TermHeadingAtBits(column, breakdown.bits));
    }
    for (const TermStep& step : breakdown.steps) {
        std::vector<std::string>& row = rows.emplace_back();
        for (TermColumn column : columns) {
            row.push_back(FileText(TermCell(step, column)));
        }
    }
    std::vector<size_t> widths(columns.size(), 0);
    for (const std::vector<std::string>& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            // Widths are counted with Utf8Length, so multi-byte headings such as "Sₙ" are measured
            // by their characters, not their bytes.
            widths[i] = std::max(widths[i], Utf8Length(row[i]));
        }
    }
    std::string text = TermsTitle(breakdown) + "\n";
    for (const std::vector<std::string>& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            // Cells are right-aligned. For a width of 5 and the cell "12", column 0 gets 3 spaces,
            // and any later column gets 3 plus the gap of 2, so 5.
            text.append(widths[i] - Utf8Length(row[i]) + (i > 0 ? kColumnGap : 0), ' ');
            text.append(row[i]);
        }
        text.push_back('\n');
    }
    return text;
}
