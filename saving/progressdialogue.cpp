/*
 * Shows a cancellable modal progress dialog that long work drives through WorkProgress. Advance
 * maps done/total onto a bar of kSteps steps and keeps the event loop turning. Enter relabels the
 * dialog and restarts the bar for the compressing phase. Once the user cancels, every Advance
 * hides the dialog, keeps the busy cursor shown and returns false.
 */
#include "saving/progressdialogue.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "dialogues/dialoguelayout.h"

namespace {

constexpr int kSteps = 1000;

}  // namespace

ProgressDialogue::ProgressDialogue(QWidget* parent, const QString& label)
    : label_(label),
      dialog_(
          std::make_unique<QProgressDialog>(label, QStringLiteral("Отмена"), 0, kSteps, parent)) {
    constexpr int kShowAfterMilliseconds = 500;
    dialog_->setObjectName(QStringLiteral("progressDialog"));
    const QString title = QStringLiteral("Табулирование функций");
    dialog_->setWindowTitle(title);
    dialog_->setWindowFlags(DialogueFlags(Closing::Offered));
    ReserveTitleRoom(dialog_.get(), title);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(kShowAfterMilliseconds);
    // With neither auto-close nor auto-reset, reaching the maximum neither hides the dialog nor
    // clears its cancelled state.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setAccessibleName(label);
    dialog_->setValue(0);  // starts the clock that shows it
    sinceEvents_.start();
}

ProgressDialogue::~ProgressDialogue() = default;

bool ProgressDialogue::Advance(std::size_t done, std::size_t total) {
    // The desktop asks a window every few seconds whether it still answers.
    constexpr int kEventsEveryMilliseconds = 100;
    // With a total of zero the bar is full. Otherwise, for example, 3 done of 7 gives 3·1000/7 =
    // 428.
    const auto step = static_cast<int>(total == 0 ? kSteps : done * kSteps / total);
    if (step != dialog_->value()) {
        dialog_->setValue(step);  // handles events itself, being modal
        sinceEvents_.restart();
    } else if (sinceEvents_.elapsed() >= kEventsEveryMilliseconds) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    if (dialog_->wasCanceled()) {
        dialog_->hide();
        // The check keeps the cursor from being shown again on each Advance after cancelling.
        if (!undoing_.Shown()) {
            undoing_.Show();
        }
        return false;
    }
    return true;
}

void ProgressDialogue::Enter(WorkPhase phase) {
    if (phase != WorkPhase::Compressing) {
        return;
    }
    QString label = label_;
    // A trailing ellipsis is dropped so the phase's own ellipsis does not double it.
    if (label.endsWith(QStringLiteral("…"))) {
        label.chop(1);
    }
    label += QStringLiteral("\u00a0— сжатие книги…");
    dialog_->setLabelText(label);
    dialog_->setAccessibleName(label);
    dialog_->setValue(0);
}

bool ProgressDialogue::Cancelled() const {
    return dialog_->wasCanceled();
}
