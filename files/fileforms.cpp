#include "files/fileforms.h"

#include <QFileInfo>

std::optional<PlotFormat> PlotFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const PlotFormat format : {PlotFormat::Png, PlotFormat::Svg, PlotFormat::Pdf}) {
        if (suffix == SuffixOf(format)) {
            return format;
        }
    }
    return std::nullopt;
}

QString SuffixOf(PlotFormat format) {
    switch (format) {
        case PlotFormat::Png:
            return QStringLiteral("png");
        case PlotFormat::Svg:
            return QStringLiteral("svg");
        case PlotFormat::Pdf:
            break;
    }
    return QStringLiteral("pdf");
}
