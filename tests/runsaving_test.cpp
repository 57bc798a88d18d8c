/*
 * Tests saving a run. ChooseSaveTarget picks the path and form from the typed name and the
 * dialogue's filter. WriteFileAtomically returns an empty string on success or the cause of a
 * failure, and the tests check that a failed or stopped write leaves any earlier file with its
 * bytes and no extra file beside it. SaveRunAs reports through a WorkProgress: Advance returning
 * false stops the work, and Enter marks a phase such as the book's compressing. ProgressDialogue,
 * the file dialogue answered through ModalAnswerer handlers in turn, and the permission messages
 * are checked as well, the last as the user nobody in a forked child when the tests run as root.
 */
#include "saving/runsaving.h"

#include <csignal>
#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "files/atomicfile.h"
#include "messages/savemessages.h"
#include "saving/progressdialogue.h"
#include "support/modalanswerer.h"
#include "support/scripteddialogues.h"
#include "table/csv.h"
#include "table/workprogress.h"

namespace {

// The text of the question a message box asks.
QString ShownQuestion(const QDialog& box) {
    // qobject_cast gives null for any other dialogue, such as the file dialogue, and then the text
    // is empty.
    const auto* question = qobject_cast<const QMessageBox*>(&box);
    return question != nullptr ? question->text() : QString();
}

// A progress that says stop at its `stopAt`-th word and keeps what it heard.
class StoppingProgress : public WorkProgress {
public:
    // stopAt_ counts reports from 1: with 1 the first Advance is recorded and already returns
    // false; with SIZE_MAX no report ever stops the work.
    explicit StoppingProgress(size_t stopAt) : stopAt_(stopAt) {}
    bool Advance(size_t done, size_t total) override {
        heard.emplace_back(done, total);
        // The report is recorded before the answer, so the count of reports is kept even on the
        // one that says stop.
        return heard.size() < stopAt_;
    }
    std::vector<std::pair<size_t, size_t>> heard;

private:
    size_t stopAt_;
};

TEST(TableSaving, ChoosesTheFormByTheNameThenByTheFilter) {
    using F = SaveForm;
    // Each row gives the typed name, the chosen filter, and the path and form expected. A known
    // suffix in any case picks the form over the filter; with no suffix the filter's suffix is
    // added; an unknown suffix is kept as typed with the filter's form.
    const struct {
        const char* typed;
        SaveForm filter;
        const char* path;
        SaveForm form;
    } rows[] = {
        {"a.csv", F::Text, "a.csv", F::CsvComma},  // the spreadsheets' form by default
        {"a.csv", F::CsvPoint, "a.csv", F::CsvPoint},
        {"a.TXT", F::CsvComma, "a.TXT", F::Text},
        {"a", F::CsvComma, "a.csv", F::CsvComma},
        {"a", F::Text, "a.txt", F::Text},
        {"a", F::Xlsx, "a.xlsx", F::Xlsx},
        {"a.XLSX", F::Text, "a.XLSX", F::Xlsx},
        {"a.dat", F::CsvPoint, "a.dat", F::CsvPoint},  // as typed: the dialogue asked about it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const SaveTarget target = ChooseSaveTarget(QString::fromLatin1(row.typed), row.filter);
        EXPECT_EQ(target.path, QString::fromLatin1(row.path));
        EXPECT_EQ(target.form, row.form);
    }
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // An unreadable or missing file yields a marker instead of empty bytes, so it can never match
    // expected contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(TableSaving, WritesTheBytesExactly) {
    QTemporaryDir folder;
    // A Cyrillic file name checks that a non-ASCII path is written as given.
    const QString path = folder.filePath(QStringLiteral("координаты.txt"));
    const std::string text = "(0.1;-0.02)\r\n(0.2;-0.079)\r\n";
    EXPECT_EQ(WriteFileAtomically(path, text), QString());
    EXPECT_EQ(FileBytes(path), QByteArray::fromStdString(text));
}

TEST(TableSaving, FailureNamesTheCauseAndLeavesTheEarlierFileIntact) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.txt"));
    ASSERT_EQ(WriteFileAtomically(path, "earlier"), QString());
    // A folder that vanished, and a "folder" that is a file.
    EXPECT_TRUE(WriteFileAtomically(folder.filePath(QStringLiteral("gone/a.txt")), "x")
                    .startsWith(QStringLiteral("папка «")));
    // Here a regular file stands where a folder is meant.
    EXPECT_TRUE(WriteFileAtomically(path + QStringLiteral("/b.txt"), "x")
                    .endsWith(QStringLiteral("\u00a0— не папка")));
    // A disk that fills up: the process may write no more than 4 KiB per file.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, to 4096 bytes, and the 100 000-byte write exceeds it.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString failure = WriteFileAtomically(path, std::string(100'000, 'y'));
    // The limit is restored before any expectation is checked, so later tests write with the usual
    // limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(failure, QStringLiteral("файл превысил допустимый размер"));
    EXPECT_EQ(FileBytes(path), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"a.txt"}));  // no leftovers
}

TEST(TableSaving, StoppedSaveLeavesTheEarlierFileAsItWas) {
    // A long series run, so that its save reports progress several times.
    const Tabulation run = RunScripted(Answer::Yes, {"0", "20", "0.001", std::nullopt});
    QTemporaryDir folder;
    const struct {
        SaveForm form;
        const char* name;
    } forms[] = {{SaveForm::Text, "a.txt"},
                 {SaveForm::CsvComma, "b.csv"},
                 {SaveForm::CsvPoint, "c.csv"},
                 {SaveForm::Xlsx, "d.xlsx"}};
    for (const auto& [form, name] : forms) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QString::fromLatin1(name));
        ASSERT_EQ(WriteFileAtomically(path, "earlier bytes"), QString());
        StoppingProgress stop(1);
        SaveRunAs(run, {path, form}, &stop);
        // A single report shows that the work stopped at the first false and asked nothing more.
        EXPECT_EQ(stop.heard.size(), 1u);
        EXPECT_EQ(FileBytes(path), QByteArray("earlier bytes"));
    }
    // Hidden entries are listed too, so a dot-named file left from a write would also show.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"a.txt", "b.csv", "c.csv", "d.xlsx"}));  // nothing half-made
}

// Says stop as soon as the work is zipping a book, and counts what it heard there.
class StopWhileZipping : public WorkProgress {
public:
    // Only reports made while compressing are counted, and only there the answer is false, so
    // every row is written before the stop.
    bool Advance(size_t done, size_t total) override {
        if (zipping_) {
            ++heardZipping;
            EXPECT_LT(done, total) << "the bar never reaches its end before the work does";
        }
        return !zipping_;
    }
    // Any phase other than Compressing clears the flag.
    void Enter(WorkPhase phase) override { zipping_ = phase == WorkPhase::Compressing; }
    int heardZipping = 0;

private:
    bool zipping_ = false;
};

// A cancel in the book's last phase, its zipping, holds: the earlier file
// keeps its bytes and no half-made file is left beside it.
TEST(TableSaving, BookCancelledWhileItIsZippedLeavesTheEarlierFile) {
    // From 0 to 1.9999 with step 0.0001 gives 20000 lines, a book large enough for its compressing
    // to report.
    const Tabulation run = RunScripted(Answer::No, {"0", "1.9999", "0.0001"});
    ASSERT_EQ(run.record.LineCount(), 20000u);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("d.xlsx"));
    ASSERT_EQ(WriteFileAtomically(path, std::string_view("earlier bytes")), QString());
    StopWhileZipping cancel;
    // A stopped save returns non-empty text, unlike a finished one.
    EXPECT_FALSE(SaveRunAs(run, {path, SaveForm::Xlsx}, &cancel).isEmpty());
    EXPECT_GE(cancel.heardZipping, 1);
    EXPECT_EQ(FileBytes(path), QByteArray("earlier bytes"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"d.xlsx"}));
}

// Zipping is told as it goes, the bar moving by what is written.
TEST(TableSaving, BookTellsItsZippingAsTheFileGrows) {
    const Tabulation run = RunScripted(Answer::No, {"0", "1.9999", "0.0001"});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("d.xlsx"));
    // The reports are sorted by phase: before Enter(Compressing) they are rows, after it zipping.
    class Heard : public WorkProgress {
    public:
        bool Advance(size_t done, size_t total) override {
            (zipping ? zipped : rows).emplace_back(done, total);
            return true;
        }
        void Enter(WorkPhase phase) override { zipping = phase == WorkPhase::Compressing; }
        bool zipping = false;
        std::vector<std::pair<size_t, size_t>> rows;
        std::vector<std::pair<size_t, size_t>> zipped;
    } heard;
    ASSERT_EQ(SaveRunAs(run, {path, SaveForm::Xlsx}, &heard), QString());
    // The row phase ends with its last report at the line count.
    EXPECT_EQ(heard.rows.back().first, run.record.LineCount());
    ASSERT_FALSE(heard.zipped.empty());
    // Reports while compressing never go backwards, and each stays below its total.
    for (size_t i = 1; i < heard.zipped.size(); ++i) {
        EXPECT_GE(heard.zipped[i].first, heard.zipped[i - 1].first);
    }
    for (const auto& [done, total] : heard.zipped) {
        EXPECT_LT(done, total);
    }
    // A zip file begins with the bytes "PK".
    EXPECT_TRUE(FileBytes(path).startsWith("PK"));  // a whole zip
}

TEST(TableSaving, SaveThatIsNotStoppedWritesTheSameBytesAndTellsItsProgress) {
    const Tabulation run = RunScripted(Answer::Yes, {"0", "20", "0.001", std::nullopt});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.csv"));
    StoppingProgress never(SIZE_MAX);
    ASSERT_EQ(SaveRunAs(run, {path, SaveForm::CsvPoint}, &never), QString());
    // Being watched does not change the bytes: the file equals TableCsv of the record with its
    // default mark, saved here as CsvPoint.
    EXPECT_EQ(FileBytes(path), QByteArray::fromStdString(TableCsv(run.record)));
    ASSERT_GT(never.heard.size(), 2u);
    for (size_t i = 1; i < never.heard.size(); ++i) {
        // Each report tells strictly more rows done than the one before.
        EXPECT_GT(never.heard[i].first, never.heard[i - 1].first);
    }
    EXPECT_EQ(never.heard.back().first, run.record.LineCount());
    EXPECT_EQ(never.heard.back().second, run.record.LineCount());
}

TEST(TableSaving, ProgressNamesTheZippingOfABook) {
    QWidget owner;
    ProgressDialogue progress(&owner, QStringLiteral("Сохранение файла «a.xlsx»…"));
    auto* dialog = owner.findChild<QProgressDialog*>(QStringLiteral("progressDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(progress.Advance(500, 1000));
    // Entering the compressing phase adds "— сжатие книги" before the title's closing ellipsis.
    progress.Enter(WorkPhase::Compressing);
    EXPECT_EQ(dialog->labelText(),
              QStringLiteral("Сохранение файла «a.xlsx»\u00a0— сжатие книги…"));
    // The bar goes back to 0 although 500 of 1000 had been reported.
    EXPECT_EQ(dialog->value(), 0);  // the bar starts again for the new phase
}

TEST(TableSaving, ProgressShowsAfterHalfASecondAndCancelStopsTheWork) {
    QWidget owner;
    owner.show();
    ProgressDialogue progress(&owner, QStringLiteral("Сохранение файла «a.csv»…"));
    auto* dialog = owner.findChild<QProgressDialog*>(QStringLiteral("progressDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(progress.Advance(1, 1000));
    // One report at once after the dialogue is made does not show it.
    EXPECT_FALSE(dialog->isVisible());  // quick work shows nothing
    QElapsedTimer clock;
    clock.start();
    // Reports go on for 800 ms with pauses of 10 ms, so that the time passes while the work still
    // reports.
    for (size_t done = 2; clock.elapsed() < 800; ++done) {
        ASSERT_TRUE(progress.Advance(done, 1000));
        QThread::msleep(10);
    }
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Сохранение файла «a.csv»…"));
    // Escape cancels, then the next Advance answers false and Cancelled stays true.
    QTest::keyClick(dialog, Qt::Key_Escape);  // the key a dialogue is left by
    EXPECT_FALSE(progress.Advance(998, 1000));
    EXPECT_TRUE(progress.Cancelled());
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
    // Clicking "Отмена" after a cancel keeps the work cancelled.
    cancel->click();
    EXPECT_FALSE(progress.Advance(999, 1000));
    EXPECT_TRUE(progress.Cancelled());
}

// The title tells the cancel; the message what it left, without saying it twice.
TEST(TableSaving, CancelIsToldOnce) {
    EXPECT_EQ(std::string(kSaveCancelledTitle), "Сохранение отменено");
    const std::string message = SaveCancelledMessage("/a/b.csv");
    EXPECT_EQ(message,
              "Файл «/a/b.csv» не записан.\r\nПрежний файл, если он был, не изменён; таблица "
              "по-прежнему в программе.");
    // The message avoids the stem of "cancel", since the title already says it.
    EXPECT_EQ(message.find("отмен"), std::string::npos);
}

// Saves the run through the file dialogue, typing `name` and choosing the
// filter; answers a failure message into `failure`.
void SaveThroughTheDialogue(const Tabulation& run, const QString& path, int filter,
                            QString* failure = nullptr) {
    // These are filled only when a failure is expected, by the second handler that reads the
    // message box.
    QString title;
    QString text;
    std::vector<ModalAnswerer::Handler> handlers = {[&](QDialog& box) {
        auto* files = qobject_cast<QFileDialog*>(&box);
        ASSERT_NE(files, nullptr);
        // The order matters, since `filter` indexes this list: 0 text, 1 CSV with a comma, 2 CSV
        // with a point, 3 the Excel book.
        EXPECT_EQ(files->nameFilters(),
                  QStringList({QStringLiteral("Текст (*.txt)"),
                               QStringLiteral("CSV для таблиц, десятичная запятая (*.csv)"),
                               QStringLiteral("CSV для программ, десятичная точка (*.csv)"),
                               QStringLiteral("Книга Excel (*.xlsx)")}));
        files->selectNameFilter(files->nameFilters()[filter]);
        // The folder and the bare name are set apart, as a user browses to a folder and types a
        // name.
        files->setDirectory(QFileInfo(path).path());
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(path).fileName());  // as typed
        static_cast<QDialog*>(files)->accept();     // its own accept, as its "Save" button
    }};
    if (failure != nullptr) {
        handlers.push_back(ReadMessage(title, text));
    }
    ModalAnswerer answerer(handlers);
    QWidget owner;
    // SaveRun runs the dialogues modally while the answerer's handlers fill them in.
    SaveRun(&owner, run);
    if (failure != nullptr) {
        EXPECT_EQ(title, QStringLiteral("Файл не сохранён"));
        *failure = text;
    }
}

TEST(TableSaving, SavesEveryFormThroughTheFileDialogue) {
    const Tabulation run = RunScripted(Answer::Yes, {"10", "16", "1", std::nullopt});
    QTemporaryDir folder;
    // Names are given with no suffix, so each filter adds its own; the two CSV forms need
    // different names.
    SaveThroughTheDialogue(run, folder.filePath(QStringLiteral("run")), 0);
    // The text form holds exactly the coordinates text of the run.
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("run.txt"))),
              QByteArray::fromStdString(run.state.CoordinatesText));
    SaveThroughTheDialogue(run, folder.filePath(QStringLiteral("comma")), 1);
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("comma.csv"))),
              QByteArray::fromStdString(TableCsv(run.record, DecimalMark::Comma)));
    SaveThroughTheDialogue(run, folder.filePath(QStringLiteral("point")), 2);
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("point.csv"))),
              QByteArray::fromStdString(TableCsv(run.record, DecimalMark::Point)));
    SaveThroughTheDialogue(run, folder.filePath(QStringLiteral("book")), 3);
    EXPECT_TRUE(FileBytes(folder.filePath(QStringLiteral("book.xlsx"))).startsWith("PK"));
    // Nothing half-made is left beside the files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"book.xlsx", "comma.csv", "point.csv", "run.txt"}));
}

// The default closed-form run, and a folder holding one earlier file.
class SavingBesideAFile : public testing::Test {
protected:
    // folder_ is declared before earlier_, so it exists when earlier_ takes its path; SetUp then
    // writes "earlier" there.
    void SetUp() override { ASSERT_EQ(WriteFileAtomically(earlier_, "earlier"), QString()); }

    const Tabulation run_ = RunWithDefaults(Answer::No);
    QTemporaryDir folder_;
    const QString earlier_ = folder_.filePath(QStringLiteral("run.csv"));
};

TEST_F(SavingBesideAFile, DialogueTellsOfAFailure) {
    QString failure;
    // A file where a folder is meant.
    SaveThroughTheDialogue(run_, earlier_ + QStringLiteral("/inside.txt"), 0, &failure);
    // The failure names the file that was not saved and says the earlier file is unchanged.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Не удалось сохранить файл «")))
        << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("Прежний файл, если он был, не изменён")));
}

TEST_F(SavingBesideAFile, OverwriteQuestionSeesTheSuffixTheFilterAdds) {
    QString question;
    // The first handler answers the file dialogue; the second answers the overwrite question that
    // dialogue opens.
    ModalAnswerer answerer({[&](QDialog& box) {
                                auto* files = qobject_cast<QFileDialog*>(&box);
                                ASSERT_NE(files, nullptr);
                                // The comma CSV filter makes the typed "run" into run.csv, the
                                // earlier file, so the overwrite question must appear.
                                files->selectNameFilter(files->nameFilters()[1]);  // a CSV
                                files->setDirectory(folder_.path());
                                files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                                    ->setText(QStringLiteral("run"));
                                // From a timer of its own, so that the answerer's
                                // reaches the question this opens.
                                QTimer::singleShot(
                                    0, files, [files] { static_cast<QDialog*>(files)->accept(); });
                            },
                            [&](QDialog& box) {
                                question = ShownQuestion(box);
                                // The question's parent is the file dialogue, which is kept so it
                                // can be closed after the question.
                                auto* files = qobject_cast<QDialog*>(box.parentWidget());
                                box.reject();  // "No": keep the earlier file
                                // The file dialogue is rejected from a timer, once the question's
                                // own modal loop has returned.
                                QTimer::singleShot(0, files, [files] { files->reject(); });
                            }});
    QWidget owner;
    SaveRun(&owner, run_);
    EXPECT_TRUE(question.contains(QStringLiteral("run.csv"))) << question.toStdString();
    // Answering "No" leaves the earlier file's bytes as they were.
    EXPECT_EQ(FileBytes(earlier_), QByteArray("earlier"));
}

// What WriteFileAtomically says as an ordinary user: root may write anyway,
// so a root test process asks a child that has become the user nobody.
QString WriteAsOrdinaryUser(const QString& path) {
    if (geteuid() != 0) {
        // An ordinary user writes in this process.
        return WriteFileAtomically(path, "new");
    }
    int ends[2];
    if (pipe(ends) != 0) {
        return QStringLiteral("(no pipe)");
    }
    const pid_t child = fork();
    // In the child the group is dropped before the user, since after setuid it could no longer be
    // changed; the result goes to the pipe and _exit skips the parent's exit handlers.
    if (child == 0) {
        close(ends[0]);
        constexpr uid_t kNobody = 65534;
        const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0;
        const QByteArray said =
            dropped ? WriteFileAtomically(path, "new").toUtf8() : QByteArray("(setuid failed)");
        const ssize_t written = write(ends[1], said.data(), static_cast<size_t>(said.size()));
        _exit(written == said.size() ? 0 : 1);
    }
    // The parent closes its write end so that read sees the end once the child has written and
    // exited.
    close(ends[1]);
    QByteArray said;
    char buffer[512];
    // The child's text is read until the end of the pipe or an error.
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, got);
    }
    close(ends[0]);
    // The child is reaped, so no zombie process stays behind.
    waitpid(child, nullptr, 0);
    return QString::fromUtf8(said);
}

TEST(TableSaving, ReadOnlyFileIsNotMistakenForAReadOnlyFolder) {
    QTemporaryDir folder;
    // The folder is writable by others, so nobody could make a file there; only the read-only file
    // can then be the cause.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString file = folder.filePath(QStringLiteral("read-only.csv"));
    ASSERT_EQ(WriteFileAtomically(file, "earlier"), QString());
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    EXPECT_EQ(WriteAsOrdinaryUser(file), QStringLiteral("файл «%1» защищён от записи").arg(file));
    EXPECT_EQ(FileBytes(file), QByteArray("earlier"));

    // Without write permission on the folder, a new file cannot be made, and the message must name
    // the folder.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther);
    EXPECT_EQ(WriteAsOrdinaryUser(folder.filePath(QStringLiteral("new.csv"))),
              QStringLiteral("нет прав на запись в папку «%1»").arg(folder.path()));
    // The owner's write permission comes back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
