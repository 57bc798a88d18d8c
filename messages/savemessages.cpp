/*
 * Builds the Russian texts shown when a file is not saved or its save is cancelled. Bare turns a
 * SaveCause into a short phrase that quotes the path or folder where that helps. SaveCauseText
 * adds the system's own words to that phrase, and SaveFailureMessage fits the finished cause text
 * into one full sentence. Every full message ends with the same CR LF second line, which says that
 * the old file and the table are unchanged.
 */
#include "messages/savemessages.h"

const char kSaveFailureTitle[] = "Файл не сохранён";

namespace {

// Puts the text in «» quotes, so that a path with spaces or punctuation still reads as one name;
// empty text gives «».
std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// Returns the phrase without a capital or a final period, because SaveFailureMessage puts it after
// ": " and adds the period. Other leaves the switch and gets the general phrase below.
std::string Bare(SaveCause cause, std::string_view path, std::string_view folder) {
    switch (cause) {
        case SaveCause::FolderMissing:
            return "папка " + Quoted(folder) + " не найдена";
        case SaveCause::FolderIsAFile:
            // The no-break space keeps the dash from starting a new line after the quoted folder.
            return Quoted(folder) + "\u00a0— не папка";
        case SaveCause::NameIsAFolder:
            return "под этим именем уже есть папка";
        case SaveCause::FileReadOnly:
            return "файл " + Quoted(path) + " защищён от записи";
        case SaveCause::FolderReadOnly:
            return "нет прав на запись в папку " + Quoted(folder);
        case SaveCause::DiskFull:
            return "на диске нет места";
        case SaveCause::QuotaExceeded:
            return "исчерпана дисковая квота";
        case SaveCause::FileTooLarge:
            return "файл превысил допустимый размер";
        case SaveCause::OutOfMemory:
            return "не хватило памяти";
        case SaveCause::Other:
            break;
    }
    return "ошибка записи";
}

}  // namespace

std::string SaveCauseText(SaveCause cause, std::string_view path, std::string_view folder,
                          std::string_view systemText) {
    std::string text = Bare(cause, path, folder);
    // The system's words are added only for Other, where the bare phrase names nothing specific.
    // For any known cause, systemText is dropped even when it is given.
    if (cause == SaveCause::Other && !systemText.empty()) {
        text += " (система сообщает: " + std::string(systemText) + ")";
    }
    return text;
}

std::string SaveFailureMessage(std::string_view path, std::string_view causeText) {
    return "Не удалось сохранить файл " + Quoted(path) + ": " + std::string(causeText) +
           ".\r\nПрежний файл, если он был, не изменён; таблица по-прежнему в программе.";
}

const char kSaveCancelledTitle[] = "Сохранение отменено";

std::string SaveCancelledMessage(std::string_view path) {
    return "Файл " + Quoted(path) +
           " не записан.\r\nПрежний файл, если он был, не изменён; "
           "таблица по-прежнему в программе.";
}
