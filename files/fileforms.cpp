/*
 * Maps plot file formats to and from file-name suffixes through a single table, so both directions
 * stay in step.
 */
#include "files/fileforms.h"

#include <algorithm>
#include <utility>

#include <QFileInfo>

namespace {

// Each format and the suffix that names it.
constexpr std::pair<PlotFormat, const char*> kPlotSuffixes[] = {
    {PlotFormat::Png, "png"},
    {PlotFormat::Svg, "svg"},
    {PlotFormat::Pdf, "pdf"},
};

}  // namespace

std::optional<PlotFormat> PlotFormatOf(const QString& path) {
    // QFileInfo's suffix is the text after the last dot, so "a.tar.PNG" gives Png and a name with
    // no dot gives none.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& [format, name] : kPlotSuffixes) {
        if (suffix == QLatin1String(name)) {
            return format;
        }
    }
    return std::nullopt;
}

QString SuffixOf(PlotFormat format) {
    // Png, Svg and Pdf each have an entry, so for them the search never reaches the table's end.
    const auto* found =
        std::ranges::find(kPlotSuffixes, format, &std::pair<PlotFormat, const char*>::first);
    return QString::fromLatin1(found->second);
}
