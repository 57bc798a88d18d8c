/*
 * Presents a series breakdown's steps as a Qt table with one row per step: the term columns come
 * first, then one column of errors per working precision. CellAt turns a row and column into a
 * Cell. data renders that Cell as shortened display text, as full text for tooltips and the
 * full-text role, or as right alignment. headerData gives each column a heading and a descriptive
 * tooltip. The model keeps references to the breakdown and the precisions, so after a precision's
 * errors change in place the owner calls PrecisionChanged to make views re-read that column.
 */
#include "view/termstablemodel.h"

#include <string>

#include "view/coordinatestablemodel.h"

// The term columns are fixed here, so they keep the first columns_.size() indexes. A precision at
// position i in precisions_ is always column columns_.size() + i.
TermsTableModel::TermsTableModel(const SeriesBreakdown& breakdown,
                                 const std::vector<ErrorsAtBits>& precisions, QObject* parent)
    : QAbstractTableModel(parent),
      breakdown_(breakdown),
      precisions_(precisions),
      columns_(TermColumns()) {}

int TermsTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no children, so only the root has rows, one per
    // breakdown step.
    return parent.isValid() ? 0 : static_cast<int>(breakdown_.steps.size());
}

int TermsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size() + precisions_.size());
}

// With, say, 5 term columns, column 6 reads precisions_[1], since at 6 minus 5 is 1; row 3 reads
// that precision's errors[3].
Cell TermsTableModel::CellAt(int row, int column) const {
    const auto at = static_cast<size_t>(column);
    const auto step = static_cast<size_t>(row);
    if (at < columns_.size()) {
        return TermCell(breakdown_.steps[step], columns_[at]);
    }
    const std::vector<double>& errors = precisions_[at - columns_.size()].errors;
    // A precision's sum can leave the range before the breakdown's last step, so its errors may be
    // shorter than steps. Rows past its end get an empty default Cell.
    return step < errors.size() ? Cell{Cell::Kind::Real, errors[step]} : Cell{};
}

QVariant TermsTableModel::data(const QModelIndex& index, int role) const {
    // The defaulted root parent is used for the bounds, so an index that is stale after the row or
    // column counts change yields an empty variant rather than a read past the vectors.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const Cell cell = CellAt(index.row(), index.column());
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(ShownNumber(cell));
    }
    // The tooltip and the full-text role share one full-precision text, built by AppendFileCell,
    // while the display shows the shortened number.
    if (role == Qt::ToolTipRole || role == CoordinatesTableModel::FullTextRole) {
        std::string text;
        AppendFileCell(text, cell);
        return QString::fromStdString(text);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant TermsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only in-range horizontal headers for display or tooltip are answered here. Vertical headers
    // and other roles fall to the base class.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || orientation != Qt::Horizontal ||
        section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const auto at = static_cast<size_t>(section);
    if (at < columns_.size()) {
        // Term headings include the breakdown's own bits, so the same column reads differently for
        // breakdowns made at different precisions.
        return QString::fromStdString(role == Qt::ToolTipRole
                                          ? std::string(TermDescription(columns_[at]))
                                          : TermHeadingAtBits(columns_[at], breakdown_.bits));
    }
    // Precision columns are headed and described only by their bits.
    const int bits = precisions_[at - columns_.size()].bits;
    return QString::fromStdString(role == Qt::ToolTipRole ? ErrorAtBitsDescription(bits)
                                                          : ErrorAtBitsHeading(bits));
}

void TermsTableModel::PrecisionChanged(size_t index) {
    // With 5 term columns, precision 0 is column 5, and its heading and every row of it are
    // reported changed.
    const int column = static_cast<int>(columns_.size() + index);
    emit headerDataChanged(Qt::Horizontal, column, column);
    emit dataChanged(this->index(0, column), this->index(rowCount() - 1, column));
}
