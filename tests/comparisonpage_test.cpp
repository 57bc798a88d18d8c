// «Сравнение формул» in the view: the curves of every method over the run,
// the logarithmic axis, the sentences, the keys and the readout.

#include "view/comparisonpage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "analysis/formulacomparison.h"
#include "support/shownview.h"
#include "view/comparisonplot.h"

namespace {

// Fixture that opens the view on the comparison tab and keeps its page and logarithmic checkbox;
// Open must succeed before Plot or either field is used.
class ComparisonPageTest : public ShownViewTest {
protected:
    void Open(Answer choice, Replies replies) {
        OpenView(choice, std::move(replies), kComparison);
        // Checking the title at kComparison makes a reordered tab list fail here rather than in
        // later lookups.
        ASSERT_EQ(tabs_->tabText(kComparison), QStringLiteral("Сравнение формул"));
        page_ = view_->findChild<ComparisonPage*>();
        ASSERT_NE(page_, nullptr);
        // The checkbox is found by object name, so renaming it breaks every test here.
        logarithmic_ = view_->findChild<QCheckBox*>(QStringLiteral("comparisonLogarithmic"));
        ASSERT_NE(logarithmic_, nullptr);
    }

    ComparisonPlot* Plot() const { return page_->Plot(); }

    ComparisonPage* page_ = nullptr;
    QCheckBox* logarithmic_ = nullptr;
};

// The lesson's run: from 1e-10 to 25, near 0 as wide as the rest.
TEST_F(ComparisonPageTest, RunFromNearZeroOpensOnALogarithmicAxisWithEveryMethod) {
    Open(Answer::Yes, {"1e-10", "25", "0.01", "1e-16"});
    EXPECT_TRUE(logarithmic_->isEnabled());
    EXPECT_TRUE(Plot()->Logarithmic());
    EXPECT_TRUE(Plot()->hasFocus());
    // On the logarithmic axis the range is in decades: lg 1e-10 = -10 and lg 25 ≈ 1.40, each
    // allowed half a decade.
    const auto [low, high] = Plot()->ShownRange(XyPlot::Axis::X);
    EXPECT_NEAR(low, -10, 0.5);
    EXPECT_NEAR(high, std::log10(25.0), 0.5);
    // One curve per method, plus the lg κ curve.
    EXPECT_EQ(Plot()->Lines().size(), kMethodCount + 1);  // and lg κ
    for (QLineSeries* line : Plot()->Lines()) {
        EXPECT_GT(line->count(), 100) << line->name().toStdString();
    }
    // Sampled per pixel column of the plot, not per line of the run.
    EXPECT_NEAR(static_cast<double>(Plot()->Samples().x.size()),
                Plot()->chart()->plotArea().width() * Plot()->devicePixelRatioF(), 2);
    const QString sentences = page_->Sentences();
    EXPECT_TRUE(sentences.contains(
        QStringLiteral("2((cos x)^2 − 1) сохраняет меньше 8 верных знаков при x от 1e-10 до")))
        << sentences.toStdString();
    EXPECT_TRUE(sentences.contains(QStringLiteral("−2 sin²x везде сохраняет не меньше 8")));
    EXPECT_TRUE(sentences.contains(QStringLiteral("Ряд точнее формулы 2((cos x)^2 − 1) до x")));
    // Unchecking drops the logarithmic axis, so the shown upper end returns to plain units, near
    // 25.
    logarithmic_->click();
    EXPECT_FALSE(Plot()->Logarithmic());
    EXPECT_NEAR(Plot()->ShownRange(XyPlot::Axis::X).second, 25, 1);
}

TEST_F(ComparisonPageTest, ShortRangeStaysLinearAndTheKeysTellEveryCurve) {
    Open(Answer::No, DefaultReplies(Answer::No));
    // The checkbox is disabled here because the run does not span two decades.
    EXPECT_FALSE(logarithmic_->isEnabled()) << "0.1 to 0.9 spans no two decades";
    EXPECT_FALSE(Plot()->Logarithmic());
    QString told;
    // The lambda keeps only the latest readout, so each key press overwrites told.
    QObject::connect(Plot(), &PlotView::Told, [&told](const QString& text) { told = text; });
    // The first Right press puts the readout on the first sample, x = 0.1.
    QTest::keyClick(Plot(), Qt::Key_Right);
    EXPECT_TRUE(told.startsWith(QStringLiteral("x = 0.1, верных знаков: Ряд ")))
        << told.toStdString();
    for (const Method method : kMethods) {
        EXPECT_TRUE(told.contains(QString::fromUtf8(MethodName(method).data(),
                                                    static_cast<int>(MethodName(method).size()))));
    }
    EXPECT_TRUE(told.contains(QStringLiteral("; lg κ 0.")));
    const QString first = told;
    // Right then Left must give back exactly the first readout, so the cursor steps both ways over
    // the same samples.
    QTest::keyClick(Plot(), Qt::Key_Right);
    EXPECT_NE(told, first);
    QTest::keyClick(Plot(), Qt::Key_Left);
    EXPECT_EQ(told, first);
}

}  // namespace
