/*
 * Draws y*, the current Taylor polynomial S_n and up to five fainter lines for smaller n over a
 * run's x range, with a band shaded around 0 where S_n keeps within the tolerance. The constructor
 * builds the axes, then the shade, then the curves, and it finds the interval before the first
 * zoom reset draws anything. A change of n or tolerance goes through FindInterval, which sets
 * radius_, renews the accessible description and emits IntervalChanged, and then through Redraw.
 * RedrawLines samples only the x range shown, clipped to the run, and rebuilds the shade, so the
 * work per redraw depends on the plot's width and not on the run's length. pointerX_ keeps the
 * last pointer position, so the readout can be told again when n changes.
 */
#include "view/taylorplot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLineSeries>

#include "analysis/exactvalue.h"
#include "analysis/taylor.h"
#include "messages/plotmessages.h"
#include "plotmath/zoom.h"
#include "qttext/qttext.h"
#include "view/charttheme.h"
#include "view/plotlegend.h"

namespace {

// The shade of the interval where S_n keeps within the tolerance: the
// reduced series' colour, faint enough for the lines to read over it.
QColor ShadeColour() {
    // An alpha of 45 out of 255.
    QColor shade = line_colours::kBluishGreen;
    shade.setAlpha(45);
    return shade;
}

// The y range shown first: y* lies in [−2, 0].
constexpr AxisRange kUsefulHeight = {-4, 2};
// Values beyond this are drawn at it: far outside any range shown, and
// finite for the chart.
constexpr double kClip = 1e6;
// Curve points per device pixel column of the plot area.
constexpr int kSamplesPerColumn = 2;
constexpr double kLargest = std::numeric_limits<double>::max();
// The number of faint lines; EarlierDegrees yields at most this many n.
constexpr int kEarlierCount = 5;

}  // namespace

// most_ is declared before degree_, so it is clamped first: most 0 and degree 6 give most_ 1 and
// degree_ 1.
TaylorPlot::TaylorPlot(AxisRange run, int most, int degree, double tolerance, Measure measure,
                       QWidget* parent)
    : XyPlot(parent),
      run_(run),
      most_(std::clamp(most, 1, kMostTaylorDegree)),
      degree_(std::clamp(degree, 1, most_)),
      tolerance_(tolerance),
      measure_(measure) {
    x_.emplace(QStringLiteral("Абсцисса x"), DataRange(std::vector<double>{run.low, run.high}),
               AxisRange{-kLargest, kLargest}, AxisScale::Linear, Qt::Horizontal);
    // The y limit of ±kClip matches the clamp in Plotted, so no clipped point falls outside the
    // axis.
    y_.emplace(QStringLiteral("Значение"), kUsefulHeight, AxisRange{-kClip, kClip},
               AxisScale::Linear, Qt::Vertical);
    AddAxes();
    // The shade is added before the curves, which are drawn over it.
    AddShade();
    AddCurves();
    FinishLines();
    ApplyPalette();
    shade_->setBrush(ShadeColour());
    // radius_ must be known before ResetZoom triggers the first drawing of the shade.
    FindInterval();
    ResetZoom();
}

void TaylorPlot::AddShade() {
    shadeTop_ = new QLineSeries(chart());
    shadeFoot_ = new QLineSeries(chart());
    // The band lies between the two series. Each holds two points, at the band's left and right
    // ends, at the top and foot of the y range shown.
    shade_ = new QAreaSeries(shadeTop_, shadeFoot_);
    shade_->setObjectName(QStringLiteral("goodInterval"));
    shade_->setName(QStringLiteral("В пределах точности"));
    shade_->setPen(Qt::NoPen);
    chart()->addSeries(shade_);
    shade_->attachAxis(x_->Axis());
    shade_->attachAxis(y_->Axis());
}

void TaylorPlot::AddCurves() {
    for (int k = 0; k < kEarlierCount; ++k) {
        // Only the first faint line is named "earlier"; the other four share "earlierMore".
        earlier_.push_back(AddLine(k == 0 ? "earlier" : "earlierMore", QStringLiteral("Меньшие n"),
                                   QPen(line_colours::kSkyBlue, 1)));
    }
    // The first earlier line's entry shows or hides them all.
    for (QLineSeries* other : std::vector(earlier_.begin() + 1, earlier_.end())) {
        // Hiding or showing the first faint line from the legend carries the other four with it.
        connect(earlier_.front(), &QLineSeries::visibleChanged, other,
                [first = earlier_.front(), other] { other->setVisible(first->isVisible()); });
    }
    exact_ = AddLine("exact", QStringLiteral("y* = cos 2x − 1"), QPen(line_colours::kPaleGrey, 4));
    current_ = AddLine("taylor", QtText(TaylorName(degree_)), QPen(line_colours::kBlue, 2.2));
    SetLineDescription(exact_, QStringLiteral("Точное значение y* = cos 2x − 1 = −2·sin²x."));
    SetLineDescription(current_,
                       QStringLiteral("Многочлен Тейлора Sₙ(x) = T₁(x) + … + Tₙ(x), сложенный "
                                      "так же, как программа складывает ряд: те же члены, в "
                                      "том же порядке, в числах double. Поэтому при больших "
                                      "|x| в нём видно и округление, а не только отбрасывание."));
    SetLineDescription(earlier_.front(),
                       QStringLiteral("Несколько меньших n, бледнее: видно, как многочлены "
                                      "сходятся к y* и как растёт хороший отрезок."));
}

TaylorPlot::~TaylorPlot() = default;

// Three entries: the first faint line stands for all five.
std::vector<QLineSeries*> TaylorPlot::Lines() const {
    return {exact_, current_, earlier_.front()};
}

void TaylorPlot::ApplyPalette() {
    PlotView::ApplyPalette();
    // The earlier n fainter the further back, in the colour readable on the palette.
    for (size_t k = 0; k < earlier_.size(); ++k) {
        QColor colour = LineColourFor(line_colours::kSkyBlue, palette());
        // The alpha goes from 0.6 for the nearest n down to 0.24 for the fifth (k = 4).
        colour.setAlphaF(0.6F - 0.09F * static_cast<float>(k));
        QPen pen = earlier_[k]->pen();
        pen.setColor(colour);
        earlier_[k]->setPen(pen);
    }
}

std::vector<int> TaylorPlot::EarlierDegrees() const {
    std::vector<int> degrees;
    // n = 30 gives a stride of 5 and the n 25, 20, 15, 10, 5. n = 6 gives 5 down to 1, n = 3 gives
    // 2 and 1, and n = 1 gives none.
    const int stride = std::max(1, degree_ / (kEarlierCount + 1));
    for (int k = 1; k <= kEarlierCount && degree_ - k * stride >= 1; ++k) {
        degrees.push_back(degree_ - k * stride);
    }
    return degrees;
}

void TaylorPlot::SetDegree(int degree) {
    degree = std::clamp(degree, 1, most_);
    // An unchanged n returns before the redraw and the readout. The spin box's echo of a key press
    // relies on this.
    if (degree == degree_) {
        return;
    }
    degree_ = degree;
    current_->setName(QtText(TaylorName(degree_)));
    FindInterval();
    Redraw();
    TellReadout();  // whichever control chose n
}

void TaylorPlot::SetTolerance(double tolerance) {
    // No check here; ReadTolerance passes only positive values.
    tolerance_ = tolerance;
    FindInterval();
    Redraw();
}

QString TaylorPlot::IntervalText() const {
    // A run over [−3, 1] reaches 3.
    const double reach = std::max(std::fabs(run_.low), std::fabs(run_.high));
    return QtText(GoodIntervalText(degree_, radius_, reach, measure_));
}

void TaylorPlot::FindInterval() {
    const double reach = std::max(std::fabs(run_.low), std::fabs(run_.high));
    // Qualified with :: because the member GoodRadius() hides the free function of that name.
    radius_ = ::GoodRadius(degree_, tolerance_, reach);
    Describe();
    emit IntervalChanged(IntervalText());
}

void TaylorPlot::Describe() {
    setAccessibleDescription(
        QtText(TaylorSummary(degree_, run_.low, run_.high, IntervalText().toStdString())));
}

TaylorSamples TaylorPlot::SampleShown() const {
    const AxisRange shown = x_->Shown();
    const int columns =
        std::max(2, static_cast<int>(chart()->plotArea().width() * devicePixelRatioF()));
    // No further than the run reaches: the polynomials are the run's.
    const double low = std::max(shown.low, run_.low);
    const double high = std::min(shown.high, run_.high);
    // degree_ comes first, then the earlier n from nearest down; RedrawLines reads sums[0] for S_n
    // and sums[k + 1] for the k-th faint line.
    std::vector<int> degrees = {degree_};
    const std::vector<int> earlier = EarlierDegrees();
    degrees.insert(degrees.end(), earlier.begin(), earlier.end());
    return low < high ? SampleTaylor(low, high, columns * kSamplesPerColumn, degrees)
                      : SampleTaylor(low, low, 1, degrees);
}

QPointF TaylorPlot::Plotted(double x, double value) const {
    // Only the value is clamped; the x mapping is left as it is.
    return {x_->Mapping().ToPlot(x), y_->Mapping().ToPlot(std::clamp(value, -kClip, kClip))};
}

void TaylorPlot::RedrawLines() {
    const TaylorSamples samples = SampleShown();
    QList<QPointF> exact;
    for (size_t i = 0; i < samples.x.size(); ++i) {
        exact.append(Plotted(samples.x[i], samples.exact[i]));
    }
    exact_->replace(exact);
    // A faint line with no matching degree gets no points and so is drawn empty. Samples without a
    // value are skipped, and the line runs straight from the point before to the point after.
    const auto sums = [this, &samples](size_t j) {
        QList<QPointF> points;
        for (size_t i = 0; j < samples.sums.size() && i < samples.sums[j].size(); ++i) {
            if (const std::optional<double>& value = samples.sums[j][i]) {
                points.append(Plotted(samples.x[i], *value));
            }
        }
        return points;
    };
    current_->replace(sums(0));
    for (size_t k = 0; k < earlier_.size(); ++k) {
        earlier_[k]->replace(sums(k + 1));
    }
    // The band spans the height shown, so it is rebuilt on every redraw, not only when radius_
    // changes.
    RedrawShade();
}

void TaylorPlot::RedrawShade() {
    const AxisRange shown = x_->Shown();
    // With radius 0.5 and x shown over [0.2, 3], the band runs from 0.2 to 0.5.
    const double left = x_->Mapping().ToPlot(std::max(-radius_, shown.low));
    const double right = x_->Mapping().ToPlot(std::min(radius_, shown.high));
    const AxisRange height = y_->Mapping().ToPlot(y_->Shown());
    // A radius of 0, or a band wholly outside the view, leaves both edges empty and nothing
    // shaded.
    if (radius_ > 0 && left < right) {
        shadeTop_->replace({QPointF(left, height.high), QPointF(right, height.high)});
        shadeFoot_->replace({QPointF(left, height.low), QPointF(right, height.low)});
    } else {
        shadeTop_->clear();
        shadeFoot_->clear();
    }
}

void TaylorPlot::PointerMoved(QPointF position) {
    // Clamped into the run, so the readout never evaluates S_n beyond the range the polynomials
    // are drawn over.
    pointerX_ = std::clamp(ValueAt(position).x(), run_.low, run_.high);
    TellReadout();
}

void TaylorPlot::TellReadout() {
    if (!pointerX_) {
        return;  // the page's hint stays
    }
    const double x = *pointerX_;
    const std::vector<double> sums = PartialSums(x, degree_);
    const std::optional<double> sum =
        static_cast<int>(sums.size()) == degree_ ? std::optional(sums.back()) : std::nullopt;
    emit PointerAt(QtText(TaylorReadout(degree_, x, sum, ExactValue(x))));
}

// Right and Up raise n, and Left and Down lower it. At either end SetDegree clamps n and nothing
// is redrawn, but DegreeChanged and Spoken are still emitted. Other keys give no action.
std::optional<std::function<void()>> TaylorPlot::StepKey(int key) {
    const auto choose = [this](int degree) {
        SetDegree(degree);
        emit DegreeChanged(degree_);
        emit Spoken(IntervalText());  // the readout follows n by itself
    };
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            return [this, choose] { choose(degree_ + 1); };
        case Qt::Key_Left:
        case Qt::Key_Down:
            return [this, choose] { choose(degree_ - 1); };
        default:
            return std::nullopt;
    }
}
