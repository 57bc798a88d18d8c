/*
 * Base for every plot built on QChartView. Wheel, drag, double-click, click, pointer-move and key
 * input become calls to zoom and pointer hooks that subclasses provide; calls made from input go
 * through Guarded, which turns a std::exception into a PointerAt message. The view paints a focus
 * ring over the chart, and on a palette change it rethemes the chart and recolours each series
 * from the colour KeepLineColours recorded. For a picture it temporarily resizes the chart to the
 * picture's shape, draws it, and restores it.
 */
#include "view/plotview.h"

#include <cmath>
#include <exception>

#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>

#include "accessibility/accessiblerole.h"
#include "messages/actionmessages.h"
#include "qttext/qttext.h"
#include "view/charttheme.h"
#include "view/plotpicture.h"

PlotView::PlotView(QWidget* parent)
    : QChartView(new QChart, parent),
      rubberBand_(new QRubberBand(QRubberBand::Rectangle, viewport())) {
    chart()->legend()->hide();  // PlotLegend beside the plot lists the lines whole
    SetAccessibleRole(this, QAccessible::Chart);
    setAccessibleName(QStringLiteral("График"));
    SetAccessibleRole(viewport(), QAccessible::Canvas);
    viewport()->setAccessibleName(QStringLiteral("Область графика"));
    rubberBand_->setAccessibleName(QStringLiteral("Рамка увеличения"));
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing);
    // Tracking makes mouseMoveEvent arrive with no button held, so PointerMoved can update the
    // readout.
    viewport()->setMouseTracking(true);
}

PlotView::~PlotView() = default;

QLineSeries* PlotView::Line(const char* objectName) const {
    for (QLineSeries* line : Lines()) {
        // With duplicate names, the first match in Lines() order wins.
        if (line->objectName() == QLatin1String(objectName)) {
            return line;
        }
    }
    return nullptr;
}

std::vector<QLineSeries*> PlotView::ShownLines() const {
    std::vector<QLineSeries*> shown = Lines();
    std::erase_if(shown, [](const QLineSeries* line) { return !line->isVisible(); });
    return shown;
}

void PlotView::DrawImage(QPainter& painter, QSize size) const {
    // A picture of another shape than the plot on screen (a page) has the
    // chart laid out at its own shape while it is drawn, and back.
    QChart* drawn = chart();
    const QSizeF shown = drawn->size();
    // For example, an 800×600 picture with a 40-pixel legend lays the chart out at 800×560.
    const QSizeF wanted(size.width(), size.height() - LegendHeight(size.width()));
    // A picture at the chart's current size skips both relayouts.
    const bool reshaped = wanted != shown;
    if (reshaped) {
        drawn->resize(wanted);
        // Activating the layout places the chart's items at the new size before the scene is
        // rendered.
        drawn->layout()->activate();
    }
    DrawPlotPicture(painter, size, *drawn, ShownLines());
    if (reshaped) {
        drawn->resize(shown);
        drawn->layout()->activate();
    }
}

QSize PlotView::ImageSize() const {
    // Adding the legend height below the viewport means that DrawImage, given this size, asks for
    // a chart exactly the size of the viewport.
    return {viewport()->width(), viewport()->height() + LegendHeight(viewport()->width())};
}

int PlotView::LegendHeight(int width) const {
    return PictureLegendHeight(*chart(), ShownLines(), width);
}

void PlotView::KeepLineColours() {
    // The list is cleared first, so a second call does not record any series twice.
    colours_.clear();
    for (QLineSeries* line : Lines()) {
        colours_.emplace_back(line, line->pen().color());
    }
}

void PlotView::ApplyPalette() {
    const QPalette colours = palette();
    ThemeChart(chart(), colours);
    // Each series starts from its recorded colour, not from its current one, so switching between
    // light and dark palettes does not compound adjustments.
    for (const auto& [line, colour] : colours_) {
        QPen pen = line->pen();
        pen.setColor(LineColourFor(colour, colours));
        line->setPen(pen);
    }
}

bool PlotView::Guarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception&) {
        // Memory ran out redrawing: say so where the readout is, and go on.
        emit PointerAt(ShownText(kActionOutOfMemory).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        return false;
    }
}

void PlotView::PointerMoved(QPointF /*position*/) {}

void PlotView::Clicked(QPointF /*position*/) {}

std::optional<std::function<void()>> PlotView::KeyAction(int /*key*/) {
    return std::nullopt;
}

void PlotView::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ApplyPalette();
    }
}

void PlotView::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    // paintEvent draws the ring only while the view has focus, so a repaint is needed whenever
    // focus arrives or leaves.
    viewport()->update();  // the ring
}

void PlotView::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    viewport()->update();
}

void PlotView::paintEvent(QPaintEvent* event) {
    // The ring round the plot while it has the keyboard, in logical pixels.
    constexpr int kFocusRingWidth = 2;
    // The chart is painted first, so the ring lies on top of it.
    QChartView::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(viewport());
    painter.setPen(QPen(FocusRingColour(palette()), kFocusRingWidth));
    // Insetting by half the pen width, plus one on the right and bottom (a QRect's right and
    // bottom edges are inclusive), keeps the two-pixel stroke within the viewport.
    const int inset = kFocusRingWidth / 2;
    painter.drawRect(viewport()->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

void PlotView::keyPressEvent(QKeyEvent* event) {
    const std::optional<std::function<void()>> action = KeyAction(event->key());
    if (!action) {
        QChartView::keyPressEvent(event);
        return;
    }
    Guarded(*action);
    event->accept();
}

void PlotView::wheelEvent(QWheelEvent* event) {
    constexpr int kWheelNotch = 120;
    // Each notch is 120 units. One notch up gives 0.8, two give 0.64, and one down gives 1.25. A
    // purely horizontal scroll gives 0 and does nothing, but is still accepted.
    const double notches = event->angleDelta().y() / static_cast<double>(kWheelNotch);
    if (notches != 0) {
        Guarded([&] { ZoomAbout(event->position(), std::pow(kWheelZoom, notches)); });
    }
    event->accept();
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event) {
    Guarded([this] { ResetZoom(); });
    event->accept();
}

void PlotView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QChartView::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragStart_ = event->position().toPoint();
    // The band starts at zero size at the press point and grows as the mouse moves.
    rubberBand_->setGeometry(QRect(dragStart_, QSize()));
    rubberBand_->show();
    event->accept();
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        rubberBand_->setGeometry(QRect(dragStart_, event->position().toPoint()).normalized());
    }
    Guarded([&] { PointerMoved(event->position()); });
    event->accept();
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
    // A dragged rectangle smaller than this, in pixels, is a click.
    constexpr int kSmallestDrag = 4;
    // Releases of other buttons, and left releases without a press seen here, go to the base
    // class.
    if (event->button() != Qt::LeftButton || !dragging_) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    rubberBand_->hide();
    const QRect area = QRect(dragStart_, event->position().toPoint()).normalized();
    // Both sides must reach 4 pixels. For example, a 10×2 rectangle counts as a click at the
    // release point.
    if (area.width() >= kSmallestDrag && area.height() >= kSmallestDrag) {
        Guarded([&] { ZoomTo(area); });
    } else {
        Guarded([&] { Clicked(event->position()); });
    }
    event->accept();
}
