#include "view/runplot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCategoryAxis>
#include <QLineSeries>
#include <QScatterSeries>

#include "analysis/exactvalue.h"
#include "analysis/sweepdrift.h"
#include "evaluation/runrecord.h"
#include "messages/plotmessages.h"
#include "messages/runmessages.h"
#include "plotmath/decimation.h"
#include "plotmath/zoom.h"
#include "qttext/qttext.h"
#include "table/table.h"
#include "view/charttheme.h"
#include "view/plotlegend.h"

namespace {

// The closed form as the legend names it.
QString FormulaName() {
    return QStringLiteral("Формула 2((cos x)^2 − 1)");
}

}  // namespace

RunPlot::RunPlot(const RunRecord& record, QWidget* parent) : XyPlot(parent), record_(record) {
    if (record.IsSeries()) {
        closedForm_ = ClosedFormColumn(record_);
    }
    MakeAxes();
    AddAxes();
    AddValueLines();
    AddErrorLines();
    if (record.IsSeries()) {
        AddRemedyLines();
    }
    AddMarker();
    sweepText_ = SweepDriftText(DriftOf(record), record.recipe);
    FinishLines();
    ApplyPalette();
    ResetZoom();
}

RunPlot::~RunPlot() = default;

void RunPlot::MakeAxes() {
    constexpr double kLargest = std::numeric_limits<double>::max();
    const std::vector<long double> exact = StandInColumn(record_.X());
    const bool series = record_.IsSeries();
    std::vector<double> closedFormErrors =
        AbsoluteErrors(series ? closedForm_ : record_.Y(), exact);
    std::vector<double> seriesErrors =
        series ? AbsoluteErrors(record_.Y(), exact) : std::vector<double>();
    const AxisRange reals = {-kLargest, kLargest};
    x_.emplace(QStringLiteral("Абсцисса x"), DataRange(record_.X()), reals, AxisScale::Linear,
               Qt::Horizontal);
    y_.emplace(QStringLiteral("Значение y"), DataRange(record_.Y(), closedForm_), reals,
               AxisScale::Linear, Qt::Vertical);
    right_.emplace(
        QStringLiteral("Погрешность, лог. шкала"),
        DecadeRange(closedFormErrors, seriesErrors, series ? record_.recipe.precision : 0.0),
        PositiveDecades(), AxisScale::Decades, Qt::Vertical);
    const double floor = right_->Whole().low;
    seriesErrorDecades_ = InDecades(std::move(seriesErrors), floor);
    closedFormErrorDecades_ = InDecades(std::move(closedFormErrors), floor);
}

void RunPlot::AddValueLines() {
    if (record_.IsSeries()) {
        // Drawn first, wide and pale, so the series shows where it leaves it.
        QLineSeries* formula =
            AddLine("closedForm", FormulaName(), QPen(line_colours::kPaleGrey, 4));
        SetLineDescription(formula, QtText(ColumnDescription(TableColumn::ClosedForm)));
        thinned_.push_back({formula, closedForm_, Side::Left});
    }
    QLineSeries* values =
        AddLine("values", record_.IsSeries() ? QStringLiteral("Ряд") : FormulaName(),
                QPen(line_colours::kBlue, 1.5));
    SetLineDescription(values, record_.IsSeries()
                                   ? QStringLiteral("Сумма ряда в каждой точке, как в тексте "
                                                    "координат: члены складываются, пока их "
                                                    "модуль больше точности.")
                                   : QtText(ColumnDescription(TableColumn::Y)));
    thinned_.insert(thinned_.begin(), {values, record_.Y(), Side::Left});
}

QLineSeries* RunPlot::AddErrorLine(const char* objectName, TableColumn column, const QPen& pen) {
    // Named and described as the table's column of the same errors.
    QLineSeries* line = AddLine(objectName, QtText(ColumnHeading(column)), pen, Side::Right);
    SetLineDescription(
        line, QtText(ColumnDescription(column)) + QStringLiteral(" Логарифмическая шкала справа."));
    return line;
}

void RunPlot::AddErrorLines() {
    if (record_.IsSeries()) {
        thinned_.push_back({AddErrorLine("seriesError", TableColumn::SeriesError,
                                         QPen(line_colours::kOrange, 1.5)),
                            seriesErrorDecades_, Side::Right});
    }
    thinned_.push_back({AddErrorLine("closedFormError", TableColumn::ClosedFormError,
                                     QPen(line_colours::kReddishPurple, 1.5)),
                        closedFormErrorDecades_, Side::Right});
    if (record_.IsSeries()) {
        AddPrecisionLine(
            record_.recipe.precision, Side::Right,
            QStringLiteral("Заданная точность ряда: погрешность ниже этой линии\u00a0— "
                           "в пределах точности."));
    }
}

void RunPlot::AddRemedyLines() {
    const double precision = record_.recipe.precision;
    const double floor = right_->Whole().low;
    sampled_.push_back({AddErrorLine("reducedError", TableColumn::ReducedError,
                                     QPen(line_colours::kBluishGreen, 1.5)),
                        SampledRemedyCurve(Remedy::Reduced, record_.X(), precision, floor)});
    // Dashes, dark, over the plain series' error they lie on: that they
    // coincide is the lesson, and the legend says so.
    QLineSeries* compensated = AddErrorLine("compensatedError", TableColumn::CompensatedError,
                                            QPen(line_colours::kNearBlack, 1.5, Qt::DashLine));
    SetLineDescription(compensated,
                       LineDescription(compensated) +
                           QStringLiteral(" Штрихи лежат на линии |Ряд − точное|, где члены "
                                          "велики: их ошибки сложение не исправит, так и "
                                          "должно быть."));
    sampled_.push_back(
        {compensated, SampledRemedyCurve(Remedy::Compensated, record_.X(), precision, floor)});
}

void RunPlot::AddMarker() {
    constexpr qreal kMarkerSize = 11;
    // A scatter series: its point is repainted whole wherever it moves.
    marker_ = new QScatterSeries(chart());
    marker_->setObjectName(QStringLiteral("marker"));
    marker_->setName(QStringLiteral("Выбранная точка"));
    chart()->addSeries(marker_);
    marker_->attachAxis(x_->Axis());
    marker_->attachAxis(y_->Axis());
    marker_->setMarkerSize(kMarkerSize);
}

void RunPlot::ApplyPalette() {
    XyPlot::ApplyPalette();
    const QPalette colours = palette();
    marker_->setColor(FocusRingColour(colours));
    marker_->setBorderColor(colours.color(QPalette::Base));
}

void RunPlot::RedrawLines() {
    const int columns =
        std::max(1, static_cast<int>(chart()->plotArea().width() * devicePixelRatioF()));
    RedrawThinned(columns);
    RedrawSampled(columns);
    PlaceMarker();
}

void RunPlot::RedrawThinned(int columns) {
    const AxisRange shownX = x_->Shown();
    const std::span<const double> x = record_.X();
    std::vector<std::span<const double>> curves;
    for (const Thinned& curve : thinned_) {
        curves.push_back(curve.values);
    }
    const std::vector<std::vector<size_t>> kept =
        DecimateEachPerColumn(x, curves, shownX.low, shownX.high, columns);
    for (size_t k = 0; k < thinned_.size(); ++k) {
        const AxisMapping& vertical = (thinned_[k].side == Side::Left ? *y_ : *right_).Mapping();
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(kept[k].size()));
        for (size_t i : kept[k]) {
            points.append(QPointF(x_->Mapping().ToPlot(x[i]), vertical.ToPlot(curves[k][i])));
        }
        thinned_[k].line->replace(points);
    }
}

void RunPlot::RedrawSampled(int columns) {
    // The remedies' curves: points computed per pixel column of the shown range.
    constexpr size_t kSamplesPerColumn = 2;
    const auto [first, last] = VisibleIndices(record_.X(), x_->Shown().low, x_->Shown().high);
    for (Sampled& remedy : sampled_) {
        QList<QPointF> points;
        for (const SampledRemedyCurve::Point& point :
             remedy.curve.Over(first, last, static_cast<size_t>(columns) * kSamplesPerColumn)) {
            points.append(
                QPointF(x_->Mapping().ToPlot(point.x), right_->Mapping().ToPlot(point.decade)));
        }
        remedy.line->replace(points);
    }
}

void RunPlot::PlaceMarker() {
    if (marked_) {
        marker_->replace({QPointF(x_->Mapping().ToPlot(record_.X()[*marked_]),
                                  y_->Mapping().ToPlot(record_.Y()[*marked_]))});
    }
}

void RunPlot::AfterZoom() {
    Describe();
}

void RunPlot::TellZoom() {
    emit Told(QString::fromStdString(ShownRanges(Facts())));
}

size_t RunPlot::KeyLine() const {
    return marked_.value_or(NearestIndex(record_.X(), (x_->Shown().low + x_->Shown().high) / 2));
}

QPointF RunPlot::ZoomCentre() {
    if (record_.LineCount() == 0) {
        return XyPlot::ZoomCentre();
    }
    const size_t at = KeyLine();
    MarkLine(at);
    return PositionOf(record_.X()[at], record_.Y()[at]);
}

std::optional<std::function<void()>> RunPlot::StepKey(int key) {
    // Page Up and Page Down pass a twentieth of the run.
    constexpr size_t kPagesPerRun = 20;
    const size_t count = record_.LineCount();
    if (count == 0) {
        return std::nullopt;
    }
    const size_t page = std::max<size_t>(1, count / kPagesPerRun);
    const size_t at = KeyLine();
    const bool marked = marked_.has_value();
    switch (key) {
        case Qt::Key_Right:
            return [=, this] { MarkLine(marked ? std::min(at + 1, count - 1) : at); };
        case Qt::Key_Left:
            return [=, this] { MarkLine(marked && at > 0 ? at - 1 : at); };
        case Qt::Key_PageDown:
            return [=, this] { MarkLine(std::min(at + page, count - 1)); };
        case Qt::Key_PageUp:
            return [=, this] { MarkLine(at > page ? at - page : 0); };
        default:
            return std::nullopt;
    }
}

void RunPlot::MarkLine(size_t index) {
    marked_ = index;
    const double x = record_.X()[index];
    const AxisRange shown = x_->Shown();
    if (x < shown.low || x > shown.high) {  // bring it into view, the span kept
        const double half = (shown.high - shown.low) / 2;
        Show(*x_, Limited({x - half, x + half}, x_->Widest()));
        Redraw();
    } else {
        PlaceMarker();
    }
    const QString readout = Readout(index);
    Describe(readout);
    emit Told(readout);
}

void RunPlot::PointerMoved(QPointF position) {
    if (record_.LineCount() > 0) {
        const QString readout = Readout(NearestIndex(record_.X(), ValueAt(position).x()));
        Describe(readout);
        emit PointerAt(readout);
    }
}

void RunPlot::Clicked(QPointF position) {
    if (record_.LineCount() > 0 && InPlotArea(position)) {
        MarkLine(NearestIndex(record_.X(), ValueAt(position).x()));
    }
}

void RunPlot::Describe(const QString& point) {
    PlotFacts facts = Facts();
    facts.point = point.toStdString();
    setAccessibleDescription(QString::fromStdString(PlotSummary(facts)));
}

PlotFacts RunPlot::Facts() const {
    PlotFacts facts;
    for (const QLineSeries* line : ShownLines()) {
        facts.lines.push_back(line->name().toStdString());
    }
    facts.xLow = x_->Shown().low;
    facts.xHigh = x_->Shown().high;
    facts.yLow = y_->Shown().low;
    facts.yHigh = y_->Shown().high;
    facts.errorLowDecade = right_->Shown().low;
    facts.errorHighDecade = right_->Shown().high;
    facts.series = record_.IsSeries();
    facts.notGuaranteed = static_cast<std::int64_t>(record_.NotGuaranteedCount());
    facts.lineCount = static_cast<std::int64_t>(record_.LineCount());
    facts.sweep = sweepText_;
    return facts;
}

QString RunPlot::Readout(size_t index) const {
    const double x = record_.X()[index];
    const double y = record_.Y()[index];
    const ExactReference exact(x);
    PointFacts facts;
    facts.choice = record_.recipe.choice;
    facts.x = x;
    facts.y = y;
    facts.exact = exact.Value();
    if (record_.IsSeries()) {
        facts.seriesError = exact.ErrorOf(y);
        facts.closedFormError = exact.ErrorOf(closedForm_[index]);
    } else {
        facts.closedFormError = exact.ErrorOf(y);
    }
    return QString::fromStdString(PointReadout(facts));
}
