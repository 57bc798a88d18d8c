/*
 * Thins plotted curves. IndexRange binary-searches a sweep that runs one way for its run inside
 * [xMin, xMax]. ExtremesPerColumn buckets that run's finite points into columns, keeping each
 * column's lowest and highest index. DecimatePerColumn adds the two neighbours outside the run,
 * then sorts, drops duplicates and drops non-finite points. DecimateEachPerColumn does this for
 * many curves, spreading them over the shared pool when the sweep is long.
 */
#include "plotmath/decimation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "parallel/workerpool.h"

namespace {

struct ColumnExtremes {
    size_t lowest = 0;
    size_t highest = 0;
    bool used = false;
};

std::pair<size_t, size_t> IndexRange(std::span<const double> xs, double xMin, double xMax) {
    // The direction is judged from the two ends only; fewer than two points count as rising.
    const bool rising = xs.size() < 2 || xs.front() <= xs.back();
    if (rising) {
        const auto first = std::lower_bound(xs.begin(), xs.end(), xMin);
        const auto last = std::upper_bound(first, xs.end(), xMax);
        return {static_cast<size_t>(first - xs.begin()), static_cast<size_t>(last - xs.begin())};
    }
    // For falling xs, first is the first x ≤ xMax and last the first x < xMin: {3, 2, 1, 0} over
    // [0.5, 2.5] gives [1, 3).
    const auto first = std::lower_bound(xs.begin(), xs.end(), xMax, std::greater<>());
    const auto last = std::upper_bound(first, xs.end(), xMin, std::greater<>());
    return {static_cast<size_t>(first - xs.begin()), static_cast<size_t>(last - xs.begin())};
}

}  // namespace

std::pair<size_t, size_t> VisibleIndices(std::span<const double> xs, double xMin, double xMax) {
    return IndexRange(xs, xMin, xMax);
}

namespace {

// Each pixel column's lowest and highest finite point among the lines [first, last).
std::vector<ColumnExtremes> ExtremesPerColumn(std::span<const double> xs,
                                              std::span<const double> ys, size_t first, size_t last,
                                              double xMin, double xMax, int columns) {
    // At least one column, so 0 or negative columns still give one bucket.
    std::vector<ColumnExtremes> extremes(static_cast<size_t>(std::max(columns, 1)));
    // Halves keep the width finite across the whole real range.
    const double halfWidth = xMax / 2 - xMin / 2;
    for (size_t i = first; i < last; ++i) {
        if (!std::isfinite(ys[i])) {
            continue;
        }
        // xMin == xMax puts every point in column 0.
        const double share = halfWidth > 0 ? (xs[i] / 2 - xMin / 2) / halfWidth : 0.0;
        // x at xMax gives share 1, clamped into the last column: over [0, 3] with 2 columns, x 0
        // and 1 fall in column 0, x 2 and 3 in column 1.
        const auto column = std::min(
            static_cast<size_t>(std::max(share, 0.0) * static_cast<double>(extremes.size())),
            extremes.size() - 1);
        ColumnExtremes& slot = extremes[column];
        if (!slot.used) {
            slot = {i, i, true};
            continue;
        }
        // Strict comparisons keep the earliest index on ties.
        if (ys[i] < ys[slot.lowest]) {
            slot.lowest = i;
        }
        if (ys[i] > ys[slot.highest]) {
            slot.highest = i;
        }
    }
    return extremes;
}

}  // namespace

std::vector<size_t> DecimatePerColumn(std::span<const double> xs, std::span<const double> ys,
                                      double xMin, double xMax, int columns) {
    const auto [first, last] = IndexRange(xs, xMin, xMax);
    std::vector<size_t> kept;
    if (first > 0) {
        kept.push_back(first - 1);
    }
    if (last < xs.size()) {
        kept.push_back(last);
    }
    for (const ColumnExtremes& slot : ExtremesPerColumn(xs, ys, first, last, xMin, xMax, columns)) {
        if (slot.used) {
            kept.push_back(slot.lowest);
            kept.push_back(slot.highest);
        }
    }
    // Sorting restores sweep order; unique removes a column's point that is both lowest and
    // highest, or a neighbour counted twice.
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    // Neighbours are pushed without checking y, so non-finite ones are removed here.
    std::erase_if(kept, [&](size_t i) { return !std::isfinite(ys[i]); });
    return kept;
}

size_t NearestIndex(std::span<const double> xs, double x) {
    const size_t first = IndexRange(xs, x, x).first;
    // `first` is where x would go: the nearest is it or the one before.
    size_t nearest = std::min(first, xs.size() - 1);
    // Ties go to the earlier index: xs {0, 1, 2}, x 0.5 gives 0.
    if (first > 0 && std::fabs(xs[first - 1] - x) <= std::fabs(xs[nearest] - x)) {
        nearest = first - 1;
    }
    return nearest;
}

std::vector<std::vector<size_t>> DecimateEachPerColumn(
    std::span<const double> xs, const std::vector<std::span<const double>>& curves, double xMin,
    double xMax, int columns) {
    constexpr size_t kPointsWorthAThread = 50'000;
    std::vector<std::vector<size_t>> kept(curves.size());
    const auto decimate = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            kept[i] = DecimatePerColumn(xs, curves[i], xMin, xMax, columns);
        }
    };
    // Below 50,000 abscissas, every curve runs on the calling thread.
    if (xs.size() < kPointsWorthAThread) {
        decimate(0, curves.size());
        return kept;
    }
    // Each piece writes only its own kept[i], so results need no lock and stay in curve order.
    WorkerPool::Shared().ForEach(curves.size(), [&](size_t i) { decimate(i, i + 1); });
    return kept;
}
