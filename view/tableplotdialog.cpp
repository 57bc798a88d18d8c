/*
 * Opens a run's table and plots in one modal dialogue. An empty run gets a single label and Close.
 * Any other run gets four tabs: the table and plot pages are built at once, and the Taylor and
 * formula comparison pages are built on first visit. FocusTab follows the tab widget's
 * currentChanged, building the later pages and moving focus into the shown page. Print and the
 * Ctrl+Tab keys act on the current tab. For long runs a busy indicator is shown from construction
 * until just after the first show.
 */
#include "view/tableplotdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "accessibility/accessiblerole.h"
#include "accessibility/tabpages.h"
#include "analysis/sweepdrift.h"
#include "dialogues/dialoguelayout.h"
#include "dialogues/guardedaction.h"
#include "evaluation/tabulation.h"
#include "help/helpwindow.h"
#include "messages/runmessages.h"
#include "qttext/qttext.h"
#include "saving/runsaving.h"
#include "view/comparisonpage.h"
#include "view/comparisonplot.h"
#include "view/plotpage.h"
#include "view/runplot.h"
#include "view/runplotpage.h"
#include "view/runtablepage.h"
#include "view/taylorpage.h"
#include "view/taylorplot.h"

namespace {

// A tab `title` whose page is made when it is first shown: the view opens as
// fast without it.
QWidget* AddLaterTab(QTabWidget* tabs, const QString& title) {
    // The holder gets a zero-margin layout so the page placed in it later fills the whole tab.
    auto* tab = new QWidget(tabs);
    (new QVBoxLayout(tab))->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(tab, title);
    return tab;
}

// Puts the page made for such a tab in it, named for a screen reader.
void PlaceOnLaterTab(QWidget* tab, QWidget* page, const QString& name) {
    // The page gets a pane role and a name, so a screen reader can announce it when it is placed.
    SetAccessibleRole(page, QAccessible::Pane);
    page->setAccessibleName(name);
    tab->layout()->addWidget(page);
}

}  // namespace

TablePlotDialog::TablePlotDialog(QWidget* parent, const Tabulation& run)
    : QDialog(parent, DialogueFlags(Closing::Offered)), run_(run), record_(run.record) {
    // The share of the screen the dialogue first takes.
    constexpr double kScreenShare = 0.7;
    // busy_ is an optional that is filled only for large runs; showEvent empties it again.
    if (record_.LineCount() >= kBusyViewLines) {
        busy_.emplace();
        busy_->Show();
    }
    auto* closeButton = MakeButton(this, QStringLiteral("Закрыть"), QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // tabs_ and table_ stay null in the empty view, so every later use of them is limited to the
    // non-empty branch.
    if (record_.LineCount() == 0) {
        MakeEmptyView(closeButton);
    } else {
        MakeTabs(closeButton);
    }
    closeButton->setDefault(true);
    AddHelpKey(this);
    const QString title = QStringLiteral("Таблица и график");
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    // The same emptiness test as above picks the sizing. A dialogue without tabs is sized to its
    // words and gets no page keys, because those keys dereference tabs_.
    if (record_.LineCount() == 0) {
        ReserveTitleRoom(this, title);  // nothing to show: as small as its words
        adjustSize();
    } else {
        SizeToScreenShare(this, kScreenShare);
        AddPageKeys();
    }
}

TablePlotDialog::~TablePlotDialog() = default;

void TablePlotDialog::MakeEmptyView(QPushButton* closeButton) {
    auto* empty = new QLabel(
        QStringLiteral("Нет точек: таблица пуста и рисовать нечего. Нажмите «Ввод данных» "
                       "и получите координаты."),
        this);
    empty->setObjectName(QStringLiteral("empty"));
    empty->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(empty);
    layout->addLayout(MakeButtonRow({closeButton}));
}

void TablePlotDialog::MakeTabs(QPushButton* closeButton) {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setAccessibleName(QStringLiteral("Таблица и график"));
    tabs_->setAccessibleDescription(QStringLiteral("Вкладки: таблица точек и их график"));
    // Both pages keep a reference to record_, and they are built now so the table can take focus
    // at once.
    table_ = new RunTablePage(record_, this);
    tabs_->addTab(table_, QStringLiteral("Таблица"));
    plotPage_ = new RunPlotPage(record_, this);
    tabs_->addTab(plotPage_, QStringLiteral("График"));
    taylorTab_ = AddLaterTab(tabs_, QStringLiteral("Многочлены Тейлора"));
    comparisonTab_ = AddLaterTab(tabs_, QStringLiteral("Сравнение формул"));
    NameTheirPages(tabs_);
    // The signal is connected only after all four tabs are added, so FocusTab never runs while the
    // tabs are still being built.
    connect(tabs_, &QTabWidget::currentChanged, this, &TablePlotDialog::FocusTab);

    auto* save = MakeButton(this, QStringLiteral("Сохранить…"), QStringLiteral("saveButton"));
    auto* print = MakeButton(this, QStringLiteral("Печать…"), QStringLiteral("printButton"));
    auto* help = MakeButton(this, QStringLiteral("Справка"), QStringLiteral("helpButton"));
    help->setToolTip(
        QStringLiteral("Что показывают столбцы и кривые и откуда берётся "
                       "ошибка ряда (F1)"));
    print->setToolTip(QStringLiteral("Напечатать таблицу или график, что открыто"));
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(this); });
    connect(save, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { SaveRun(this, run_, SaveOffer::TableFirst); }); });
    connect(print, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { Print(); }); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(MakeButtonRow({save, print, help, closeButton}));
    table_->Table()->setFocus();  // the rows from the first key; Enter on a row opens its terms
}

// The tab at index shown is matched by widget, not by position, so the branches do not depend on
// the order of the tabs. The two later pages are built inside RunGuarded.
void TablePlotDialog::FocusTab(int shown) {
    if (tabs_->widget(shown) == plotPage_) {
        plotPage_->Plot()->setFocus();
    } else if (tabs_->widget(shown) == taylorTab_) {
        RunGuarded(this, [this] { ShowTaylorPage(); });
    } else if (tabs_->widget(shown) == comparisonTab_) {
        RunGuarded(this, [this] { ShowComparisonPage(); });
    } else {
        table_->Table()->setFocus();
    }
}

void TablePlotDialog::AddPageKeys() {
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages wherever the keys are in
    // the view, its buttons included, not only within the pages.
    const auto turn = [this](int by) {
        // Adding count keeps the sum non-negative before the modulo. For example, with 4 tabs and
        // tab 0 current, by = −1 gives (0 − 1 + 4) % 4 = 3, the last tab.
        tabs_->setCurrentIndex((tabs_->currentIndex() + by + tabs_->count()) % tabs_->count());
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // Ctrl+Shift+Tab can arrive either as Backtab or as Tab with Shift, so both sequences turn
    // back.
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    auto* previousToo = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    connect(next, &QShortcut::activated, this, [turn] { turn(1); });
    connect(previous, &QShortcut::activated, this, [turn] { turn(-1); });
    connect(previousToo, &QShortcut::activated, this, [turn] { turn(-1); });
}

void TablePlotDialog::ShowTaylorPage() {
    // The page is built on the first visit only; later visits just move focus to its plot.
    if (taylor_ == nullptr) {
        taylor_ = new TaylorPage(record_, this);
        PlaceOnLaterTab(taylorTab_, taylor_->Page(),
                        QStringLiteral("Многочлены Тейлора и их управление"));
    }
    taylor_->Plot()->setFocus();
}

void TablePlotDialog::ShowComparisonPage() {
    if (comparison_ == nullptr) {
        // The comparison page is itself the widget placed on its tab, whereas the Taylor page
        // hands over a separate Page() widget.
        comparison_ = new ComparisonPage(record_, comparisonTab_);
        PlaceOnLaterTab(comparisonTab_, comparison_,
                        QStringLiteral("Сравнение формул и его управление"));
    }
    comparison_->Plot()->setFocus();
}

void TablePlotDialog::Print() {
    // Every printed plot is headed by the same run summary that the table page shows.
    const QString heading = QtText(RunSummaryText(record_, DriftOf(record_)));
    if (tabs_->currentWidget() == plotPage_) {
        PrintPlotPicture(this, *plotPage_->Plot(), heading);
    } else if (taylor_ != nullptr && tabs_->currentWidget() == taylorTab_) {
        PrintPlotPicture(this, *taylor_->Plot(), heading);
    } else if (comparison_ != nullptr && tabs_->currentWidget() == comparisonTab_) {
        PrintPlotPicture(this, *comparison_->Plot(), heading);
    } else {
        table_->Print();
    }
}

void TablePlotDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // KeepOnScreen runs on every show, while the busy indicator is dropped at most once.
    KeepOnScreen(this);
    if (busy_) {
        // The zero-delay timer fires on the next pass of the event loop, after the first paint has
        // been done.
        QTimer::singleShot(0, this, [this] { busy_.reset(); });  // once the first paint is done
    }
}
