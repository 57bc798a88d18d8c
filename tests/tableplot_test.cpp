/*
 * Tests the coordinates table model and the table-and-plot dialogue built from a Tabulation. The
 * model's rows are checked against the run's CR LF coordinates text. The TablePlotTest fixture
 * keeps the run and the dialogue in an optional, so each fixture test calls Open first, and
 * ShowThePlot, Find and CopyCells rely on that. Copying is checked through the clipboard, saving
 * through a file dialogue that a ModalAnswerer handler inspects and rejects, and the busy cursor
 * through the application's override cursor. The last test starts from Form1 and walks its
 * coordinates box into the view and back out.
 */
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <gtest/gtest.h>

#include "dialogues/dialoguelayout.h"
#include "numtext/formatnumber.h"
#include "support/modalanswerer.h"
#include "support/scripteddialogues.h"
#include "view/coordinatestablemodel.h"
#include "view/runplot.h"
#include "view/tableplotdialog.h"
#include "window/form1.h"

namespace {

// Each line of the text ends with CR LF, so splitting leaves one empty string after the last line.
// removeLast drops it, so n lines give n entries and an empty text gives an empty list.
QStringList TextLines(const SweepState& state) {
    QStringList lines = QString::fromStdString(state.CoordinatesText).split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the last CR LF
    return lines;
}

// Thirty runs from a fixed seed, so every run repeats. Each has a start in [-15, 5), an end up to
// 20 beyond it and a step of that length divided by a count from 1 to 300, with 1e-7 as the fourth
// reply. Columns 1 and 2, rebuilt as "(x;y)", must match the text line for line.
TEST(CoordinatesTable, XAndYAreTheTextsLineForLineOnRandomRuns) {
    std::mt19937 random(88);
    std::uniform_real_distribution<double> start(-15, 5);
    std::uniform_real_distribution<double> length(0, 20);
    std::uniform_int_distribution<int> lines(1, 300);
    for (int trial = 0; trial < 30; ++trial) {
        const double first = start(random);
        const double last = first + length(random);
        // Even trials answer Yes and odd trials No, so both formula choices are covered.
        const Answer choice = trial % 2 == 0 ? Answer::Yes : Answer::No;
        const Tabulation run =
            RunScripted(choice, {std::to_string(first), std::to_string(last),
                                 std::to_string((last - first) / lines(random)), "1e-7"});
        const CoordinatesTableModel model(run.record, nullptr);
        const QStringList expected = TextLines(run.state);
        ASSERT_EQ(model.rowCount(), expected.size());
        // The column count must be that of the formula the answer selects: Yes gives
        // FormulaChoice::Series, No gives ClosedForm.
        ASSERT_EQ(
            model.columnCount(),
            TableColumns(choice == Answer::Yes ? FormulaChoice::Series : FormulaChoice::ClosedForm)
                .size());
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString line = QStringLiteral("(%1;%2)").arg(
                model.index(row, 1).data().toString(), model.index(row, 2).data().toString());
            ASSERT_EQ(line, expected[row]) << "run " << trial << ", row " << row;
        }
    }
}

// A series run from 10 to 16 by 1 with no fourth reply. Column 3 reads "да" only for the first two
// rows and "нет" for the rest. Column 1 has a background role exactly on the rows that are not
// guaranteed.
TEST(CoordinatesTable, MarksRowsWhoseSeriesIsNotGuaranteed) {
    const RunRecord record = RunScripted(Answer::Yes, {"10", "16", "1", std::nullopt}).record;
    const CoordinatesTableModel model(record, nullptr);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Точность гарантирована"));
    for (int row = 0; row < model.rowCount(); ++row) {
        const bool guaranteed = row < 2;  // 10 and 11
        SCOPED_TRACE(row);
        EXPECT_EQ(model.index(row, 3).data().toString(),
                  guaranteed ? QStringLiteral("да") : QStringLiteral("нет"));
        EXPECT_EQ(model.index(row, 1).data(Qt::BackgroundRole).isValid(), !guaranteed);
    }
}

// The dialogue, for a run, shown.
class TablePlotTest : public testing::Test {
protected:
    // run_ is set before the dialogue is built from it and lives as long as the fixture. A failed
    // ASSERT here only returns from Open, so the calling test goes on with a view that may not be
    // drawn.
    void Open(Tabulation run) {
        run_ = std::move(run);
        view_.emplace(nullptr, run_);
        view_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*view_));
    }

    // Page 1 is the page with the plot. Processing events lets what the switch queued be handled
    // before a test reads the plot's size or lines.
    void ShowThePlot() {
        view_->findChild<QTabWidget*>()->setCurrentIndex(1);
        QApplication::processEvents();
    }

    // Searches children at any depth by object name. It gives nullptr when no child of type T has
    // that name, and the tests use that to show a widget is absent.
    template <typename T>
    T* Find(const char* name) {
        return view_->findChild<T*>(QString::fromLatin1(name));
    }

    // Selects the table's cells in each rectangle (x a column, y a row) and
    // copies them with Ctrl+C, as a user does.
    void CopyCells(std::initializer_list<QRect> ranges) {
        // Column 0 is the row number, so the rectangles in the tests start at column 1 for x or
        // column 0 for the number.
        QTableView* table = Find<QTableView>("table");
        ASSERT_NE(table, nullptr);
        // The table has the focus when the shortcut is sent, as it would after a user's click.
        table->setFocus();
        const QAbstractItemModel* model = table->model();
        for (const QRect& range : ranges) {
            // Select adds to the selection instead of replacing it, so several rectangles make one
            // selection. A rectangle's left and right are columns and its top and bottom are rows,
            // hence index(top, left) and index(bottom, right).
            table->selectionModel()->select(
                QItemSelection(model->index(range.top(), range.left()),
                               model->index(range.bottom(), range.right())),
                QItemSelectionModel::Select);
        }
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    }

    // Tests read the record's X and Y from here to build the text they expect.
    Tabulation run_;
    // Empty until Open emplaces the dialogue; it is destroyed with the fixture.
    std::optional<TablePlotDialog> view_;
};

// A minimum width below the maximum means the user can resize it. The close button being the
// default is what Enter reaches.
TEST_F(TablePlotTest, IsAModalResizableDialogueOfItsOwn) {
    Open(RunWithDefaults(Answer::No));
    EXPECT_EQ(view_->windowTitle(), QStringLiteral("Таблица и график"));
    EXPECT_NE(view_->windowModality(), Qt::NonModal);
    EXPECT_LT(view_->minimumSize().width(), view_->maximumSize().width());
    EXPECT_NE(Find<QTableView>("table"), nullptr);
    EXPECT_NE(Find<RunPlot>("plot"), nullptr);
    EXPECT_TRUE(Find<QPushButton>("closeButton")->isDefault());
}

// A start of 2 above an end of 1 gives no lines. The view then holds only a label beginning "Нет
// точек", with no table, plot or save button.
TEST_F(TablePlotTest, RunWithoutLinesSaysSoAndOffersNothing) {
    Open(RunScripted(Answer::No, {"2", "1", "1"}));
    ASSERT_NE(Find<QLabel>("empty"), nullptr);
    EXPECT_TRUE(Find<QLabel>("empty")->text().startsWith(QStringLiteral("Нет точек")));
    EXPECT_EQ(Find<QTableView>("table"), nullptr);
    EXPECT_EQ(Find<RunPlot>("plot"), nullptr);
    EXPECT_EQ(Find<QPushButton>("saveButton"), nullptr);
    // As small as its words, not a large empty window.
    EXPECT_LT(view_->width(), 600);
    EXPECT_LT(view_->height(), 250);
}

// Each pass first resets the page to 0, so each of the three buttons starts from the same state.
TEST_F(TablePlotTest, CtrlTabTurnsThePagesFromAnywhereInTheView) {
    Open(RunWithDefaults(Answer::No));
    auto* tabs = view_->findChild<QTabWidget*>();
    for (const char* focused : {"closeButton", "saveButton", "printButton"}) {
        SCOPED_TRACE(focused);
        tabs->setCurrentIndex(0);
        auto* button = Find<QPushButton>(focused);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        // The backward key goes to whatever widget has the focus now, since turning the page may
        // have moved it off the button.
        QWidget* now = QApplication::focusWidget();
        QTest::keyClick(now, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->currentIndex(), 0);
    }
}

// With the header's font made bold, each heading is broken at blanks to its section width less 8
// pixels. Every piece must fit that width, and the pieces stacked at bold line spacing must fit
// the header's height.
TEST_F(TablePlotTest, HeadingsShowWholeEvenInBoldAsTheCurrentColumn) {
    Open(RunScripted(Answer::Yes, {"0", "16", "0.05", std::nullopt}));
    QTableView* table = Find<QTableView>("table");
    QHeaderView* header = table->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    for (int column = 0; column < header->count(); ++column) {
        const QString heading = table->model()->headerData(column, Qt::Horizontal).toString();
        SCOPED_TRACE(heading.toStdString());
        const QStringList lines = LinesAtBlanks(heading, header->sectionSize(column) - 8, metrics);
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), header->sectionSize(column) - 8);
        }
        EXPECT_LE(static_cast<double>(lines.size()) * metrics.lineSpacing(), header->height());
    }
}

// An equal start and end of 1e300 give one line. Its x written in full is 301 digits and ".0", 303
// characters. The column must still be narrower than thirty '8' glyphs.
TEST_F(TablePlotTest, AbscissaOfManyDigitsIsCappedWithTheWholeValueInItsTooltip) {
    Open(RunScripted(Answer::No, {"1e300", "1e300", "1"}));
    QTableView* table = Find<QTableView>("table");
    const QModelIndex x = table->model()->index(0, 1);
    // 301 digits and ".0" would make the column wider than any screen.
    EXPECT_LT(table->horizontalHeader()->sectionSize(1),
              table->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('8'))));
    EXPECT_EQ(x.data(Qt::ToolTipRole).toString(), QStringLiteral("1e+300"));
    EXPECT_EQ(x.data(Qt::DisplayRole).toString().size(), 303);  // the whole text, elided on screen
}

// The handler records the file dialogue's name filters and the text of its fileNameEdit, then
// rejects it so no file is written. Four filters are expected: the CSV with a decimal comma first,
// plain text last, and "таблица.csv" as the suggested name.
TEST_F(TablePlotTest, SaveOffersTheTablesFormsFirst) {
    Open(RunWithDefaults(Answer::No));
    QStringList filters;
    QString name;
    ModalAnswerer answerer({[&](QDialog& box) {
        auto* files = qobject_cast<QFileDialog*>(&box);
        ASSERT_NE(files, nullptr);
        filters = files->nameFilters();
        name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        box.reject();
    }});
    Find<QPushButton>("saveButton")->click();
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters.front(), QStringLiteral("CSV для таблиц, десятичная запятая (*.csv)"));
    EXPECT_EQ(filters.back(), QStringLiteral("Текст (*.txt)"));
    EXPECT_EQ(name, QStringLiteral("таблица.csv"));
}

// The cursor as each view is built and as it is first drawn.
TEST(TablePlotView, BusyCursorShowsWhileALargeViewIsBuilt) {
    // Ending at 9 or 299998 gives 10 or 299999 lines, below kBusyViewLines. Ending at 299999 gives
    // 300000 lines, which reach it. The ASSERT on LineCount keeps each case on the right side of
    // the constant itself.
    const struct {
        const char* last;
        bool busy;
    } runs[] = {{"9", false}, {"299998", false}, {"299999", true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.last);
        // Closed-form lines from 0 by 1: one more than the last abscissa.
        const Tabulation lines = RunScripted(Answer::No, {"0", run.last, "1"});
        ASSERT_EQ(lines.record.LineCount() >= kBusyViewLines, run.busy);
        // Built in place without being shown, so the override cursor can be read between
        // construction and show. Only the large run may have the wait cursor set.
        std::optional<TablePlotDialog> view(std::in_place, nullptr, lines);
        const QCursor* built = QGuiApplication::overrideCursor();
        EXPECT_EQ(built != nullptr && built->shape() == Qt::WaitCursor, run.busy);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*view));
        // A short wait lets the first paint happen, and by then the override must be removed.
        QTest::qWait(1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "gone once the view is drawn";
        // Destroying a view that was shown must not leave or restore an override.
        view.reset();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // A view closed before it was ever shown leaves the cursor as it was.
    const Tabulation lines = RunScripted(Answer::No, {"0", "299999", "1"});
    // A large view is built, so the constructor sets the wait cursor, and then it is destroyed
    // unshown. The override must still be removed without any paint.
    std::optional<TablePlotDialog> unseen(std::in_place, nullptr, lines);
    unseen.reset();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Copying x and y of the first two rows must give x TAB y LF per row. Each number is written by
// AppendShortestNumber from the record's values, not the rounded -0.02 the cell shows.
TEST_F(TablePlotTest, CopiesTheSelectionAsTabSeparatedText) {
    Open(RunWithDefaults(Answer::No));
    CopyCells({QRect(QPoint(1, 0), QPoint(2, 1))});  // x and y of the first two rows
    QTableView* table = Find<QTableView>("table");
    // At full precision, as the files hold the reals, though the table shows -0.02.
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), QStringLiteral("-0.02"));
    std::string expected;
    for (size_t row = 0; row < 2; ++row) {
        AppendShortestNumber(expected, run_.record.X()[row]);
        expected += '\t';
        AppendShortestNumber(expected, run_.record.Y()[row]);
        expected += '\n';
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(expected));
    // The whole table pastes with its headings.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // The text ends with LF, so splitting leaves an empty last piece.
    const QStringList pasted = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(pasted.size(), 12);  // the headings, ten lines, and the end
    EXPECT_EQ(pasted[0],
              QStringLiteral("№\tx\ty\tТочное значение\t|Формула − точное|\t"
                             "Верных знаков\tОбусловленность\tПотеряно знаков формулой"));
    // The first column is the row number, counted from 1, and the numbers are written unrounded.
    EXPECT_TRUE(pasted[1].startsWith(QStringLiteral("1\t0.1\t-0.01993342215875815\t")));
}

// The copied text spans the rectangle that bounds both ranges, rows 0 to 3 and columns 0 to 3.
// Cells outside the ranges are empty between tabs, row 2 is all tabs, and every row ends with LF.
// The UTF-8 MIME data and the plain clipboard text must both hold it.
TEST_F(TablePlotTest, CopiesSeveralRangesAsUtf8InOnePass) {
    Open(RunScripted(Answer::Yes, {"0", "1", "0.1", std::nullopt}));
    // Two ranges apart: rows 0-1 of "№" and "x", row 3 of "Точность гарантирована".
    CopyCells({QRect(QPoint(0, 0), QPoint(1, 1)), QRect(QPoint(3, 3), QPoint(3, 3))});
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->data(QStringLiteral("text/plain;charset=utf-8")),
              QByteArray("1\t0\t\t\n2\t0.1\t\t\n\t\t\t\n\t\t\tда\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("1\t0\t\t\n2\t0.1\t\t\n\t\t\t\n\t\t\tда\n"));
}

TEST_F(TablePlotTest, PlotDrawsEveryLineThinnedAndRedrawsOnZoom) {
    // 32 divided by 0.0005 is 64000 steps, so 64,001 lines.
    Open(RunScripted(Answer::Yes, {"-16", "16", "0.0005", std::nullopt}));  // 64,001 lines
    ShowThePlot();
    RunPlot* plot = Find<RunPlot>("plot");
    ASSERT_NE(plot, nullptr);
    // The plot area's width in scene units, truncated to whole pixel columns.
    const int columns = static_cast<int>(plot->chart()->plotArea().width());
    // Each of the four curves must be thinned to at most two points per column plus two, yet still
    // hold more than its two ends. The precision line is two points only.
    for (const char* name : {"values", "closedForm", "seriesError", "closedFormError"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(plot->Line(name), nullptr);
        EXPECT_GT(plot->Line(name)->count(), 2);
        EXPECT_LE(plot->Line(name)->count(), 2 * columns + 2);
    }
    EXPECT_EQ(plot->Line("precision")->count(), 2);
    // A rectangle dragged over the middle tenth of the plot's width.
    const QRectF area = plot->chart()->plotArea();
    // The drag runs from the top at 45% of the width to the bottom at 55%, mapped from scene to
    // viewport coordinates.
    const QPoint from = plot->mapFromScene(QPointF(area.left() + 0.45 * area.width(), area.top()));
    const QPoint to = plot->mapFromScene(QPointF(area.left() + 0.55 * area.width(), area.bottom()));
    QTest::mousePress(plot->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(plot->viewport(), to);
    QTest::mouseRelease(plot->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    const auto [low, high] = plot->ShownRange(RunPlot::Axis::X);
    EXPECT_NEAR(low, -1.7, 0.25);  // a tenth of [-16.96, 16.96], to a few pixels
    EXPECT_NEAR(high, 1.7, 0.25);
    auto* xAxis = qobject_cast<QValueAxis*>(plot->chart()->axes(Qt::Horizontal).front());
    // Counts points of "values" that lie beyond the zoomed x axis.
    qsizetype outside = 0;
    for (const QPointF& point : plot->Line("values")->points()) {
        outside += point.x() < xAxis->min() || point.x() > xAxis->max() ? 1 : 0;
    }
    EXPECT_LE(outside, 2) << plot->Line("values")->count() << " points in [" << xAxis->min() << ", "
                          << xAxis->max() << "]";  // the neighbours just outside
    // After ResetZoom, the x range must again cover at least the run's [-16, 16].
    plot->ResetZoom();
    EXPECT_LE(plot->ShownRange(RunPlot::Axis::X).first, -16);
    EXPECT_GE(plot->ShownRange(RunPlot::Axis::X).second, 16);
}

// A closed-form run from 0 to 10 by 1. The pointer is put at x = 3.1, and the readout must name
// the nearest line, x = 3.0.
TEST_F(TablePlotTest, PointerShowsTheNearestLine) {
    Open(RunScripted(Answer::No, {"0", "10", "1"}));
    ShowThePlot();
    RunPlot* plot = Find<RunPlot>("plot");
    QLabel* pointer = Find<QLabel>("pointer");
    ASSERT_NE(plot, nullptr);
    ASSERT_NE(pointer, nullptr);
    const QPointF position = plot->PositionOf(3.1, -1);
    QMouseEvent move(QEvent::MouseMove, position, plot->viewport()->mapToGlobal(position),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move at once without moving the real cursor, so the label can be read
    // on the next line.
    QApplication::sendEvent(plot->viewport(), &move);
    // The line's own texts, then y* and the error against it.
    EXPECT_TRUE(pointer->text().startsWith(QStringLiteral("x = 3.0; y = -0.04; точное = ")))
        << pointer->text().toStdString();
    EXPECT_TRUE(pointer->text().contains(QStringLiteral("; |формула − точное| = ")));
}

// Clicking Command5 on Form1 opens the coordinates box. The first handler checks the box and
// presses Return on the view button. The second handler records the view's title, closes it and
// then clicks OK in the box.
TEST(CoordinatesBox, OffersTheViewAndSavingBesideOk) {
    Form1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QString viewTitle;
    // A QPointer, so the later timer sees null if the box is gone before it fires.
    QPointer<QDialog> coordinatesBox;
    const auto checkAndOpenTheView = [&](QDialog& box) {
        coordinatesBox = &box;
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Вывод функции"));
        // An empty run: the box's text holds the heading and two line ends, with no coordinates.
        EXPECT_EQ(ShownText(box), QStringLiteral("Полученные координаты\n\n"));
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("okButton"));
        auto* view = box.findChild<QPushButton*>(QStringLiteral("tablePlotButton"));
        auto* save = box.findChild<QPushButton*>(QStringLiteral("saveButton"));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(view->text(), QStringLiteral("Таблица и график…"));
        EXPECT_EQ(save->text(), QStringLiteral("Сохранить…"));
        EXPECT_TRUE(ok->isDefault());
        // Tab walks from the text along the buttons as they stand.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("prompt"));
        for (const QPushButton* next : {view, save, ok}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->text().toStdString();
        }
        // Enter presses the button that has the keys; "ОК" again once the text has them.
        QWidget* prompt = box.findChild<QWidget*>(QStringLiteral("prompt"));
        for (QWidget* back : std::initializer_list<QWidget*>{save, view, prompt}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), back) << back->objectName().toStdString();
        }
        // OK stays the default while the prompt has the focus. Once focus is on the view button,
        // that button becomes the default, so Return presses it.
        EXPECT_TRUE(ok->isDefault());
        QTest::keyClick(prompt, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), view);
        EXPECT_TRUE(view->isDefault());
        // The view opens over the box.
        QTimer::singleShot(0, view, [view] { QTest::keyClick(view, Qt::Key_Return); });
    };
    // Two handlers: the first for the coordinates box, the second for the view it opens.
    ModalAnswerer answerer(
        {checkAndOpenTheView, [&](QDialog& view) {
             viewTitle = view.windowTitle();
             EXPECT_NE(view.findChild<QLabel*>(QStringLiteral("empty")), nullptr);
             ClickButton(view, "closeButton");
             // Back in the box, which a timer of the answerer's own
             // cannot reach from inside this handler.
             QTimer::singleShot(0, coordinatesBox,
                                [&] { ClickButton(*coordinatesBox, "okButton"); });
         }});
    // After the click returns, both handlers have run, so viewTitle holds the view's title.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    EXPECT_EQ(viewTitle, QStringLiteral("Таблица и график"));
}

}  // namespace
