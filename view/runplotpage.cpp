#include "view/runplotpage.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "evaluation/runrecord.h"
#include "plotmath/axisrange.h"
#include "view/plotpage.h"
#include "view/runplot.h"

namespace {

QCheckBox* MakeCheckBox(const QString& text, const QString& objectName, const QString& tip,
                        QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    box->setToolTip(tip);
    return box;
}

}  // namespace

RunPlotPage::RunPlotPage(const RunRecord& record, QWidget* parent)
    : QWidget(parent), record_(record) {
    digits_ = MakeCheckBox(
        QStringLiteral("&Верные знаки"), QStringLiteral("plotDigits"),
        QStringLiteral("Справа — верные значащие знаки каждого способа, −lg(|v − y*| / |y*|), "
                       "от 0 до 17 на линейной шкале, вместо погрешностей на логарифмической. "
                       "Так видно, что формула теряет свои знаки около 0 и kπ, где y близко "
                       "к 0, а ряд — при больших |x|."),
        this);
    logarithmic_ = MakeCheckBox(
        QStringLiteral("&Логарифмическая шкала |x|"), QStringLiteral("plotLogarithmic"),
        QStringLiteral("По оси x — |x| в логарифмическом масштабе, от наименьшего ненулевого "
                       "|x| прогона: область около 0 видна так же широко, как остальное. y "
                       "чётна, поэтому рисуются точки по ту сторону от 0, что простирается "
                       "дальше."),
        this);
    const auto [low, high] = std::ranges::minmax(record.X());
    logarithmic_->setEnabled(WorthLogarithmicAxis(SmallestMagnitude(record.X()),
                                                  std::max(std::fabs(low), std::fabs(high))));
    connect(digits_, &QCheckBox::toggled, this, [this] { ShowPlot(); });
    connect(logarithmic_, &QCheckBox::toggled, this, [this] { ShowPlot(); });
    setAccessibleName(QStringLiteral("График и его управление"));
    SetAccessibleRole(this, QAccessible::Pane);
    auto* controls = new QHBoxLayout;
    controls->addWidget(digits_);
    controls->addWidget(logarithmic_);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    holder_ = new QVBoxLayout;
    layout->addLayout(holder_, 1);
    ShowPlot();
}

void RunPlotPage::ShowPlot() {
    // The check boxes that call this lie outside the page replaced.
    delete shown_;
    delete news_;
    const RunPlotLook look = {
        digits_->isChecked() ? ErrorMeasure::Digits : ErrorMeasure::Decades,
        logarithmic_->isChecked() ? AbscissaScale::LogMagnitude : AbscissaScale::Linear};
    plot_ = new RunPlot(record_, look, this);
    plot_->setObjectName(QStringLiteral("plot"));
    // The news a reader hears belongs to the window, so that it names no more before it.
    const PlotPage made = MakePlotPage(
        window(), plot_,
        QStringLiteral("Колесо мыши, выделение рамкой и клавиши + и − увеличивают, щелчок и "
                       "стрелки выбирают точку, двойной щелчок и Home показывают весь график."));
    shown_ = made.page;
    shown_->setAccessibleName(accessibleName());
    SetAccessibleRole(shown_, QAccessible::Pane);
    news_ = made.news;
    holder_->addWidget(shown_);
}
