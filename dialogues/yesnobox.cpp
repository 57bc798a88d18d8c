/*
 * Builds a modal question that ends only by Да or Нет: Да is the default and has the focus, while
 * Escape and any close event are swallowed, and the window offers no close button.
 */
#include "dialogues/yesnobox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogues/dialoguelayout.h"

YesNoBox::YesNoBox(QWidget* parent, const QString& prompt, const QString& title)
    : QDialog(parent, DialogueFlags(Closing::Refused)) {
    auto* promptLabel = MakePromptLabel(this, prompt);
    auto* yesButton = MakeButton(this, QStringLiteral("Да"), QStringLiteral("yesButton"));
    auto* noButton = MakeButton(this, QStringLiteral("Нет"), QStringLiteral("noButton"));
    // As the default, Да is pressed by Enter.
    yesButton->setDefault(true);

    connect(yesButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(noButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(promptLabel);
    layout->addLayout(MakeButtonRow({yesButton, noButton}));
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    yesButton->setFocus();
}

void YesNoBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();  // not a way out of this box
        return;
    }
    // Every other key, Enter among them, keeps QDialog's handling.
    QDialog::keyPressEvent(event);
}

void YesNoBox::closeEvent(QCloseEvent* event) {
    // Only the buttons end the box; they close it without a close event.
    event->ignore();
}
