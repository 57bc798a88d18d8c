/*
 * Exercises RunPlot inside a TablePlotDialog that is actually shown on screen. The fixture runs a
 * scripted data entry, opens the dialog on the resulting Tabulation, switches to the plot tab and
 * then zooms with synthetic wheel events. The checks hold for all three axes, the right-hand error
 * axis included: shown ranges stay finite, ordered and non-empty, tick labels stay finite and
 * distinct, a reset restores the opening ranges, and every line of an extreme run stays in view.
 * Further checks cover the tooltips on headings and curves and the width of the pointer readout.
 */
#include "view/runplot.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "numtext/arithmeticfault.h"
#include "support/modalanswerer.h"
#include "support/scripteddialogues.h"
#include "support/shownview.h"
#include "view/tableplotdialog.h"

namespace {

using Axis = RunPlot::Axis;

// The three axes, in the order every check walks them. AxisName labels the failures.
constexpr Axis kAxes[] = {Axis::X, Axis::Y, Axis::Right};

const char* AxisName(Axis axis) {
    return axis == Axis::X ? "x" : axis == Axis::Y ? "y" : "error";
}

// The view of a run, shown, with its plot.
class RunPlotTest : public testing::Test {
protected:
    // Runs to the end or to a fault, keeping the lines made, then opens the view.
    void Open(Answer choice, Replies replies) {
        // The run is cleared first so that one test can open several runs in a row.
        run_ = {};
        ScriptedDialogues dialogues(choice, std::move(replies));
        // An ArithmeticFault is swallowed, so the view opens on whatever lines were made before
        // it.
        try {
            RunDataEntry(run_.state, dialogues, run_.record);
        } catch (const ArithmeticFault&) {
        }
        // emplace destroys any earlier dialog before building the new one over run_.
        view_.emplace(nullptr, run_);
        view_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*view_));
        // Processing events lets the plot lay itself out at its opening size before the fixture
        // reads it.
        view_->findChild<QTabWidget*>()->setCurrentIndex(1);  // the plot, at its opening size
        QApplication::processEvents();
        plot_ = view_->findChild<RunPlot*>(QStringLiteral("plot"));
        ASSERT_NE(plot_, nullptr);
    }

    // Turns the wheel over the middle of the plot; positive notches zoom in.
    void Wheel(int notches) {
        // The plot area's centre is mapped from scene to view coordinates so that the zoom centres
        // on the plot.
        const QPointF middle = plot_->mapFromScene(plot_->chart()->plotArea().center());
        // Each notch is an angle delta of 120, Qt's unit for one wheel step. The event goes to the
        // viewport, where the view receives its wheel input.
        QWheelEvent wheel(middle, plot_->viewport()->mapToGlobal(middle), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(plot_->viewport(), &wheel);
    }

    // Every shown range is finite, ordered and not empty.
    void ExpectShowableRanges(const std::string& when) {
        for (Axis axis : kAxes) {
            const auto [low, high] = plot_->ShownRange(axis);
            EXPECT_TRUE(std::isfinite(low) && std::isfinite(high) && low < high)
                << AxisName(axis) << " axis [" << low << ", " << high << "] " << when;
        }
    }

    // Every tick label is a finite number, and no two are alike.
    void ExpectReadableTicks(const std::string& when) {
        for (Axis axis : kAxes) {
            QStringList labels = plot_->TickLabels(axis);
            EXPECT_GE(labels.size(), 2) << AxisName(axis) << " " << when;
            for (const QString& label : labels) {
                EXPECT_FALSE(label.contains(QLatin1String("inf")) ||
                             label.contains(QLatin1String("nan")))
                    << AxisName(axis) << " label " << label.toStdString() << " " << when;
            }
            // removeDuplicates returns how many labels it removed, so 0 means every label differs
            // from the others.
            EXPECT_EQ(labels.removeDuplicates(), 0)
                << AxisName(axis) << ": " << labels.join(QLatin1Char(' ')).toStdString() << " "
                << when;
        }
    }

    Tabulation run_;
    std::optional<TablePlotDialog> view_;
    RunPlot* plot_ = nullptr;
};

TEST_F(RunPlotTest, HugePrecisionKeepsTheErrorAxisFinite) {
    // Only the precision is scripted. The error axis is in log10, so its range must hold log10 of
    // the precision; for 1e308 the range must straddle 308.
    for (const char* precision : {"1e308", "2e307"}) {
        SCOPED_TRACE(precision);
        Open(Answer::Yes, {std::nullopt, std::nullopt, std::nullopt, precision});
        ExpectShowableRanges("at opening");
        const auto [low, high] = plot_->ShownRange(Axis::Right);
        EXPECT_LT(low, std::log10(std::stod(precision)));
        EXPECT_GT(high, std::log10(std::stod(precision)));  // the precision line is in view
    }
}

TEST_F(RunPlotTest, WheelOutwardsStaysWithinShowableRanges) {
    Open(Answer::Yes, DefaultReplies(Answer::Yes));
    // Forty single notches outwards, with the ranges checked after each one.
    for (int notch = 1; notch <= 40; ++notch) {
        Wheel(-1);
        ExpectShowableRanges("after " + std::to_string(notch) + " notches out");
    }
    ExpectReadableTicks("after 40 notches out");
}

TEST_F(RunPlotTest, ResetShowsAllThreeAxesAsAtOpening) {
    Open(Answer::Yes, DefaultReplies(Answer::Yes));
    std::vector<std::pair<double, double>> opening;
    for (Axis axis : kAxes) {
        opening.push_back(plot_->ShownRange(axis));
    }
    Wheel(-8);
    Wheel(3);
    plot_->ResetZoom();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(AxisName(kAxes[i]));
        EXPECT_EQ(plot_->ShownRange(kAxes[i]), opening[i]);
    }
}

TEST_F(RunPlotTest, ThousandsOfNotchesEachWayLeaveALineToSee) {
    // 4000 notches out and then 8000 in push the zoom to both of its limits. After a reset the
    // values line must still hold all ten points of the run.
    Open(Answer::No, DefaultReplies(Answer::No));
    for (int turn = 0; turn < 40; ++turn) {
        Wheel(-100);
    }
    ExpectShowableRanges("after 4000 notches out");
    ExpectReadableTicks("after 4000 notches out");
    for (int turn = 0; turn < 80; ++turn) {
        Wheel(100);
    }
    ExpectShowableRanges("after 4000 notches back in and 4000 more");
    ExpectReadableTicks("after 4000 notches back in and 4000 more");
    plot_->ResetZoom();
    EXPECT_EQ(plot_->Line("values")->count(), 10);
}

TEST_F(RunPlotTest, ZoomingInStopsAtAFewUnitsInTheLastPlace) {
    // 1 to 1+4e-15 spans about 18 units in the last place of 1. Zooming in must stop with the X
    // range between 2 and 64 such units.
    Open(Answer::No, {"1", "1.000000000000004", "0.0000000000000002"});
    for (int turn = 0; turn < 30; ++turn) {
        Wheel(100);
    }
    const auto [low, high] = plot_->ShownRange(Axis::X);
    EXPECT_GE(high - low, 2 * (std::nextafter(1.0, 2.0) - 1.0));
    EXPECT_LE(high - low, 64 * (std::nextafter(1.0, 2.0) - 1.0));
    ExpectReadableTicks("zoomed in as far as it goes");
}

struct ExtremeRun {
    const char* name;
    Answer choice;
    Replies replies;
};

// Runs at the limits of double: the whole range of reals in either direction, subnormal steps,
// single lines, a span of a few units in the last place, and the smallest and largest precision.
const ExtremeRun kExtremeRuns[] = {
    {"the whole reals", Answer::No, {"-1.7e308", "1.7e308", "1e308"}},
    {"downwards over the whole reals",
     Answer::No,
     {"1.7976931348623157e308", "-1.7976931348623157e308", "-1e308"}},
    {"subnormal steps", Answer::No, {"0", "5e-324", "5e-324"}},
    {"one line near the largest real", Answer::No, {"1e308", "1e308", "1"}},
    {"a few units in the last place of 1e15", Answer::No, {"1e15", "1.000000000000004e15", "0.3"}},
    {"one line", Answer::No, {"1", "1", "-0.1"}},
    {"one series line", Answer::Yes, {"1", "1", "-0.1", std::nullopt}},
    {"the smallest precision", Answer::Yes, {std::nullopt, std::nullopt, std::nullopt, "5e-324"}},
    {"the largest precision", Answer::Yes, {std::nullopt, std::nullopt, std::nullopt, "1e308"}},
};

TEST_F(RunPlotTest, AxesOfExtremeRunsAreShowableAndShowEveryLine) {
    for (const ExtremeRun& extreme : kExtremeRuns) {
        SCOPED_TRACE(extreme.name);
        Open(extreme.choice, extreme.replies);
        ExpectShowableRanges("at opening");
        ExpectReadableTicks("at opening");
        const auto [low, high] = plot_->ShownRange(Axis::X);
        // Every abscissa in the record must lie inside the shown X range.
        for (double x : run_.record.X()) {
            EXPECT_TRUE(low <= x && x <= high) << x << " outside [" << low << ", " << high << "]";
        }
        for (const char* name : {"values", "closedForm", "seriesError", "closedFormError",
                                 "reducedError", "compensatedError", "precision"}) {
            QLineSeries* line = plot_->Line(name);
            // A curve the run does not draw is absent and skipped. Each curve present needs at
            // least one point, and a single point needs a marker to be seen.
            if (line == nullptr) {
                continue;
            }
            EXPECT_GE(line->count(), 1) << name;
            if (line->count() == 1) {
                EXPECT_TRUE(line->pointsVisible()) << name << ": a lone point needs a marker";
            }
        }
    }
}

TEST_F(RunPlotTest, ReadoutOfAHugeAbscissaKeepsTheViewOnTheScreen) {
    // One line at 1e300. The pointer readout must start with "x = ", stay within 120 characters
    // and not widen the dialog past the screen's available width.
    Open(Answer::No, {"1e300", "1e300", "1"});
    QLabel* pointer = view_->findChild<QLabel*>(QStringLiteral("pointer"));
    ASSERT_NE(pointer, nullptr);
    MovePointerToTheMiddle(*plot_);
    QApplication::processEvents();
    EXPECT_TRUE(pointer->text().startsWith(QStringLiteral("x = ")))
        << pointer->text().toStdString();
    EXPECT_LE(pointer->text().size(), 120);
    EXPECT_LE(view_->frameGeometry().width(), view_->screen()->availableGeometry().width());
}

}  // namespace

namespace {

// Every column heading and every curve of the view says what it is.
TEST_F(RunPlotTest, EveryHeadingAndCurveHasATooltip) {
    for (const Answer choice : {Answer::Yes, Answer::No}) {
        // Both choices are opened over the same range, so the table columns and curves of each
        // variant are covered.
        Open(choice, {"0", "16", "0.5", std::nullopt});
        const QAbstractItemModel* model =
            view_->findChild<QTableView*>(QStringLiteral("table"))->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            EXPECT_FALSE(
                model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty())
                << model->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                       .toString()
                       .toStdString();
        }
        ExpectEveryLineHasATooltip(*view_, *plot_);
    }
}

}  // namespace
