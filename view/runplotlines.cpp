// What the run's plot draws: its axes and its lines, for the way it is
// looked at (errors or correct digits on the right axis).

#include <limits>
#include <utility>

#include <QLineSeries>

#include "analysis/errorcurves.h"
#include "evaluation/runrecord.h"
#include "plotmath/axisrange.h"
#include "qttext/qttext.h"
#include "table/table.h"
#include "view/charttheme.h"
#include "view/plotlegend.h"
#include "view/runplot.h"

namespace {

// The closed form as the legend names it.
QString FormulaName() {
    // Names the closed-form line in a series run and the values line in a closed-form run.
    return QStringLiteral("Формула 2((cos x)^2 − 1)");
}

}  // namespace

void RunPlot::MakeAxes() {
    constexpr double kLargest = std::numeric_limits<double>::max();
    // The linear axes may widen to any finite double.
    const AxisRange reals = {-kLargest, kLargest};
    if (look_.abscissas == AbscissaScale::LogMagnitude) {
        // axisX_ is read here, so ChooseDrawnLines must already have run; on the log axis its
        // values are lg |x|, limited to PositiveDecades.
        x_.emplace(QStringLiteral("|x|, лог. шкала"), DataRange(axisX_), PositiveDecades(),
                   AxisScale::Decades, Qt::Horizontal);
    } else {
        x_.emplace(QStringLiteral("Абсцисса x"), DataRange(axisX_), reals, AxisScale::Linear,
                   Qt::Horizontal);
    }
    // The y range covers the series and the closed form; Drawn leaves closedForm_ empty in a
    // closed-form run.
    y_.emplace(QStringLiteral("Значение y"), DataRange(Drawn(record_.Y()), Drawn(closedForm_)),
               reals, AxisScale::Linear, Qt::Vertical);
    if (CountsDigits()) {
        MakeDigitsAxis();
    } else {
        MakeErrorAxis();
    }
}

void RunPlot::MakeErrorAxis() {
    const std::vector<long double> exact = StandInColumn(Drawn(record_.X()));
    const bool series = record_.IsSeries();
    // In a closed-form run the run's own y is the formula, so its errors are the closed form's.
    std::vector<double> closedFormErrors =
        AbsoluteErrors(Drawn(series ? closedForm_ : record_.Y()), exact);
    std::vector<double> seriesErrors =
        series ? AbsoluteErrors(Drawn(record_.Y()), exact) : std::vector<double>();
    // The decade range takes in both error columns and, in a series run, the precision, so the
    // precision line fits; a closed-form run passes 0.0 for it.
    right_.emplace(
        QStringLiteral("Погрешность, лог. шкала"),
        DecadeRange(closedFormErrors, seriesErrors, series ? record_.recipe.precision : 0.0),
        PositiveDecades(), AxisScale::Decades, Qt::Vertical);
    // The axis's lowest decade is the floor for converting errors; AddRemedyLines reads the same
    // floor later, so it must run after this.
    const double floor = right_->Whole().low;
    if (series) {
        // The order matters: the series errors become rightCurves_[0] and the closed form's comes
        // last, as AddErrorLines reads them.
        rightCurves_.push_back(InDecades(std::move(seriesErrors), floor));
    }
    rightCurves_.push_back(InDecades(std::move(closedFormErrors), floor));
}

void RunPlot::MakeDigitsAxis() {
    right_.emplace(QStringLiteral("Верных знаков"), kDigitsAxisRange, kDigitsAxisRange,
                   AxisScale::Linear, Qt::Vertical);
    if (record_.IsSeries()) {
        // A series run yields three curves, the series [0], the closed form [1] and the
        // precision's digits [2], as AddDigitsLines reads them; a closed-form run yields only [0].
        rightCurves_ = CorrectDigitsColumns(
            Drawn(record_.X()), {Drawn(record_.Y()), Drawn(closedForm_)}, record_.recipe.precision);
    } else {
        rightCurves_ = CorrectDigitsColumns(Drawn(record_.X()), {Drawn(record_.Y())});
    }
}

void RunPlot::AddValueLines() {
    if (record_.IsSeries()) {
        // Drawn first, wide and pale, so the series shows where it leaves it.
        QLineSeries* formula =
            AddLine("closedForm", FormulaName(), QPen(line_colours::kPaleGrey, 4));
        SetLineDescription(formula, QtText(ColumnDescription(TableColumn::ClosedForm)));
        // The closed form is thinned and redrawn like every full-run curve.
        thinned_.push_back({formula, Drawn(closedForm_), Side::Left});
    }
    QLineSeries* values =
        AddLine("values", record_.IsSeries() ? QStringLiteral("Ряд") : FormulaName(),
                QPen(line_colours::kBlue, 1.5));
    SetLineDescription(values, record_.IsSeries()
                                   ? QStringLiteral("Сумма ряда в каждой точке, как в тексте "
                                                    "координат: члены складываются, пока их "
                                                    "модуль больше точности.")
                                   : QtText(ColumnDescription(TableColumn::Y)));
    // The values go to the front of thinned_ although their line is added after the closed form's,
    // so the pale formula line lies beneath them.
    thinned_.insert(thinned_.begin(), {values, Drawn(record_.Y()), Side::Left});
}

QLineSeries* RunPlot::AddRightLine(const char* objectName, TableColumn column, const QPen& pen) {
    // Named and described as the table's column of the same errors or digits.
    QLineSeries* line = AddLine(objectName, QtText(ColumnHeading(column)), pen, Side::Right);
    SetLineDescription(line,
                       QtText(ColumnDescription(column)) +
                           (CountsDigits() ? QStringLiteral(" Линейная шкала справа.")
                                           : QStringLiteral(" Логарифмическая шкала справа.")));
    return line;
}

void RunPlot::AddErrorLines() {
    if (record_.IsSeries()) {
        // In a series run the series's errors are rightCurves_[0].
        thinned_.push_back({AddRightLine("seriesError", TableColumn::SeriesError,
                                         QPen(line_colours::kOrange, 1.5)),
                            rightCurves_[0], Side::Right});
    }
    // back() is the closed form's errors in either kind of run.
    thinned_.push_back({AddRightLine("closedFormError", TableColumn::ClosedFormError,
                                     QPen(line_colours::kReddishPurple, 1.5)),
                        rightCurves_.back(), Side::Right});
    if (record_.IsSeries()) {
        AddPrecisionLine(record_.recipe.precision, Side::Right,
                         QStringLiteral("Заданная точность ряда: погрешность ниже этой линии — "
                                        "в пределах точности."));
    }
}

void RunPlot::AddDigitsLines() {
    const bool series = record_.IsSeries();
    // The first digits curve belongs to the series in a series run, otherwise to the formula, and
    // its object name follows that.
    thinned_.push_back({AddRightLine(series ? "seriesDigits" : "closedFormDigits",
                                     TableColumn::Digits, QPen(line_colours::kOrange, 1.5)),
                        rightCurves_[0], Side::Right});
    if (series) {
        thinned_.push_back({AddRightLine("closedFormDigits", TableColumn::ClosedFormDigits,
                                         QPen(line_colours::kReddishPurple, 1.5)),
                            rightCurves_[1], Side::Right});
        // The precision's digits have no table column, so this line is named and described here
        // rather than through AddRightLine.
        QLineSeries* asked = AddLine("precisionDigits", QStringLiteral("Точность, в знаках"),
                                     QPen(line_colours::kVermilion, 1, Qt::DashLine), Side::Right);
        SetLineDescription(
            asked, QStringLiteral("Сколько верных знаков требует заданная точность: "
                                  "lg(|y*| / точность). Где кривая ряда ниже этой линии, ряд не "
                                  "в пределах точности; где |y*| не больше точности, она "
                                  "не требует ни одного знака."));
        thinned_.push_back({asked, rightCurves_[2], Side::Right});
    }
}

void RunPlot::AddRemedyLines() {
    const double precision = record_.recipe.precision;
    // In the digits look this floor is the low end of the digits axis, not a decade.
    const double floor = right_->Whole().low;
    const bool digits = CountsDigits();
    const std::span<const double> x = Drawn(record_.X());
    // The remedies are not in thinned_: RedrawSampled computes their points over the drawn x each
    // time the view changes.
    sampled_.push_back(
        {AddRightLine(digits ? "reducedDigits" : "reducedError",
                      digits ? TableColumn::ReducedDigits : TableColumn::ReducedError,
                      QPen(line_colours::kBluishGreen, 1.5)),
         SampledRemedyCurve(Remedy::Reduced, x, precision, floor, look_.measure)});
    // Dashes, dark, over the plain series' curve they lie on: that they
    // coincide is the lesson, and the legend says so.
    QLineSeries* compensated =
        AddRightLine(digits ? "compensatedDigits" : "compensatedError",
                     digits ? TableColumn::CompensatedDigits : TableColumn::CompensatedError,
                     QPen(line_colours::kNearBlack, 1.5, Qt::DashLine));
    SetLineDescription(compensated,
                       LineDescription(compensated) +
                           (digits ? QStringLiteral(" Штрихи лежат на кривой верных знаков ряда, "
                                                    "где члены велики: их ошибки сложение не "
                                                    "исправит, так и должно быть.")
                                   : QStringLiteral(" Штрихи лежат на линии |Ряд − точное|, где "
                                                    "члены велики: их ошибки сложение не "
                                                    "исправит, так и должно быть.")));
    // The compensated sum is second in sampled_, after the reduced argument.
    sampled_.push_back(
        {compensated, SampledRemedyCurve(Remedy::Compensated, x, precision, floor, look_.measure)});
}
