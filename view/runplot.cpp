/*
 * Draws a run's values on the left axis and its errors or correct digits on the right axis, over
 * either linear x or lg |x|. The constructor fixes the drawn lines [first_, last_) and axisX_
 * before it builds axes and lines, because both read them. Each redraw thins the full-run curves
 * to the pixel columns and samples the remedy curves over the visible lines. The keys, the pointer
 * and clicks all go through MarkLine or Readout. Lines carry record indices, while axisX_ is
 * indexed from first_.
 */
#include "view/runplot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include <QCategoryAxis>
#include <QLineSeries>
#include <QScatterSeries>

#include "analysis/sweepdrift.h"
#include "evaluation/runrecord.h"
#include "messages/plotmessages.h"
#include "messages/runmessages.h"
#include "plotmath/decimation.h"
#include "plotmath/zoom.h"
#include "table/table.h"
#include "view/charttheme.h"

RunPlot::RunPlot(const RunRecord& record, RunPlotLook look, QWidget* parent)
    : XyPlot(parent), record_(record), look_(look) {
    // Only a series run has a separate closed form; otherwise closedForm_ stays empty.
    if (record.IsSeries()) {
        closedForm_ = ClosedFormColumn(record_);
    }
    ChooseDrawnLines();
    MakeAxes();
    AddAxes();
    AddValueLines();
    if (CountsDigits()) {
        AddDigitsLines();
    } else {
        AddErrorLines();
    }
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

void RunPlot::ChooseDrawnLines() {
    const std::span<const double> x = record_.X();
    if (look_.abscissas == AbscissaScale::Linear) {
        first_ = 0;
        last_ = x.size();
        // axisX_ views the record's own column, which is why the record must outlive the plot.
        axisX_ = x;
        return;
    }
    // FartherSide gives the index range of the side of 0 that reaches further; axisX_ then views
    // logMagnitudes_, which must not change afterwards.
    std::tie(first_, last_) = FartherSide(x);
    for (const double value : Drawn(x)) {
        logMagnitudes_.push_back(std::log10(std::fabs(value)));
    }
    axisX_ = logMagnitudes_;
}

std::span<const double> RunPlot::Drawn(std::span<const double> column) const {
    // A column the run does not have (the closed form beside a closed-form run) stays empty.
    return column.empty() ? column : column.subspan(first_, last_ - first_);
}

double RunPlot::AxisValueOf(double x) const {
    return look_.abscissas == AbscissaScale::LogMagnitude ? std::log10(std::fabs(x)) : x;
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
    // Columns are counted in device pixels: an area 800 wide at ratio 2 gives 1600; the max keeps
    // it at least 1.
    const int columns =
        std::max(1, static_cast<int>(chart()->plotArea().width() * devicePixelRatioF()));
    RedrawThinned(columns);
    RedrawSampled(columns);
    PlaceMarker();
}

void RunPlot::RedrawThinned(int columns) {
    const AxisRange shownX = x_->Shown();
    std::vector<std::span<const double>> curves;
    for (const Thinned& curve : thinned_) {
        curves.push_back(curve.values);
    }
    // For each curve, the indices into axisX_ that are kept in the shown x range.
    const std::vector<std::vector<size_t>> kept =
        DecimateEachPerColumn(axisX_, curves, shownX.low, shownX.high, columns);
    for (size_t k = 0; k < thinned_.size(); ++k) {
        // Each curve maps through the axis of its own side.
        const AxisMapping& vertical = (thinned_[k].side == Side::Left ? *y_ : *right_).Mapping();
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(kept[k].size()));
        for (size_t i : kept[k]) {
            points.append(QPointF(x_->Mapping().ToPlot(axisX_[i]), vertical.ToPlot(curves[k][i])));
        }
        thinned_[k].line->replace(points);
    }
}

void RunPlot::RedrawSampled(int columns) {
    // The remedies' curves: points computed per pixel column of the shown range.
    constexpr size_t kSamplesPerColumn = 2;
    // The visible index range bounds the sampling: 1600 columns ask for 3200 points. point.x is a
    // plain abscissa, so AxisValueOf converts it for the log axis.
    const auto [first, last] = VisibleIndices(axisX_, x_->Shown().low, x_->Shown().high);
    for (Sampled& remedy : sampled_) {
        QList<QPointF> points;
        for (const SampledRemedyCurve::Point& point :
             remedy.curve.Over(first, last, static_cast<size_t>(columns) * kSamplesPerColumn)) {
            points.append(QPointF(x_->Mapping().ToPlot(AxisValueOf(point.x)),
                                  right_->Mapping().ToPlot(point.value)));
        }
        remedy.line->replace(points);
    }
}

void RunPlot::PlaceMarker() {
    if (marked_) {
        // marked_ is a record index: axisX_ takes it less first_, while record_.Y() takes it as it
        // is.
        marker_->replace({QPointF(x_->Mapping().ToPlot(axisX_[*marked_ - first_]),
                                  y_->Mapping().ToPlot(record_.Y()[*marked_]))});
    }
}

void RunPlot::AfterZoom() {
    Describe();
}

void RunPlot::TellZoom() {
    emit Told(QString::fromStdString(ShownRanges(Facts())));
}

size_t RunPlot::NearestLine(double axisValue) const {
    return first_ + NearestIndex(axisX_, axisValue);
}

size_t RunPlot::KeyLine() const {
    // With no marker yet, the keys start from the line nearest the middle of the shown x range.
    return marked_.value_or(NearestLine((x_->Shown().low + x_->Shown().high) / 2));
}

QPointF RunPlot::ZoomCentre() {
    // With no line drawn there is no line to mark; otherwise the marker is placed first, so + and
    // − zoom about it.
    if (first_ == last_) {
        return XyPlot::ZoomCentre();
    }
    const size_t at = KeyLine();
    MarkLine(at);
    return PositionOf(axisX_[at - first_], record_.Y()[at]);
}

std::optional<std::function<void()>> RunPlot::StepKey(int key) {
    // Page Up and Page Down pass a twentieth of the lines drawn.
    constexpr size_t kPagesPerRun = 20;
    if (first_ == last_) {
        return std::nullopt;
    }
    // A page is a twentieth of the drawn lines, at least one: 1000 lines give 50, 15 lines give 1.
    const size_t page = std::max<size_t>(1, (last_ - first_) / kPagesPerRun);
    const size_t at = KeyLine();
    const size_t final = last_ - 1;
    // Captured now, so the first Left or Right only places the marker on KeyLine without moving
    // it.
    const bool marked = marked_.has_value();
    switch (key) {
        case Qt::Key_Right:
            return [=, this] { MarkLine(marked ? std::min(at + 1, final) : at); };
        case Qt::Key_Left:
            return [=, this] { MarkLine(marked && at > first_ ? at - 1 : at); };
        case Qt::Key_PageDown:
            return [=, this] { MarkLine(std::min(at + page, final)); };
        case Qt::Key_PageUp:
            // The comparison keeps the unsigned subtraction from going below first_; a short way
            // from the start lands on first_.
            return [=, this] { MarkLine(at > first_ + page ? at - page : first_); };
        default:
            return std::nullopt;
    }
}

void RunPlot::MarkLine(size_t index) {
    marked_ = index;
    const double x = axisX_[index - first_];
    const AxisRange shown = x_->Shown();
    // A line out of view recentres the view on it with the same width, limited to the widest
    // range, and needs a full redraw; one in view only moves the marker.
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
    if (first_ < last_) {
        const QString readout = Readout(NearestLine(ValueAt(position).x()));
        Describe(readout);
        emit PointerAt(readout);
    }
}

void RunPlot::Clicked(QPointF position) {
    if (first_ < last_ && InPlotArea(position)) {
        MarkLine(NearestLine(ValueAt(position).x()));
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
    const bool logarithmic = look_.abscissas == AbscissaScale::LogMagnitude;
    facts.magnitudeLogarithmic = logarithmic;
    // On the log axis the shown bounds are lg |x|, so they are converted back: −3 to 2 tells |x|
    // from 0.001 to 100.
    facts.xLow = logarithmic ? std::pow(10.0, x_->Shown().low) : x_->Shown().low;
    facts.xHigh = logarithmic ? std::pow(10.0, x_->Shown().high) : x_->Shown().high;
    facts.yLow = y_->Shown().low;
    facts.yHigh = y_->Shown().high;
    // The right axis's bounds mean digits or decades, depending on the look.
    if (CountsDigits()) {
        facts.digitsShown = std::pair(right_->Shown().low, right_->Shown().high);
    } else {
        facts.errorLowDecade = right_->Shown().low;
        facts.errorHighDecade = right_->Shown().high;
    }
    facts.series = record_.IsSeries();
    facts.notGuaranteed = static_cast<std::int64_t>(record_.NotGuaranteedCount());
    facts.lineCount = static_cast<std::int64_t>(record_.LineCount());
    facts.sweep = sweepText_;
    return facts;
}

QString RunPlot::Readout(size_t index) const {
    // The table's own row: the readout tells what the table would.
    const TableRow row = RowOf(record_, index);
    PointFacts facts;
    facts.choice = record_.recipe.choice;
    facts.x = row.x;
    facts.y = row.y;
    facts.exact = row.exact;
    facts.closedFormError = row.closedFormError;
    if (record_.IsSeries()) {
        facts.seriesError = row.seriesError;
    }
    if (CountsDigits()) {
        facts.digits = DigitsOf(row);
    }
    return QString::fromStdString(PointReadout(facts));
}

std::vector<NamedValue> RunPlot::DigitsOf(const TableRow& row) const {
    const bool series = record_.IsSeries();
    std::vector<NamedValue> digits;
    const auto tell = [&](const char* objectName, const char* name,
                          const std::optional<double>& value) {
        // A digits curve is told only when the row has a value and its line is shown, so lines
        // hidden in the legend stay out of the readout.
        if (value && Line(objectName)->isVisible()) {  // none where a remedy faults
            digits.push_back({name, *value});
        }
    };
    if (series) {
        tell("seriesDigits", "ряд", row.digits);
    }
    // In a closed-form run the row's own digits are the formula's, so they are told under
    // «формула».
    tell("closedFormDigits", "формула", series ? row.closedFormDigits : row.digits);
    if (series) {
        tell("reducedDigits", "приведённый ряд", row.reducedDigits);
        tell("compensatedDigits", "компенсированная сумма", row.compensatedDigits);
    }
    return digits;
}
