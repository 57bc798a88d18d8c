/*
 * Copies a selection of a run's table as tab-separated text. The blocks are first cut to the
 * table, and their bounding rectangle sets the text's rows and columns; WriteRowBlocks then makes
 * the rows in parallel. Each row asks SelectedColumns which of its cells any block covers, and
 * builds cells only there. Every row and the heading row keep the rectangle's full width, so gaps
 * between blocks come out as empty cells.
 */
#include "table/selectiontext.h"

#include <algorithm>
#include <string>

#include "table/rowblocks.h"
#include "table/table.h"

namespace {

// The blocks cut to the table's rows and columns; those wholly outside left out.
std::vector<CellBlock> WithinTable(const std::vector<CellBlock>& blocks, std::size_t rows,
                                   std::size_t columns) {
    // Inverted blocks, and blocks starting past the last row or column, are dropped; the rest are
    // clamped. In a table of 10 rows and 3 columns, {8, 12, 1, 5} becomes {8, 9, 1, 2}.
    std::vector<CellBlock> within;
    for (CellBlock block : blocks) {
        if (block.top > block.bottom || block.left > block.right || block.top >= rows ||
            block.left >= columns) {
            continue;
        }
        block.bottom = std::min(block.bottom, rows - 1);
        block.right = std::min(block.right, columns - 1);
        within.push_back(block);
    }
    return within;
}

// The rectangle that holds every block.
CellBlock Bounds(const std::vector<CellBlock>& blocks) {
    // Needs at least one block; the caller returns before this when none is left. Blocks {0, 1, 0,
    // 0} and {5, 6, 2, 3} give {0, 6, 0, 3}.
    CellBlock bounds = blocks.front();
    for (const CellBlock& block : blocks) {
        bounds.top = std::min(bounds.top, block.top);
        bounds.bottom = std::max(bounds.bottom, block.bottom);
        bounds.left = std::min(bounds.left, block.left);
        bounds.right = std::max(bounds.right, block.right);
    }
    return bounds;
}

// Which columns of `row` the blocks select, from bounds.left on.
std::vector<bool> SelectedColumns(const std::vector<CellBlock>& blocks, const CellBlock& bounds,
                                  std::size_t row) {
    // Index k stands for column bounds.left + k. Every block lies within the bounds, so each
    // filled range stays inside the vector.
    std::vector<bool> selected(bounds.right - bounds.left + 1, false);
    for (const CellBlock& block : blocks) {
        if (block.top <= row && row <= block.bottom) {
            std::fill(selected.begin() + static_cast<std::ptrdiff_t>(block.left - bounds.left),
                      selected.begin() + static_cast<std::ptrdiff_t>(block.right - bounds.left + 1),
                      true);
        }
    }
    return selected;
}

void AppendSelectedRow(std::string& out, const RunRecord& record,
                       const std::vector<TableColumn>& columns,
                       const std::vector<CellBlock>& blocks, const CellBlock& bounds,
                       std::size_t row) {
    const std::vector<bool> selected = SelectedColumns(blocks, bounds, row);
    // A row inside the bounds that no block covers still gets its tabs, which keeps later rows
    // under the right columns. It also skips RowOf, the costly step.
    if (std::find(selected.begin(), selected.end(), true) == selected.end()) {
        out.append(selected.size() - 1, '\t').push_back('\n');
        return;  // no cell of it: no row to make
    }
    // Unselected cells stay empty but still get their separator, so position k on every line is
    // the same table column.
    const TableRow cells = RowOf(record, row);
    for (std::size_t k = 0; k < selected.size(); ++k) {
        if (selected[k]) {
            AppendFileCell(out, CellOf(cells, columns[bounds.left + k]));
        }
        out.push_back(k + 1 < selected.size() ? '\t' : '\n');
    }
}

// The headings of the columns any block selects, as a row of the text.
std::string HeadingRow(const std::vector<TableColumn>& columns,
                       const std::vector<CellBlock>& blocks, const CellBlock& bounds) {
    std::string heading;
    // A column gets its heading if any block covers it in any row, not only in the first.
    for (std::size_t column = bounds.left; column <= bounds.right; ++column) {
        const bool selected = std::any_of(blocks.begin(), blocks.end(), [&](const CellBlock& b) {
            return b.left <= column && column <= b.right;
        });
        if (selected) {
            heading.append(ColumnHeading(columns[column]));
        }
        heading.push_back(column < bounds.right ? '\t' : '\n');
    }
    return heading;
}

}  // namespace

bool WriteSelectionText(const RunRecord& record, const std::vector<CellBlock>& selection,
                        ByteSink& sink, WorkProgress* progress) {
    const std::vector<TableColumn> columns = TableColumns(record.recipe.choice);
    const std::vector<CellBlock> blocks =
        WithinTable(selection, record.LineCount(), columns.size());
    if (blocks.empty()) {
        return true;
    }
    const CellBlock bounds = Bounds(blocks);
    // Whole columns, as the whole table, are pasted where their names should be too.
    const bool wholeColumns = bounds.top == 0 && bounds.bottom + 1 == record.LineCount();
    // WriteRowBlocks counts rows from 0, so each block's range is shifted by bounds.top. Only the
    // block that starts at 0 carries the heading row, and only when the selection spans every
    // line.
    return WriteRowBlocks(
        bounds.bottom - bounds.top + 1,
        [&](std::size_t first, std::size_t last) {
            std::string text =
                first == 0 && wholeColumns ? HeadingRow(columns, blocks, bounds) : "";
            for (std::size_t row = bounds.top + first; row < bounds.top + last; ++row) {
                AppendSelectedRow(text, record, columns, blocks, bounds, row);
            }
            return text;
        },
        sink, progress);
}
