/*
 * Builds the run's plot page under two check boxes. The constructor adds the boxes through the
 * base page and then calls Remake once. MakePage reads both boxes each time it runs, builds a new
 * RunPlot with the chosen error measure and abscissa scale, and keeps the newest plot in plot_ for
 * Plot().
 */
#include "view/runplotpage.h"

#include <QCheckBox>

#include "evaluation/runrecord.h"
#include "view/plotpage.h"
#include "view/runplot.h"

RunPlotPage::RunPlotPage(const RunRecord& record, QWidget* parent)
    : RemadePlotPage(QStringLiteral("График и его управление"), parent), record_(record) {
    // Both check boxes are made before Remake, because MakePage reads their states.
    digits_ = AddChoice(
        QStringLiteral("&Верные знаки"), QStringLiteral("plotDigits"),
        QStringLiteral("Справа — верные значащие знаки каждого способа, −lg(|v − y*| / |y*|), "
                       "от 0 до 17 на линейной шкале, вместо погрешностей на логарифмической. "
                       "Так видно, что формула теряет свои знаки около 0 и kπ, где y близко "
                       "к 0, а ряд — при больших |x|."));
    // The abscissas of the record are passed in so the scale choice can be judged from the run's x
    // values.
    logarithmic_ = AddLogarithmicChoice(
        record.X(), QStringLiteral("plotLogarithmic"),
        QStringLiteral("y чётна, поэтому рисуются точки по ту сторону от 0, что простирается "
                       "дальше."));
    Remake();
}

PlotPage RunPlotPage::MakePage() {
    const RunPlotLook look = {
        digits_->isChecked() ? ErrorMeasure::Digits : ErrorMeasure::Decades,
        logarithmic_->isChecked() ? AbscissaScale::LogMagnitude : AbscissaScale::Linear};
    // The plot is parented to this page, and plot_ is overwritten on each remake, so Plot() always
    // returns the plot of the current page.
    plot_ = new RunPlot(record_, look, this);
    plot_->setObjectName(QStringLiteral("plot"));
    return MakePlotPage(
        window(), plot_,
        QStringLiteral("Колесо мыши, выделение рамкой и клавиши + и − увеличивают, щелчок и "
                       "стрелки выбирают точку, двойной щелчок и Home показывают весь график."));
}
