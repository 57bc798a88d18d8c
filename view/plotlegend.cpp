/*
 * Builds the legend as one check box per series, each iconed with a short stroke in the series'
 * pen and placed in a wrapping flow layout. Toggling a box sets its series' visibility, and
 * renaming a series relabels its box. Each series' description is stored as a dynamic Qt property
 * on the series itself, and the legend reads it back for the tooltip and the accessible
 * description.
 */
#include "view/plotlegend.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>

#include "accessibility/accessiblerole.h"
#include "dialogues/dialoguelayout.h"
#include "view/flowlayout.h"

namespace {

// SetLineDescription and LineDescription must both use this property name, or descriptions are
// written where they are never read.
constexpr char kDescriptionProperty[] = "lineDescription";

// A short stretch of the line, in its pen, for the check box's icon.
QIcon Swatch(const QPen& pen, int height, qreal pixelRatio) {
    // The pixmap is sized in device pixels and then tagged with the ratio, so it lays out at
    // kLegendSwatchWidth by `height` logical pixels; e.g. 24×16 at ratio 2 is 48×32 real pixels.
    QPixmap pixmap(QSize(kLegendSwatchWidth, height) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen shown = pen;
    // Only the copy is widened: a hairline series still shows a visible two-pixel stroke in the
    // icon, while the series keeps its own pen.
    shown.setWidthF(std::max<qreal>(pen.widthF(), 2));
    painter.setPen(shown);
    painter.drawLine(QPointF(1, height / 2.0), QPointF(kLegendSwatchWidth - 1, height / 2.0));
    return {pixmap};
}

}  // namespace

PlotLegend::PlotLegend(const std::vector<QLineSeries*>& lines, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("legend"));
    SetAccessibleRole(this, QAccessible::Grouping);
    setAccessibleName(QStringLiteral("Легенда графика"));
    auto* layout = new FlowLayout(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (QLineSeries* line : lines) {
        auto* box = new QCheckBox(line->name(), this);
        box->setObjectName(QStringLiteral("show") + line->objectName());
        box->setChecked(line->isVisible());
        // The icon's height follows the font's, so the stroke stays level with the text at any
        // type size.
        box->setIcon(Swatch(line->pen(), fontMetrics().height(), devicePixelRatioF()));
        box->setIconSize(QSize(kLegendSwatchWidth, fontMetrics().height()));
        box->setToolTip(LineDescription(line));
        box->setAccessibleDescription(LineDescription(line) +
                                      QStringLiteral(" Флажок показывает или скрывает линию."));
        connect(box, &QCheckBox::toggled, line, &QLineSeries::setVisible);
        // Qt drops this connection when either the box (the context) or the series is destroyed,
        // so the captured pointers are never used after either is gone.
        connect(line, &QLineSeries::nameChanged, box, [box, line] { box->setText(line->name()); });
        layout->addWidget(box);
    }
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        SizeIndicatorToType(box);
    }
}

void PlotLegend::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A non-positive answer means no height-for-width is known, and the minimum is left alone. For
    // example, if a narrowing width makes the rows wrap from two rows of 20 to three, the minimum
    // rises from 40 to 60.
    const int needed = heightForWidth(width());
    if (needed > 0 && needed != minimumHeight()) {
        setMinimumHeight(needed);
    }
}

void SetLineDescription(QLineSeries* line, const QString& description) {
    line->setProperty(kDescriptionProperty, description);
}

// A series never given a description has no such property, and the invalid QVariant converts to an
// empty string, so its tooltip is empty.
QString LineDescription(const QLineSeries* line) {
    return line->property(kDescriptionProperty).toString();
}
