// Documentation tool: draws the table-and-plot view of one run, or one
// abscissa's series term by term, at the size it opens at, and saves it as a
// PNG, for the README; with OUTPUT.pdf, prints the view's table or plot as its
// «Печать…» does, to an A4 page in landscape. Usage:
//   viewshot [--dark] [--font PT] OUTPUT.png series|closed START END STEP [PRECISION]
//            [table|plot|taylorN|comparison|comparison-linear|digits|digits-log]
//   viewshot [--dark] [--font PT] OUTPUT.png terms X [PRECISION [TAB]]
//   viewshot [--dark] [--font PT] OUTPUT.png help [PAGE]
// --dark draws it as on a dark desktop. It answers the run's dialogues itself
// and draws offscreen, with no display, on the screen QT_QPA_PLATFORM names
// (offscreen's own by default); the PNG has the screen's pixels, so a screen
// of scale 2 gives a picture twice as large.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QPageSize>
#include <QPalette>
#include <QPrinter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include "analysis/sweepdrift.h"
#include "app/russiantranslations.h"
#include "evaluation/tabulation.h"
#include "help/helpwindow.h"
#include "messages/runmessages.h"
#include "numtext/arithmeticfault.h"
#include "numtext/readnumber.h"
#include "qttext/qttext.h"
#include "saving/printing.h"
#include "view/runplot.h"
#include "view/seriestermsdialog.h"
#include "view/tableplotdialog.h"

namespace {

// Answers the choice and the prompts from the command line, in order.
class FixedAnswers : public DialogueService {
public:
    FixedAnswers(bool series, std::vector<std::string> texts)
        : series_(series), texts_(std::move(texts)) {}

    Answer AskYesNo(const std::string& /*prompt*/, const std::string& /*title*/) override {
        return series_ ? Answer::Yes : Answer::No;
    }
    std::string AskText(const std::string& /*prompt*/, const std::string& /*title*/,
                        const std::string& defaultText) override {
        return next_ < texts_.size() ? texts_[next_++] : defaultText;
    }
    void ShowMessage(const std::string& prompt, const std::string& title) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), prompt.c_str());
    }

private:
    bool series_;
    std::vector<std::string> texts_;
    size_t next_ = 0;
};

// Shows the table from a few rows before the first whose precision is not
// guaranteed, where the marking starts.
void ScrollToFirstUnguaranteedRow(QTableView& table) {
    const QAbstractItemModel& model = *table.model();
    const int lastColumn = model.columnCount() - 1;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, lastColumn).data(Qt::BackgroundRole).isValid()) {
            table.scrollTo(model.index(std::max(row - 4, 0), 0), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// A dark desktop's colours, as dark themes give them.
QPalette DarkDesktop() {
    const QColor window(49, 54, 59);
    const QColor base(35, 38, 41);
    const QColor text(239, 240, 241);
    QPalette dark(window);
    const std::pair<QPalette::ColorRole, QColor> colours[] = {
        {QPalette::Window, window},
        {QPalette::WindowText, text},
        {QPalette::Base, base},
        {QPalette::AlternateBase, window},
        {QPalette::Text, text},
        {QPalette::Button, window},
        {QPalette::ButtonText, text},
        {QPalette::Highlight, QColor(61, 174, 233)},
        {QPalette::HighlightedText, text},
        {QPalette::ToolTipBase, window},
        {QPalette::ToolTipText, text},
        {QPalette::PlaceholderText, QColor(140, 140, 140)},
    };
    for (const auto& [role, colour] : colours) {
        dark.setColor(role, colour);
    }
    return dark;
}

}  // namespace

// Saves what `window` shows as a PNG.
int Save(QWidget& window, const char* output) {
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(output), "PNG")) {
        std::fprintf(stderr, "viewshot: cannot write %s\n", output);
        return 1;
    }
    return 0;
}

// Prints the run's table, or the view's plot, to a PDF file as «Печать…»
// prints them, under the run's summary.
int PrintShown(const TablePlotDialog& view, const RunRecord& record, const char* output,
               bool table) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(output));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    const std::string heading = RunSummaryText(record, DriftOf(record));
    if (table) {
        return PrintTable(printer, record, heading, 0, record.LineCount()) > 0 ? 0 : 1;
    }
    const auto* plot = view.findChild<RunPlot*>(QStringLiteral("plot"));
    PrintPicture(printer, QtText(heading),
                 [plot](QPainter& painter, QSize size) { plot->DrawImage(painter, size); });
    return 0;
}

// Draws "Разбор ряда" at x, its plot shown (tab 1) or another tab.
int ShootTerms(const char* output, double x, double precision, int tab) {
    SeriesTermsDialog terms(nullptr, x, precision);
    terms.findChild<QTabWidget*>()->setCurrentIndex(tab);
    terms.show();
    return Save(terms, output);
}

// Draws the help at `page`.
int ShootHelp(const char* output, const char* page) {
    HelpWindow help(nullptr);
    help.Open(QString::fromLatin1(page));
    help.show();
    return Save(help, output);
}

// Turns the view to what `shown` names: "table", "plot" (or nothing),
// "taylorN" (the Taylor page at n = N), "comparison", "comparison-linear",
// "digits" (the plot counting correct digits), "digits-log" (on a logarithmic
// |x| as well).
void TurnTo(TablePlotDialog& view, std::string_view shown) {
    const auto box = [&view](const char* name) {
        return view.findChild<QCheckBox*>(QString::fromLatin1(name));
    };
    auto* tabs = view.findChild<QTabWidget*>();
    if (tabs == nullptr) {
        return;  // a run of no line: nothing but a sentence to show
    }
    if (shown == "table") {
        tabs->setCurrentIndex(0);
    } else if (shown.starts_with("taylor")) {
        tabs->setCurrentIndex(2);
        view.findChild<QSpinBox*>(QStringLiteral("taylorDegree"))
            ->setValue(std::atoi(shown.substr(6).data()));
    } else if (shown.starts_with("comparison")) {
        tabs->setCurrentIndex(3);
        box("comparisonLogarithmic")->setChecked(shown != "comparison-linear");
    } else {
        tabs->setCurrentIndex(1);
        box("plotDigits")->setChecked(shown.starts_with("digits"));
        box("plotLogarithmic")->setChecked(shown == "digits-log");
    }
}

// The view of a run: argv is OUTPUT, series|closed, START, END, STEP,
// [PRECISION], [what TurnTo shows].
int ShootView(int argc, char* argv[]) {
    const bool series = std::strcmp(argv[2], "series") == 0;
    std::vector<std::string> texts(argv + 3, argv + (series && argc > 6 ? 7 : 6));
    const std::string_view shown = argc > (series ? 7 : 6) ? argv[argc - 1] : "plot";
    Tabulation run;
    FixedAnswers answers(series, texts);
    try {
        EnterRun(run, answers);
    } catch (const ArithmeticFault& fault) {
        std::fprintf(stderr, "viewshot: %s; drawing the lines made before it\n", fault.what());
    }
    TablePlotDialog view(nullptr, run);
    TurnTo(view, shown);
    view.show();
    if (std::string_view(argv[1]).ends_with(".pdf")) {
        QApplication::processEvents();
        return PrintShown(view, run.record, argv[1], shown == "table");
    }
    if (shown == "table") {
        ScrollToFirstUnguaranteedRow(*view.findChild<QTableView*>());
    }
    return Save(view, argv[1]);
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    InstallRussianTranslations(app);
    if (argc > 1 && std::strcmp(argv[1], "--dark") == 0) {
        QApplication::setPalette(DarkDesktop());
        --argc;
        ++argv;
    }
    if (argc > 2 && std::strcmp(argv[1], "--font") == 0) {  // a desktop's larger type
        QFont font = QApplication::font();
        font.setPointSizeF(std::atof(argv[2]));
        QApplication::setFont(font);
        argc -= 2;
        argv += 2;
    }
    if (argc >= 3 && std::strcmp(argv[2], "help") == 0) {
        return ShootHelp(argv[1], argc > 3 ? argv[3] : "help.html");
    }
    if (argc >= 4 && std::strcmp(argv[2], "terms") == 0) {
        return ShootTerms(argv[1], std::atof(argv[3]),
                          argc > 4 ? std::atof(argv[4]) : ReadNumber(DefaultPrecisionText()),
                          argc > 5 ? std::atoi(argv[5]) : 1);
    }
    if (argc < 6) {
        std::fprintf(
            stderr,
            "usage: viewshot [--dark] [--font PT] OUTPUT.png series|closed START END STEP "
            "[PRECISION] [table|plot|taylorN|comparison|comparison-linear|digits|digits-log]\n");
        return 2;
    }
    return ShootView(argc, argv);
}
