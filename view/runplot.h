#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/errorcurves.h"
#include "view/xyplot.h"

enum class TableColumn;
struct NamedValue;
struct PlotFacts;
struct TableRow;
class QLineSeries;
class QScatterSeries;
class RunRecord;

// A plot of a run's lines: y against x (in a series run the closed form
// beside it), and on a logarithmic axis on the right the errors against the
// exact reference y*: |formula - y*|, and in a series run |series - y*|, the
// errors of the two remedies (the series at the reduced argument, and the
// compensated sum of the same terms) and the precision as a line. The curves
// over every line are thinned to their lowest and highest point per pixel
// column, so a million lines draw at once and no peak is lost; they measure
// against a long-double stand-in of y* (StandInValue). The remedies' curves
// are computed where they are looked at (SampledRemedyCurve). A line of one
// point shows as a marker; the legend (PlotLegend, beside the plot) hides or
// shows each line. Zooming, the keys' zoom, the ring and the picture are the
// kit's (XyPlot). PointerAt tells the line under the pointer, measured
// against y* itself. From the keyboard: Left and Right put a marker on the
// line before or after (the first key, on the line in the middle of the
// view), Page Up and Page Down a twentieth of the run away, + and − zoom
// about the marker; Told says what each key did. The accessible description
// sums up what the plot shows (PlotSummary). The record must outlive the plot.
// The lines' object names (Line): "values", "closedForm", "closedFormError",
// "seriesError", "reducedError", "compensatedError", "precision".
//
// A second way to look (RunPlotLook): the right axis counts correct digits,
// 0 to 17 on a linear scale, instead of errors ("seriesDigits",
// "closedFormDigits", "reducedDigits", "compensatedDigits", and in a series
// run "precisionDigits", the digits the precision asks: where the series
// lies below it, it misses the precision), each from one exact y* a line; the
// readout then tells every shown curve's digits. And the x axis may show |x|
// on a logarithmic scale, from the least nonzero |x|, so that the region near
// 0 shows as wide as the rest; y is even, so it draws the lines on the side
// of 0 that reaches further (a line at x = 0 has no place on it).
enum class AbscissaScale { Linear, LogMagnitude };
struct RunPlotLook {
    ErrorMeasure measure = ErrorMeasure::Decades;
    AbscissaScale abscissas = AbscissaScale::Linear;
};

class RunPlot final : public XyPlot {
    Q_OBJECT

public:
    RunPlot(const RunRecord& record, RunPlotLook look, QWidget* parent);
    ~RunPlot() override;

    RunPlotLook Look() const { return look_; }

protected:
    void ApplyPalette() override;
    void PointerMoved(QPointF position) override;
    // Marks the line nearest the click, for the keys to go on from.
    void Clicked(QPointF position) override;
    std::optional<std::function<void()>> StepKey(int key) override;
    QPointF ZoomCentre() override;
    void AfterZoom() override;
    void TellZoom() override;

private:
    // A curve over every line, thinned as it is drawn.
    struct Thinned {
        QLineSeries* line = nullptr;
        std::span<const double> values;
        Side side = Side::Left;
    };
    // A remedy's curve, computed where it is looked at.
    struct Sampled {
        QLineSeries* line = nullptr;
        SampledRemedyCurve curve;
    };

    // Chooses the lines drawn and their place on the x axis.
    void ChooseDrawnLines();
    // The part of a column for the lines drawn.
    std::span<const double> Drawn(std::span<const double> column) const;
    // The x axis's value of an abscissa: itself, or lg |x|.
    double AxisValueOf(double x) const;
    bool CountsDigits() const { return look_.measure == ErrorMeasure::Digits; }
    void MakeAxes();
    void MakeErrorAxis();
    void MakeDigitsAxis();
    void AddValueLines();
    void AddErrorLines();
    void AddDigitsLines();
    // A line against the right axis, named and described as the table's column.
    QLineSeries* AddRightLine(const char* objectName, TableColumn column, const QPen& pen);
    void AddRemedyLines();
    void AddMarker();
    void RedrawLines() override;
    void RedrawThinned(int columns);
    void RedrawSampled(int columns);
    // Puts the marker on the marked line, if any.
    void PlaceMarker();
    // The line drawn nearest an x axis value.
    size_t NearestLine(double axisValue) const;
    // The line the keys go from: the marked one, or the one in the middle of the view.
    size_t KeyLine() const;
    // Puts the keyboard's marker on line `index`, in view, and tells of it.
    void MarkLine(size_t index);
    QString Readout(size_t index) const;
    // Each shown digits curve's digits in the line's row, for the readout.
    std::vector<NamedValue> DigitsOf(const TableRow& row) const;
    // Tells a screen reader what the plot shows now (its description).
    void Describe(const QString& point = {});
    PlotFacts Facts() const;

    const RunRecord& record_;
    RunPlotLook look_;
    std::vector<double> closedForm_;  // series runs only, beside the series
    // The lines drawn: [first_, last_) of the record's.
    size_t first_ = 0;
    size_t last_ = 0;
    std::vector<double> logMagnitudes_;  // lg |x| of each line drawn, on a logarithmic axis
    std::span<const double> axisX_;      // the x axis's value of each line drawn
    // What the right axis draws of each line drawn: the errors against the
    // stand-in y* in decades, or the correct digits (and the precision's).
    std::vector<std::vector<double>> rightCurves_;
    std::vector<Thinned> thinned_;
    std::vector<Sampled> sampled_;      // series runs only
    QScatterSeries* marker_ = nullptr;  // the line the keyboard chose
    std::optional<size_t> marked_;
    std::string sweepText_;  // how the sweep's rounding showed, for the summary
};
