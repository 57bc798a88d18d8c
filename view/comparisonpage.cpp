#include "view/comparisonpage.h"

#include <algorithm>
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "analysis/formulacomparison.h"
#include "evaluation/runrecord.h"
#include "evaluation/sweep.h"
#include "messages/comparisonmessages.h"
#include "numtext/readnumber.h"
#include "plotmath/axisrange.h"
#include "qttext/qttext.h"
#include "view/comparisonplot.h"
#include "view/plotpage.h"

namespace {

// Abscissas each way the sentences survey the run's range by.
constexpr int kSurveySamples = 2000;

// A sentence a line: each method's stretches, then the crossings.
std::string SentencesOf(const ComparisonSamples& samples) {
    std::string text;
    for (const Method method : kMethods) {
        std::vector<Abscissas> stretches;
        for (const Stretch& stretch : FewDigitsStretches(samples, method)) {
            stretches.emplace_back(stretch.from, stretch.to);
        }
        text += FewDigitsSentence(MethodName(method), stretches) + "\n";
    }
    const Crossings crossings = SeriesFormulaCrossings(samples);
    return text + CrossingSentence(crossings.at, crossings.seriesFirst);
}

// The sentences scroll within a few lines: the plot keeps the page's room.
QScrollArea* MakeSentencesArea(QLabel* sentences, QWidget* parent) {
    constexpr int kLinesShown = 5;
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("comparisonSentencesArea"));
    area->setWidget(sentences);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setAccessibleName(QStringLiteral("Где какой способ теряет знаки"));
    area->viewport()->setAccessibleName(area->accessibleName());
    SetAccessibleRole(area, QAccessible::Pane);
    SetAccessibleRole(area->viewport(), QAccessible::Pane);
    QScrollBar* bar = area->verticalScrollBar();
    bar->setAccessibleName(QStringLiteral("Прокрутка пояснений"));
    if (QWidget* container = bar->parentWidget(); container != area) {
        container->setAccessibleName(bar->accessibleName());  // the toolkit's own holder
        SetAccessibleRole(container, QAccessible::Pane);
    }
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As tall as the label lays out that many lines, its margins included.
    QLabel lines(QStringList(kLinesShown, QStringLiteral("x")).join(QLatin1Char('\n')));
    lines.setFont(sentences->font());
    area->setFixedHeight(lines.sizeHint().height() + 2 * area->frameWidth());
    return area;
}

}  // namespace

ComparisonPage::ComparisonPage(const RunRecord& record, QWidget* parent)
    : RemadePlotPage(QStringLiteral("График верных знаков и его управление"), parent) {
    const auto [low, high] = std::ranges::minmax(record.X());
    low_ = low;
    high_ = high;
    smallest_ = SmallestMagnitude(record.X());
    precision_ = record.IsSeries() ? record.recipe.precision : ReadNumber(DefaultPrecisionText());
    logarithmic_ = AddLogarithmicChoice(
        record.X(), QStringLiteral("comparisonLogarithmic"),
        QStringLiteral("Все способы чётны по x, поэтому при −x верных знаков столько же."));
    {
        const QSignalBlocker quiet(logarithmic_);  // made once, below
        logarithmic_->setChecked(logarithmic_->isEnabled());
    }
    sentences_ = new QLabel(this);
    sentences_->setObjectName(QStringLiteral("comparisonSentences"));
    sentences_->setWordWrap(true);
    sentences_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const std::vector<double> survey = SurveyAbscissas(low_, high_, smallest_, kSurveySamples);
    sentences_->setText(QtText(SentencesOf(SampleComparison(survey, precision_))));
    PageLayout()->addWidget(MakeSentencesArea(sentences_, this));
    Remake();
}

QString ComparisonPage::Sentences() const {
    return sentences_->text();
}

PlotPage ComparisonPage::MakePage() {
    plot_ =
        new ComparisonPlot({low_, high_}, smallest_, precision_, logarithmic_->isChecked(), this);
    plot_->setObjectName(QStringLiteral("comparisonPlot"));
    plot_->setAccessibleName(QStringLiteral("График верных знаков каждого способа"));
    plot_->setAccessibleDescription(
        QStringLiteral("Верные знаки ряда, формул и средств против x; ") + sentences_->text());
    return MakePlotPage(window(), plot_,
                        QStringLiteral("Колесо мыши, рамка, + и − увеличивают; щелчок и стрелки "
                                       "выбирают x; Home\u00a0— весь график."),
                        QStringLiteral("comparison"));
}
