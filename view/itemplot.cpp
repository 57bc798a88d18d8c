/*
 * Carries out ItemPlot's pointer, click and key handling on top of each plot's ItemCount, ItemAt,
 * ItemReadout and ItemStride. chosen_ is shared between a click and the Left and Right steps.
 */
#include "view/itemplot.h"

#include <algorithm>
#include <cmath>

std::size_t ItemPlot::ItemAtWholeX(QPointF position) const {
    const auto count = static_cast<long>(ItemCount());
    // x = 3.4 rounds to 3, item 2; x beyond either end clamps to the first or last item; needs at
    // least one item.
    return static_cast<std::size_t>(std::clamp(std::lround(ValueAt(position).x()), 1L, count) - 1);
}

void ItemPlot::PointerMoved(QPointF position) {
    if (ItemCount() > 0) {
        emit PointerAt(ItemReadout(ItemAt(position)));
    }
}

void ItemPlot::Clicked(QPointF position) {
    if (ItemCount() > 0 && InPlotArea(position)) {
        chosen_ = ItemAt(position);
        emit Told(ItemReadout(*chosen_));
    }
}

std::optional<std::function<void()>> ItemPlot::StepKey(int key) {
    if (ItemCount() == 0 || (key != Qt::Key_Right && key != Qt::Key_Left)) {
        return std::nullopt;
    }
    const bool right = key == Qt::Key_Right;
    // The returned action reads ItemCount and ItemStride again when it runs.
    return [this, right] {
        const std::size_t last = ItemCount() - 1;
        const std::size_t stride = ItemStride();
        if (!chosen_) {
            chosen_ = right ? 0 : last;
        } else {
            // min with last covers a chosen item beyond the current count; stepping left stops at
            // 0, e.g. at 2 with stride 5 gives 0.
            const std::size_t at = std::min(*chosen_, last);
            chosen_ = right ? std::min(last, at + stride) : at - std::min(at, stride);
        }
        emit Told(ItemReadout(*chosen_));
    };
}
