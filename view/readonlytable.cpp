/*
 * Sets up a QTableView, its model already set, as a table for a screen reader and the keyboard
 * that can be selected and copied but never edited.
 */
#include "view/readonlytable.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>

#include "accessibility/accessibletable.h"

void SetUpReadOnlyTable(QTableView* table, const QString& accessibleName,
                        const std::function<void()>& copy) {
    SetAccessibleTable(table);
    table->setAccessibleName(accessibleName);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    // Fixed rows need no measuring of their contents; each is one text line plus 6 pixels tall.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // quick for many rows
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    auto* copyAction = new QAction(QStringLiteral("Копировать"), table);
    copyAction->setShortcut(QKeySequence::Copy);
    // Ctrl+C runs `copy` only while this table has focus, never for another widget's.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    table->addAction(copyAction);
    // The context menu lists the table's actions, here «Копировать».
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(copyAction, &QAction::triggered, table, copy);
}
