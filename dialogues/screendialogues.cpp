/*
 * Turns string questions into modal boxes owned by owner_: each call builds its box on the stack,
 * runs it with exec, and maps the result to the caller's type.
 */
#include "dialogues/screendialogues.h"

#include <QString>

#include "dialogues/messagebox.h"
#include "dialogues/textinputbox.h"
#include "dialogues/yesnobox.h"
#include "qttext/qttext.h"

Answer ScreenDialogues::AskYesNo(const std::string& prompt, const std::string& title) {
    YesNoBox box(owner_, ShownText(prompt), ShownText(title));
    const bool yes = box.exec() == QDialog::Accepted;
    return yes ? Answer::Yes : Answer::No;
}

std::string ScreenDialogues::AskText(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) {
    TextInputBox box(owner_, ShownText(prompt), ShownText(title),
                     QString::fromStdString(defaultText));
    const bool confirmed = box.exec() == QDialog::Accepted;
    // Отмена, or closing the box, gives an empty string, the same as confirming an empty field.
    return confirmed ? box.Text().toStdString() : std::string();
}

void ScreenDialogues::ShowMessage(const std::string& prompt, const std::string& title) {
    // The prompt goes in as raw text, which MessageBox converts and splits itself; it outlives
    // box, as MessageBox requires.
    MessageBox box(owner_, prompt, ShownText(title));
    box.exec();
}
