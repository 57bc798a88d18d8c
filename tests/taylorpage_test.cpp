/*
 * Tests the Taylor polynomial page of the table-and-plot view. The fixture opens a run's view at
 * kTaylor through ShownViewTest's OpenView and keeps the plot, the degree spin box and the
 * interval label for each test to drive. Choosing n by keys on the plot, the slider or the spin
 * box must move the other controls, the plotted polynomial, the interval label and GoodRadius
 * together; closed-form runs also take a tolerance. The pointer readout, clipping against an
 * unchanged y axis, and Enter and Escape in the inputs are checked. A last group checks the
 * sweep's drift note under the table and in the plot's description.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QValueAxis>
#include <gtest/gtest.h>

#include "analysis/taylor.h"
#include "support/scripteddialogues.h"
#include "support/shownview.h"
#include "support/typing.h"
#include "view/tableplotdialog.h"
#include "view/taylorplot.h"

namespace {

// The view of a run, shown at its Taylor page.
class TaylorPageTest : public ShownViewTest {
protected:
    // A failed ASSERT only returns from Open and leaves the later members null, so the members are
    // set in order: plot first, then the spin box and label.
    void Open(Answer choice, Replies replies) {
        OpenView(choice, std::move(replies), kTaylor);
        ASSERT_EQ(tabs_->count(), 4);
        EXPECT_EQ(tabs_->tabText(kTaylor), QStringLiteral("Многочлены Тейлора"));
        taylor_ = view_->findChild<TaylorPlot*>(QStringLiteral("taylorPlot"));
        ASSERT_NE(taylor_, nullptr);
        degree_ = view_->findChild<QSpinBox*>(QStringLiteral("taylorDegree"));
        interval_ = view_->findChild<QLabel*>(QStringLiteral("taylorInterval"));
        ASSERT_NE(degree_, nullptr);
        ASSERT_NE(interval_, nullptr);
    }

    // Null until Open finds it by its object name; the view owns it.
    TaylorPlot* taylor_ = nullptr;
    QSpinBox* degree_ = nullptr;
    QLabel* interval_ = nullptr;
};

// A series run from -6 to 6 by 0.01. n can go up to 20, the most terms the run summed, and starts
// at 6. S₆ holds within the precision up to |x| ≤ 1.398.
TEST_F(TaylorPageTest, SeriesRunShowsSnAgainstTheExactValueWithItsGoodInterval) {
    Open(Answer::Yes, {"-6", "6", "0.01", std::nullopt});
    // The most terms the run summed: 20, at x = ±6 (tabulator --terms 6).
    EXPECT_EQ(degree_->maximum(), 20);
    EXPECT_EQ(degree_->value(), 6);
    EXPECT_EQ(interval_->text(), QStringLiteral("S₆ в пределах точности при |x| ≤ 1.398"));
    EXPECT_TRUE(taylor_->accessibleDescription().contains(interval_->text()));
    ExpectEveryLineHasATooltip(*view_, *taylor_);
    EXPECT_TRUE(view_->findChild<QCheckBox*>(QStringLiteral("showtaylor"))
                    ->toolTip()
                    .contains(QStringLiteral("округление")));
    // Kept so the radius can be compared once n has risen.
    const double r6 = taylor_->GoodRadius();

    // The keys on the plot choose n, and the spin box and the slider follow.
    taylor_->setFocus();
    QTest::keyClick(taylor_, Qt::Key_Right);
    EXPECT_EQ(taylor_->Degree(), 7);
    EXPECT_EQ(degree_->value(), 7);
    EXPECT_EQ(view_->findChild<QSlider*>(QStringLiteral("taylorSlider"))->value(), 7);
    EXPECT_GT(taylor_->GoodRadius(), r6);
    // At n = 20 the earlier curves are S₁₇ down to S₅, three degrees apart.
    degree_->setValue(20);
    EXPECT_EQ(taylor_->Line("taylor")->name(), QStringLiteral("S₂₀"));
    EXPECT_EQ(taylor_->EarlierDegrees(), (std::vector<int>{17, 14, 11, 8, 5}));
    EXPECT_TRUE(interval_->text().startsWith(QStringLiteral("S₂₀ в пределах точности")));

    // Drawn at a few points per pixel column, the run's lines whatever their number.
    const qsizetype columns =
        static_cast<qsizetype>(taylor_->chart()->plotArea().width() * taylor_->devicePixelRatioF());
    for (const char* name : {"exact", "taylor", "earlier"}) {
        const QLineSeries* line = taylor_->Line(name);
        ASSERT_NE(line, nullptr) << name;
        // More points than columns but at most two per column plus two, however many lines the run
        // has.
        EXPECT_GT(line->count(), columns) << name;
        EXPECT_LE(line->count(), 2 * columns + 2) << name;
    }
    // The pointer's readout.
    MovePointerToTheMiddle(*taylor_);
    const auto* readout = view_->findChild<QLabel*>(QStringLiteral("taylorPointer"));
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->text().startsWith(QStringLiteral("x = ")))
        << readout->text().toStdString();
    EXPECT_TRUE(readout->text().contains(QStringLiteral("S₂₀(x) = ")));
}

// One runaway polynomial leaves the y axis as it was: the curves run off it.
TEST_F(TaylorPageTest, PolynomialsBeyondTheUsefulHeightAreClipped) {
    // A series run from -12 to 12 by 0.05. The y axis bounds are read once and must stay unchanged
    // as n changes.
    Open(Answer::Yes, {"-12", "12", "0.05", std::nullopt});
    const auto* axis = qobject_cast<QValueAxis*>(taylor_->chart()->axes(Qt::Vertical).front());
    const double bottom = axis->min();
    const double top = axis->max();
    for (const int n : {2, 3}) {  // S_2 runs off the top at 12, S_3 off the bottom
        degree_->setValue(n);
        // lowest starts at the top and highest at the bottom, so any point moves them. S₂ must
        // pass above the axis and S₃ below it.
        double lowest = top;
        double highest = bottom;
        for (const QPointF& point : taylor_->Line("taylor")->points()) {
            lowest = std::min(lowest, point.y());
            highest = std::max(highest, point.y());
        }
        EXPECT_EQ(axis->min(), bottom);
        EXPECT_EQ(axis->max(), top);
        EXPECT_TRUE(n == 2 ? highest > top : lowest < bottom) << n;
    }
}

// A closed-form run has no run precision, so the interval is measured against a tolerance field,
// and n can reach kMostTaylorDegree.
TEST_F(TaylorPageTest, ClosedFormRunMeasuresByATolerance) {
    Open(Answer::No, {"0", "10", "0.01"});
    EXPECT_EQ(degree_->maximum(), kMostTaylorDegree);
    auto* tolerance = view_->findChild<QLineEdit*>(QStringLiteral("taylorTolerance"));
    ASSERT_NE(tolerance, nullptr);
    EXPECT_TRUE(interval_->text().startsWith(QStringLiteral("S₆ в пределах допуска при |x| ≤ ")))
        << interval_->text().toStdString();
    const double strict = taylor_->GoodRadius();
    tolerance->setText(QStringLiteral("0.01"));
    // setText alone does not emit editingFinished, so the test emits it as Return or leaving the
    // field would.
    emit tolerance->editingFinished();
    EXPECT_GT(taylor_->GoodRadius(), strict);
    // A tolerance of 0 is refused with a message instead of a radius.
    tolerance->setText(QStringLiteral("0"));
    emit tolerance->editingFinished();
    EXPECT_EQ(interval_->text(), QStringLiteral("Допуск должен быть больше нуля."));
}

// One readout, one truth: once the pointer has read the plot, its readout
// follows n whichever control chooses it, and the keys leave the hint and
// the readout theirs, speaking the interval instead.
TEST_F(TaylorPageTest, ReadoutFollowsNFromEveryControl) {
    Open(Answer::Yes, {"-6", "6", "0.01", std::nullopt});
    auto* readout = view_->findChild<QLabel*>(QStringLiteral("taylorPointer"));
    auto* spoken = view_->findChild<QLabel*>(QStringLiteral("taylorPlotNews"));
    auto* slider = view_->findChild<QSlider*>(QStringLiteral("taylorSlider"));
    ASSERT_NE(readout, nullptr);
    ASSERT_NE(spoken, nullptr);
    ASSERT_NE(slider, nullptr);
    // The readout's first text is the keys' hint. It must survive a key press and change only once
    // the pointer has read the plot.
    const QString hint = readout->text();
    taylor_->setFocus();
    QTest::keyClick(taylor_, Qt::Key_Right);
    EXPECT_EQ(readout->text(), hint) << "the keys' hint stays until the pointer reads";
    // After a key, the label for speech repeats the interval text.
    EXPECT_EQ(spoken->text(), interval_->text());
    MovePointerToTheMiddle(*taylor_);
    EXPECT_TRUE(readout->text().contains(QStringLiteral("S₇(x) = ")))
        << readout->text().toStdString();
    // The controls run in order, so each n builds on the last: the key takes 7 to 8, then the
    // slider sets 15 and the spin box 20.
    const struct {
        const char* control;
        std::function<void()> choose;
        const char* name;
    } controls[] = {
        {"keys", [this] { QTest::keyClick(taylor_, Qt::Key_Right); }, "S₈(x) = "},
        {"slider", [slider] { slider->setValue(15); }, "S₁₅(x) = "},
        {"spin box", [this] { degree_->setValue(20); }, "S₂₀(x) = "},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(control.control);
        control.choose();
        EXPECT_TRUE(readout->text().contains(QString::fromUtf8(control.name)))
            << readout->text().toStdString();
        // Once the pointer has read the plot, the readout never falls back to the interval text.
        EXPECT_NE(readout->text(), interval_->text());
    }
    EXPECT_TRUE(view_->findChild<QLabel*>(QStringLiteral("taylorMeasured"))
                    ->text()
                    .contains(QStringLiteral("«Точность гарантирована» в таблице доказывает")));
}

// Enter in n's box and in the tolerance commits them and leaves the view
// open; Escape takes back what was being typed.
TEST_F(TaylorPageTest, EnterCommitsNAndTheToleranceAndNeverClosesTheView) {
    // Enter in n's box commits 12 and leaves the view open. Typing 3 and pressing Escape brings
    // back "n = 12", the spin box's text with its prefix.
    Open(Answer::No, {"0", "10", "0.01"});
    Retype(degree_, QStringLiteral("12"));
    QTest::keyClick(degree_, Qt::Key_Return);
    EXPECT_TRUE(view_->isVisible()) << "Enter went to n's box, not to «Закрыть»";
    EXPECT_EQ(taylor_->Degree(), 12);
    EXPECT_TRUE(interval_->text().startsWith(QStringLiteral("S₁₂ ")));
    Retype(degree_, QStringLiteral("3"));
    QTest::keyClick(degree_, Qt::Key_Escape);
    EXPECT_TRUE(view_->isVisible());
    EXPECT_EQ(degree_->text(), QStringLiteral("n = 12"));
    auto* tolerance = view_->findChild<QLineEdit*>(QStringLiteral("taylorTolerance"));
    ASSERT_NE(tolerance, nullptr);
    const double strict = taylor_->GoodRadius();
    Retype(tolerance, QStringLiteral("0.01"));
    QTest::keyClick(tolerance, Qt::Key_Return);
    EXPECT_TRUE(view_->isVisible());
    EXPECT_GT(taylor_->GoodRadius(), strict);
    // A digit typed after the committed 0.01 is taken back by Escape.
    QTest::keyClicks(tolerance, QStringLiteral("5"));
    QTest::keyClick(tolerance, Qt::Key_Escape);
    EXPECT_TRUE(view_->isVisible());
    EXPECT_EQ(tolerance->text(), QStringLiteral("0.01"));
}

}  // namespace

namespace {

// The sweep's own rounding is told under the table and in the plot's
// description, where the running sum passed the bound before start + k·step.
TEST(SweepDriftInTheView, ToldUnderTheTableAndInThePlotsDescription) {
    // A series run from 0 to 16 by 0.05. The summary and the plot's accessible description must
    // both tell how far the last point, 15.95, drifted from 0 + 319·0.05, and that the next sum,
    // 16.000000000000092, passed 16.
    const Tabulation run = RunScripted(Answer::Yes, {"0", "16", "0.05", std::nullopt});
    // Built without being shown: the texts are read straight from the children.
    TablePlotDialog view(nullptr, run);
    const auto* summary = view.findChild<QLabel*>(QStringLiteral("tableSummary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(
        summary->text().startsWith(QStringLiteral("Степенной ряд: x от 0 до 16 с шагом "
                                                  "0.05, точность ")))
        << summary->text().toStdString();
    for (const QString& told :
         {summary->text(),
          view.findChild<QWidget*>(QStringLiteral("plot"))->accessibleDescription()}) {
        EXPECT_TRUE(
            told.contains(QStringLiteral("к последней точке, x = 15.95, она ушла от "
                                         "0\u00a0+\u00a0319·0.05 на ")))
            << told.toStdString();
        EXPECT_TRUE(
            told.contains(QStringLiteral("Следующая сумма, 16.000000000000092, уже больше "
                                         "конечного значения 16.0")));
    }
    // Nothing to tell where the step is exact.
    const Tabulation exact = RunScripted(Answer::No, {"0", "16", "0.25"});
    TablePlotDialog exactView(nullptr, exact);
    EXPECT_FALSE(exactView.findChild<QLabel*>(QStringLiteral("tableSummary"))
                     ->text()
                     .contains(QStringLiteral("накопленная сумма")));
}

}  // namespace
