#include "analysis/errorcurves.h"

#include <algorithm>
#include <cmath>

#include "analysis/exactvalue.h"
#include "analysis/remedies.h"
#include "evaluation/vectorstate.h"
#include "numtext/arithmeticfault.h"
#include "parallel/workerpool.h"

namespace {

// Lines a thread takes at a time: about a millisecond's work.
constexpr size_t kStandInBlock = 8192;
constexpr size_t kRemedyBlock = 64;
constexpr size_t kReferenceBlock = 1024;

// lg |remedy at x - y*|, `floor` where it is exact, or its correct digits;
// none where the remedy faults.
std::optional<double> RemedyMeasure(Remedy remedy, double x, double precision, double floor,
                                    ErrorMeasure measure) {
    // Only ArithmeticFault is caught and turned into an empty entry; any other exception leaves
    // the call.
    try {
        const double value = remedy == Remedy::Reduced ? ReducedSeriesValue(x, precision)
                                                       : CompensatedSeriesValue(x, precision);
        if (measure == ErrorMeasure::Digits) {
            return ExactReference(x).CorrectDigits(value);
        }
        const long double error = std::fabs(value - StandInValue(x));
        // The difference is taken in long double. An error of exactly 0 would make log10 −∞, so
        // floor is returned instead.
        return error > 0 ? static_cast<double>(std::log10(error)) : floor;
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
}

// lg(|y*| / precision), clipped to [0, kMostDigits].
double DigitsAsked(const ExactReference& exact, double precision) {
    const double magnitude = std::fabs(exact.Value());
    // This also keeps a ratio below 1 from giving negative digits. For |y*| = 2e-3 and precision
    // 1e-8, the result is −2.699 + 8 = 5.30.
    if (magnitude <= precision) {
        return 0;
    }
    return std::min(std::log10(magnitude) - std::log10(precision), kMostDigits);
}

void FillStandIn(std::span<const double> xs, std::span<long double> exact) {
    // This runs on the thread that fills this block, before its loop.
    ClearUpperVectorState();
    for (size_t i = 0; i < xs.size(); ++i) {
        exact[i] = StandInValue(xs[i]);
    }
}

}  // namespace

std::vector<long double> StandInColumn(std::span<const double> xs) {
    std::vector<long double> exact(xs.size());
    const std::span<long double> all(exact);
    // Each line's stand-in is its own: blocks of lines on every thread.
    ForEachBlock(WorkerPool::Shared(), xs.size(), kStandInBlock, [&](size_t first, size_t last) {
        FillStandIn(xs.subspan(first, last - first), all.subspan(first, last - first));
    });
    return exact;
}

std::vector<double> AbsoluteErrors(std::span<const double> values,
                                   std::span<const long double> exact) {
    ClearUpperVectorState();
    std::vector<double> errors;
    errors.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // `exact` must hold at least values.size() entries; the subtraction runs in long double
        // before rounding to double.
        errors.push_back(static_cast<double>(std::fabs(values[i] - exact[i])));
    }
    return errors;
}

std::vector<std::vector<double>> CorrectDigitsColumns(
    std::span<const double> xs, const std::vector<std::span<const double>>& curves,
    std::optional<double> precision) {
    // Each curve must hold at least xs.size() values, since line i reads curves[k][i].
    std::vector<std::vector<double>> digits(curves.size() + (precision ? 1 : 0),
                                            std::vector<double>(xs.size()));
    // Each line's reference is its own: blocks of lines on every thread.
    ForEachBlock(WorkerPool::Shared(), xs.size(), kReferenceBlock, [&](size_t first, size_t last) {
        ClearUpperVectorState();
        for (size_t i = first; i < last; ++i) {
            // One reference per line serves every curve and the precision column.
            const ExactReference exact(xs[i]);
            for (size_t k = 0; k < curves.size(); ++k) {
                digits[k][i] = exact.CorrectDigits(curves[k][i]);
            }
            if (precision) {
                digits.back()[i] = DigitsAsked(exact, *precision);
            }
        }
    });
    return digits;
}

std::vector<std::optional<double>> RemedyErrorDecades(Remedy remedy, std::span<const double> xs,
                                                      double precision, double floor,
                                                      ErrorMeasure measure) {
    std::vector<std::optional<double>> decades(xs.size());
    // A remedy's sum at an abscissa is its own: blocks of them on every thread.
    ForEachBlock(WorkerPool::Shared(), xs.size(), kRemedyBlock, [&](size_t first, size_t last) {
        ClearUpperVectorState();
        for (size_t i = first; i < last; ++i) {
            decades[i] = RemedyMeasure(remedy, xs[i], precision, floor, measure);
        }
    });
    return decades;
}

SampledRemedyCurve::SampledRemedyCurve(Remedy remedy, std::span<const double> xs, double precision,
                                       double floor, ErrorMeasure measure)
    : remedy_(remedy), xs_(xs), precision_(precision), floor_(floor), measure_(measure) {}

std::vector<SampledRemedyCurve::Point> SampledRemedyCurve::Over(size_t first, size_t last,
                                                                size_t samples) {
    // For lines [10, 20) of 100 with 5 samples, the range widens to [9, 21) with stride 12 / 5 =
    // 2, giving 9, 11, …, 19, and then 20 is appended.
    first = first > 0 ? first - 1 : first;
    last = std::min(last + 1, xs_.size());
    // A `samples` of 0 counts as 1, and a stride of at least 1 keeps the loop advancing.
    const size_t stride = std::max<size_t>(1, (last - first) / std::max<size_t>(samples, 1));
    std::vector<size_t> sampled;
    for (size_t i = first; i < last; i += stride) {
        sampled.push_back(i);
    }
    // The check last > first guards the empty range, where sampled has no back().
    if (last > first && sampled.back() != last - 1) {
        sampled.push_back(last - 1);
    }
    std::vector<size_t> unknown;
    std::vector<double> unknownX;
    for (size_t i : sampled) {
        // Faulted lines are cached as empty entries, so they are never recomputed.
        if (!decades_.contains(i)) {
            unknown.push_back(i);
            unknownX.push_back(xs_[i]);
        }
    }
    // The uncached lines go through the pool in one batch, with found[k] belonging to unknown[k].
    const std::vector<std::optional<double>> found =
        RemedyErrorDecades(remedy_, unknownX, precision_, floor_, measure_);
    for (size_t k = 0; k < unknown.size(); ++k) {
        decades_.emplace(unknown[k], found[k]);
    }
    std::vector<Point> points;
    for (size_t i : sampled) {
        // Every sampled index is cached by now, so at() finds it; a faulted one yields no point.
        if (const std::optional<double>& decade = decades_.at(i)) {
            points.push_back({xs_[i], *decade});
        }
    }
    return points;
}
