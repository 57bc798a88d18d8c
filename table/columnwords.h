#pragma once

#include <cstddef>
#include <string_view>

// A column's words: its heading and what it is, in a sentence or two, for
// its heading's tooltip and the help. A table of them lists every column of
// an enum in the enum's order, which the compiler checks (InColumnOrder).
template <typename Column>
struct ColumnWords {
    Column column;
    std::string_view heading;
    std::string_view description;
};

// Whether row i of `table` is column i, for every row, and the last row is
// the enum's last column `last`: a table written out of order, or one that
// misses a column, fails to compile where this is asserted.
template <typename Column, std::size_t N>
constexpr bool InColumnOrder(const ColumnWords<Column> (&table)[N], Column last) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(table[i].column) != i) {
            return false;
        }
    }
    return static_cast<std::size_t>(last) + 1 == N;
}

// The words of `column` in such a table.
template <typename Column, std::size_t N>
constexpr const ColumnWords<Column>& WordsOf(const ColumnWords<Column> (&table)[N], Column column) {
    return table[static_cast<std::size_t>(column)];
}
