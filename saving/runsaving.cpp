#include "saving/runsaving.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <vector>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "dialogues/messagebox.h"
#include "evaluation/tabulation.h"
#include "files/atomicfile.h"
#include "messages/savemessages.h"
#include "saving/plotimage.h"
#include "saving/progressdialogue.h"
#include "table/csv.h"
#include "table/xlsx.h"

namespace {

// A filter of the file dialogue, what it saves, and the suffix of that form.
struct Filter {
    const char* text;
    SaveForm form;
    const char* suffix;
};

constexpr std::array<Filter, 4> kRunFilters = {{
    {"Текст (*.txt)", SaveForm::Text, "txt"},
    {"CSV для таблиц, десятичная запятая (*.csv)", SaveForm::CsvComma, "csv"},
    {"CSV для программ, десятичная точка (*.csv)", SaveForm::CsvPoint, "csv"},
    {"Книга Excel (*.xlsx)", SaveForm::Xlsx, "xlsx"},
}};

struct PlotFilter {
    const char* text;
    PlotFormat form;
    int scale;
};

constexpr std::array<PlotFilter, 5> kPlotFilters = {{
    {"PNG, как на экране (*.png)", PlotFormat::Png, 1},
    {"PNG, вдвое крупнее (*.png)", PlotFormat::Png, 2},
    {"PNG, втрое крупнее (*.png)", PlotFormat::Png, 3},
    {"SVG (*.svg)", PlotFormat::Svg, 1},
    {"PDF (*.pdf)", PlotFormat::Pdf, 1},
}};

// Bytes of the text written between two words to the progress.
constexpr size_t kTextChunkBytes = size_t{1} << 20;

// The text in pieces, so its progress can be told and stopped.
bool WriteTextInPieces(ByteSink& sink, std::string_view text, WorkProgress* progress) {
    for (size_t done = 0; done < text.size();) {
        const size_t piece = std::min(kTextChunkBytes, text.size() - done);
        if (!sink.Write(text.substr(done, piece))) {
            return false;
        }
        done += piece;
        if (progress != nullptr && !progress->Advance(done, text.size())) {
            return false;
        }
    }
    return true;
}

void ShowCancelled(QWidget* parent, const QString& path) {
    MessageBox box(parent, SaveCancelledMessage(QDir::toNativeSeparators(path).toStdString()),
                   QString::fromUtf8(kSaveCancelledTitle));
    box.exec();
}

void ShowFailure(QWidget* parent, const QString& path, const QString& cause) {
    const std::string text =
        SaveFailureMessage(QDir::toNativeSeparators(path).toStdString(), cause.toStdString());
    MessageBox box(parent, text, QString::fromUtf8(kSaveFailureTitle));
    box.exec();
}

// The file dialogue, which gives a name typed without a suffix that of the
// chosen filter before it looks whether such a file exists.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& title, const QStringList& filters,
                   QStringList suffixes)
        : QFileDialog(parent, title), filters_(filters), suffixes_(std::move(suffixes)) {
        setAcceptMode(QFileDialog::AcceptSave);
        setNameFilters(filters);
    }

    int ChosenFilter() const {
        return std::max<int>(0, static_cast<int>(filters_.indexOf(selectedNameFilter())));
    }

    void accept() override {
        setDefaultSuffix(suffixes_.value(ChosenFilter()));
        QFileDialog::accept();
    }

private:
    QStringList filters_;
    QStringList suffixes_;
};

QString SuffixOf(SaveForm form) {
    return QString::fromLatin1(std::ranges::find(kRunFilters, form, &Filter::form)->suffix);
}

// The file the user chose in the file dialogue, and the filter chosen.
struct ChosenFile {
    QString path;
    size_t filter = 0;
};

// Asks through the file dialogue, named `objectName`, for a file to save in
// as one of `filters` (each a text, and a form whose suffix a name typed
// without one gets), offering `file` first; none where the user cancelled.
template <typename Filters>
std::optional<ChosenFile> AskFile(QWidget* parent, const QString& title, const QString& objectName,
                                  const QString& file, const Filters& filters) {
    QStringList texts;
    QStringList suffixes;
    for (const auto& filter : filters) {
        texts.append(QString::fromUtf8(filter.text));
        suffixes.append(SuffixOf(filter.form));
    }
    SaveFileDialog dialog(parent, title, texts, suffixes);
    dialog.setObjectName(objectName);
    dialog.selectFile(file);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ChosenFile{dialog.selectedFiles().front(), static_cast<size_t>(dialog.ChosenFilter())};
}

}  // namespace

SaveTarget ChooseSaveTarget(const QString& chosenPath, SaveForm filterForm) {
    const QString suffix = QFileInfo(chosenPath).suffix().toLower();
    if (suffix == QLatin1String("txt")) {
        return {chosenPath, SaveForm::Text};
    }
    if (suffix == QLatin1String("xlsx")) {
        return {chosenPath, SaveForm::Xlsx};
    }
    if (suffix == QLatin1String("csv")) {
        return {chosenPath,
                filterForm == SaveForm::CsvPoint ? SaveForm::CsvPoint : SaveForm::CsvComma};
    }
    if (suffix.isEmpty()) {  // as the dialogue would have named it
        return {chosenPath + QLatin1Char('.') + SuffixOf(filterForm), filterForm};
    }
    return {chosenPath, filterForm};
}

QString SaveRunAs(const Tabulation& run, const SaveTarget& target, WorkProgress* progress) {
    try {
        switch (target.form) {
            case SaveForm::Text:
                return WriteFileAtomically(target.path, [&](ByteSink& sink) {
                    return WriteTextInPieces(sink, run.Text(), progress);
                });
            case SaveForm::CsvComma:
            case SaveForm::CsvPoint: {
                const DecimalMark mark =
                    target.form == SaveForm::CsvComma ? DecimalMark::Comma : DecimalMark::Point;
                return WriteFileAtomically(target.path, [&](ByteSink& sink) {
                    return WriteTableCsv(run.record, sink, mark, progress);
                });
            }
            case SaveForm::Xlsx:
                break;
        }
        return WriteFileAtomicallyBy(target.path, [&](const std::string& path) {
            return WriteTableXlsx(run.record, path, "tabulator " TABULATOR_VERSION, progress);
        });
    } catch (const std::bad_alloc&) {
        return OutOfMemoryCause(target.path);
    }
}

void SaveRun(QWidget* parent, const Tabulation& run, SaveOffer offer) {
    // The table's forms first where the table is what is shown.
    std::vector<Filter> offered(kRunFilters.begin(), kRunFilters.end());
    if (offer == SaveOffer::TableFirst) {
        std::rotate(offered.begin(), offered.begin() + 1, offered.end());
    }
    const std::optional<ChosenFile> chosen =
        AskFile(parent, QStringLiteral("Сохранить таблицу"), QStringLiteral("saveDialog"),
                offer == SaveOffer::TableFirst ? QStringLiteral("таблица.csv")
                                               : QStringLiteral("координаты.txt"),
                offered);
    if (!chosen) {
        return;
    }
    const SaveTarget target = ChooseSaveTarget(chosen->path, offered[chosen->filter].form);
    QString failure;
    bool cancelled = false;
    {
        ProgressDialogue progress(
            parent,
            QStringLiteral("Сохранение файла «%1»…").arg(QFileInfo(target.path).fileName()));
        failure = SaveRunAs(run, target, &progress);
        cancelled = progress.Cancelled();
    }  // the progress and its cursor gone before any message
    if (cancelled) {
        ShowCancelled(parent, target.path);
    } else if (!failure.isEmpty()) {
        ShowFailure(parent, target.path, failure);
    }
}

void SavePlot(QWidget* parent, QSize size, const std::function<void(QPainter&)>& draw) {
    const std::optional<ChosenFile> file =
        AskFile(parent, QStringLiteral("Сохранить график"), QStringLiteral("savePlotDialog"),
                QStringLiteral("график.png"), kPlotFilters);
    if (!file) {
        return;
    }
    const PlotFilter& chosen = kPlotFilters[file->filter];
    const QString& path = file->path;
    // A name's own suffix decides the format; the filter, a PNG's scale.
    const PlotFormat format = PlotFormatOf(path).value_or(chosen.form);
    const int scale =
        format == PlotFormat::Png && chosen.form == PlotFormat::Png ? chosen.scale : 1;
    QString failure;
    try {
        failure = WritePlotImage(path, format, size, scale, draw, QStringLiteral("График"));
    } catch (const std::bad_alloc&) {
        failure = OutOfMemoryCause(path);
    }
    if (!failure.isEmpty()) {
        ShowFailure(parent, path, failure);
    }
}
