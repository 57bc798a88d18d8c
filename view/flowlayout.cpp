/*
 * A QLayout that owns its items and places them in rows by their size hints, wrapping when the
 * width runs out. heightForWidth and setGeometry both go through Arrange, one only measuring and
 * one placing, so the height reported matches the placement.
 */
#include "view/flowlayout.h"

#include <algorithm>

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // The layout owns its items and deletes them.
    qDeleteAll(items_);
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    // No expanding direction: the layout asks for no more room than its items' hints.
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), Arranging::MeasureOnly);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    return size;
}

QSize FlowLayout::sizeHint() const {
    // All on one row, where there is room for it.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        width += item->sizeHint().width() + spacing();
        height = std::max(height, item->sizeHint().height());
    }
    return {width, height};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, Arranging::Place);
}

// The gap is at least 6 pixels, and rows stand half a gap apart. In width 100, items 60 and 60:
// the first goes at 0, the second would start at 66 and end past 99, so it wraps to a new row.
int FlowLayout::Arrange(const QRect& rect, Arranging arranging) const {
    const int gap = std::max(spacing(), 6);
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        const QSize size = item->sizeHint();
        // The x > rect.x() test lets an item wider than the rect sit alone on its row instead of
        // wrapping forever; right() + 1 because QRect::right is the last pixel inside.
        if (x > rect.x() && x + size.width() > rect.right() + 1) {
            x = rect.x();
            y += rowHeight + gap / 2;
            rowHeight = 0;
        }
        if (arranging == Arranging::Place) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight - rect.y();
}
