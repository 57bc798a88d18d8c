#pragma once

#include <functional>

class QString;
class QTableView;

// Makes `table`, whose model is set, one to read, select and copy, never to
// edit: a screen reader reads it cell by cell under its headings (by
// `accessibleName`); any cells may be selected; Tab leaves it (Ctrl+Tab turns
// a tab); rows are a line of text tall and not numbered, for a column of the
// table numbers them; Ctrl+C and the context menu's «Копировать» run `copy`.
void SetUpReadOnlyTable(QTableView* table, const QString& accessibleName,
                        const std::function<void()>& copy);
