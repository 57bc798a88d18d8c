/*
 * Shows a run's lines in a read-only table, with a summary paragraph under it and, for a series
 * run, a button that opens the series breakdown. The constructor builds the table first: its
 * model, its read-only setup with copy bound to CopySelection, and its column widths. The summary
 * and the button follow, and every later method works through table_. Printing, copying and the
 * terms dialogue read the selection ranges or the current index, then pass rows to PrintTable,
 * WriteSelectionText or SeriesTermsDialog.
 */
#include "view/runtablepage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "analysis/sweepdrift.h"
#include "dialogues/dialoguelayout.h"
#include "dialogues/guardedaction.h"
#include "dialogues/messagebox.h"
#include "evaluation/runrecord.h"
#include "messages/actionmessages.h"
#include "messages/runmessages.h"
#include "qttext/qttext.h"
#include "saving/printing.h"
#include "saving/progressdialogue.h"
#include "table/selectiontext.h"
#include "table/table.h"
#include "textout/bytesink.h"
#include "view/coordinatestablemodel.h"
#include "view/readonlytable.h"
#include "view/seriestermsdialog.h"

namespace {

// Bytes gathered for the clipboard.
class ByteArraySink : public ByteSink {
public:
    // Appends every piece in order and always reports success, so the writer never stops on
    // account of the sink.
    bool Write(std::string_view text) override {
        bytes.append(text.data(), static_cast<qsizetype>(text.size()));
        return true;
    }
    // Holds the whole selection's text, which is handed to the clipboard in one piece.
    QByteArray bytes;
};

// Room around a cell's text and a heading's, in pixels.
constexpr int kCellPadding = 14;
// The most digits a column of numbers is made wide for: a longer number (an
// abscissa of 309 digits) shows its start and "…", and the whole of it in
// the cell's tooltip and in a copy.
constexpr int kMostShownDigits = 24;

// Measures 24 eights, using one digit to stand for all of them. If an '8' is 7 px wide, the cap is
// 168 px.
double MostColumnWidth(const QFontMetrics& cells) {
    return cells.horizontalAdvance(QString(kMostShownDigits, QLatin1Char('8')));
}

}  // namespace

RunTablePage::RunTablePage(const RunRecord& record, QWidget* parent)
    : QWidget(parent), record_(record) {
    SetAccessibleRole(this, QAccessible::Pane);  // a holder of the table and its controls
    MakeTable();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(MakeSummary());
    // Only a series run has terms to break down, so the button, the double click and the Enter
    // filter all exist only then.
    if (record_.IsSeries()) {
        auto* terms =
            MakeButton(this, QStringLiteral("Разбор ряда…"), QStringLiteral("termsButton"));
        terms->setToolTip(QStringLiteral(
            "Члены ряда в выбранной строке по одному (также Enter или двойной щелчок)"));
        connect(terms, &QPushButton::clicked, this, &RunTablePage::ShowTerms);
        connect(table_, &QTableView::doubleClicked, this, &RunTablePage::ShowTerms);
        table_->installEventFilter(this);  // Enter opens the terms, not the default button
        layout->addLayout(MakeButtonRow({terms}));
    }
}

void RunTablePage::MakeTable() {
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleDescription(
        record_.IsSeries() ? QStringLiteral("Строка на каждую точку; Enter открывает разбор ряда "
                                            "в выбранной точке")
                           : QStringLiteral("Строка на каждую точку"));
    // The model is parented to the table, so it is deleted with the table. It reads record_, which
    // must outlive this page.
    table_->setModel(new CoordinatesTableModel(record_, table_));
    SetUpReadOnlyTable(table_, QStringLiteral("Таблица точек"), [this] { CopySelection(); });
    SizeColumns();
}

QWidget* RunTablePage::MakeSummary() {
    // The summary is computed once here and does not change while the page lives.
    auto* summary = new QLabel(QtText(RunSummaryText(record_, DriftOf(record_))), this);
    summary->setObjectName(QStringLiteral("tableSummary"));
    summary->setWordWrap(true);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return summary;
}

void RunTablePage::SizeColumns() {
    QHeaderView* header = table_->horizontalHeader();
    // Interactive mode lets the user still drag the widths set below.
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Headings wrap at blanks, so the columns stay as narrow as their
    // numbers. A current column's heading is drawn bold: the widths and the
    // lines are measured so, and the band is as tall as the most lines.
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetricsF headings(bold);
    const QFontMetrics cells = table_->fontMetrics();
    const std::vector<TableColumn> columns = TableColumns(record_.recipe.choice);
    qsizetype lines = 1;
    // For each column, the width is the widest number, capped by MostColumnWidth, then raised to
    // the heading's widest bold word. For example, with numbers at 90 px, a cap of 168 px and a
    // 110 px word, the width is 110, and the section is 124 px after padding.
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const TableColumn shown = columns[static_cast<size_t>(column)];
        const QString heading = QtText(ColumnHeading(shown));
        double width =
            std::min<double>(cells.horizontalAdvance(QtText(WidestShownText(shown, record_))),
                             MostColumnWidth(cells));
        for (const QString& word : heading.split(QLatin1Char(' '))) {
            width = std::max(width, std::ceil(headings.horizontalAdvance(word)));
        }
        // The heading's line count is found at the final width, and the tallest heading sets the
        // header height. For example, 3 lines at 16 px spacing give 48 + 14 = 62 px.
        lines = std::max(lines, LinesAtBlanks(heading, width, headings).size());
        header->resizeSection(column, static_cast<int>(width) + kCellPadding);
    }
    header->setFixedHeight(
        static_cast<int>(std::ceil(static_cast<double>(lines) * headings.lineSpacing())) +
        kCellPadding);
}

void RunTablePage::Print() {
    // The rows come back as a half-open range, so last − first is the number of rows to print.
    const std::pair<size_t, size_t> rows = RowsToPrint();
    const size_t first = rows.first;
    const size_t last = rows.second;
    if (last - first > kMostPrintedRows) {
        MessageBox box(window(), TooLongToPrintMessage(last - first, kMostPrintedRows),
                       QString::fromUtf8(kActionFailedTitle));
        box.exec();
        return;
    }
    // first and last are captured by value for the print callback, which runs from the preview
    // after this method returns.
    PrintWithPreview(window(), QStringLiteral("таблица"), [this, first, last](QPrinter& printer) {
        ProgressDialogue progress(window(), QStringLiteral("Подготовка страниц…"));
        PrintTable(printer, record_, RunSummaryText(record_, DriftOf(record_)), first, last,
                   &progress);
    });
}

// The result spans from the topmost selected row to the bottommost. For example, ranges over rows
// 3–5 and 10–12 give {3, 13}, so rows 6–9 are printed too.
std::pair<size_t, size_t> RunTablePage::RowsToPrint() const {
    // From the ranges, not the cells: Ctrl+A over a million rows is one range.
    const QItemSelection selection = table_->selectionModel()->selection();
    if (selection.isEmpty()) {
        return {0, record_.LineCount()};
    }
    int first = selection.front().top();
    int last = selection.front().bottom();
    for (const QItemSelectionRange& range : selection) {
        first = std::min(first, range.top());
        last = std::max(last, range.bottom());
    }
    // A selection confined to one row, even across several columns, counts as no choice of rows.
    if (first == last) {
        return {0, record_.LineCount()};  // one row selected: the whole table is meant
    }
    return {static_cast<size_t>(first), static_cast<size_t>(last) + 1};
}

void RunTablePage::ShowTerms() {
    // The current index is used, not the selection, so a double click or Enter acts on the row
    // under focus.
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) {
        return;
    }
    RunGuarded(window(), [&] {
        // Row n of the table is taken as the nth abscissa of the record, and the dialogue sums the
        // series at the run's precision.
        SeriesTermsDialog terms(window(), record_.X()[static_cast<size_t>(current.row())],
                                record_.recipe.precision);
        terms.exec();
    });
}

bool RunTablePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Without a current cell, the key passes on to the table and the dialogue as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && table_->currentIndex().isValid()) {
            ShowTerms();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Each selection range becomes one CellBlock with inclusive row and column bounds, so one Ctrl+A
// over a large table gives a single block.
void RunTablePage::CopySelection() {
    RunGuarded(window(), [this] {
        std::vector<CellBlock> blocks;
        for (const QItemSelectionRange& range : table_->selectionModel()->selection()) {
            blocks.push_back({static_cast<size_t>(range.top()), static_cast<size_t>(range.bottom()),
                              static_cast<size_t>(range.left()),
                              static_cast<size_t>(range.right())});
        }
        ByteArraySink sink;
        ProgressDialogue progress(window(), QStringLiteral("Копирование таблицы…"));
        // WriteSelectionText returns false when it stops early, for example when the progress
        // dialogue is cancelled.
        if (!WriteSelectionText(record_, blocks, sink, &progress)) {
            return;  // stopped: the clipboard keeps what it held
        }
        // The UTF-8 bytes alone, not a second copy of them as UTF-16.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain;charset=utf-8"), sink.bytes);
        data->setData(QStringLiteral("text/plain"), sink.bytes);
        // Qt's clipboard takes ownership of the QMimeData, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    });
}
