/*
 * Builds the Taylor tab's page: a TaylorPlot over the run's abscissas, a row with the degree
 * controls, a tolerance field in a closed-form run, and a pane under the plot that states the good
 * interval. The spin box, the slider and the plot's own keys are joined by signals, so any one of
 * them moves the other two, but only the spin box's change reaches the plot through SetDegree. The
 * plot's IntervalChanged keeps the label under it current, and the tolerance field reaches
 * SetTolerance once editing finishes. The plot must exist before the controls, which read its
 * degree and connect to its signals.
 */
#include "view/taylorpage.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "accessibility/announcer.h"
#include "analysis/taylor.h"
#include "dialogues/fieldkeys.h"
#include "dialogues/guardedaction.h"
#include "evaluation/runrecord.h"
#include "evaluation/sweep.h"
#include "numtext/arithmeticfault.h"
#include "numtext/readnumber.h"
#include "view/plotpage.h"
#include "view/taylorplot.h"

namespace {

// n drawn first: enough terms to hug y* for a while, few enough to leave it.
constexpr int kFirstDegree = 6;

// The most terms the run's series summed at any line; 85 in a closed-form run.
int MostDegree(const RunRecord& record) {
    // Lines with TermIndex 3, 12 and 9 give 12 when that is under kMostTaylorDegree. With no
    // positive index, as in a run with no series lines, the result is kMostTaylorDegree.
    int most = 0;
    for (const SeriesDetail& line : record.Series()) {
        most = std::max(most, line.TermIndex);
    }
    return most > 0 ? std::min(most, kMostTaylorDegree) : kMostTaylorDegree;
}

// minmax needs at least one abscissa, which the constructor's precondition that the record holds a
// line supplies.
AxisRange RunRange(const RunRecord& record) {
    const auto [low, high] = std::ranges::minmax(record.X());
    return {low, high};
}

}  // namespace

TaylorPage::TaylorPage(const RunRecord& record, QWidget* dialogue)
    : QObject(dialogue), dialogue_(dialogue) {
    // A series run measures S_n by its precision; a closed-form run by a tolerance chosen here.
    const Measure measure = record.IsSeries() ? Measure::Precision : Measure::Tolerance;
    // Computed once, so the plot's clamp and both controls' ranges share one upper bound.
    const int most = MostDegree(record);
    // A closed-form run starts from DefaultPrecisionText, the same text the tolerance field is
    // filled with, so the plot and the field agree before any edit.
    const double tolerance = measure == Measure::Precision ? record.recipe.precision
                                                           : ReadNumber(DefaultPrecisionText());
    // If `most` is 4, the plot starts at n = 4 rather than at kFirstDegree.
    plot_ = new TaylorPlot(RunRange(record), most, std::min(kFirstDegree, most), tolerance, measure,
                           dialogue);
    plot_->setObjectName(QStringLiteral("taylorPlot"));
    plot_->setAccessibleName(QStringLiteral("График многочленов Тейлора"));
    // Must follow the plot's creation: the spin box and the slider take their first value from
    // plot_->Degree().
    QBoxLayout* controls = MakeDegreeControls(most);
    // In a series run tolerance_ stays null and ReadTolerance is never connected.
    if (measure == Measure::Tolerance) {
        AddToleranceControls(controls);
    }
    QWidget* under = MakeInterval(measure);
    const PlotPage page =
        MakePlotPage(dialogue, plot_,
                     QStringLiteral("Стрелки влево и вправо меняют n; колесо мыши, рамка, + и − "
                                    "увеличивают; Home\u00a0— весь график."),
                     QStringLiteral("taylor"), controls, under);
    page_ = page.page;
}

QBoxLayout* TaylorPage::MakeDegreeControls(int most) {
    degree_ = new QSpinBox(dialogue_);
    degree_->setObjectName(QStringLiteral("taylorDegree"));
    // The same range the plot clamps n to, so the spin box never offers an n the plot would
    // change.
    degree_->setRange(1, most);
    degree_->setValue(plot_->Degree());
    KeepKeysIn(degree_);
    degree_->setPrefix(QStringLiteral("n = "));
    degree_->setAccessibleName(QStringLiteral("Число членов n"));
    degree_->setToolTip(
        QStringLiteral("Сколько членов ряда в многочлене Sₙ; на графике также "
                       "стрелки влево и вправо."));
    auto* degreeLabel = new QLabel(QStringLiteral("Членов:"), dialogue_);
    degreeLabel->setBuddy(degree_);
    slider_ = new QSlider(Qt::Horizontal, dialogue_);
    slider_->setObjectName(QStringLiteral("taylorSlider"));
    slider_->setRange(1, most);
    slider_->setValue(plot_->Degree());
    slider_->setAccessibleName(QStringLiteral("Число членов n"));
    // The two connects form a loop that stops, because setValue with the value already held emits
    // no valueChanged.
    connect(degree_, &QSpinBox::valueChanged, slider_, &QSlider::setValue);
    connect(slider_, &QSlider::valueChanged, degree_, &QSpinBox::setValue);
    // Only the spin box feeds the plot; a slider move reaches it through the spin box.
    connect(degree_, &QSpinBox::valueChanged, this,
            [this](int n) { RunGuarded(dialogue_, [this, n] { plot_->SetDegree(n); }); });
    // After a key press the spin box's own valueChanged calls SetDegree with the plot's current n,
    // which returns at once.
    connect(plot_, &TaylorPlot::DegreeChanged, degree_, &QSpinBox::setValue);
    auto* controls = new QHBoxLayout;
    controls->addWidget(degreeLabel);
    controls->addWidget(degree_);
    // Stretch 1 gives the slider whatever width the label and spin box leave.
    controls->addWidget(slider_, 1);
    return controls;
}

void TaylorPage::AddToleranceControls(QBoxLayout* controls) {
    tolerance_ = new QLineEdit(QString::fromStdString(DefaultPrecisionText()), dialogue_);
    tolerance_->setObjectName(QStringLiteral("taylorTolerance"));
    KeepKeysIn(tolerance_);
    tolerance_->setAccessibleName(QStringLiteral("Допуск"));
    tolerance_->setToolTip(QStringLiteral(
        "Насколько Sₙ может отличаться от y*, чтобы точка попала в закрашенный отрезок. "
        "Читается как точность в окне ввода."));
    auto* toleranceLabel = new QLabel(QStringLiteral("Допуск:"), dialogue_);
    toleranceLabel->setBuddy(tolerance_);
    // editingFinished fires on Return or when focus leaves, so a half-typed number is not read.
    connect(tolerance_, &QLineEdit::editingFinished, this, &TaylorPage::ReadTolerance);
    controls->addWidget(toleranceLabel);
    controls->addWidget(tolerance_);
}

QWidget* TaylorPage::MakeInterval(Measure measure) {
    auto* under = new QWidget(dialogue_);
    SetAccessibleRole(under, QAccessible::Pane);
    under->setAccessibleName(QStringLiteral("Отрезок, где Sₙ близок к y*"));
    interval_ = new QLabel(plot_->IntervalText(), under);
    interval_->setObjectName(QStringLiteral("taylorInterval"));
    interval_->setWordWrap(true);
    interval_->setToolTip(
        QStringLiteral("Закрашен отрезок около 0, на котором |Sₙ − y*| не "
                       "больше точности."));
    MakeAnnouncer(interval_);
    // Each new interval replaces the text, including any tolerance error message written by
    // ReadTolerance.
    connect(plot_, &TaylorPlot::IntervalChanged, interval_, &QLabel::setText);
    // What the interval is, beside what the table proves.
    auto* measured = new QLabel(
        measure == Measure::Precision
            ? QStringLiteral("Измерено по точкам графика; «Точность гарантирована» в таблице "
                             "доказывает строже и может сказать «нет» ближе к 0.")
            : QStringLiteral("Измерено по точкам графика, с допуском, заданным выше."),
        under);
    measured->setObjectName(QStringLiteral("taylorMeasured"));
    measured->setWordWrap(true);
    auto* layout = new QVBoxLayout(under);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(interval_);
    layout->addWidget(measured);
    return under;
}

void TaylorPage::ReadTolerance() {
    double tolerance = 0;
    try {
        tolerance = ReadNumber(tolerance_->text().toStdString());
    } catch (const ArithmeticFault&) {
        // A text ReadNumber rejects becomes 0, so it gets the same message as a non-positive
        // tolerance.
        tolerance = 0;
    }
    // The negated test also refuses NaN. The plot keeps its previous tolerance.
    if (!(tolerance > 0)) {
        interval_->setText(QStringLiteral("Допуск должен быть больше нуля."));
        return;
    }
    RunGuarded(page_, [this, tolerance] { plot_->SetTolerance(tolerance); });
}
