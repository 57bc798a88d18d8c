/*
 * Builds the texts shown when a user's command fails while the program goes on: a fixed title and
 * an out-of-memory text, and two sentences built from the caller's words or counts.
 */
#include "messages/actionmessages.h"

#include "textout/shorttext.h"

const char kActionFailedTitle[] = "Действие не выполнено";
const char kActionOutOfMemory[] =
    "Не хватило памяти, чтобы выполнить это действие.\r\nЗакройте другие программы или "
    "выберите меньше строк и повторите.";

std::string ActionFailure(std::string_view what) {
    return "Действие не выполнено: " + std::string(what) +
           ".\r\nПрограмма продолжает работу; повторите действие.";
}

std::string TooLongToPrintMessage(size_t rows, size_t most) {
    // Only `rows` gets a noun that agrees with it, chosen by PluralForm; `most` stands with no
    // noun after "не более".
    return "В таблице " + GroupedCount(rows) + " " +
           std::string(PluralForm(rows, "строка", "строки", "строк")) +
           ", а напечатать можно не более " + GroupedCount(most) +
           " за раз.\r\nВыделите строки, которые нужно напечатать, и нажмите «Печать…» снова.";
}
