#pragma once

#include <optional>

#include "analysis/randomrounding.h"
#include "view/xyplot.h"

// The sums of random rounding (analysis/randomrounding.h) against their
// number, on a linear axis around y*: where they scatter over whole units the
// series has lost every digit to rounding; where they lie on one line, only
// truncation can be wrong. The exact y* and the sums' mean are lines across.
// Zooms as every plot (XyPlot); the pointer's readout, and Left and Right
// from the keyboard, tell a sum with its distance from y*.
class RandomSumsPlot final : public XyPlot {
    Q_OBJECT

public:
    RandomSumsPlot(RandomRoundingEstimate estimate, double exact, QWidget* parent);
    ~RandomSumsPlot() override;

protected:
    void PointerMoved(QPointF position) override;
    void Clicked(QPointF position) override;
    std::optional<std::function<void()>> StepKey(int key) override;

private:
    void RedrawLines() override;
    QString Readout(int k) const;
    int Count() const { return static_cast<int>(estimate_.sums.size()); }
    int NearestSum(QPointF position) const;

    RandomRoundingEstimate estimate_;
    double exact_;
    QLineSeries* sums_ = nullptr;
    QLineSeries* exactLine_ = nullptr;
    QLineSeries* meanLine_ = nullptr;
    std::optional<int> told_;  // the sum the keys last told
};
