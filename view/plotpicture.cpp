/*
 * Lays out and paints a plot picture: the chart's scene rendered into the upper part, and a strip
 * below with an entry per series, made of a stroke and a name. LegendPlaces is the single layout
 * that both PictureLegendHeight and DrawPlotPicture use, so for the same series, font and width,
 * the height reserved matches the entries drawn.
 */
#include "view/plotpicture.h"

#include <cmath>

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>

#include "view/plotlegend.h"

namespace {

constexpr int kLegendGap = 16;

// Where each line's legend entry goes in a strip `width` pixels wide: left to
// right, wrapping.
std::vector<QRectF> LegendPlaces(const std::vector<QLineSeries*>& lines, const QFontMetricsF& font,
                                 double width) {
    std::vector<QRectF> places;
    // Each row is 1.4 line spacings tall, which leaves room above and below the text.
    const double height = font.lineSpacing() * 1.4;
    double x = kLegendGap;
    double y = 0;
    for (const QLineSeries* line : lines) {
        const double entry = kLegendSwatchWidth + 6 + font.horizontalAdvance(line->name());
        // An entry wraps only when its row already holds one. With a strip 300 wide and entries
        // 120 wide, the entries go at x = 16 and 152 (152 + 120 ≤ 284); the third would reach 408,
        // so it starts a new row at 16. A lone entry wider than the strip stays on its own row.
        if (x > kLegendGap && x + entry > width - kLegendGap) {
            x = kLegendGap;
            y += height;
        }
        places.emplace_back(x, y, entry, height);
        x += entry + kLegendGap;
    }
    return places;
}

}  // namespace

int PictureLegendHeight(const QChart& chart, const std::vector<QLineSeries*>& lines, int width) {
    const QFontMetricsF font(chart.font());
    const std::vector<QRectF> places = LegendPlaces(lines, font, width);
    // With no series the strip takes no height; otherwise it takes the bottom of the last row plus
    // half a line spacing, rounded up.
    return places.empty()
               ? 0
               : static_cast<int>(std::ceil(places.back().bottom() + font.lineSpacing() * 0.5));
}

void DrawPlotPicture(QPainter& painter, QSize size, const QChart& chart,
                     const std::vector<QLineSeries*>& lines) {
    const int legend = PictureLegendHeight(chart, lines, size.width());
    const QRectF chartArea(0, 0, size.width(), size.height() - legend);
    // The whole picture, legend strip included, gets the chart's background, so no part is left
    // transparent.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), chart.backgroundBrush());
    // The chart's scene rectangle is scaled into the area above the strip.
    chart.scene()->render(&painter, chartArea, chart.sceneBoundingRect());
    const QFontMetricsF font(chart.font());
    const std::vector<QRectF> places = LegendPlaces(lines, font, size.width());
    painter.setFont(chart.font());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Places are relative to the strip's top, so they are shifted down by the chart area's
        // height; index i of places belongs to series i.
        const QRectF place = places[i].translated(0, chartArea.bottom());
        const double middle = place.center().y();
        painter.setPen(lines[i]->pen());
        painter.drawLine(QPointF(place.left(), middle),
                         QPointF(place.left() + kLegendSwatchWidth, middle));
        // The names take the label colour of the chart's hidden legend.
        painter.setPen(chart.legend()->labelColor());
        painter.drawText(QRectF(place.left() + kLegendSwatchWidth + 6, place.top(),
                                place.width() - kLegendSwatchWidth - 6, place.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]->name());
    }
}
