#pragma once

#include <cstddef>
#include <utility>

#include <QWidget>

class QTableView;
class RunRecord;

// The view's page of a run's table: its lines as a table
// (CoordinatesTableModel), each column as wide as its widest number or its
// heading's longest word, the headings wrapped at blanks; under it the run
// in a few words (its recipe and the sweep's drift). Ctrl+C copies the
// selection as tab-separated text at full precision, with progress and
// «Отмена» where it takes long. In a series run «Разбор ряда…», Enter or a
// double click on a row opens SeriesTermsDialog for its abscissa. The record
// must outlive the page. Object names: "table", "tableSummary", "termsButton".
class RunTablePage : public QWidget {
    Q_OBJECT

public:
    RunTablePage(const RunRecord& record, QWidget* parent);

    QTableView* Table() const { return table_; }
    // Prints the selected rows, or every row, through the print preview;
    // more than can be printed at once is refused in a message.
    void Print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeTable();
    QWidget* MakeSummary();
    // Gives each column the width of its widest number, or its heading's
    // longest word.
    void SizeColumns();
    void CopySelection();
    // The selected rows [first, last), or every row without a selection of two or more.
    std::pair<size_t, size_t> RowsToPrint() const;
    // "Разбор ряда" for the table's current row.
    void ShowTerms();

    const RunRecord& record_;
    QTableView* table_ = nullptr;
};
