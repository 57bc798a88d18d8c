/*
 * A plot page comparing how many correct digits each evaluation method keeps across the run's
 * range, with sentences telling where each method keeps few digits and where the series and the
 * formulas cross. The constructor takes the range, the smallest magnitude, the precision and the
 * logarithmic choice from the run and builds the sentences once from surveyed abscissas. It then
 * calls Remake. MakePage builds a fresh ComparisonPlot from those stored fields and the current
 * logarithmic choice, and hands it to MakePlotPage.
 */
#include "view/comparisonpage.h"

#include <algorithm>
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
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
// The sentences' lines shown at once.
constexpr int kSentenceLinesShown = 5;

// A sentence a line: each method's stretches, then the crossings.
std::string SentencesOf(const ComparisonSamples& samples) {
    // Each method in kMethods adds one sentence ended by a newline, so the crossing sentence
    // always comes last.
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

}  // namespace

ComparisonPage::ComparisonPage(const RunRecord& record, QWidget* parent)
    : RemadePlotPage(QStringLiteral("График верных знаков и его управление"), parent) {
    const auto [low, high] = std::ranges::minmax(record.X());
    low_ = low;
    high_ = high;
    smallest_ = SmallestMagnitude(record.X());
    // A closed-form run has no precision of its own, so the default precision text is read to
    // judge its digits against.
    precision_ = record.IsSeries() ? record.recipe.precision : ReadNumber(DefaultPrecisionText());
    logarithmic_ = AddLogarithmicChoice(
        record.X(), QStringLiteral("comparisonLogarithmic"),
        QStringLiteral("Все способы чётны по x, поэтому при −x верных знаков столько же."));
    {
        const QSignalBlocker quiet(logarithmic_);  // made once, below
        // Checked wherever the choice is enabled, so a range that allows a logarithmic axis opens
        // on one.
        logarithmic_->setChecked(logarithmic_->isEnabled());
    }
    sentences_ = new QLabel(this);
    sentences_->setObjectName(QStringLiteral("comparisonSentences"));
    sentences_->setWordWrap(true);
    sentences_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The sentences depend only on the range, the smallest magnitude and the precision, not on the
    // logarithmic choice. They are therefore computed here once, while MakePage reuses their text.
    const std::vector<double> survey = SurveyAbscissas(low_, high_, smallest_, kSurveySamples);
    sentences_->setText(QtText(SentencesOf(SampleComparison(survey, precision_))));
    // They scroll within a few lines: the plot keeps the page's room.
    QScrollArea* area = MakeScrolledText(sentences_, kSentenceLinesShown,
                                         QStringLiteral("Где какой способ теряет знаки"), this);
    area->setObjectName(QStringLiteral("comparisonSentencesArea"));
    PageLayout()->addWidget(area);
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
    // The description carries the sentences' text as well, so a screen reader gets the same
    // summary the label shows.
    plot_->setAccessibleDescription(
        QStringLiteral("Верные знаки ряда, формул и средств против x; ") + sentences_->text());
    return MakePlotPage(window(), plot_,
                        QStringLiteral("Колесо мыши, рамка, + и − увеличивают; щелчок и стрелки "
                                       "выбирают x; Home\u00a0— весь график."),
                        QStringLiteral("comparison"));
}
