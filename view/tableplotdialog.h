#pragma once

#include <cstddef>
#include <optional>

#include <QDialog>

#include "dialogues/busycursor.h"

class QPushButton;
class QTabWidget;
class RunPlotPage;
class RunRecord;
class ComparisonPage;
class RunTablePage;
struct Tabulation;
class TaylorPage;

// "Таблица и график": the last run on four tabs, its table (RunTablePage),
// its plot (RunPlotPage: RunPlot with its legend, "Показать весь график" and
// the choice of errors or correct digits and of a logarithmic |x|), its Taylor
// polynomials (TaylorPage) and «Сравнение формул» (ComparisonPage), the last
// two made when their tab is first shown; under them "Сохранить…",
// "Печать…" (the table or the plot shown), "Справка" and
// "Закрыть". Modal and resizable; it remembers nothing between openings. A
// run without lines gets a sentence that says so, and nothing to draw or
// save. It opens with the keyboard on the table; Ctrl+Tab turns the tabs
// from anywhere in the view. A screen reader reads the table cell by cell
// under its headings and hears what the plot's keys do. Building the view of
// a run of kBusyViewLines lines or more takes about a tenth of a second or
// more: the busy cursor shows until it is first drawn. Object names: "tabs",
// "plot", "legend", "pointer" (the plot's readout), "plotNews" (what a screen
// reader is told of the plot's keys), "saveButton", "printButton",
// "helpButton", "resetZoomButton", "closeButton", "empty", and the table
// page's. The run must outlive the dialogue.
inline constexpr size_t kBusyViewLines = 300'000;

class TablePlotDialog : public QDialog {
    Q_OBJECT

public:
    TablePlotDialog(QWidget* parent, const Tabulation& run);
    ~TablePlotDialog() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What a run without lines shows instead of the tabs.
    void MakeEmptyView(QPushButton* closeButton);
    void MakeTabs(QPushButton* closeButton);
    // Gives the keys at once to what the tab at `shown` shows.
    void FocusTab(int shown);
    void AddPageKeys();
    // Prints the plot or the table, whichever is shown.
    void Print();
    // Makes the Taylor page, the first time, and gives its plot the keys.
    void ShowTaylorPage();
    void ShowComparisonPage();

    std::optional<BusyCursor> busy_;  // a large view, until it is first drawn
    const Tabulation& run_;
    const RunRecord& record_;  // the run's
    QTabWidget* tabs_ = nullptr;
    RunTablePage* table_ = nullptr;
    RunPlotPage* plotPage_ = nullptr;
    QWidget* taylorTab_ = nullptr;
    TaylorPage* taylor_ = nullptr;  // made when its tab is first shown
    QWidget* comparisonTab_ = nullptr;
    ComparisonPage* comparison_ = nullptr;  // made when its tab is first shown
};
