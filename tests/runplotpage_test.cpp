// The run's plot looked at two ways: correct digits on the right axis
// instead of errors, and |x| on a logarithmic axis; the check boxes that
// choose them, the curves, the readout and what a screen reader is told.

#include "view/runplotpage.h"

#include <QCheckBox>
#include <QLineSeries>
#include <QTest>
#include <gtest/gtest.h>

#include "support/shownview.h"
#include "view/runplot.h"

namespace {

class RunPlotPageTest : public ShownViewTest {
protected:
    void Open(Answer choice, Replies replies) {
        OpenView(choice, std::move(replies), kPlot);
        digits_ = view_->findChild<QCheckBox*>(QStringLiteral("plotDigits"));
        logarithmic_ = view_->findChild<QCheckBox*>(QStringLiteral("plotLogarithmic"));
        ASSERT_NE(digits_, nullptr);
        ASSERT_NE(logarithmic_, nullptr);
    }

    // Ticks a check box as a click would; the plot is made anew.
    RunPlot* Choose(QCheckBox* box) {
        box->click();
        QApplication::processEvents();
        auto* plot = view_->findChild<RunPlot*>(QStringLiteral("plot"));
        EXPECT_NE(plot, nullptr);
        plot->setFocus();
        return plot;
    }

    // What the plot tells after a key.
    static QString AfterKey(RunPlot* plot, Qt::Key key) {
        QString told;
        const QMetaObject::Connection listening = QObject::connect(
            plot, &RunPlot::Told, plot, [&told](const QString& news) { told = news; });
        QTest::keyClick(plot, key);
        QObject::disconnect(listening);  // `told` ends here
        return told;
    }

    QCheckBox* digits_ = nullptr;
    QCheckBox* logarithmic_ = nullptr;
};

// The formula near 0 keeps no digit at 1e-8 and one at 2e-8, though its
// error is far under any precision: counted in digits, it shows.
TEST_F(RunPlotPageTest, DigitsShowWhereTheFormulaCancelsNearZero) {
    Open(Answer::No, {"0", "2e-8", "1e-8"});
    EXPECT_FALSE(digits_->isChecked()) << "the view opens on the errors";
    RunPlot* plot = Choose(digits_);
    EXPECT_EQ(plot->Look().measure, ErrorMeasure::Digits);
    EXPECT_EQ(plot->Line("closedFormError"), nullptr);
    ASSERT_NE(plot->Line("closedFormDigits"), nullptr);
    const auto [low, high] = plot->ShownRange(RunPlot::Axis::Right);
    EXPECT_LE(low, 0);
    EXPECT_GE(high, 17);
    EXPECT_TRUE(
        AfterKey(plot, Qt::Key_Right).endsWith(QStringLiteral("верных знаков: формула 0.00")));
    EXPECT_TRUE(
        AfterKey(plot, Qt::Key_Right).endsWith(QStringLiteral("верных знаков: формула 0.96")));
    EXPECT_TRUE(plot->accessibleDescription().contains(QStringLiteral("верных знаков от 0 до 17")))
        << plot->accessibleDescription().toStdString();
    // Back to the errors, on a plot made anew.
    plot = Choose(digits_);
    EXPECT_NE(plot->Line("closedFormError"), nullptr);
    EXPECT_FALSE(AfterKey(plot, Qt::Key_Right).contains(QStringLiteral("верных знаков")));
}

// At x = 20 the series keeps no digit and the formula nearly all; the
// compensated sum no more than the series, the reduced series far more.
TEST_F(RunPlotPageTest, DigitsOfEveryCurveAreTold) {
    Open(Answer::Yes, {"19", "21", "1", std::nullopt});
    RunPlot* plot = Choose(digits_);
    for (const char* line : {"seriesDigits", "closedFormDigits", "precisionDigits", "reducedDigits",
                             "compensatedDigits"}) {
        EXPECT_NE(plot->Line(line), nullptr) << line;
    }
    const QString told = AfterKey(plot, Qt::Key_Right);  // the middle line, x = 20
    EXPECT_TRUE(told.startsWith(QStringLiteral("x = 20.0;"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("верных знаков: ряд 0.00, формула 1")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("компенсированная сумма 0.00"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("приведённый ряд 0."))) << told.toStdString();
    // A curve hidden in the legend is not told.
    plot->Line("reducedDigits")->setVisible(false);
    EXPECT_FALSE(AfterKey(plot, Qt::Key_Right).contains(QStringLiteral("приведённый")));
}

// A run reaching further below 0 than above draws its negative side on a
// logarithmic |x| axis, from its least nonzero |x| to its largest.
TEST_F(RunPlotPageTest, LogarithmicAxisSpreadsTheSideThatReachesFurther) {
    Open(Answer::No, {"-100", "1", "0.125"});
    ASSERT_TRUE(logarithmic_->isEnabled());
    RunPlot* plot = Choose(logarithmic_);
    EXPECT_EQ(plot->Look().abscissas, AbscissaScale::LogMagnitude);
    const auto [low, high] = plot->ShownRange(RunPlot::Axis::X);
    EXPECT_LE(low, std::log10(0.125));
    EXPECT_GT(low, std::log10(0.125) - 0.5);
    EXPECT_GE(high, 2);
    EXPECT_LT(high, 2.5);
    EXPECT_LE(plot->Line("values")->count(), 800) << "the 800 lines below 0, at most";
    const QString told = AfterKey(plot, Qt::Key_Right);  // the line in the middle, |x| ≈ 3.5
    EXPECT_TRUE(told.startsWith(QStringLiteral("x = -3."))) << told.toStdString();
    EXPECT_TRUE(plot->accessibleDescription().contains(
        QStringLiteral("По оси |x| (логарифмическая шкала) от ")))
        << plot->accessibleDescription().toStdString();
    // Both ways at once.
    plot = Choose(digits_);
    EXPECT_EQ(plot->Look().abscissas, AbscissaScale::LogMagnitude);
    EXPECT_EQ(plot->Look().measure, ErrorMeasure::Digits);
    EXPECT_GT(plot->Line("closedFormDigits")->count(), 0);
}

// Where |x| spans less than two decades, or every x is 0, there is nothing
// to spread.
TEST_F(RunPlotPageTest, LogarithmicAxisIsOfferedOnlyWhereItSpreadsSomething) {
    for (const Replies& replies : {Replies{"0.1", "1", "0.1"}, Replies{"0", "0", "1"}}) {
        Open(Answer::No, replies);
        EXPECT_FALSE(logarithmic_->isEnabled()) << *replies[0] << " to " << *replies[1];
    }
}

}  // namespace
