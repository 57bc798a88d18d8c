#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scripteddialogues.h"
#include "view/tableplotdialog.h"

class PlotView;
class QChartView;
class QTabWidget;
class RunPlot;
class SeriesTermsDialog;

// Moves the mouse pointer, with no button down, over the middle of `plot`'s
// plot area, as a user's hand would.
void MovePointerToTheMiddle(QChartView& plot);

// Shows "Разбор ряда" as a user sees it open, laid out, at its tab `tab`
// (0 the table, 1 the plot).
void ShowTerms(SeriesTermsDialog& terms, int tab = 0);

// Every line `plot` draws has its entry in the legend within `page`, with a tooltip.
void ExpectEveryLineHasATooltip(const QWidget& page, const PlotView& plot);

// A fixture that opens a run's table-and-plot view, shown as a user sees it
// open, at one of its tabs.
class ShownViewTest : public testing::Test {
protected:
    enum Tab { kTable = 0, kPlot = 1, kTaylor = 2, kComparison = 3 };

    // Runs with `replies` (as RunScripted takes them) and shows the view at `tab`.
    void OpenView(Answer choice, Replies replies, Tab tab);
    // Turns to `tab`, the keys going with it.
    void ShowTab(Tab tab);

    Tabulation run_;
    std::optional<TablePlotDialog> view_;
    QTabWidget* tabs_ = nullptr;
    RunPlot* plot_ = nullptr;
};
