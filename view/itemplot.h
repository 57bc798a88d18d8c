#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "view/xyplot.h"

// A plot told item by item (a term, a sum, a sample): the pointer's readout
// tells the item nearest it, a click chooses that item, and Left and Right
// step from the chosen one, ItemStride() items at a time (with none chosen
// yet, Right tells the first and Left the last). Each plot says how many
// items it has, which lies nearest a point and what one's readout says.
class ItemPlot : public XyPlot {
    Q_OBJECT

public:
    using XyPlot::XyPlot;

protected:
    virtual std::size_t ItemCount() const = 0;
    // The item nearest a viewport position; ItemCount() > 0.
    virtual std::size_t ItemAt(QPointF position) const = 0;
    virtual QString ItemReadout(std::size_t item) const = 0;
    virtual std::size_t ItemStride() const { return 1; }
    // The item nearest a position where item k stands at x = k + 1 (a
    // term's n, a sum's number).
    std::size_t ItemAtWholeX(QPointF position) const;
    // Forgets the chosen item, where the items change.
    void ForgetChosenItem() { chosen_.reset(); }

    void PointerMoved(QPointF position) final;
    void Clicked(QPointF position) final;
    std::optional<std::function<void()>> StepKey(int key) final;

private:
    std::optional<std::size_t> chosen_;  // the item a click or a key last chose
};
