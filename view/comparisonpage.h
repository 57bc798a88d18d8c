#pragma once

#include "view/remadeplotpage.h"

class QCheckBox;
class QLabel;
class RunRecord;
class ComparisonPlot;

// «Сравнение формул»: the comparison plot of a run's range (ComparisonPlot),
// a check box for a logarithmic x axis (for a run whose least nonzero |x|
// lies decades below its largest), and under the plot, a sentence each: where
// every method keeps fewer than 8 correct digits, and where the series and
// the formula change places. The series is summed to the run's precision, or
// to the default one in a closed-form run. Object names: "comparisonPlot",
// "comparisonLogarithmic", "comparisonSentences", and the plot page's,
// prefixed "comparison".
class ComparisonPage final : public RemadePlotPage {
    Q_OBJECT

public:
    // The record must hold a line.
    ComparisonPage(const RunRecord& record, QWidget* parent);

    ComparisonPlot* Plot() const { return plot_; }
    // The sentences under the plot, as shown.
    QString Sentences() const;

private:
    // The plot and its page, on the axis the check box asks for.
    PlotPage MakePage() override;

    double low_ = 0;
    double high_ = 0;
    double smallest_ = 0;  // the least nonzero |x|, 0 where every x is 0
    double precision_ = 0;
    QCheckBox* logarithmic_ = nullptr;
    ComparisonPlot* plot_ = nullptr;
    QLabel* sentences_ = nullptr;
};
