#pragma once

#include "view/remadeplotpage.h"

class QCheckBox;
class RunPlot;
class RunRecord;

// The run's plot (RunPlot) on its page (legend, buttons, readout), with two
// check boxes above it that choose how it looks: «Верные знаки» counts
// correct digits on the right axis instead of errors, and «Логарифмическая
// шкала |x|» (offered where the run's nonzero |x| spans two decades or more)
// spreads |x| by its logarithm. A change makes the plot and its page anew; the
// check boxes stay. Object names: "plot", "plotDigits", "plotLogarithmic", and
// the plot page's. The record must outlive the page.
class RunPlotPage final : public RemadePlotPage {
    Q_OBJECT

public:
    RunPlotPage(const RunRecord& record, QWidget* parent);

    RunPlot* Plot() const { return plot_; }

private:
    PlotPage MakePage() override;

    const RunRecord& record_;
    QCheckBox* digits_ = nullptr;
    QCheckBox* logarithmic_ = nullptr;
    RunPlot* plot_ = nullptr;
};
