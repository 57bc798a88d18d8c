/*
 * Plots each random-rounding sum against its number, 1 to N, with the exact value and the sums'
 * mean as lines across the view. The constructor fits both axes to the data, adds the three lines,
 * then finishes, colours and resets the zoom. RedrawLines maps every sum through the axes' current
 * mappings whenever the view changes. ItemPlot's hooks drive the pointer and the keys: ItemAt
 * picks the sum at a whole x, and ItemReadout tells that sum with its distance from the exact
 * value.
 */
#include "view/randomsumsplot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QLineSeries>

#include "numtext/formatnumber.h"
#include "plotmath/axisrange.h"
#include "qttext/qttext.h"
#include "view/charttheme.h"
#include "view/plotlegend.h"

RandomSumsPlot::RandomSumsPlot(RandomRoundingEstimate estimate, double exact, QWidget* parent)
    : ItemPlot(parent), estimate_(std::move(estimate)), exact_(exact) {
    // The y range takes in the exact value and the mean as well as the sums, so neither line
    // across falls outside the widest view.
    const std::vector<double> across = {exact_, estimate_.mean};
    // The x axis runs from 0 to N + 1 so that sum 1 and sum N sit one unit in from the edges; 10
    // sums give 0 to 11.
    x_.emplace(QStringLiteral("Номер суммы"), AxisRange{0, static_cast<double>(ItemCount() + 1)},
               AxisRange{0, static_cast<double>(ItemCount() + 1)}, AxisScale::Linear,
               Qt::Horizontal);
    const AxisRange values = DataRange(estimate_.sums, across);
    y_.emplace(QStringLiteral("Сумма"), values, values, AxisScale::Linear, Qt::Vertical);
    AddAxes();
    sums_ = AddLine("randomSums", QStringLiteral("Суммы со случайным округлением"),
                    QPen(line_colours::kBlue, 1), Side::Left, Points::Everywhere);
    SetLineDescription(sums_, QStringLiteral("Каждая сумма ряда, в которой каждое действие "
                                             "округлено до 53 бит вверх или вниз наугад."));
    exactLine_ = AddLine("exactValue", QStringLiteral("Точное значение y*"),
                         QPen(line_colours::kGrey, 2), Side::Left);
    SetLineDescription(exactLine_, QStringLiteral("y* = cos 2x − 1, вычисленное точно."));
    meanLine_ = AddLine("meanOfSums", QStringLiteral("Среднее сумм"),
                        QPen(line_colours::kOrange, 1.5, Qt::DashLine), Side::Left);
    SetLineDescription(meanLine_, QStringLiteral("Среднее всех сумм: его верные знаки "
                                                 "оценивает разброс сумм."));
    // Runs only after every AddLine, then colours and the first draw follow in this order.
    FinishLines();
    ApplyPalette();
    ResetZoom();
}

RandomSumsPlot::~RandomSumsPlot() = default;

void RandomSumsPlot::RedrawLines() {
    QList<QPointF> points;
    // Sum k is stored at index k − 1 and drawn at x = k, inside the 0 to N + 1 axis.
    for (int k = 1; k <= static_cast<int>(ItemCount()); ++k) {
        points.append(QPointF(x_->Mapping().ToPlot(k),
                              y_->Mapping().ToPlot(estimate_.sums[static_cast<size_t>(k - 1)])));
    }
    sums_->replace(points);
    // The two lines span only the x range now shown, so they are rebuilt on every redraw as the
    // view zooms or pans.
    const auto across = [this](QLineSeries* line, double value) {
        const double y = y_->Mapping().ToPlot(value);
        line->replace({QPointF(x_->Mapping().ToPlot(x_->Shown().low), y),
                       QPointF(x_->Mapping().ToPlot(x_->Shown().high), y)});
    };
    across(exactLine_, exact_);
    across(meanLine_, estimate_.mean);
}

QString RandomSumsPlot::ItemReadout(std::size_t item) const {
    const double sum = estimate_.sums[item];
    // `item` counts from 0, so the text names sum item + 1; the distance is absolute, never
    // negative.
    return QtText("Сумма " + std::to_string(item + 1) + ": " + ShortestNumber(sum) + "; от y* на " +
                  ShortestNumber(std::fabs(sum - exact_)));
}

std::size_t RandomSumsPlot::ItemAt(QPointF position) const {
    return ItemAtWholeX(position);
}
