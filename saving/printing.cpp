#include "saving/printing.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>

#include "dialogues/dialoguelayout.h"
#include "evaluation/runrecord.h"
#include "qttext/qttext.h"
#include "table/table.h"
#include "table/workprogress.h"

namespace {

// The resolution the plot's exports draw at.
constexpr int kPictureDotsPerInch = 96;
// The type the pages are printed in: above the least, as a book's small print.
constexpr double kTypePoints = 9;

// Margins of at least the least, and larger ones where the printer has them;
// half a millimetre more, for pixels of 96 dots per inch to round them to.
void KeepLeastMargins(QPrinter& printer) {
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    const auto least = [](double margin) {
        return std::max(margin, kLeastMarginMillimetres + 0.5);
    };
    printer.setPageMargins(QMarginsF(least(margins.left()), least(margins.top()),
                                     least(margins.right()), least(margins.bottom())),
                           QPageLayout::Millimeter);
}

// `font` at the pages' size of type.
QFont PrintedFont(QFont font) {
    font.setPointSizeF(kTypePoints);
    return font;
}

// The height `text` takes wrapped to `width`.
double WrappedHeight(const QPainter& painter, const QString& text, double width) {
    return painter.fontMetrics().boundingRect(QRect(0, 0, static_cast<int>(width), 1 << 20),
                                              Qt::TextWordWrap, text)
        .height();
}

// The room between two columns, in the printer's units: two spaces.
double ColumnGap(const QFontMetricsF& metrics) {
    return 2 * metrics.horizontalAdvance(QLatin1Char(' '));
}

// The width of each column's text in the printer's units: its widest
// number, or its heading's longest word.
std::vector<double> ColumnWidths(const std::vector<TableColumn>& columns, const RunRecord& record,
                                 const QFontMetricsF& metrics) {
    std::vector<double> widths;
    for (TableColumn column : columns) {
        double width = metrics.horizontalAdvance(QtText(WidestShownText(column, record)));
        for (const QString& word : QtText(ColumnHeading(column)).split(QLatin1Char(' '))) {
            width = std::max(width, metrics.horizontalAdvance(word));
        }
        widths.push_back(width);
    }
    return widths;
}

// The columns of each band of pages: as many as fit the page's width, each
// band beginning with the first column, the rows' numbers.
std::vector<std::vector<size_t>> Bands(const std::vector<double>& widths, double gap,
                                       double pageWidth) {
    std::vector<std::vector<size_t>> bands;
    std::vector<size_t> band = {0};
    double used = widths[0] + gap;
    for (size_t i = 1; i < widths.size(); ++i) {
        if (used + widths[i] + gap > pageWidth && band.size() > 1) {
            bands.push_back(band);
            band = {0};
            used = widths[0] + gap;
        }
        band.push_back(i);
        used += widths[i] + gap;
    }
    bands.push_back(band);
    return bands;
}

// What the pages of the table hold and where, in the printer's units.
struct TablePages {
    std::vector<TableColumn> columns;
    std::vector<double> widths;  // of each column's text
    std::vector<QStringList> headings;
    std::vector<std::vector<size_t>> bands;  // the columns of each band
    double gap = 0;
    double headingHeight = 0;  // the run's words, on top of every page
    double rowHeight = 0;
    double headingsHeight = 0;
    size_t rowsPerPage = 1;
};

TablePages LayOut(const RunRecord& record, const QRectF& page, const QPainter& painter,
                  const QString& heading) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    TablePages layout;
    layout.columns = TableColumns(record.recipe.choice);
    layout.widths = ColumnWidths(layout.columns, record, metrics);
    layout.gap = ColumnGap(metrics);
    layout.bands = Bands(layout.widths, layout.gap, page.width());
    qsizetype headingLines = 1;
    for (size_t i = 0; i < layout.columns.size(); ++i) {
        layout.headings.push_back(
            LinesAtBlanks(QtText(ColumnHeading(layout.columns[i])), layout.widths[i], metrics));
        headingLines = std::max(headingLines, layout.headings.back().size());
    }
    layout.headingHeight = WrappedHeight(painter, heading, page.width()) + metrics.lineSpacing() / 2;
    layout.rowHeight = metrics.lineSpacing() * 1.3;
    layout.headingsHeight = metrics.lineSpacing() * (static_cast<double>(headingLines) + 0.5);
    const double room =
        page.height() - layout.headingHeight - layout.headingsHeight - layout.rowHeight * 2;
    layout.rowsPerPage = std::max<size_t>(1, static_cast<size_t>(room / layout.rowHeight));
    return layout;
}

// Each heading's lines of the band's columns, centred within its column's
// text, from `top`.
void DrawHeadings(QPainter& painter, const TablePages& layout, const std::vector<size_t>& band,
                  double top) {
    const double lineHeight = QFontMetricsF(painter.font(), painter.device()).lineSpacing();
    double left = layout.gap / 2;
    for (const size_t i : band) {
        double lineTop = top;
        for (const QString& line : layout.headings[i]) {
            painter.drawText(QRectF(left, lineTop, layout.widths[i], lineHeight),
                             Qt::AlignHCenter | Qt::AlignVCenter, line);
            lineTop += lineHeight;
        }
        left += layout.widths[i] + layout.gap;
    }
    const double rule = top + layout.headingsHeight;
    painter.drawLine(QPointF(0, rule), QPointF(left - layout.gap / 2, rule));
}

void DrawRow(QPainter& painter, const TablePages& layout, const std::vector<size_t>& band,
             const TableRow& row, FormulaChoice choice, double top) {
    double left = layout.gap / 2;
    for (const size_t i : band) {
        const QRectF cell(left, top, layout.widths[i], layout.rowHeight);
        const TableColumn column = layout.columns[i];
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter,
                         QtText(ShownCell(CellOf(row, column), column, choice)));
        left += layout.widths[i] + layout.gap;
    }
}

// One page of the table: the rows [begin, end) of one band.
void DrawTablePage(QPainter& painter, const TablePages& layout, const RunRecord& record,
                   const QRectF& page, const QString& heading, const std::vector<size_t>& band,
                   size_t begin, size_t end) {
    painter.drawText(QRectF(0, 0, page.width(), layout.headingHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading);
    DrawHeadings(painter, layout, band, layout.headingHeight);
    double top = layout.headingHeight + layout.headingsHeight + layout.rowHeight * 0.2;
    for (size_t row = begin; row < end; ++row) {
        DrawRow(painter, layout, band, RowOf(record, row), record.recipe.choice, top);
        top += layout.rowHeight;
    }
}

}  // namespace

void PrintWithPreview(QWidget* parent, const QString& title,
                      const std::function<void(QPrinter&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageOrientation(QPageLayout::Landscape);
    KeepLeastMargins(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    preview.setWindowTitle(QStringLiteral("Печать: ") + title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* pages) { paint(*pages); });
    preview.exec();
}

void PrintPicture(QPrinter& printer, const QString& heading,
                  const std::function<void(QPainter&, QSize)>& draw) {
    // At the exports' 96 dots per inch: at a printer's own 1200, text sized
    // in points would come out twelve times too large against the picture.
    KeepLeastMargins(printer);
    printer.setResolution(kPictureDotsPerInch);
    QPainter painter(&printer);
    painter.setFont(PrintedFont(painter.font()));
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double headingHeight =
        WrappedHeight(painter, heading, page.width()) + painter.fontMetrics().lineSpacing() / 2.0;
    painter.drawText(QRectF(0, 0, page.width(), headingHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading);
    painter.translate(0, headingHeight);
    draw(painter, QSize(static_cast<int>(page.width()),
                        static_cast<int>(page.height() - headingHeight)));
}

int PrintTable(QPrinter& printer, const RunRecord& record, const std::string& heading, size_t first,
               size_t last, WorkProgress* progress) {
    KeepLeastMargins(printer);
    QPainter painter(&printer);
    painter.setFont(PrintedFont(painter.font()));
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QString words = QtText(heading);
    const TablePages layout = LayOut(record, page, painter, words);
    const size_t rows = last > first ? last - first : 0;
    const size_t chunks = std::max<size_t>(1, (rows + layout.rowsPerPage - 1) / layout.rowsPerPage);
    const auto pages = static_cast<int>(chunks * layout.bands.size());
    const double numberTop = page.height() - layout.rowHeight;
    int number = 0;
    for (size_t chunk = 0; chunk < chunks; ++chunk) {
        const size_t begin = first + chunk * layout.rowsPerPage;
        const size_t end = std::min(last, begin + layout.rowsPerPage);
        for (const std::vector<size_t>& band : layout.bands) {
            if (number > 0) {
                printer.newPage();
            }
            DrawTablePage(painter, layout, record, page, words, band, begin, end);
            painter.drawText(QRectF(0, numberTop, page.width(), layout.rowHeight),
                             Qt::AlignRight | Qt::AlignBottom,
                             QStringLiteral("Страница %1 из %2").arg(++number).arg(pages));
            if (progress != nullptr &&
                !progress->Advance(static_cast<size_t>(number), static_cast<size_t>(pages))) {
                printer.abort();
                return pages;
            }
        }
    }
    return pages;
}
