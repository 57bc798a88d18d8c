/*
 * Builds the abscissas a comparison is sampled at, computes every method's correct digits and lg κ
 * at each of them, and then reads failing stretches and crossings back out of the samples.
 * ComparisonAbscissas and SurveyAbscissas produce the x lists. SampleComparison sizes each
 * per-method digit vector and the lg κ vector to those x, then has the shared worker pool fill
 * them block by block through SampleAt. FewDigitsStretches and SeriesFormulaCrossings only read
 * finished samples, so they come after SampleComparison.
 */
#include "analysis/formulacomparison.h"

#include <algorithm>
#include <cmath>

#include "analysis/conditioning.h"
#include "analysis/exactvalue.h"
#include "analysis/remedies.h"
#include "evaluation/formulas.h"
#include "numtext/arithmeticfault.h"
#include "parallel/workerpool.h"

namespace {

// Abscissas a pool's thread takes at a time.
constexpr std::size_t kSamplesPerBlock = 64;

// lg |x| spread evenly from `from` to `to`, both positive.
std::vector<double> LogarithmicAbscissas(double from, double to, int count) {
    std::vector<double> xs;
    // The max keeps a negative count from turning into a huge size_t request.
    xs.reserve(static_cast<std::size_t>(std::max(count, 0)));
    const double low = std::log10(from);
    const double high = std::log10(to);
    for (int i = 0; i < count; ++i) {
        // The ends are taken as given rather than through log10 and pow, so rounding cannot move
        // them; for from 1e-10, to 30, count 3 the middle is 10^((-10 + 1.477) / 2) ≈ 5.5e-5.
        xs.push_back(i == 0           ? from
                     : i == count - 1 ? to
                                      : std::pow(10.0, low + (high - low) * i / (count - 1)));
    }
    return xs;
}

// Writes only index i of each vector, so threads on disjoint blocks never share an element; the
// vectors must already be sized. The one ExactReference serves every method at x.
void SampleAt(ComparisonSamples& samples, std::size_t i, double precision) {
    const double x = samples.x[i];
    const ExactReference exact(x);
    for (std::size_t m = 0; m < kMethodCount; ++m) {
        try {
            const double value = MethodValue(kMethods[m], x, precision);
            // cos 2x - 1 beyond half the largest real: 2x overflows, a fault
            // by the program's rule, as the series' terms leaving the reals are.
            samples.digits[m][i] = std::isfinite(value)
                                       ? std::optional(exact.CorrectDigits(value))
                                       : std::nullopt;
        } catch (const ArithmeticFault&) {
            samples.digits[m][i].reset();
        }
    }
    // lg κ stays empty where ConditioningOf gives no condition.
    if (const std::optional<double> condition = ConditioningOf(exact).condition) {
        samples.logCondition[i] = std::log10(*condition);
    }
}

}  // namespace

std::string_view MethodName(Method method) {
    switch (method) {
        case Method::Series:
            return "Ряд";
        case Method::ClosedForm:
            return "2((cos x)^2 − 1)";
        case Method::DoubleAngle:
            return "cos 2x − 1";
        case Method::SineSquared:
            return "−2 sin²x";
        case Method::Reduced:
            return "Приведённый ряд";
        case Method::Compensated:
            return "Компенсированная сумма";
    }
    return {};
}

double MethodValue(Method method, double x, double precision) {
    switch (method) {
        case Method::Series:
            return SeriesValue(x, precision).Sum;
        case Method::ClosedForm:
            return ClosedFormValue(x);
        case Method::DoubleAngle:
            // At x = 1e-9, cos 2x = 1 - 2e-18 rounds to 1, so this gives 0 where y* ≈ -2e-18: no
            // correct digit.
            return std::cos(2 * x) - 1;
        case Method::SineSquared: {
            const double sine = std::sin(x);
            return -2 * sine * sine;
        }
        case Method::Reduced:
            return ReducedSeriesValue(x, precision);
        case Method::Compensated:
            return CompensatedSeriesValue(x, precision);
    }
    return 0;
}

std::vector<double> ComparisonAbscissas(double low, double high, int count, bool logarithmic,
                                        double smallest) {
    // At least two points, so count - 1 is never zero and both ends are kept.
    count = std::max(count, 2);
    // An empty or reversed range, or a NaN end (the comparison is then false), gives the single
    // point low.
    if (!(low < high)) {
        return {low};
    }
    if (logarithmic) {
        const double largest = std::max(std::fabs(low), std::fabs(high));
        // Through 0 the least magnitude is `smallest`; otherwise it is the end nearer 0. The
        // points are magnitudes, so they are positive whatever the signs of low and high.
        const double least =
            low <= 0 && high >= 0 ? smallest : std::min(std::fabs(low), std::fabs(high));
        // With `smallest` not positive, or least not below largest, even spacing is used instead.
        if (least > 0 && least < largest) {
            return LogarithmicAbscissas(least, largest, count);
        }
    }
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) {
        // Both ends exactly; between them without overflow for any finite
        // range: each part is within its end, the sum within the range.
        const double t = static_cast<double>(i) / (count - 1);
        // For low 0, high 1, count 3: t = 0, 0.5 give 0 and 0.5, then high itself.
        xs.push_back(i == count - 1 ? high : low * (1 - t) + high * t);
    }
    return xs;
}

std::vector<double> SurveyAbscissas(double low, double high, double smallest, int count) {
    std::vector<double> xs = ComparisonAbscissas(low, high, count, false, smallest);
    // Each logarithmic side starts no lower than low (or -high) so that it stays inside the range.
    // For low -1, high 1, smallest 1e-3, count 3 the result is {-1, -0.0316, -0.001, 0, 0.001,
    // 0.0316, 1}.
    if (smallest > 0 && high > smallest) {
        const std::vector<double> right =
            LogarithmicAbscissas(std::max(smallest, low), high, std::max(count, 2));
        xs.insert(xs.end(), right.begin(), right.end());
    }
    if (smallest > 0 && -low > smallest) {
        for (const double x :
             LogarithmicAbscissas(std::max(smallest, -high), -low, std::max(count, 2))) {
            xs.push_back(-x);
        }
    }
    std::ranges::sort(xs);
    // Sorting first lets unique drop points both parts share, such as the ends.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

ComparisonSamples SampleComparison(std::span<const double> xs, double precision) {
    ComparisonSamples samples;
    // Every vector is sized before the pool starts, so the threads only write in place and nothing
    // reallocates while shared.
    samples.x.assign(xs.begin(), xs.end());
    for (auto& digits : samples.digits) {
        digits.resize(xs.size());
    }
    samples.logCondition.resize(xs.size());
    ForEachBlock(WorkerPool::Shared(), xs.size(), kSamplesPerBlock,
                 [&samples, precision](std::size_t first, std::size_t last) {
                     for (std::size_t i = first; i < last; ++i) {
                         SampleAt(samples, i, precision);
                     }
                 });
    return samples;
}

std::vector<Stretch> FewDigitsStretches(const ComparisonSamples& samples, Method method) {
    const auto& digits = samples.digits[static_cast<std::size_t>(method)];
    // Digits that hover about the threshold dip under it again and again:
    // stretches closer than a fiftieth of the samples are told as one.
    const std::size_t gap = std::max<std::size_t>(1, digits.size() / 50);
    std::vector<Stretch> stretches;
    // lastFew is read only once a stretch exists, so its starting 0 is never compared.
    std::size_t lastFew = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Empty digits are skipped rather than counted as failing, yet the gap is counted in
        // indices, so they still widen it.
        if (!digits[i] || *digits[i] >= kFewDigits) {
            continue;
        }
        // With gap 20, failures at 100 and 115 make one stretch; failures at 100 and 125 make two.
        if (stretches.empty() || i - lastFew > gap) {
            stretches.push_back({samples.x[i], samples.x[i]});
        }
        stretches.back().to = samples.x[i];
        lastFew = i;
    }
    return stretches;
}

Crossings SeriesFormulaCrossings(const ComparisonSamples& samples) {
    const auto& series = samples.digits[static_cast<std::size_t>(Method::Series)];
    const auto& formula = samples.digits[static_cast<std::size_t>(Method::ClosedForm)];
    Crossings crossings;
    std::optional<bool> seriesAhead;
    for (std::size_t i = 0; i < series.size(); ++i) {
        // A series whose terms left the reals has no digit at all.
        const double difference = series[i].value_or(0) - formula[i].value_or(0);
        // A lead of one digit or less neither sets the first leader nor counts as a change.
        if (std::fabs(difference) <= 1) {
            continue;
        }
        const bool ahead = difference > 0;
        if (!seriesAhead) {
            // The first decisive sample only records which was ahead; it is not a crossing.
            crossings.seriesFirst = ahead;
        } else if (*seriesAhead != ahead) {
            // The x recorded is the first sample where the other method leads, not an interpolated
            // point.
            crossings.at.push_back(samples.x[i]);
        }
        seriesAhead = ahead;
    }
    return crossings;
}
