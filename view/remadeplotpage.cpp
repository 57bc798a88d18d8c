#include "view/remadeplotpage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "dialogues/dialoguelayout.h"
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
    auto* row = static_cast<QHBoxLayout*>(layout_->itemAt(0)->layout());
    row->insertWidget(row->count() - 1, box);  // before the stretch
    connect(box, &QCheckBox::toggled, this, [this] { Remake(); });
    return box;
}

void RemadePlotPage::Remake() {
    // The check boxes that call this lie outside the page replaced.
    delete shown_;
    delete news_;
    const PlotPage made = MakePage();
    shown_ = made.page;
    shown_->setAccessibleName(accessibleName());
    SetAccessibleRole(shown_, QAccessible::Pane);
    news_ = made.news;
    holder_->addWidget(shown_);
}
