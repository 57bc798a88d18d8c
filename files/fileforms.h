#pragma once

#include <optional>

#include <QString>

// The forms a file's name asks for by its suffix.

// A plot as a file of its own: PNG (raster), SVG (vector, with a view box,
// so it scales) or PDF (vector, one page the plot's size).
enum class PlotFormat { Png, Svg, Pdf };

// The format a file name's suffix names, any case: ".png", ".svg", ".pdf".
//   PlotFormatOf("a.PNG") -> Png; PlotFormatOf("a.jpg") -> none
std::optional<PlotFormat> PlotFormatOf(const QString& path);

// The suffix a file of the format gets: "png", "svg", "pdf".
QString SuffixOf(PlotFormat format);
