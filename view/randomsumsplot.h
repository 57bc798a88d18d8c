#pragma once

#include <optional>

#include "analysis/randomrounding.h"
#include "view/itemplot.h"

// The sums of random rounding (analysis/randomrounding.h) against their
// number, on a linear axis around y*: where they scatter over whole units the
// series has lost every digit to rounding; where they lie on one line, only
// truncation can be wrong. The exact y* and the sums' mean are lines across.
// Zooms as every plot (XyPlot); the pointer's readout, and Left and Right
// from the keyboard, tell a sum with its distance from y*.
class RandomSumsPlot final : public ItemPlot {
    Q_OBJECT

public:
    RandomSumsPlot(RandomRoundingEstimate estimate, double exact, QWidget* parent);
    ~RandomSumsPlot() override;

private:
    void RedrawLines() override;
    // Sum k + 1 is item k.
    std::size_t ItemCount() const override { return estimate_.sums.size(); }
    std::size_t ItemAt(QPointF position) const override;
    QString ItemReadout(std::size_t item) const override;

    RandomRoundingEstimate estimate_;
    double exact_;
    QLineSeries* sums_ = nullptr;
    QLineSeries* exactLine_ = nullptr;
    QLineSeries* meanLine_ = nullptr;
};
