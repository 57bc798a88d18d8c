#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <QSize>

class QPainter;
class QPrinter;
class QString;
class QWidget;
class RunRecord;
class WorkProgress;

// The most table rows printed at once: a longer table is printed in parts of
// selected rows.
inline constexpr size_t kMostPrintedRows = 5000;

// The least margin of a printed page, in millimetres (many printers cannot
// print nearer their paper's edge), and the least size of printed type.
inline constexpr double kLeastMarginMillimetres = 10;
inline constexpr double kLeastTypePoints = 8;

// Prints through Qt Print Support: a preview of the pages, in landscape,
// whose print button opens the printer dialogue. `paint` draws every page
// on the printer it is given. The preview's object name is "printPreview".
void PrintWithPreview(QWidget* parent, const QString& title,
                      const std::function<void(QPrinter&)>& paint);

// A picture on one page under `heading`: `draw` paints it into a rectangle
// of the size it is given, the page's printable area below the heading, in
// logical pixels of the exports' 96 dots per inch (the printer's resolution
// is set to that, so its text keeps its size against the picture), so that
// it fills the page at the page's own shape. Margins of at least
// kLeastMarginMillimetres.
void PrintPicture(QPrinter& printer, const QString& heading,
                  const std::function<void(QPainter&, QSize)>& draw);

// The record's rows [first, last) under `heading` (the run in a few words),
// on as many pages as they take, in type of at least kLeastTypePoints within
// margins of at least kLeastMarginMillimetres: the columns that fit the
// page's width side by side, and those that do not on a further band of
// pages for the same rows, each band beginning with the rows' numbers. On
// each page the heading, the columns' headings, the rows as the view shows
// them and the page's number. `progress` (if any) is told after each page;
// where it says stop, the printing is aborted there. Returns the number of
// pages.
int PrintTable(QPrinter& printer, const RunRecord& record, const std::string& heading, size_t first,
               size_t last, WorkProgress* progress = nullptr);
