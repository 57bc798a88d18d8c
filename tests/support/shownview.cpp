#include "support/shownview.h"

#include <utility>

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include "view/runplot.h"
#include "view/seriestermsdialog.h"

void ShownViewTest::OpenView(Answer choice, Replies replies, Tab tab) {
    run_ = RunScripted(choice, std::move(replies));
    view_.emplace(nullptr, run_);
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*view_));
    tabs_ = view_->findChild<QTabWidget*>();
    plot_ = view_->findChild<RunPlot*>(QStringLiteral("plot"));
    ASSERT_NE(tabs_, nullptr);
    ASSERT_NE(plot_, nullptr);
    ShowTab(tab);
}

void ShownViewTest::ShowTab(Tab tab) {
    tabs_->setCurrentIndex(tab);
    // A page laid out for the first time may ask its window for more room:
    // the layouts settle over a round of events for each page nested in
    // another (the plot's page within its tab's, its legend within that).
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
    }
}

void MovePointerToTheMiddle(QChartView& plot) {
    const QPointF middle = plot.mapFromScene(plot.chart()->plotArea().center());
    QMouseEvent move(QEvent::MouseMove, middle, plot.viewport()->mapToGlobal(middle), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot.viewport(), &move);
}

void ShowTerms(SeriesTermsDialog& terms, int tab) {
    terms.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&terms));
    terms.findChild<QTabWidget*>()->setCurrentIndex(tab);
    QApplication::processEvents();
}

void ExpectEveryLineHasATooltip(const QWidget& page, const PlotView& plot) {
    const std::vector<QLineSeries*> lines = plot.Lines();
    EXPECT_FALSE(lines.empty());
    for (const QLineSeries* line : lines) {
        const auto* entry = page.findChild<QCheckBox*>(QStringLiteral("show") + line->objectName());
        ASSERT_NE(entry, nullptr) << line->objectName().toStdString();
        EXPECT_FALSE(entry->toolTip().isEmpty()) << line->objectName().toStdString();
    }
}
