/*
 * Draws, for each method in kMethods and for lg κ, the correct digits against x over a run's
 * range. The constructor picks a linear axis or a decade axis of |x|, adds one line per method
 * plus the condition line, and attaches a legend description to each. RedrawLines clips the shown
 * x range to the run, asks ComparisonAbscissas for one abscissa per device pixel column, and
 * resamples through SampleComparison only when those abscissas change. ItemAt, ItemStride and
 * ItemReadout all read samples_, so the pointer's readout and the key steps always refer to the
 * samples last drawn.
 */
#include "view/comparisonplot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QLineSeries>

#include "analysis/exactvalue.h"
#include "qttext/qttext.h"
#include "textout/compactnumber.h"
#include "view/charttheme.h"
#include "view/plotlegend.h"

namespace {

// The object name, pen and legend description of one method's line.
struct MethodLook {
    const char* objectName;
    QPen pen;
    const char* description;
};

// In the order of kMethods.
const MethodLook& LookOf(std::size_t m) {
    using namespace line_colours;
    // Indexed by m < kMethodCount; the order must match kMethods, since the constructor pairs
    // looks[m] with kMethods[m].
    static const MethodLook looks[] = {
        {"seriesDigits", QPen(kBlue, 2),
         "Ряд, просуммированный до заданной точности: точен около 0, а при больших |x| члены "
         "велики и, сокращаясь, уносят знаки."},
        {"closedFormDigits", QPen(kBluishGreen, 2),
         "Формула программы: около 0 и около kπ вычитание (cos x)^2 − 1 почти равных чисел "
         "уносит знаки, хотя задача там обусловлена хорошо."},
        {"doubleAngleDigits", QPen(kVermilion, 1.2, Qt::DashLine),
         "Та же беда, что у формулы: cos 2x близок к 1 около 0 и kπ."},
        {"sineSquaredDigits", QPen(kReddishPurple, 1.5),
         "−2 sin²x ничего не вычитает: верна почти до всех 16 знаков при любом x."},
        {"reducedDigits", QPen(kSkyBlue, 1.5),
         "Ряд в точке r = x − kπ: его члены малы, и знаки не теряются."},
        {"compensatedDigits", QPen(kOrange, 1.5, Qt::DotLine),
         "Те же члены, сложенные с поправкой: не лучше ряда там, где ошибка в самих больших "
         "членах."},
    };
    return looks[m];
}

}  // namespace

// A logarithmic axis is refused when smallest is 0 (log10 of 0 is −infinity) or when it is not
// below the largest |x| (the decade range would have no width); run −2 to 30 with smallest 1e-10
// gets one, smallest 30 does not.
ComparisonPlot::ComparisonPlot(AxisRange run, double smallest, double precision, bool logarithmic,
                               QWidget* parent)
    : ItemPlot(parent),
      run_(run),
      smallest_(smallest),
      precision_(precision),
      logarithmic_(logarithmic && smallest > 0 &&
                   smallest < std::max(std::fabs(run.low), std::fabs(run.high))) {
    if (logarithmic_) {
        // The axis holds decades: for smallest 1e-10 and run −2 to 30 it spans −10 to lg 30 ≈
        // 1.48, and AbscissaOf turns an axis value back into x.
        const AxisRange decades{std::log10(smallest_),
                                std::log10(std::max(std::fabs(run_.low), std::fabs(run_.high)))};
        x_.emplace(QStringLiteral("|x|, лог. шкала"), decades, decades, AxisScale::Decades,
                   Qt::Horizontal);
    } else {
        const double ends[] = {run_.low, run_.high};
        const AxisRange whole = DataRange(ends);
        x_.emplace(QStringLiteral("x"), whole, whole, AxisScale::Linear, Qt::Horizontal);
    }
    y_.emplace(QStringLiteral("Верных знаков"), kDigitsAxisRange, kDigitsAxisRange,
               AxisScale::Linear, Qt::Vertical);
    AddAxes();
    for (std::size_t m = 0; m < kMethodCount; ++m) {
        methods_[m] = AddLine(LookOf(m).objectName, QtText(MethodName(kMethods[m])), LookOf(m).pen);
        SetLineDescription(methods_[m], QtText(LookOf(m).description));
    }
    condition_ = AddLine("logCondition", QStringLiteral("lg κ(x)"),
                         QPen(line_colours::kGrey, 1, Qt::DashDotLine));
    SetLineDescription(
        condition_, QStringLiteral("Десятичный логарифм числа обусловленности κ(x) = |2x·ctg x|: "
                                   "сколько знаков потеряет даже точный способ, если x "
                                   "округлён. Около 0 это lg 2 ≈ 0.3; велико лишь около kπ."));
    FinishLines();
    ApplyPalette();
    ResetZoom();
}

ComparisonPlot::~ComparisonPlot() = default;

// On a decade axis every abscissa comes out positive: axis value −3 gives x = 0.001.
double ComparisonPlot::AbscissaOf(double axisValue) const {
    return logarithmic_ ? std::pow(10.0, axisValue) : axisValue;
}

// The sign is dropped, so x and −x fall at the same place on a decade axis.
double ComparisonPlot::AxisValueOf(double x) const {
    return logarithmic_ ? std::log10(std::fabs(x)) : x;
}

void ComparisonPlot::RedrawLines() {
    const AxisRange shown = x_->Shown();
    // Device pixels, not logical ones: a plot area 400 wide at ratio 1.5 gives 600 columns, and
    // never fewer than 2 even for a zero-width area.
    const int columns =
        std::max(2, static_cast<int>(chart()->plotArea().width() * devicePixelRatioF()));
    // No further than the run reaches: the digits are of the run's range.
    const double low = std::max(AbscissaOf(shown.low), logarithmic_ ? smallest_ : run_.low);
    const double high =
        std::min(AbscissaOf(shown.high),
                 logarithmic_ ? std::max(std::fabs(run_.low), std::fabs(run_.high)) : run_.high);
    // std::max(low, high) keeps the range from reversing when the shown range lies wholly past the
    // run's end, where high < low.
    const std::vector<double> xs =
        ComparisonAbscissas(low, std::max(low, high), columns, logarithmic_, smallest_);
    // A repaint at the same size and zoom yields equal abscissas, so the samples and the chosen
    // item are kept.
    if (xs != samples_.x) {  // else the samples stand: a redraw of the same columns
        ForgetChosenItem();  // the chosen sample is another x now
        samples_ = SampleComparison(xs, precision_);
    }
    // Samples without a value give no point; values beyond the digits axis are drawn at its edge,
    // e.g. 18.2 at 17.5.
    const auto plotted = [this](const std::vector<std::optional<double>>& values) {
        QList<QPointF> points;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i]) {
                const double y =
                    std::clamp(*values[i], kDigitsAxisRange.low, kDigitsAxisRange.high);
                points.append(QPointF(x_->Mapping().ToPlot(AxisValueOf(samples_.x[i])),
                                      y_->Mapping().ToPlot(y)));
            }
        }
        return points;
    };
    for (std::size_t m = 0; m < kMethodCount; ++m) {
        methods_[m]->replace(plotted(samples_.digits[m]));
    }
    condition_->replace(plotted(samples_.logCondition));
}

// lower_bound needs samples_.x in ascending order; it finds the first sample not below x, then
// steps back one when that runs past the end or the previous sample is strictly closer. With
// samples 1, 2, 4 and x = 2.9, it finds 4, but |2 − 2.9| = 0.9 < 1.1, so the answer is sample 1 (x
// = 2). On a tie the later sample wins.
std::size_t ComparisonPlot::ItemAt(QPointF position) const {
    const double x = AbscissaOf(ValueAt(position).x());
    const auto after = std::ranges::lower_bound(samples_.x, x);
    std::size_t i = static_cast<std::size_t>(after - samples_.x.begin());
    if (i == samples_.x.size() ||
        (i > 0 && std::fabs(samples_.x[i - 1] - x) < std::fabs(samples_.x[i] - x))) {
        // max(i, 1) keeps i from wrapping below 0 when it is 0.
        i = std::max<std::size_t>(i, 1) - 1;
    }
    return i;
}

// Integer division: 600 samples step by 6, and anything under 200 steps by 1.
std::size_t ComparisonPlot::ItemStride() const {
    // A key steps by a hundredth of the samples, at least one.
    return std::max<std::size_t>(1, samples_.x.size() / 100);
}

// Only visible curves are listed, joined by "; " after the first; a sample without a value shows a
// dash.
QString ComparisonPlot::ItemReadout(std::size_t i) const {
    std::string text = "x = " + ShortNumber(samples_.x[i]) + ", верных знаков:";
    const char* separator = " ";
    for (std::size_t m = 0; m < kMethodCount; ++m) {
        if (methods_[m]->isVisible()) {
            const std::optional<double>& digits = samples_.digits[m][i];
            text += separator + std::string(MethodName(kMethods[m])) + " " +
                    (digits ? DigitsText(*digits) : std::string("—"));
            separator = "; ";
        }
    }
    if (condition_->isVisible()) {
        const std::optional<double>& logCondition = samples_.logCondition[i];
        text += std::string(separator) + "lg κ " +
                (logCondition ? DigitsText(*logCondition) : std::string("—"));
    }
    return QtText(text);
}
