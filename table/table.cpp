/*
 * Turns a run's record into table rows and cells, and cells into the texts that the files, the
 * view and spreadsheets need. RowOf computes one line on demand: the exact reference y* and the
 * conditioning for every run, plus, for series runs, the sum's facts and two remedies via
 * FillSeries. CellOf reads one column out of a row. AppendFileCell, ShownCell and ShownNumber
 * write a cell, and BookNumberFormat derives a spreadsheet format from ShownCell's text.
 * WidestShownText gives the view a text to size a column by.
 */
#include "table/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "analysis/conditioning.h"
#include "analysis/exactvalue.h"
#include "analysis/remedies.h"
#include "analysis/workingprecision.h"
#include "evaluation/formulas.h"
#include "evaluation/sweep.h"
#include "evaluation/vectorstate.h"
#include "numtext/arithmeticfault.h"
#include "numtext/formatnumber.h"
#include "textout/compactnumber.h"
#include "textout/shorttext.h"

namespace {

Cell Real(double value) {
    return {Cell::Kind::Real, value};
}

// A missing value becomes an Empty cell, which the files leave blank and the view shows as "—".
Cell Optional(const std::optional<double>& value) {
    return value ? Real(*value) : Cell{};
}

// A remedy's value, or none where the remedy itself faults.
template <typename Remedy>
std::optional<double> RemedyValue(Remedy remedy) {
    // Only ArithmeticFault becomes an empty result, so a faulting remedy costs its own cells
    // rather than the whole row; other exceptions pass through.
    try {
        return remedy();
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

// A remedy's error against y* and its correct digits.
void MeasureRemedy(const ExactReference& exact, const std::optional<double>& value,
                   std::optional<double>& error, std::optional<double>& digits) {
    // Without a value the outputs are left as they are; in a fresh TableRow that means none, so
    // both cells come out empty.
    if (value) {
        error = exact.ErrorOf(*value);
        digits = exact.CorrectDigits(*value, *error);
    }
}

void FillSeries(TableRow& row, const RunRecord& record, const ExactReference& exact, size_t index) {
    // Expects row.x, row.y and row.exact to be set already by RowOf, and leaves row.digits to
    // RowOf.
    const double precision = record.recipe.precision;
    row.series = record.Series()[index];
    row.closedForm = ClosedFormValue(row.x);
    row.closedFormError = exact.ErrorOf(row.closedForm);
    row.closedFormDigits = exact.CorrectDigits(row.closedForm, row.closedFormError);
    row.seriesError = exact.ErrorOf(row.y);
    // digitsLost stays none where y* is 0, so the column is empty there rather than dividing by
    // zero.
    if (row.exact != 0) {
        row.digitsLost = std::log10(row.series.MagnitudeSum / std::fabs(row.exact));
    }
    row.truncationBound = TruncationBound(row.x, row.series.TermIndex, row.series.Term);
    row.underflowAllowance = UnderflowAllowance(row.x, row.series);
    row.guaranteed = IsGuaranteed(row.x, row.series, precision);
    row.bitsNeeded = BitsNeeded(row.series, precision);
    // Each remedy runs inside RemedyValue, so a fault in one leaves only its own error and digits
    // empty.
    MeasureRemedy(exact, RemedyValue([&] { return ReducedSeriesValue(row.x, precision); }),
                  row.reducedError, row.reducedDigits);
    // The same terms the sweep summed without fault: they add up without one too.
    MeasureRemedy(exact, RemedyValue([&] { return CompensatedSeriesValue(row.x, precision); }),
                  row.compensatedError, row.compensatedDigits);
}

}  // namespace

std::vector<TableColumn> TableColumns(FormulaChoice choice) {
    using C = TableColumn;
    // A closed-form run has 8 columns. A series run has 24, every TableColumn, in an order of its
    // own that differs from the enum's.
    if (choice == FormulaChoice::ClosedForm) {
        return {C::Number,          C::X,      C::Y,         C::Exact,
                C::ClosedFormError, C::Digits, C::Condition, C::FormulaDigitsLost};
    }
    return {C::Number,
            C::X,
            C::Y,
            C::Guaranteed,
            C::SeriesError,
            C::Digits,
            C::Exact,
            C::ClosedFormError,
            C::ClosedFormDigits,
            C::ClosedForm,
            C::TermCount,
            C::LastTerm,
            C::MagnitudeSum,
            C::DigitsLost,
            C::Condition,
            C::FormulaDigitsLost,
            C::RoundingBound,
            C::TruncationBound,
            C::UnderflowAllowance,
            C::BitsNeeded,
            C::ReducedError,
            C::ReducedDigits,
            C::CompensatedError,
            C::CompensatedDigits};
}

namespace {

// Whether a column counts decimal digits, correct or lost.
bool CountsDigits(TableColumn column) {
    using C = TableColumn;
    // These columns are shown through DigitsText and sized as "88.88".
    switch (column) {
        case C::Digits:
        case C::ClosedFormDigits:
        case C::ReducedDigits:
        case C::CompensatedDigits:
        case C::DigitsLost:
        case C::FormulaDigitsLost:
            return true;
        default:
            return false;
    }
}

}  // namespace

TableRow RowOf(const RunRecord& record, size_t index) {
    ClearUpperVectorState();  // rows are made between paints, writes and copies
    TableRow row;
    // Index 0 is row 1.
    row.number = static_cast<std::int64_t>(index) + 1;
    row.x = record.X()[index];
    row.y = record.Y()[index];
    const ExactReference exact(row.x);
    row.exact = exact.Value();
    const Conditioning conditioning = ConditioningOf(exact);
    row.condition = conditioning.condition;
    row.formulaDigitsLost = conditioning.formulaDigitsLost;
    // In a series run, y is the series sum, measured by seriesError. In a closed-form run, y is
    // the closed form itself, so its error goes to closedFormError and the series fields keep
    // their defaults.
    if (record.IsSeries()) {
        FillSeries(row, record, exact, index);
        row.digits = exact.CorrectDigits(row.y, row.seriesError);
    } else {
        row.closedFormError = exact.ErrorOf(row.y);
        row.digits = exact.CorrectDigits(row.y, row.closedFormError);
    }
    return row;
}

namespace {

// The columns a series run adds: its sum's own facts and its remedies.
Cell SeriesCellOf(const TableRow& row, TableColumn column) {
    switch (column) {
        case TableColumn::TermCount:
            // Integer counts travel in the cell's double and are cast back to whole numbers when
            // written.
            return {Cell::Kind::Integer, static_cast<double>(row.series.TermIndex)};
        case TableColumn::LastTerm:
            return Real(row.series.Term);
        case TableColumn::MagnitudeSum:
            return Real(row.series.MagnitudeSum);
        case TableColumn::DigitsLost:
            return Optional(row.digitsLost);
        case TableColumn::RoundingBound:
            return Real(row.series.RoundingBound);
        case TableColumn::TruncationBound:
            return Optional(row.truncationBound);
        case TableColumn::UnderflowAllowance:
            return Real(row.underflowAllowance);
        case TableColumn::BitsNeeded:
            // An empty bitsNeeded gives an empty cell rather than an integer.
            return row.bitsNeeded ? Cell{Cell::Kind::Integer, static_cast<double>(*row.bitsNeeded)}
                                  : Cell{};
        case TableColumn::ReducedError:
            return Optional(row.reducedError);
        case TableColumn::CompensatedError:
            return Optional(row.compensatedError);
        case TableColumn::ClosedFormDigits:
            return Real(row.closedFormDigits);
        case TableColumn::ReducedDigits:
            return Optional(row.reducedDigits);
        case TableColumn::CompensatedDigits:
            return Optional(row.compensatedDigits);
        default:
            return {};
    }
}

}  // namespace

Cell CellOf(const TableRow& row, TableColumn column) {
    switch (column) {
        case TableColumn::Number:
            return {Cell::Kind::Integer, static_cast<double>(row.number)};
        case TableColumn::X:
            return Real(row.x);
        case TableColumn::Y:
            return Real(row.y);
        case TableColumn::Guaranteed:
            // Yes and No carry no value. A closed-form row keeps guaranteed at its default of
            // true, but its column list has no Guaranteed column.
            return {row.guaranteed ? Cell::Kind::Yes : Cell::Kind::No};
        case TableColumn::SeriesError:
            return Real(row.seriesError);
        case TableColumn::Exact:
            return Real(row.exact);
        case TableColumn::ClosedFormError:
            return Real(row.closedFormError);
        case TableColumn::ClosedForm:
            return Real(row.closedForm);
        case TableColumn::Digits:
            return Real(row.digits);
        case TableColumn::Condition:
            return Optional(row.condition);
        case TableColumn::FormulaDigitsLost:
            return Optional(row.formulaDigitsLost);
        // The columns that only series runs fill go on to SeriesCellOf.
        default:
            return SeriesCellOf(row, column);
    }
}

void AppendFileCell(std::string& out, const Cell& cell, DecimalMark mark) {
    switch (cell.kind) {
        case Cell::Kind::Empty:
            return;
        case Cell::Kind::Integer:
            out.append(std::to_string(static_cast<std::int64_t>(cell.value)));
            return;
        case Cell::Kind::Real: {
            // Only the characters this call appended are rewritten, so cells already in out keep
            // their marks: -4.2e-06 becomes -4,2E-06.
            const size_t start = out.size();
            AppendShortestNumber(out, cell.value);
            if (mark == DecimalMark::Comma) {
                for (size_t i = start; i < out.size(); ++i) {
                    out[i] = out[i] == '.' ? ',' : out[i] == 'e' ? 'E' : out[i];
                }
            }
            return;
        }
        case Cell::Kind::Yes:
            out.append("да");
            return;
        case Cell::Kind::No:
            out.append("нет");
            return;
    }
}

std::string ShownNumber(const Cell& cell) {
    // Only Real cells fall through the switch to ShortNumber.
    switch (cell.kind) {
        case Cell::Kind::Empty:
            return "—";
        case Cell::Kind::Integer:
            return std::to_string(static_cast<std::int64_t>(cell.value));
        case Cell::Kind::Yes:
            return "да";
        case Cell::Kind::No:
            return "нет";
        case Cell::Kind::Real:
            break;
    }
    return ShortNumber(cell.value);
}

std::string ShownCell(const Cell& cell, TableColumn column, FormulaChoice choice) {
    // Order matters: digit columns are checked first, so a Real Digits cell gets two decimals.
    // Empty cells of any column, and reals of columns other than x and y, go to ShownNumber.
    if (cell.kind == Cell::Kind::Real && CountsDigits(column)) {
        return DigitsText(cell.value);
    }
    if (cell.kind != Cell::Kind::Real || (column != TableColumn::X && column != TableColumn::Y)) {
        return ShownNumber(cell);
    }
    std::string text;
    // x and y print as the coordinates line prints them, with y depending on the formula choice.
    if (column == TableColumn::X) {
        AppendAbscissaText(text, cell.value);
    } else {
        AppendValueText(text, cell.value, choice);
    }
    return text;
}

std::vector<double> ClosedFormColumn(const RunRecord& record) {
    // Clears the vector state before computing the closed form at every x, as RowOf does before
    // each row.
    ClearUpperVectorState();
    std::vector<double> values;
    values.reserve(record.LineCount());
    for (double x : record.X()) {
        values.push_back(ClosedFormValue(x));
    }
    return values;
}

namespace {

// Eights in place of every digit: the widest digit in most fonts.
std::string Eights(std::string text) {
    // Only digits change, so signs, points and exponent letters keep their places.
    for (char& c : text) {
        if (c >= '0' && c <= '9') {
            c = '8';
        }
    }
    return text;
}

// The widest of a coordinate text for values up to `largest` in magnitude:
// every integer digit, all the pattern's decimals, a sign.
std::string WidestPatterned(double largest, int decimals) {
    // The integer part is written by pattern "0" and then turned to eights: for |x| up to 16 that
    // gives "-88", then "." and nine eights.
    std::string text = "-";
    AppendFormattedNumber(text, largest, NumberPattern("0"));
    text = Eights(std::move(text));
    text.push_back('.');
    text.append(static_cast<size_t>(decimals), '8');
    return text;
}

double Largest(std::span<const double> values) {
    // Starts at 0, so an empty run gives 0.
    double largest = 0;
    for (double value : values) {
        largest = std::max(largest, std::fabs(value));
    }
    return largest;
}

}  // namespace

std::string WidestShownText(TableColumn column, const RunRecord& record) {
    constexpr int kAbscissaDecimals = 9;
    constexpr int kSeriesDecimals = 12;
    constexpr int kClosedFormDecimals = 3;
    switch (column) {
        case TableColumn::Number:
            // At least 1, so an empty run still sizes the column for one digit.
            return Eights(std::to_string(std::max<size_t>(record.LineCount(), 1)));
        case TableColumn::X:
            return WidestPatterned(Largest(record.X()), kAbscissaDecimals);
        case TableColumn::Y:
            return WidestPatterned(Largest(record.Y()),
                                   record.IsSeries() ? kSeriesDecimals : kClosedFormDecimals);
        case TableColumn::Guaranteed:
            return "нет";
        case TableColumn::TermCount:
            return "88";
        default:
            // Other columns take the widest fixed forms: two-decimal digit counts, or a signed
            // four-digit mantissa with a three-digit exponent.
            return CountsDigits(column) ? "88.88" : "-8.888e-888";
    }
}

std::string BookNumberFormat(const Cell& cell, TableColumn column, FormulaChoice choice) {
    // Empty, Yes and No cells get no format.
    if (cell.kind != Cell::Kind::Integer && cell.kind != Cell::Kind::Real) {
        return {};
    }
    const std::string shown = ShownCell(cell, column, choice);
    // Decimals are counted in the mantissa before any 'e'. "1.389e-09" has 3 and gives "0.000E-0";
    // "16.53" gives "0.00"; "12" gives "0".
    const size_t exponent = shown.find('e');
    const std::string_view mantissa = std::string_view(shown).substr(0, exponent);
    const size_t point = mantissa.find('.');
    const size_t decimals = point == std::string_view::npos ? 0 : mantissa.size() - point - 1;
    std::string format = decimals == 0 ? "0" : "0." + std::string(decimals, '0');
    // "E-0": the exponent in as few digits as it takes, a sign only when negative,
    // as the view writes it.
    return exponent == std::string::npos ? format : format + "E-0";
}
