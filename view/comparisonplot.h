#pragma once

#include <array>
#include <optional>
#include <vector>

#include "analysis/formulacomparison.h"
#include "plotmath/axisrange.h"
#include "view/itemplot.h"

// «Сравнение формул»: the correct digits (0 to 17, a linear axis) of the
// series, 2((cos x)^2 − 1), cos 2x − 1, −2 sin²x and the two remedies against
// x over a run's range, with lg κ(x), the problem's condition, as a guide: the
// digits a perfect method could lose to a rounding of x. The x axis is linear,
// or logarithmic in |x| from the run's least nonzero |x|, so that a run from
// 1e-10 to 30 shows the region near 0 as wide as the rest. The curves are
// computed at a point per pixel column of the x range shown. Zooms as every
// plot (XyPlot); the pointer's readout, and Left and Right from the keyboard,
// tell every shown curve's digits at an x.
class ComparisonPlot final : public ItemPlot {
    Q_OBJECT

public:
    // `run`: the run's least and largest abscissa; `smallest` its least
    // nonzero |x|; the series and remedies summed to `precision`.
    ComparisonPlot(AxisRange run, double smallest, double precision, bool logarithmic,
                   QWidget* parent);
    ~ComparisonPlot() override;

    bool Logarithmic() const { return logarithmic_; }
    // The samples last drawn, for the readout and tests.
    const ComparisonSamples& Samples() const { return samples_; }

private:
    void RedrawLines() override;
    // The x of the axis's value: itself, or 10^value on a logarithmic axis.
    double AbscissaOf(double axisValue) const;
    double AxisValueOf(double x) const;
    // Sample i is item i; its readout tells every shown curve's digits.
    std::size_t ItemCount() const override { return samples_.x.size(); }
    std::size_t ItemAt(QPointF position) const override;
    std::size_t ItemStride() const override;
    QString ItemReadout(std::size_t i) const override;

    AxisRange run_;
    double smallest_;
    double precision_;
    bool logarithmic_;
    ComparisonSamples samples_;
    std::array<QLineSeries*, kMethodCount> methods_{};
    QLineSeries* condition_ = nullptr;
};
