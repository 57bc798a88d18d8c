#pragma once

#include <string_view>

enum class TableColumn;

// The words of the run's table columns, one table of texts for every place
// that names a column: the view's headings and their tooltips, the files'
// heading rows, the plot's line names and the help's list of columns.

// A column's heading, as the table lists it (table.h):
//   ColumnHeading(TableColumn::Digits) -> "Верных знаков"
std::string_view ColumnHeading(TableColumn column);
// What a column is and how it is computed, in a sentence or two, for its
// heading's tooltip and the help.
std::string_view ColumnDescription(TableColumn column);
