/*
 * Shows the help pages, HTML kept under the ":/help" resource path, in a dialog with a search row
 * and buttons. HelpBrowser loads each HTML page itself and fills placeholders: help.html gets
 * lists of the table's and the terms table's columns, about.html the program's and the libraries'
 * versions. HelpWindow lays out the search row, the browser and the contents, about and close
 * buttons, and its search wraps around once to the top. ShowHelp reuses the help window that is a
 * direct child of the parent, making one if there is none, and AddHelpKey binds the standard help
 * key to it.
 */
#include "help/helpwindow.h"

#include <string>
#include <string_view>

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "analysis/exactvalue.h"
#include "dialogues/dialoguelayout.h"
#include "qttext/qttext.h"
#include "table/table.h"
#include "table/termstable.h"
#include "table/xlsx.h"

namespace {

QString Html(std::string_view text) {
    // Escaped because headings and descriptions are inserted into a page as HTML.
    return QtText(text).toHtmlEscaped();
}

// A list of headings and what they are.
template <typename Column>
QString ColumnList(const std::vector<Column>& columns, std::string_view (*heading)(Column),
                   std::string_view (*description)(Column)) {
    // Each item is the heading in bold, a no-break space, a dash and the description.
    QString list = QStringLiteral("<ul>");
    for (const Column column : columns) {
        list += QStringLiteral("<li><b>%1</b>\u00a0— %2</li>")
                    .arg(Html(heading(column)), Html(description(column)));
    }
    return list + QStringLiteral("</ul>");
}

std::vector<TableColumn> EveryTableColumn() {
    std::vector<TableColumn> columns;
    // Walks the integer values from 0 up to CompensatedError, so it lists exactly the columns
    // whose values lie in that run.
    for (int i = 0; i <= static_cast<int>(TableColumn::CompensatedError); ++i) {
        columns.push_back(static_cast<TableColumn>(i));
    }
    return columns;
}

QString Page(const QString& name) {
    QFile file(QStringLiteral(":/help/") + name);
    // An empty string on failure, which loadResource takes as the cue to fall back to the base
    // loader.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// A button that Enter in the search field never presses.
QPushButton* MakeHelpButton(QWidget* parent, const QString& text, const QString& objectName) {
    QPushButton* button = MakeButton(parent, text, objectName);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Relative names such as "help.html" resolve against the resources.
    setSearchPaths({QStringLiteral(":/help")});
    // Links are not handed to the system's browser; the browser follows them itself.
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Images and style sheets take the base path; only HTML passes through the placeholder
    // filling.
    if (type != QTextDocument::HtmlResource) {
        return QTextBrowser::loadResource(type, name);
    }
    const QString file = name.fileName();
    QString page = Page(file);
    // A page that is missing or empty is left to the base loader.
    if (page.isEmpty()) {
        return QTextBrowser::loadResource(type, name);
    }
    if (file == QLatin1String("help.html")) {
        // Filled on every load, so the lists follow the current columns without editing the page.
        page.replace(QStringLiteral("<!--columns-->"),
                     ColumnList(EveryTableColumn(), &ColumnHeading, &ColumnDescription));
        page.replace(QStringLiteral("<!--terms-->"),
                     ColumnList(TermColumns(), &TermHeading, &TermDescription));
    } else if (file == QLatin1String("about.html")) {
        // Each placeholder is replaced wherever it occurs in the page.
        page.replace(QStringLiteral("{{version}}"), QStringLiteral(TABULATOR_VERSION));
        page.replace(QStringLiteral("{{qt}}"), QString::fromLatin1(qVersion()));
        page.replace(QStringLiteral("{{mpfr}}"), QString::fromLatin1(MpfrVersion()));
        page.replace(QStringLiteral("{{gmp}}"), QString::fromLatin1(GmpVersion()));
        page.replace(QStringLiteral("{{xlsx}}"), QString::fromStdString(XlsxWriterVersion()));
    }
    return page;
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    constexpr double kScreenShare = 0.6;
    setWindowTitle(QStringLiteral("Справка"));
    browser_ = new HelpBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setAccessibleName(QStringLiteral("Текст справки"));
    QHBoxLayout* search = MakeSearch();  // first after the text, in the keys' order
    auto* contents =
        MakeHelpButton(this, QStringLiteral("Содержание"), QStringLiteral("contentsButton"));
    auto* about =
        MakeHelpButton(this, QStringLiteral("О программе"), QStringLiteral("aboutButton"));
    auto* close = MakeHelpButton(this, QStringLiteral("Закрыть"), QStringLiteral("closeButton"));
    // Each button opens its page in the same browser, so back and forward keep working across
    // them.
    connect(contents, &QPushButton::clicked, this, [this] { Open(QStringLiteral("help.html")); });
    connect(about, &QPushButton::clicked, this, [this] { Open(QStringLiteral("about.html")); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(browser_, 1);
    layout->addLayout(MakeButtonRow({contents, about, close}));
    // The contents page is opened before sizing, and focus goes to the text so the keys scroll it
    // at once.
    Open(QStringLiteral("help.html"));
    SizeToScreenShare(this, kScreenShare);
    browser_->setFocus();
}

QHBoxLayout* HelpWindow::MakeSearch() {
    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("helpFind"));
    find_->setPlaceholderText(QStringLiteral("Найти в справке (Ctrl+F)"));
    find_->setAccessibleName(QStringLiteral("Найти в справке"));
    find_->setClearButtonEnabled(true);
    found_ = new QLabel(this);
    found_->setObjectName(QStringLiteral("helpFound"));
    auto* findButton =
        MakeHelpButton(this, QStringLiteral("Найти далее"), QStringLiteral("findButton"));
    // Enter in the field, the button and the find-next key all lead to the same FindNext.
    connect(find_, &QLineEdit::returnPressed, this, &HelpWindow::FindNext);
    connect(findButton, &QPushButton::clicked, this, &HelpWindow::FindNext);
    // The find key moves focus to the field and selects its text, so typing replaces the old
    // search.
    auto* focusFind = new QShortcut(QKeySequence::Find, this);
    connect(focusFind, &QShortcut::activated, this, [this] {
        find_->setFocus();
        find_->selectAll();
    });
    auto* next = new QShortcut(QKeySequence::FindNext, this);
    connect(next, &QShortcut::activated, this, &HelpWindow::FindNext);
    auto* search = new QHBoxLayout;
    search->addWidget(find_, 1);
    search->addWidget(findButton);
    search->addWidget(found_);
    return search;
}

void HelpWindow::Open(const QString& page) {
    browser_->setSource(QUrl(page));
}

bool HelpWindow::FindNext() {
    const QString text = find_->text();
    if (text.isEmpty()) {
        found_->clear();
        return false;
    }
    // Searches forward from the current cursor; on a miss the cursor moves to the start and one
    // more search is made, so a match above the cursor is still found.
    bool found = browser_->find(text);
    if (!found) {  // from the top again
        QTextCursor start = browser_->textCursor();
        start.movePosition(QTextCursor::Start);
        browser_->setTextCursor(start);
        found = browser_->find(text);
    }
    // The label is emptied on a match and shows the not-found text only when both searches fail.
    found_->setText(found ? QString() : QStringLiteral("Не найдено"));
    return found;
}

void ShowHelp(QWidget* parent, const QString& page) {
    // Only a direct child is looked for, so each parent has its own help window.
    auto* help = parent->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (help == nullptr) {
        help = new HelpWindow(parent);
        // Deleted on close, so the next call after closing builds a fresh window.
        help->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A reused window is switched to the asked page and brought to the front.
    help->Open(page);
    help->show();
    help->raise();
    help->activateWindow();
}

void AddHelpKey(QWidget* window, const QString& page) {
    // The key works while the window is active, and the lambda keeps its own copy of the page
    // name.
    auto* key = new QShortcut(QKeySequence::HelpContents, window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window,
                     [window, page] { ShowHelp(window, page); });
}
