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
struct PlotFacts;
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
class RunPlot final : public XyPlot {
    Q_OBJECT

public:
    RunPlot(const RunRecord& record, QWidget* parent);
    ~RunPlot() override;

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

    void MakeAxes();
    void AddValueLines();
    void AddErrorLines();
    QLineSeries* AddErrorLine(const char* objectName, TableColumn column, const QPen& pen);
    void AddRemedyLines();
    void AddMarker();
    void RedrawLines() override;
    void RedrawThinned(int columns);
    void RedrawSampled(int columns);
    // Puts the marker on the marked line, if any.
    void PlaceMarker();
    // The line the keys go from: the marked one, or the one in the middle of the view.
    size_t KeyLine() const;
    // Puts the keyboard's marker on line `index`, in view, and tells of it.
    void MarkLine(size_t index);
    QString Readout(size_t index) const;
    // Tells a screen reader what the plot shows now (its description).
    void Describe(const QString& point = {});
    PlotFacts Facts() const;

    const RunRecord& record_;
    std::vector<double> closedForm_;  // series runs only, beside the series
    // The errors against the stand-in y*, in decades on the right axis.
    std::vector<double> seriesErrorDecades_;  // series runs only
    std::vector<double> closedFormErrorDecades_;
    std::vector<Thinned> thinned_;
    std::vector<Sampled> sampled_;      // series runs only
    QScatterSeries* marker_ = nullptr;  // the line the keyboard chose
    std::optional<size_t> marked_;
    std::string sweepText_;  // how the sweep's rounding showed, for the summary
};
