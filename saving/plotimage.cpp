/*
 * Renders a plot through the caller's draw callback into PNG, SVG or PDF bytes held in memory,
 * then writes them to a file in one atomic step. PlotImageBytes picks the builder. Each builder
 * points its paint device at a QBuffer over a QByteArray and paints through PaintOn.
 */
#include "saving/plotimage.h"

#include <string_view>

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "files/atomicfile.h"

namespace {

// The resolution given to the SVG and PDF devices, so that one logical pixel of `size` is one
// device unit at 96 to the inch.
constexpr int kLogicalDpi = 96;

// Paints the picture on `device`, antialiased.
void PaintOn(QPaintDevice& device, const std::function<void(QPainter&)>& draw) {
    // The painter ends when PaintOn returns, so the generator or writer has finished its output
    // before the caller reads the buffer.
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
}

QByteArray Png(QSize size, int scale, const std::function<void(QPainter&)>& draw) {
    // The image holds `size` times `scale` pixels, but its device pixel ratio lets the painter
    // still see `size` logical pixels. For example, 400×300 at scale 2 gives 800×600 pixels.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage's pixels are uninitialized, so without this fill they would show wherever
    // `draw` paints nothing.
    image.fill(Qt::white);
    PaintOn(image, draw);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(QSize size, const std::function<void(QPainter&)>& draw, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kLogicalDpi);
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("Табулирование функций"));
    PaintOn(generator, draw);
    return bytes;
}

QByteArray Pdf(QSize size, const std::function<void(QPainter&)>& draw, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Табулирование функций"));
    writer.setResolution(kLogicalDpi);
    // One page the plot's own size: 96 logical pixels to the inch, 72 points.
    const QSizeF points = QSizeF(size) * 72.0 / kLogicalDpi;
    // With no margins the printable area is the whole page. For example, 800×600 logical pixels
    // become a page of 600×450 points.
    writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    PaintOn(writer, draw);
    return bytes;
}

}  // namespace

QByteArray PlotImageBytes(PlotFormat format, QSize size, int scale,
                          const std::function<void(QPainter&)>& draw, const QString& title) {
    switch (format) {
        case PlotFormat::Png:
            return Png(size, scale, draw);
        case PlotFormat::Svg:
            return Svg(size, draw, title);
        case PlotFormat::Pdf:
            // Pdf leaves the switch, and it and any other value reach the Pdf call below.
            break;
    }
    return Pdf(size, draw, title);
}

QString WritePlotImage(const QString& path, PlotFormat format, QSize size, int scale,
                       const std::function<void(QPainter&)>& draw, const QString& title) {
    const QByteArray bytes = PlotImageBytes(format, size, scale, draw, title);
    // The cause from WriteFileAtomically is returned as it is, empty on success.
    return WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}
