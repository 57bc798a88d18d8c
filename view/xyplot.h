#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QSizeF>
#include <QStringList>

#include "view/plotaxis.h"
#include "view/plotview.h"

// The base every plot of the view stands on (the run's, the terms', the
// Taylor polynomials'): a horizontal axis and one or two vertical ones (the
// second on the right, say on a logarithmic scale), and what every plot does
// with them. Zooming acts on all axes alike, within what each can show: the
// wheel and a dragged rectangle about the pointer, + and − about ZoomCentre,
// and Home or a double click shows everything (ResetZoom). The ticks are
// chosen anew for the plot area whenever its size changes. Lines are found
// by what they are (their object names), and a line of one point shows as a
// marker. The precision, where a plot draws it, is a dashed line across. The
// plot keeps to the least size at which its axes' titles show whole. What to
// draw for the ranges shown (RedrawLines), the arrows' keys (StepKey) and
// what a key's zoom tells (TellZoom) are each plot's own. A plot makes x_,
// y_ and, if it has one, right_, then calls AddAxes, adds its lines, and
// calls FinishLines.
class XyPlot : public PlotView {
    Q_OBJECT

public:
    explicit XyPlot(QWidget* parent);
    ~XyPlot() override;

    void ResetZoom() override;
    // The lines as added, and the precision last.
    std::vector<QLineSeries*> Lines() const override;

    // For tests, which read what the axes show.
    enum class Axis { X, Y, Right };
    // The range an axis shows, in its values (a logarithmic axis's in decades).
    std::pair<double, double> ShownRange(Axis axis) const;
    // The axis's tick labels, from the lowest up.
    QStringList TickLabels(Axis axis) const;
    // Where the point (x, y) of the axes' values (y the left axis's) lies in
    // the viewport.
    QPointF PositionOf(double x, double y) const;

protected:
    // The vertical axis a line is drawn against.
    enum class Side { Left, Right };
    // Whether a line shows a marker at every point, or only where it has one.
    enum class Points { AtLonePoint, Everywhere };

    void AddAxes();
    // A line named `name` in the legend, drawn in `pen` against `side`.
    QLineSeries* AddLine(const char* objectName, const QString& name, const QPen& pen,
                         Side side = Side::Left, Points points = Points::AtLonePoint);
    // The precision as a dashed line across, against `side`'s logarithmic
    // axis, named "Точность" and described as `description`.
    void AddPrecisionLine(double precision, Side side, const QString& description);
    // Once the lines are added: the least size that shows the titles, and
    // each line's own colour kept for the palette.
    void FinishLines();

    // The values of x and of the left axis at a point of the viewport; of the right axis.
    QPointF ValueAt(QPointF position) const;
    // Whether a viewport position lies on the plot area, not on its axes.
    bool InPlotArea(QPointF position) const;
    double RightValueAt(QPointF position) const;
    void Show(PlotAxis& axis, AxisRange shown);
    // Draws everything for the ranges shown: the plot's lines, the precision.
    void Redraw();
    virtual void RedrawLines() = 0;
    // Where + and − zoom about: the middle of the plot.
    virtual QPointF ZoomCentre();
    // After every zoom and ResetZoom.
    virtual void AfterZoom() {}
    // After a zoom by a key: what to tell of it through Told.
    virtual void TellZoom() {}
    // The plot's keys besides the zoom's; none for other keys.
    virtual std::optional<std::function<void()>> StepKey(int key);

    std::optional<std::function<void()>> KeyAction(int key) final;
    void ZoomAbout(QPointF position, double factor) override;
    void ZoomTo(QRectF area) override;

    std::optional<PlotAxis> x_;
    std::optional<PlotAxis> y_;
    std::optional<PlotAxis> right_;

private:
    struct Drawn {
        QLineSeries* line = nullptr;
        Side side = Side::Left;
        Points points = Points::AtLonePoint;
    };

    const PlotAxis& AxisOf(Axis axis) const;
    const PlotAxis& Vertical(Side side) const;
    // A line drawn against `side`, through which positions map to values.
    QLineSeries* Reference(Side side) const;
    std::vector<PlotAxis*> EveryAxis();
    void RetickForNewArea();

    std::vector<Drawn> lines_;
    std::optional<Drawn> precision_;
    double precisionDecade_ = 0.0;
    QSizeF ticksMadeFor_;  // the plot area the ticks were chosen for
};
