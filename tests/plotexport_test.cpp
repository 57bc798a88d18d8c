/*
 * Tests the saving and printing of a run's plot and table. PlotImageBytes draws through a painter
 * callback into PNG, SVG or PDF bytes. The plot view copies to the clipboard and saves through a
 * file dialog. PrintTable and PrintPicture write to a QPrinter, which these tests set to produce
 * PDF files. The files are checked in two ways: by counting page objects in their bytes, and by
 * reading word boxes back with PdfWords, whose positions in points are held against the A4 page
 * and its margins. Dialogs opened by a click are answered by ModalAnswerer callbacks, which read
 * or fill the dialog and then close it.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "analysis/sweepdrift.h"
#include "messages/runmessages.h"
#include "qttext/qttext.h"
#include "saving/plotimage.h"
#include "saving/printing.h"
#include "saving/runsaving.h"
#include "support/modalanswerer.h"
#include "support/pdfwords.h"
#include "support/scripteddialogues.h"
#include "support/shownview.h"
#include "table/table.h"
#include "table/workprogress.h"
#include "view/runplot.h"
#include "view/tableplotdialog.h"

namespace {

// The logical size every export below starts from; a scale multiplies it.
const QSize kPicture(320, 200);

// A line and a line of text are both vector elements, so the PDF export below can be expected to
// hold no raster image.
void DrawSomething(QPainter& painter) {
    painter.setPen(QPen(Qt::blue, 2));
    painter.drawLine(QPointF(10, 190), QPointF(310, 10));
    painter.drawText(QRectF(0, 0, 320, 200), Qt::AlignCenter, QStringLiteral("График"));
}

// PDF pages, counted by their page objects.
qsizetype PdfPages(const QByteArray& pdf) {
    // Matches each page's own /Type /Page entry, with or without a space. The [^s] skips the
    // /Pages tree node, so a one-page file counts 1 rather than 2.
    return QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
}

// An unreadable file gives empty bytes, which PdfPages counts as 0 pages, so a missing file fails
// the page checks instead of crashing.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The extension is matched without regard to case, as "a.PNG" shows; an unknown extension such as
// .jpg gives no format.
TEST(PlotImage, HeaderExamples) {
    EXPECT_EQ(PlotFormatOf(QStringLiteral("a.PNG")), PlotFormat::Png);
    EXPECT_EQ(PlotFormatOf(QStringLiteral("a.svg")), PlotFormat::Svg);
    EXPECT_EQ(PlotFormatOf(QStringLiteral("a.pdf")), PlotFormat::Pdf);
    EXPECT_EQ(PlotFormatOf(QStringLiteral("a.jpg")), std::nullopt);
}

// A scale multiplies both sides in pixels: at scale 3 the 320×200 picture becomes a 960×600 PNG.
TEST(PlotImage, PngHoldsItsScaleTimesThePixels) {
    for (int scale : {1, 2, 3}) {
        const QImage image = QImage::fromData(
            PlotImageBytes(PlotFormat::Png, kPicture, scale, DrawSomething, QStringLiteral("г")),
            "PNG");
        SCOPED_TRACE(scale);
        EXPECT_EQ(image.size(), kPicture * scale);
    }
}

// SVG is not scaled in pixels; its view box stays at the logical 320×200 so viewers can scale it.
TEST(PlotImage, SvgScalesByItsViewBox) {
    const QByteArray svg =
        PlotImageBytes(PlotFormat::Svg, kPicture, 1, DrawSomething, QStringLiteral("г"));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), kPicture));
}

TEST(PlotImage, PdfIsOnePageOfVectors) {
    const QByteArray pdf =
        PlotImageBytes(PlotFormat::Pdf, kPicture, 1, DrawSomething, QStringLiteral("г"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));  // lines and text, not a raster
}

// The view of a run, its plot shown.
class PlotExportTest : public ShownViewTest {
protected:
    // Every test in this fixture opens the view on its plot tab, so plot_ is the plot shown.
    void Open(Answer choice, Replies replies) { OpenView(choice, std::move(replies), kPlot); }
};

TEST_F(PlotExportTest, CtrlCCopiesThePlotAsAnImage) {
    Open(Answer::Yes, DefaultReplies(Answer::Yes));
    // Clearing first keeps an image left on the clipboard by an earlier test from passing the
    // check below.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(plot_, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The copy is taken at device pixels, so on a screen with a ratio of 2 an image size of
    // 400×300 copies as 800×600.
    EXPECT_EQ(copied.size(), plot_->ImageSize() * plot_->devicePixelRatioF());
    EXPECT_EQ(plot_->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (const QAction* action : plot_->actions()) {
        menu.append(action->text());
    }
    EXPECT_TRUE(menu.contains(QStringLiteral("Копировать график")));
}

TEST_F(PlotExportTest, SavesThePlotThreeTimesAsLarge) {
    Open(Answer::No, DefaultReplies(Answer::No));
    QTemporaryDir folder;
    // The callback runs on the file dialog the save button opens. It picks the tripled PNG filter,
    // a folder and a bare name, then accepts.
    ModalAnswerer answerer({[&](QDialog& box) {
        auto* files = qobject_cast<QFileDialog*>(&box);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->objectName(), QStringLiteral("savePlotDialog"));
        ASSERT_EQ(files->nameFilters().size(), 5);
        files->selectNameFilter(QStringLiteral("PNG, втрое крупнее (*.png)"));
        files->setDirectory(folder.path());
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("п"));
        static_cast<QDialog*>(files)->accept();
    }});
    view_->findChild<QPushButton*>(QStringLiteral("savePlotButton"))->click();
    // The name was typed without an extension, so the ".png" here comes from the selected filter.
    const QImage saved(folder.filePath(QStringLiteral("п.png")));
    EXPECT_EQ(saved.size(), plot_->ImageSize() * 3);
}

// A progress that says stop after `pages` words.
class StopAfter : public WorkProgress {
public:
    // Advance answers true while fewer than pages_ items are done. With 2, it goes on at 0 and 1
    // and says stop at 2, giving the two pages checked below.
    explicit StopAfter(size_t pages) : pages_(pages) {}
    bool Advance(size_t done, size_t) override { return done < pages_; }

private:
    size_t pages_;
};

TEST(TablePrinting, PaginatesWithItsRecipeAndStopsWhereItsProgressSaysStop) {
    // From 0 to 9.99 in steps of 0.01 gives 1,000 rows.
    const Tabulation run = RunScripted(Answer::Yes, {"0", "9.99", "0.01", std::nullopt});
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("table.pdf")));
    printer.setPageOrientation(QPageLayout::Landscape);
    const std::string recipe = RecipeText(run.record);
    // The last two arguments are the first row and the end of the row range. Here they cover the
    // whole record, and the return value is the number of pages printed.
    const int pages = PrintTable(printer, run.record, recipe, 0, run.record.LineCount());
    EXPECT_GT(pages, 10);  // a thousand rows do not fit on a few pages
    // The page count PrintTable returns must agree with the page objects actually written to the
    // file.
    EXPECT_EQ(PdfPages(FileBytes(folder.filePath(QStringLiteral("table.pdf")))), pages);
    printer.setOutputFileName(folder.filePath(QStringLiteral("part.pdf")));
    // Ten rows of a series run: one page for each band of its columns, of
    // which there are more than one and fewer than one for each column.
    const int bands = PrintTable(printer, run.record, recipe, 10, 20);
    EXPECT_GE(bands, 2);
    // Bands fewer than a quarter of the series columns means each band carries on average more
    // than four columns.
    EXPECT_LT(bands, static_cast<int>(TableColumns(FormulaChoice::Series).size()) / 4);
    EXPECT_EQ(PdfPages(FileBytes(folder.filePath(QStringLiteral("part.pdf")))), bands);
    // A printer aborts the job; a PDF file cannot, and ends after the pages printed.
    printer.setOutputFileName(folder.filePath(QStringLiteral("stopped.pdf")));
    StopAfter stop(2);
    PrintTable(printer, run.record, recipe, 0, run.record.LineCount(), &stop);
    EXPECT_EQ(PdfPages(FileBytes(folder.filePath(QStringLiteral("stopped.pdf")))), 2);
}

// Prints to a PDF file as the print preview's printer would, landscape.
std::vector<PdfWord> PrintedWords(const QString& path,
                                  const std::function<void(QPrinter&)>& print) {
    // Landscape A4 as PDF, so word positions come back in the points that kPageWidth and
    // kPageHeight describe.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    print(printer);
    return PdfWords(path);
}

// An A4 page in landscape, in points, and the least margin on it.
constexpr double kPageWidth = 841.89;
constexpr double kPageHeight = 595.28;
// Millimetres to points at 72 points per inch and 25.4 mm per inch; a 10 mm margin comes to about
// 28.35 points.
constexpr double kLeastMargin = kLeastMarginMillimetres * 72 / 25.4;

// Every word within the page's margins, and the outermost words' box.
QRectF ExpectWithinMargins(const std::vector<PdfWord>& words) {
    // Starts as a null rectangle, so the first word's box becomes the span instead of being united
    // with the origin.
    QRectF spanned;
    for (const PdfWord& word : words) {
        const QRectF box(QPointF(word.left, word.top), QPointF(word.right, word.bottom));
        // Half a point of slack allows for rounding in the positions read back from the PDF.
        EXPECT_GE(box.left(), kLeastMargin - 0.5) << word.text.toStdString();
        EXPECT_GE(box.top(), kLeastMargin - 0.5) << word.text.toStdString();
        EXPECT_LE(box.right(), kPageWidth - kLeastMargin + 0.5) << word.text.toStdString();
        EXPECT_LE(box.bottom(), kPageHeight - kLeastMargin + 0.5) << word.text.toStdString();
        spanned = spanned.isNull() ? box : spanned.united(box);
    }
    return spanned;
}

// Gives the first exact match, or nullptr. The pointer points into words, so it is only valid
// while that vector lives unchanged.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const QString& text) {
    const auto found = std::find_if(words.begin(), words.end(),
                                    [&](const PdfWord& word) { return word.text == text; });
    return found == words.end() ? nullptr : &*found;
}

TEST_F(PlotExportTest, PrintedLegendReadsAsTheAxisTitlesDo) {
    Open(Answer::Yes, {"0", "16", "0.05", std::nullopt});
    QTemporaryDir folder;
    const std::vector<PdfWord> words =
        PrintedWords(folder.filePath(QStringLiteral("plot.pdf")), [&](QPrinter& printer) {
            PrintPicture(printer, QtText(RecipeText(run_.record)),
                         [&](QPainter& painter, QSize size) { plot_->DrawImage(painter, size); });
        });
    ASSERT_FALSE(words.empty()) << "pdftotext read nothing";
    const PdfWord* axisTitle = FindWord(words, QStringLiteral("Абсцисса"));
    ASSERT_NE(axisTitle, nullptr);
    for (const char* label :
         {"Ряд", "Формула", "|Ряд", "|Формула", "Точность", "|Приведённый", "|Компенсированная"}) {
        SCOPED_TRACE(label);
        const PdfWord* word = FindWord(words, QString::fromUtf8(label));
        ASSERT_NE(word, nullptr);
        // Each legend word's height must lie within a factor of 1.5 either way of the axis
        // title's, so legend text is printed at about the same size.
        EXPECT_LT(word->Height(), axisTitle->Height() * 1.5);
        EXPECT_GT(word->Height(), axisTitle->Height() / 1.5);
    }
}

TEST(TablePrinting, ColumnsAndHeadingsStandApartOnPaper) {
    const Tabulation run = RunScripted(Answer::Yes, {"0", "16", "0.05", std::nullopt});
    QTemporaryDir folder;
    const std::vector<PdfWord> words = PrintedWords(
        folder.filePath(QStringLiteral("table.pdf")),
        [&](QPrinter& printer) { PrintTable(printer, run.record, RecipeText(run.record), 0, 60); });
    ASSERT_FALSE(words.empty()) << "pdftotext read nothing";
    // No two words of a line touch or come closer than a blank's width.
    for (const PdfWord& word : words) {
        // For each word, the gap to the neighbour on its printed line must be at least a fifth of
        // the word's height.
        const std::vector<PdfWord> line = LineOf(words, word);
        for (size_t i = 1; i < line.size(); ++i) {
            ASSERT_GE(line[i].left - line[i - 1].right, word.Height() * 0.2)
                << line[i - 1].text.toStdString() << " | " << line[i].text.toStdString();
        }
    }
    for (const char* heading :
         {"округления", "отбрасывания", "|Приведённый", "|Компенсированная"}) {
        EXPECT_NE(FindWord(words, QString::fromUtf8(heading)), nullptr) << heading;
    }
    // On each band's page, every heading word within its column: none
    // straddles the right edge of a column's numbers (they are right-aligned).
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        // A copy filtered to one page, so "1" and the recipe word are found on that page and not
        // on an earlier one.
        std::vector<PdfWord> onPage = words;
        std::erase_if(onPage, [page](const PdfWord& word) { return word.page != page; });
        const PdfWord* first = FindWord(onPage, QStringLiteral("1"));  // the first row's №
        ASSERT_NE(first, nullptr);
        const std::vector<PdfWord> row = LineOf(onPage, *first);
        ASSERT_GE(row.size(), 5u);
        const PdfWord* recipe = FindWord(onPage, QStringLiteral("шагом"));
        ASSERT_NE(recipe, nullptr);
        for (const PdfWord& word : onPage) {
            // Heading words lie below the recipe's bottom edge and end above the first row, less
            // one row height. Every other word is skipped.
            if (word.top <= recipe->bottom ||
                word.bottom > row.front().top - row.front().Height()) {
                continue;  // not a heading: the recipe above them, the rows below
            }
            for (const PdfWord& cell : row) {
                // A heading straddles a column when the column's right edge falls strictly inside
                // the word, with half a point of slack on each side; since the numbers are
                // right-aligned, that edge is where the column ends.
                EXPECT_FALSE(word.left < cell.right - 0.5 && cell.right + 0.5 < word.right)
                    << word.text.toStdString() << " straddles " << cell.text.toStdString();
            }
        }
    }
}

// The table's pages keep to a type of 8 points and margins of 10 mm: the
// columns that do not fit go to further bands of pages, each band with the
// rows' numbers, rather than shrink; the run's words head every page, the
// sweep's drift with them.
TEST(TablePrinting, TypeOfEightPointsWithinTenMillimetresInBands) {
    const Tabulation run = RunScripted(Answer::Yes, {"0", "16", "0.05", std::nullopt});
    QTemporaryDir folder;
    // The heading carries the drift sentence, which the last loop expects on every page.
    const std::string heading = RunSummaryText(run.record, DriftOf(run.record));
    const std::vector<PdfWord> words =
        PrintedWords(folder.filePath(QStringLiteral("table.pdf")),
                     [&](QPrinter& printer) { PrintTable(printer, run.record, heading, 0, 30); });
    ASSERT_FALSE(words.empty()) << "pdftotext read nothing";
    ExpectWithinMargins(words);
    // A word's box is as tall as its type's ascent and descent, more than 1.1 em.
    for (const PdfWord& word : words) {
        // The 1.1 factor holds the box height to more than the type size itself, since a box spans
        // ascent and descent.
        EXPECT_GE(word.Height(), kLeastTypePoints * 1.1) << word.text.toStdString();
    }
    // Pages are numbered from 0, and the words come in page order, so the last word's page plus
    // one is the number of pages.
    const int bands = words.back().page + 1;  // 30 rows fit a page: a page a band
    ASSERT_GE(bands, 2);
    std::vector<std::vector<QString>> firstRows(static_cast<size_t>(bands));
    for (int page = 0; page < bands; ++page) {
        const auto first = std::ranges::find_if(words, [page](const PdfWord& word) {
            return word.page == page && word.text == QStringLiteral("1");
        });
        ASSERT_NE(first, words.end()) << "the rows' numbers on the band of page " << page;
        // The words of each band's first printed row, which starts with its row number "1".
        for (const PdfWord& cell : LineOf(words, *first)) {
            firstRows[static_cast<size_t>(page)].push_back(cell.text);
        }
    }
    // Together the bands hold every column once, and the number in each.
    size_t cells = 0;
    for (const std::vector<QString>& row : firstRows) {
        cells += row.size();
    }
    // Each band repeats the row-number column, so the cells total the columns plus one extra per
    // band after the first. For example, 20 columns over 3 bands give 22 cells.
    EXPECT_EQ(cells, TableColumns(FormulaChoice::Series).size() + static_cast<size_t>(bands) - 1);
    for (int page = 0; page < bands; ++page) {
        EXPECT_NE(std::ranges::find_if(words,
                                       [page](const PdfWord& word) {
                                           return word.page == page &&
                                                  word.text == QStringLiteral("накопленная");
                                       }),
                  words.end())
            << "the drift sentence on page " << page;
    }
}

// A printed plot has the run's words as its heading and fills the page's
// printable area at the page's own shape.
TEST_F(PlotExportTest, PrintedPlotHasTheRunsWordsAndFillsThePage) {
    Open(Answer::Yes, {"0", "16", "0.05", std::nullopt});
    QTemporaryDir folder;
    const QString heading = QtText(RunSummaryText(run_.record, DriftOf(run_.record)));
    const std::vector<PdfWord> words =
        PrintedWords(folder.filePath(QStringLiteral("plot.pdf")), [&](QPrinter& printer) {
            PrintPicture(printer, heading,
                         [&](QPainter& painter, QSize size) { plot_->DrawImage(painter, size); });
        });
    ASSERT_FALSE(words.empty()) << "pdftotext read nothing";
    const QRectF spanned = ExpectWithinMargins(words);
    EXPECT_EQ(words.front().text, QStringLiteral("Степенной"));  // the heading first
    // The page height less a margin at top and bottom. The heading and the plot together must span
    // over 90% of it, and over 90% of the width as well.
    const double printable = kPageHeight - 2 * kLeastMargin;
    EXPECT_GT(spanned.height(), printable * 0.9) << "the plot and its legend fill the page";
    EXPECT_GT(spanned.width(), (kPageWidth - 2 * kLeastMargin) * 0.9);
    // The plot on screen is as it was.
    EXPECT_EQ(plot_->chart()->size(), QSizeF(plot_->viewport()->size()));
}

TEST_F(PlotExportTest, PrintShowsAPreviewOfWhatIsShown) {
    Open(Answer::Yes, DefaultReplies(Answer::Yes));
    int pages = 0;
    QString title;
    ModalAnswerer answerer({[&](QDialog& preview) {
        title = preview.windowTitle();
        auto* widget = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        // Lays out the preview's pages, so pageCount reports the number that would print.
        // Rejecting the dialog then closes it without printing.
        widget->updatePreview();
        pages = widget->pageCount();
        preview.reject();
    }});
    view_->findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    EXPECT_EQ(title, QStringLiteral("Печать: график"));
    EXPECT_EQ(pages, 1);
}

TEST(TablePrinting, TooLongATableAsksForASelection) {
    // From 1 to 6000 in steps of 1 makes 6,000 rows, more than the 5,000 the message names as the
    // limit.
    const Tabulation run = RunScripted(Answer::No, {"1", "6000", "1"});
    TablePlotDialog view(nullptr, run);
    view.show();
    QString title;
    QString text;
    // ReadMessage fills title and text from the message box the click opens.
    ModalAnswerer answerer({ReadMessage(title, text)});
    view.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
    EXPECT_EQ(title, QStringLiteral("Действие не выполнено"));
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("В таблице 6000 строк, а напечатать можно не более "
                                       "5000 за раз.")))
        << text.toStdString();
}

// Rows selected over two or more rows print alone, however the selection was
// made; a single row or none means the whole table, here too long to print.
TEST(TablePrinting, PrintsTheRowsSelected) {
    const Tabulation run = RunScripted(Answer::No, {"1", "6000", "1"});
    const struct {
        const char* name;
        // Each pair is selected from column 0 to the last column, so whole rows are selected, as a
        // user dragging across rows would.
        std::vector<std::pair<int, int>> rows;  // first and last of each range
        bool selectAll;
        bool printed;
    } cases[] = {
        {"two ranges", {{100, 149}, {200, 219}}, false, true},
        {"all", {}, true, false},
        {"one row", {{10, 10}}, false, false},
        {"none", {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TablePlotDialog view(nullptr, run);
        view.show();
        auto* table = view.findChild<QTableView*>(QStringLiteral("table"));
        const int lastColumn = table->model()->columnCount() - 1;
        table->clearSelection();
        for (const auto& [first, last] : c.rows) {
            table->selectionModel()->select(QItemSelection(table->model()->index(first, 0),
                                                           table->model()->index(last, lastColumn)),
                                            QItemSelectionModel::Select);
        }
        // Selecting all counts as the whole table, so it gets the same refusal as no selection.
        if (c.selectAll) {
            table->selectAll();
        }
        QString title;
        // Whichever dialog opens, the print preview or the refusal, is rejected, and its title
        // tells the two apart.
        ModalAnswerer answerer({[&](QDialog& box) {
            title = box.windowTitle();
            box.reject();
        }});
        view.findChild<QPushButton*>(QStringLiteral("printButton"))->click();
        EXPECT_EQ(title, c.printed ? QStringLiteral("Печать: таблица")
                                   : QStringLiteral("Действие не выполнено"));
    }
}

}  // namespace
