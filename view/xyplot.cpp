/*
 * Implements the shared plot base. It wires the axes into the chart, adds lines drawn against the
 * left or right vertical axis, maps between viewport positions and axis values, and zooms. A
 * subclass constructs x_, y_ and optionally right_, then calls AddAxes, adds lines with AddLine or
 * AddPrecisionLine, then calls FinishLines. Every zoom (about a point, to a rectangle, by key, or
 * reset) sets each axis's shown range through Show, then calls Redraw and AfterZoom. Positions
 * become values through the chart and a reference line on the matching side, then through that
 * axis's Mapping from plot coordinates to values.
 */
#include "view/xyplot.h"

#include <cmath>

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>

#include "plotmath/zoom.h"
#include "view/charttheme.h"
#include "view/plotlegend.h"

XyPlot::XyPlot(QWidget* parent) : PlotView(parent) {}

XyPlot::~XyPlot() = default;

void XyPlot::AddAxes() {
    // x_ and y_ must already hold their axes; only right_ is optional.
    chart()->addAxis(x_->Axis(), Qt::AlignBottom);
    chart()->addAxis(y_->Axis(), Qt::AlignLeft);
    if (right_) {
        chart()->addAxis(right_->Axis(), Qt::AlignRight);
    }
    // The plot area changes on resizes and also when the axis labels' room changes.
    // RetickForNewArea ignores a repeat of the same size, so re-ticking cannot loop.
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        Guarded([this] {
            RetickForNewArea();
            Redraw();  // new pixel columns
        });
    });
}

QLineSeries* XyPlot::AddLine(const char* objectName, const QString& name, const QPen& pen,
                             Side side, Points points) {
    // The side and the marker rule are kept so that Redraw and Reference can find the line's
    // vertical axis later.
    QLineSeries* line = MakeLine(objectName, name, pen, chart(), *x_, Vertical(side));
    lines_.push_back({line, side, points});
    return line;
}

void XyPlot::AddPrecisionLine(double precision, Side side, const QString& description) {
    QLineSeries* line =
        MakeLine("precision", QStringLiteral("Точность"),
                 QPen(line_colours::kVermilion, 1, Qt::DashLine), chart(), *x_, Vertical(side));
    SetLineDescription(line, description);
    // Only one precision line is kept. Its two points are not set here but in each Redraw, because
    // they depend on the shown x range.
    precision_ = Drawn{line, side, Points::AtLonePoint};
    // Stored as a decade for the logarithmic axis, so a precision of 1e-6 becomes -6. The
    // precision must be positive for the decade to be finite.
    precisionDecade_ = std::log10(precision);
}

void XyPlot::FinishLines() {
    // No smaller than its titles and a few labels show whole at; the chart's
    // least size is the one the view keeps to as it resizes.
    chart()->setMinimumSize(LegibleChartSize(*chart()));
    // The widget adds its frame on both sides, one frame width each.
    setMinimumSize(LegibleChartSize(*chart()) + QSize(2 * frameWidth(), 2 * frameWidth()));
    KeepLineColours();
}

std::vector<QLineSeries*> XyPlot::Lines() const {
    // The order is the added lines, then the precision line, which the header promises for Lines.
    std::vector<QLineSeries*> lines;
    for (const Drawn& drawn : lines_) {
        lines.push_back(drawn.line);
    }
    if (precision_) {
        lines.push_back(precision_->line);
    }
    return lines;
}

const PlotAxis& XyPlot::Vertical(Side side) const {
    // Side::Right assumes right_ exists.
    return side == Side::Left ? *y_ : *right_;
}

const PlotAxis& XyPlot::AxisOf(Axis axis) const {
    switch (axis) {
        case Axis::X:
            return *x_;
        case Axis::Y:
            return *y_;
        case Axis::Right:
            // Right falls out of the switch so that every path returns an axis.
            break;
    }
    return *right_;
}

std::vector<PlotAxis*> XyPlot::EveryAxis() {
    // The addresses are of the axes held inside the optionals, so x_ and y_ must be engaged.
    std::vector<PlotAxis*> axes = {&*x_, &*y_};
    if (right_) {
        axes.push_back(&*right_);
    }
    return axes;
}

std::pair<double, double> XyPlot::ShownRange(Axis axis) const {
    const AxisRange shown = AxisOf(axis).Shown();
    return {shown.low, shown.high};
}

QStringList XyPlot::TickLabels(Axis axis) const {
    return AxisOf(axis).Labels();
}

QLineSeries* XyPlot::Reference(Side side) const {
    // The first line drawn against the side is used. When there is none, the precision line stands
    // in, so a plot must have one of the two on each side it maps.
    for (const Drawn& drawn : lines_) {
        if (drawn.side == side) {
            return drawn.line;
        }
    }
    return precision_->line;
}

QPointF XyPlot::ValueAt(QPointF position) const {
    // The viewport point goes to the scene, then to chart coordinates, then to plot values against
    // a left line, and finally through each axis's Mapping to the axes' own values.
    const QPointF inChart = chart()->mapFromScene(mapToScene(position.toPoint()));
    const QPointF plotted = chart()->mapToValue(inChart, Reference(Side::Left));
    return {x_->Mapping().ToValue(plotted.x()), y_->Mapping().ToValue(plotted.y())};
}

bool XyPlot::InPlotArea(QPointF position) const {
    return chart()->plotArea().contains(chart()->mapFromScene(mapToScene(position.toPoint())));
}

double XyPlot::RightValueAt(QPointF position) const {
    const QPointF inChart = chart()->mapFromScene(mapToScene(position.toPoint()));
    // Only y matters here: the right axis shares x with the left.
    return right_->Mapping().ToValue(chart()->mapToValue(inChart, Reference(Side::Right)).y());
}

QPointF XyPlot::PositionOf(double x, double y) const {
    // The inverse of ValueAt: values go to plot coordinates through the mappings, then to a chart
    // position, then through the scene to the viewport.
    const QPointF inChart = chart()->mapToPosition(
        QPointF(x_->Mapping().ToPlot(x), y_->Mapping().ToPlot(y)), Reference(Side::Left));
    return mapFromScene(chart()->mapToScene(inChart));
}

void XyPlot::Show(PlotAxis& axis, AxisRange shown) {
    // The axis gets the plot area and chart width so that it can choose ticks that fit the range
    // shown.
    axis.Show(shown, chart()->plotArea(), chart()->size().width());
}

void XyPlot::RetickForNewArea() {
    const QSizeF area = chart()->plotArea().size();
    if (area == ticksMadeFor_) {
        return;  // the labels' own room settled: no new choice of ticks
    }
    ticksMadeFor_ = area;
    for (PlotAxis* axis : EveryAxis()) {
        axis->Retick(chart()->plotArea(), chart()->size().width());
    }
}

void XyPlot::Redraw() {
    RedrawLines();
    if (precision_) {
        // The line spans the shown x range at the precision's level on its side's axis. It must be
        // rebuilt whenever either axis's shown range or mapping changes.
        const AxisRange across = x_->Mapping().ToPlot(x_->Shown());
        const double level = Vertical(precision_->side).Mapping().ToPlot(precisionDecade_);
        precision_->line->replace({QPointF(across.low, level), QPointF(across.high, level)});
    }
    for (const Drawn& drawn : lines_) {
        // A line set to Points::Everywhere always shows markers; any other line shows one only
        // when it has a single point.
        drawn.line->setPointsVisible(drawn.points == Points::Everywhere ||
                                     drawn.line->count() == 1);  // a lone point needs a marker
    }
}

void XyPlot::ResetZoom() {
    // Each axis returns to its Whole range, including the right axis when there is one.
    for (PlotAxis* axis : EveryAxis()) {
        Show(*axis, axis->Whole());
    }
    Redraw();
    AfterZoom();
}

void XyPlot::ZoomAbout(QPointF position, double factor) {
    // Both anchor values are read before any axis changes, because ValueAt and RightValueAt depend
    // on the ranges now shown.
    const QPointF at = ValueAt(position);
    const std::optional<double> right =
        right_ ? std::optional<double>(RightValueAt(position)) : std::nullopt;
    // Each axis zooms by the same factor about the pointer's value on it, within its Widest range.
    Show(*x_, Zoomed(x_->Shown(), at.x(), factor, x_->Widest()));
    Show(*y_, Zoomed(y_->Shown(), at.y(), factor, y_->Widest()));
    if (right) {
        Show(*right_, Zoomed(right_->Shown(), *right, factor, right_->Widest()));
    }
    Redraw();
    AfterZoom();
}

void XyPlot::ZoomTo(QRectF area) {
    const QPointF first = area.topLeft();
    const QPointF last = area.bottomRight();
    // Both corners are mapped to values before any Show, since mapping uses the current ranges.
    // The right range is computed up front for the same reason.
    const QPointF from = ValueAt(first);
    const QPointF to = ValueAt(last);
    const std::optional<AxisRange> right =
        right_ ? std::optional<AxisRange>(
                     Limited({RightValueAt(first), RightValueAt(last)}, right_->Widest()))
               : std::nullopt;
    Show(*x_, Limited({from.x(), to.x()}, x_->Widest()));
    Show(*y_, Limited({from.y(), to.y()}, y_->Widest()));
    if (right) {
        Show(*right_, *right);
    }
    Redraw();
    AfterZoom();
}

QPointF XyPlot::ZoomCentre() {
    // The viewport's centre, which may differ from the plot area's centre.
    return viewport()->rect().center();
}

std::optional<std::function<void()>> XyPlot::StepKey(int /*key*/) {
    // The base plot has no step keys.
    return std::nullopt;
}

std::optional<std::function<void()>> XyPlot::KeyAction(int key) {
    // The plot's own keys are tried first, so a subclass can take a key before the zoom does.
    if (std::optional<std::function<void()>> step = StepKey(key)) {
        return step;
    }
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        // Equal zooms in like Plus, so the key works without Shift. Minus uses the reciprocal
        // factor, so a + followed by a − restores the range.
        case Qt::Key_Minus: {
            const double factor = key == Qt::Key_Minus ? 1 / kWheelZoom : kWheelZoom;
            // An action is returned rather than run, and the caller decides when to run it.
            // TellZoom follows only zooms made by keys.
            return [this, factor] {
                ZoomAbout(ZoomCentre(), factor);
                TellZoom();
            };
        }
        case Qt::Key_Home:
            return [this] {
                ResetZoom();
                TellZoom();
            };
        default:
            return std::nullopt;
    }
}
