/*
 * Builds a modal box asking for one line of text: the prompt beside a column of ОК and Отмена, the
 * field below them, and under it a hint that is rewritten and announced as the text changes. The
 * constructor fills the field with the default, shows that default's hint, selects the text and
 * places the box; Text reads the field once exec has returned.
 */
#include "dialogues/textinputbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "accessibility/announcer.h"
#include "dialogues/dialoguelayout.h"
#include "messages/readinghint.h"

namespace {

// Room for a long number without scrolling, in logical pixels.
constexpr int kMinInputWidth = 320;
// The hint label keeps height for this many lines.
constexpr int kHintLines = 3;

}  // namespace

TextInputBox::TextInputBox(QWidget* parent, const QString& prompt, const QString& title,
                           const QString& defaultText)
    : QDialog(parent, DialogueFlags(Closing::Offered)),
      input_(new QLineEdit(defaultText, this)),
      readingHint_(new QLabel(this)) {
    auto* promptLabel = MakePromptLabel(this, prompt);
    auto* okButton = MakeButton(this, QStringLiteral("ОК"), QStringLiteral("okButton"));
    auto* cancelButton = MakeButton(this, QStringLiteral("Отмена"), QStringLiteral("cancelButton"));
    input_->setObjectName(QStringLiteral("input"));
    readingHint_->setObjectName(QStringLiteral("readingHint"));
    readingHint_->setTextFormat(Qt::PlainText);
    readingHint_->setWordWrap(true);
    MakeAnnouncer(readingHint_);
    // Room for the longest hint, so the box keeps its size while the user types.
    readingHint_->setMinimumHeight(kHintLines * readingHint_->fontMetrics().lineSpacing());
    okButton->setDefault(true);
    // As the field's buddy, the prompt's shortcut, if it has one, moves the focus to the field.
    promptLabel->setBuddy(input_);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(input_, &QLineEdit::textChanged, this, &TextInputBox::ShowReading);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    // A fixed size follows the layout's size hint, so the user cannot resize the box.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(promptLabel, 0, 0, Qt::AlignTop);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(input_, 1, 0, 1, 2);
    layout->addWidget(readingHint_, 2, 0, 1, 2);
    input_->setMinimumWidth(kMinInputWidth);
    // Setting the text in the constructor emits no textChanged, so the default's hint is shown by
    // hand.
    ShowReading(defaultText);
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);

    input_->selectAll();
    input_->setFocus();
    PlaceOnScreen();
}

QString TextInputBox::Text() const {
    return input_->text();
}

void TextInputBox::ShowReading(const QString& typed) {
    const QString hint = QString::fromStdString(ReadingHint(typed.toStdString()));
    // Only a changed hint is announced, so keystrokes that leave it as it is stay silent.
    if (hint != readingHint_->text()) {
        Announce(readingHint_, hint);
    }
    input_->setAccessibleDescription(hint);  // read with the field as it takes the focus
}

void TextInputBox::PlaceOnScreen() {
    // Sizes the box first so that frameGeometry holds its final size, then centres it across and a
    // third of the way down; for an available area of 1920x1040 at (0, 0) and a frame of 400x200:
    // x = 760, y = 280.
    adjustSize();
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    move(available.left() + (available.width() - frame.width()) / 2,
         available.top() + (available.height() - frame.height()) / 3);
}
