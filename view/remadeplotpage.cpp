/*
 * A plot page that is thrown away and built again from MakePage whenever one of its check boxes
 * changes. The constructor stacks a row of check boxes, which ends in a stretch, above `holder_`,
 * and `holder_` takes the extra height. AddChoice puts each box into that row and connects its
 * toggle to Remake. Remake deletes the previous page and its news label, then adds the new ones to
 * `holder_`; a derived class supplies MakePage.
 */
#include "view/remadeplotpage.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "dialogues/dialoguelayout.h"
#include "plotmath/axisrange.h"
#include "view/plotpage.h"

RemadePlotPage::RemadePlotPage(const QString& name, QWidget* parent) : QWidget(parent) {
    setAccessibleName(name);
    SetAccessibleRole(this, QAccessible::Pane);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    auto* choices = new QHBoxLayout;
    choices->addStretch();
    layout_->addLayout(choices);
    holder_ = new QVBoxLayout;
    layout_->addLayout(holder_, 1);
}

QCheckBox* RemadePlotPage::AddChoice(const QString& text, const QString& objectName,
                                     const QString& tip) {
    QCheckBox* box = MakeCheckBox(this, text, objectName, tip);
    // Item 0 of `layout_` is the row of choices added first in the constructor, which is what
    // makes this cast hold.
    auto* row = static_cast<QHBoxLayout*>(layout_->itemAt(0)->layout());
    // The stretch is always last, so boxes line up from the left in the order they are added.
    row->insertWidget(row->count() - 1, box);  // before the stretch
    connect(box, &QCheckBox::toggled, this, [this] { Remake(); });
    return box;
}

QCheckBox* RemadePlotPage::AddLogarithmicChoice(std::span<const double> x,
                                                const QString& objectName,
                                                const QString& otherSide) {
    QCheckBox* box = AddChoice(
        QStringLiteral("&Логарифмическая шкала |x|"), objectName,
        QStringLiteral("По оси x — |x| в логарифмическом масштабе, от наименьшего ненулевого |x| "
                       "прогона: область около 0 видна так же широко, как остальное. ") +
            otherSide);
    // The largest magnitude is the larger of |low| and |high|; x from −1000 to 0.5 gives 1000.
    const auto [low, high] = std::ranges::minmax(x);
    box->setEnabled(
        WorthLogarithmicAxis(SmallestMagnitude(x), std::max(std::fabs(low), std::fabs(high))));
    return box;
}

void RemadePlotPage::Remake() {
    // The check boxes that call this lie outside the page replaced.
    delete shown_;
    // On the first call both pointers are null, and deleting null does nothing.
    delete news_;
    const PlotPage made = MakePage();
    shown_ = made.page;
    // The new page takes this page's accessible name, so a screen reader hears the same name after
    // every remake.
    shown_->setAccessibleName(accessibleName());
    SetAccessibleRole(shown_, QAccessible::Pane);
    news_ = made.news;
    holder_->addWidget(shown_);
}
