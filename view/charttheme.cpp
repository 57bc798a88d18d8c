/*
 * Colour arithmetic for themed charts: channels are linearised as sRGB defines it, then weighed
 * into a relative luminance for contrast ratios, or carried through XYZ into L*a*b* for perceived
 * distance. LineColourFor and FocusRingColour use the contrast against the palette's base to pick
 * readable colours. ThemeChart paints the chart and its axes from the palette's base, text and mid
 * colours.
 */
#include "view/charttheme.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QAbstractAxis>
#include <QChart>
#include <QColor>
#include <QPalette>

namespace {

// The relative luminance of a colour channel of 0 to 1.
double Linear(double channel) {
    // The 0.03928 cutoff and the 2.4 power undo sRGB's gamma; a channel of 0.5 linearises to about
    // 0.214.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

// `colour` moved a share `towards` of the way to `target`.
QColor Mixed(const QColor& colour, const QColor& target, double towards) {
    // Mixes the gamma-encoded channels, not linear light: a towards of 0 returns the colour and 1
    // the target.
    const auto mix = [towards](float from, float to) {
        return static_cast<float>(from + (to - from) * towards);
    };
    return QColor::fromRgbF(mix(colour.redF(), target.redF()),
                            mix(colour.greenF(), target.greenF()),
                            mix(colour.blueF(), target.blueF()));
}

}  // namespace

double ColourDistance(const QColor& a, const QColor& b) {
    // sRGB to XYZ (D65) to L*a*b*.
    const auto lab = [](const QColor& colour) {
        const double r = Linear(colour.redF());
        const double g = Linear(colour.greenF());
        const double b = Linear(colour.blueF());
        const auto f = [](double t) {
            // Near zero a straight line replaces the cube root, as CIE L*a*b* defines it.
            return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116;
        };
        const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
        const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
        const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
        return std::array<double, 3>{116 * y - 16, 500 * (x - y), 200 * (y - z)};
    };
    const std::array<double, 3> first = lab(a);
    const std::array<double, 3> second = lab(b);
    return std::hypot(first[0] - second[0], first[1] - second[1], first[2] - second[2]);
}

bool IsDark(const QPalette& palette) {
    // Compares lightness, not luminance: a palette whose base is darker than its text counts as
    // dark, whatever its window colour.
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    // The 0.05 added to each side keeps the ratio finite for black: black on white gives 1.05 /
    // 0.05 = 21.
    return (lighter + 0.05) / (darker + 0.05);
}

QColor LineColourFor(const QColor& colour, const QPalette& palette) {
    if (!IsDark(palette)) {
        return colour;
    }
    const QColor base = palette.color(QPalette::Base);
    constexpr int kSteps = 20;
    // Step 0 tries the colour itself, then each step moves a twentieth further towards white; the
    // first that reaches kGraphicsContrast against the base wins, and if even white fails the
    // palette's text colour is used.
    for (int step = 0; step <= kSteps; ++step) {
        const QColor lighter = Mixed(colour, Qt::white, static_cast<double>(step) / kSteps);
        if (ContrastRatio(lighter, base) >= kGraphicsContrast) {
            return lighter;
        }
    }
    return palette.color(QPalette::Text);
}

QColor FocusRingColour(const QPalette& palette) {
    const QColor highlight = palette.color(QPalette::Highlight);
    return ContrastRatio(highlight, palette.color(QPalette::Base)) >= kGraphicsContrast
               ? highlight
               : palette.color(QPalette::Text);
}

void ThemeChart(QChart* chart, const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor grid = Mixed(base, text, 0.2);  // nearer the base than the text
    chart->setBackgroundBrush(base);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setTitleBrush(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(palette.color(QPalette::Mid));
        axis->setGridLineColor(grid);
        axis->setShadesVisible(false);
    }
}
