#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class RunPlot;
class RunRecord;

// The run's plot (RunPlot) on its page (legend, buttons, readout), with two
// check boxes above it that choose how it looks: «Верные знаки» counts
// correct digits on the right axis instead of errors, and «Логарифмическая
// шкала |x|» (offered where the run's nonzero |x| spans two decades or more)
// spreads |x| by its logarithm. A change makes the plot and its page anew; the
// check boxes stay. Object names: "plot", "plotDigits", "plotLogarithmic", and
// the plot page's. The record must outlive the page.
class RunPlotPage : public QWidget {
    Q_OBJECT

public:
    RunPlotPage(const RunRecord& record, QWidget* parent);

    RunPlot* Plot() const { return plot_; }

private:
    void ShowPlot();

    const RunRecord& record_;
    QCheckBox* digits_ = nullptr;
    QCheckBox* logarithmic_ = nullptr;
    QVBoxLayout* holder_ = nullptr;
    QWidget* shown_ = nullptr;  // the plot's page
    QLabel* news_ = nullptr;    // its news for a screen reader
    RunPlot* plot_ = nullptr;
};
