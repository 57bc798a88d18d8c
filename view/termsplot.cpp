/*
 * Draws one line per TermsCurve against the term index on a logarithmic decades axis, with the
 * precision line after them. The constructor takes the indices 1 to count from the first curve. It
 * fits the y range to every curve's magnitudes together with the precision, then adds the lines in
 * curve order, so lines_[k] belongs to curves_[k]. ReplaceCurve, RedrawLines and ItemReadout all
 * rely on that pairing by index. ReplaceCurve changes one curve's data, found by object name, and
 * redraws.
 */
#include "view/termsplot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <QLineSeries>

#include "messages/plotmessages.h"
#include "plotmath/axisrange.h"
#include "view/plotlegend.h"

TermsPlot::TermsPlot(std::vector<TermsCurve> curves, double precision,
                     const QString& precisionDescription, QWidget* parent)
    : ItemPlot(parent), curves_(std::move(curves)) {
    std::vector<double> ns;
    std::vector<double> all;
    // The count comes from the first curve alone. With no curves there are no indices.
    for (int n = 1; n <= static_cast<int>(ItemCount()); ++n) {
        ns.push_back(n);
    }
    for (const TermsCurve& curve : curves_) {
        all.insert(all.end(), curve.magnitudes.begin(), curve.magnitudes.end());
    }
    x_.emplace(QStringLiteral("Номер члена n"), DataRange(ns),
               AxisRange{0, static_cast<double>(ns.size() + 1)}, AxisScale::Linear, Qt::Horizontal);
    y_.emplace(QStringLiteral("Модуль, лог. шкала"), DecadeRange(all, precision), PositiveDecades(),
               AxisScale::Decades, Qt::Vertical);
    AddAxes();
    for (const TermsCurve& curve : curves_) {
        QLineSeries* line = AddLine(curve.objectName, curve.name, curve.pen, Side::Left,
                                    curve.markers ? Points::Everywhere : Points::AtLonePoint);
        SetLineDescription(line, curve.description);
        lines_.push_back(line);
    }
    AddPrecisionLine(precision, Side::Left, precisionDescription);
    FinishLines();
    ApplyPalette();
    ResetZoom();
}

TermsPlot::~TermsPlot() = default;

std::size_t TermsPlot::ItemCount() const {
    return curves_.empty() ? 0 : curves_.front().magnitudes.size();
}

void TermsPlot::ReplaceCurve(const char* objectName, std::vector<double> magnitudes,
                             const QString& name, const QString& description) {
    // strcmp compares the names' text, not their pointers. Only the first curve with that name is
    // changed, and a name no curve has changes nothing.
    const auto found = std::ranges::find_if(curves_, [objectName](const TermsCurve& curve) {
        return std::strcmp(curve.objectName, objectName) == 0;
    });
    if (found == curves_.end()) {
        return;
    }
    const auto k = static_cast<size_t>(found - curves_.begin());
    curves_[k].magnitudes = std::move(magnitudes);
    curves_[k].name = name;
    curves_[k].description = description;
    lines_[k]->setName(name);
    SetLineDescription(lines_[k], description);
    Redraw();
}

void TermsPlot::RedrawLines() {
    // The foot of the whole y range, where InDecades places magnitudes of 0.
    const double floor = y_->Whole().low;
    for (size_t k = 0; k < curves_.size(); ++k) {
        const std::vector<double> decades = InDecades(curves_[k].magnitudes, floor);
        QList<QPointF> points;
        for (size_t i = 0; i < decades.size(); ++i) {
            // Magnitude i is drawn at n = i + 1.
            points.append(QPointF(x_->Mapping().ToPlot(static_cast<double>(i + 1)),
                                  y_->Mapping().ToPlot(decades[i])));
        }
        lines_[k]->replace(points);
    }
}

QString TermsPlot::ItemReadout(std::size_t item) const {
    std::vector<NamedValue> values;
    for (size_t k = 0; k < curves_.size(); ++k) {
        const std::vector<double>& magnitudes = curves_[k].magnitudes;
        // Hidden lines, and curves too short to reach this item, are left out of the readout. Item
        // 0 is told as n = 1.
        if (lines_[k]->isVisible() && item < magnitudes.size()) {
            values.push_back({curves_[k].name.toStdString(), magnitudes[item]});
        }
    }
    return QString::fromStdString(TermsReadout(static_cast<int>(item) + 1, values));
}

std::size_t TermsPlot::ItemAt(QPointF position) const {
    return ItemAtWholeX(position);
}
