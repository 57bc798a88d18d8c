/*
 * Builds what a screen reader is told of the plots. PlotSummary joins the line names, the axis
 * ranges from ShownRanges, the points without guaranteed precision, the sweep note and the chosen
 * point. PointReadout, TermsReadout and TaylorReadout tell the values at one point, and
 * GoodIntervalText with TaylorSummary describe the Taylor page. Numbers go through the numtext and
 * textout formatters, so a readout reuses the form the coordinates text prints where that form is
 * short and tells the value.
 */
#include "messages/plotmessages.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "evaluation/sweep.h"
#include "messages/counts.h"
#include "numtext/formatnumber.h"
#include "textout/compactnumber.h"
#include "textout/shorttext.h"

namespace {

// The longest number a readout shows as the coordinates text prints it.
constexpr size_t kLongestReadoutNumber = 24;
// The digits used for errors and term values in readouts; an x or y too long to show as printed
// gets four more, 8 in all.
constexpr int kReadoutDigits = 4;
// A digits axis reaches a little beyond the most digits a value can have.
constexpr double kMostDigitsTold = 17;

// A number for the readout: `printed`, as the coordinates text prints it,
// where that is short and tells the value; else the value in the compact
// form, exact where the text would show a nonzero value as 0, with a few
// digits where it is long.
std::string ReadoutNumber(const std::string& printed, double value) {
    // A true 0 is let through, because its printed 0 is right and keeps the coordinates text's
    // form.
    if (value != 0 && ShowsZero(printed)) {
        return ShortestCompact(value);
    }
    return printed.size() <= kLongestReadoutNumber ? printed
                                                   : CompactNumber(value, kReadoutDigits + 4);
}

// ShortNumber, and "0" where there is no finite number to tell.
std::string Short(double value) {
    return std::isfinite(value) ? ShortNumber(value) : "0";
}

// Ten to a decade: "1e-18".
std::string PowerOfTen(double decade) {
    const double rounded = std::round(decade);
    // Worked: a decade of -18 is within 1e-9 of a whole number and gives "1e-18". A decade of -3.5
    // is not, so it gives ShortNumber of 10^-3.5.
    if (std::fabs(decade - rounded) < 1e-9) {
        return "1e" + std::to_string(static_cast<long>(rounded));
    }
    return Short(std::pow(10.0, decade));
}

}  // namespace

std::string ShownRanges(const PlotFacts& facts) {
    std::string text =
        facts.magnitudeLogarithmic ? "По оси |x| (логарифмическая шкала) от " : "По оси x от ";
    text += Short(facts.xLow) + " до " + Short(facts.xHigh) + ", по оси y от " + Short(facts.yLow) +
            " до " + Short(facts.yHigh);
    // The text clamps the digits range: a low below 0 is told as 0, and a high above 17 is told as
    // 17.
    if (facts.digitsShown) {
        const auto [low, high] = *facts.digitsShown;
        return text + ", верных знаков от " + Short(std::max(low, 0.0)) + " до " +
               Short(std::min(high, kMostDigitsTold)) + ".";
    }
    return text + ", погрешность от " + PowerOfTen(facts.errorLowDecade) + " до " +
           PowerOfTen(facts.errorHighDecade) + ".";
}

std::string PlotSummary(const PlotFacts& facts) {
    std::string text = "График. Нарисовано: ";
    for (size_t i = 0; i < facts.lines.size(); ++i) {
        text += (i > 0 ? ", " : "") + facts.lines[i];
    }
    if (facts.lines.empty()) {
        text += "ничего";
    }
    text += ". " + ShownRanges(facts);
    if (facts.series) {
        // The precision count is told only for series runs. Zero points gets a sentence of its own
        // instead of "в 0 точках".
        text += facts.notGuaranteed == 0
                    ? " Точность гарантирована во всех точках."
                    : " Точность не гарантирована " + AtPoints(facts.notGuaranteed) + " из " +
                          GroupedCount(static_cast<std::uint64_t>(facts.lineCount)) + ".";
    }
    if (!facts.sweep.empty()) {
        text += " " + facts.sweep;
    }
    if (!facts.point.empty()) {
        text += " Выбрана точка: " + facts.point + ".";
    }
    return text +
           " Стрелки выбирают точку, плюс и минус увеличивают и уменьшают, Home показывает весь "
           "график.";
}

std::string PointReadout(const PointFacts& facts) {
    std::string x;
    AppendAbscissaText(x, facts.x);
    std::string y;
    AppendValueText(y, facts.y, facts.choice);
    // x and y are first printed by the coordinates text's formatters, with y in the run's formula
    // choice, so the readout matches the table where it can.
    std::string text = "x = " + ReadoutNumber(x, facts.x);
    text += "; y = " + ReadoutNumber(y, facts.y);
    // y* gets 17 significant digits, which is enough to tell any double apart from its neighbours.
    text += "; точное = " + CompactNumber(facts.exact, 17);
    if (facts.seriesError) {
        text += "; |ряд − точное| = " + CompactNumber(*facts.seriesError, kReadoutDigits);
    }
    text += "; |формула − точное| = " + CompactNumber(facts.closedFormError, kReadoutDigits);
    const char* separator = "; верных знаков: ";
    for (const NamedValue& digits : facts.digits) {
        text += separator + digits.name + " " + DigitsText(digits.value);
        // After the first entry the separator becomes a comma, so the heading is written only
        // once.
        separator = ", ";
    }
    return text;
}

std::string TermsReadout(int n, const std::vector<NamedValue>& values) {
    std::string text = "n = " + std::to_string(n);
    for (const NamedValue& value : values) {
        text += "; " + value.name + " = " + CompactNumber(value.value, kReadoutDigits);
    }
    return text;
}

std::string TaylorName(int n) {
    static constexpr const char* kDigits[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    std::string name = "S";
    // Each decimal digit of n picks its subscript character: 20 gives "₂" and then "₀".
    for (const char digit : std::to_string(n)) {
        name += kDigits[digit - '0'];
    }
    return name;
}

std::string GoodIntervalText(int n, double radius, double reach, Measure measure) {
    const bool series = measure == Measure::Precision;
    const std::string within =
        TaylorName(n) + (series ? " в пределах точности" : " в пределах допуска");
    // Worked: a radius of 1.3977 with a reach of 6 gives "при |x| ≤ 1.398". A radius of 6 or more
    // gives the whole-interval sentence, and a radius of 0 or less gives the failing sentence.
    if (radius >= reach) {
        return within + " на всём отрезке, |x| ≤ " + CompactNumber(reach, kReadoutDigits);
    }
    if (radius <= 0) {
        return TaylorName(n) + (series ? " не в пределах точности" : " не в пределах допуска") +
               " уже рядом с 0";
    }
    return within + " при |x| ≤ " + CompactNumber(radius, kReadoutDigits);
}

std::string TaylorReadout(int n, double x, std::optional<double> sum, double exact) {
    const std::string name = TaylorName(n);
    std::string text = "x = " + CompactNumber(x, 8) + "; " + name + "(x) = ";
    // A missing sum is one that left the finite numbers; it is told in words, and its error is not
    // given.
    if (sum) {
        AppendShortestNumber(text, *sum);
    } else {
        text += "вне диапазона чисел";
    }
    text += "; y* = ";
    // S_n(x) and y* are written whole, in the shortest text that reads back as the same value,
    // while x is cut to 8 digits.
    AppendShortestNumber(text, exact);
    if (sum) {
        text += "; |" + name + " − y*| = " + CompactNumber(std::fabs(*sum - exact), kReadoutDigits);
    }
    return text;
}

std::string TaylorSummary(int n, double low, double high, const std::string& interval) {
    return "Многочлены Тейлора. Нарисованы y* и " + TaylorName(n) + " на отрезке x от " +
           CompactNumber(low, 8) + " до " + CompactNumber(high, 8) +
           ", бледнее\u00a0— меньшие n. " + interval +
           ". Стрелки влево и вправо меняют n, плюс и минус увеличивают, Home показывает весь "
           "график.";
}
