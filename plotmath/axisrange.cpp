/*
 * Computes axis ranges from plotted values. Extremes are gathered from the finite values (for
 * decades, the positive finite ones), then either padded linearly or taken in log10 with half a
 * decade on each side. Linear ends are worked in long double and passed through Settled, which
 * clamps to ±DBL_MAX and widens any span below MinimumSpan. Decade ends are clamped to
 * PositiveDecades instead.
 */
#include "plotmath/axisrange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kMarginShare = 0.03;
constexpr double kLoneValueShare = 0.05;
constexpr long double kDecadeMargin = 0.5L;
// The decades of the positive reals, from the smallest subnormal to the largest.
long double LowestDecade() {
    // About -323.3, taken in long double.
    return std::log10(static_cast<long double>(std::numeric_limits<double>::denorm_min()));
}
long double HighestDecade() {
    return std::log10(static_cast<long double>(kLargest));
}

// `low` and `high` as a range of reals: clamped to the reals, and widened
// about their middle to at least MinimumSpan.
AxisRange Settled(long double low, long double high) {
    low = std::clamp<long double>(low, -kLargest, kLargest);
    high = std::clamp<long double>(high, -kLargest, kLargest);
    AxisRange range = {static_cast<double>(low), static_cast<double>(high)};
    const long double minimum = MinimumSpan(range);
    // The span is taken in long double; should it still overflow to infinity, it compares as wide
    // enough, as for [-DBL_MAX, DBL_MAX].
    if (static_cast<long double>(range.high) - range.low < minimum) {
        const long double middle = (low + high) / 2;
        // Widens about the middle: low = high = 1 gives [1 - 4u, 1 + 4u] with u = 2^-52.
        range = {static_cast<double>(std::max<long double>(middle - minimum / 2, -kLargest)),
                 static_cast<double>(std::min<long double>(middle + minimum / 2, kLargest))};
        if (range.high - range.low < minimum) {  // against an end of the reals
            // At -DBL_MAX the range is pushed up from the low end, otherwise down from the high
            // end, keeping the whole minimum span.
            range = range.low == -kLargest
                        ? AxisRange{range.low, static_cast<double>(range.low + minimum)}
                        : AxisRange{static_cast<double>(range.high - minimum), range.high};
        }
    }
    return range;
}

struct Extremes {
    // Starting at +inf and -inf makes Any false until a value is taken.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    void Take(double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool Any() const { return low <= high; }
};

void TakeFinite(Extremes& extremes, std::span<const double> values) {
    for (double value : values) {
        if (std::isfinite(value)) {
            extremes.Take(value);
        }
    }
}

AxisRange Padded(const Extremes& extremes) {
    if (!extremes.Any()) {
        return {-1, 1};
    }
    const long double low = extremes.low;
    const long double high = extremes.high;
    if (high > low) {
        // {0, 16}: a margin of 0.48 gives [-0.48, 16.48].
        const long double margin = (high - low) * kMarginShare;
        return Settled(low - margin, high + margin);
    }
    // A lone 0 would get a margin of 0, so it gets [-1, 1] instead.
    if (low == 0) {
        return {-1, 1};
    }
    const long double margin = std::fabs(low) * kLoneValueShare;
    return Settled(low - margin, low + margin);
}

}  // namespace

AxisRange PositiveDecades() {
    return {static_cast<double>(LowestDecade()), static_cast<double>(HighestDecade())};
}

bool IsShowable(AxisRange range) {
    return std::isfinite(range.low) && std::isfinite(range.high) && range.low < range.high;
}

double MinimumSpan(AxisRange range) {
    constexpr int kUnits = 8;
    const double largest = std::max(std::fabs(range.low), std::fabs(range.high));
    // Below DBL_MIN (subnormals and zero), doubles are spaced by denorm_min; above it, the gap to
    // the next larger double is the unit.
    const double unit = largest < std::numeric_limits<double>::min()
                            ? std::numeric_limits<double>::denorm_min()
                            : std::nextafter(largest, kLargest * 2) - largest;
    // At DBL_MAX the next double up is infinite, so the gap below is used instead.
    return std::isfinite(unit) ? kUnits * unit : kUnits * (largest - std::nextafter(largest, 0.0));
}

AxisRange DataRange(std::span<const double> values) {
    Extremes extremes;
    TakeFinite(extremes, values);
    return Padded(extremes);
}

AxisRange DataRange(std::span<const double> values, std::span<const double> moreValues) {
    Extremes extremes;
    TakeFinite(extremes, values);
    TakeFinite(extremes, moreValues);
    return Padded(extremes);
}

AxisRange DecadeRange(std::span<const double> values, double precision) {
    return DecadeRange(values, {}, precision);
}

AxisRange DecadeRange(std::span<const double> values, std::span<const double> moreValues,
                      double precision) {
    Extremes positive;
    // The precision counts as one more value, so the precision line is always in view.
    for (std::span<const double> set : {values, moreValues}) {
        for (double value : set) {
            if (value > 0 && std::isfinite(value)) {
                positive.Take(value);
            }
        }
    }
    if (precision > 0 && std::isfinite(precision)) {
        positive.Take(precision);
    }
    if (!positive.Any()) {
        return {-17, -15};
    }
    // Values {1e-10, 1e-4} with precision 1e-5 give -10 - 0.5 = -10.5 and -4 + 0.5 = -3.5.
    const long double low = std::max<long double>(
        std::log10(static_cast<long double>(positive.low)) - kDecadeMargin, LowestDecade());
    const long double high = std::min<long double>(
        std::log10(static_cast<long double>(positive.high)) + kDecadeMargin, HighestDecade());
    return {static_cast<double>(low), static_cast<double>(high)};
}

std::vector<double> InDecades(std::vector<double> magnitudes, double floor) {
    for (double& magnitude : magnitudes) {
        // Negatives and NaN also go to floor, since comparing them with > 0 is false.
        magnitude = magnitude > 0 ? std::log10(magnitude) : floor;
    }
    return magnitudes;
}

double SmallestMagnitude(std::span<const double> values) {
    double smallest = std::numeric_limits<double>::infinity();
    for (const double value : values) {
        // -0.0 equals 0 and is skipped; a NaN's fabs never replaces smallest, because std::min
        // keeps its first argument when the comparison is false.
        if (value != 0) {
            smallest = std::min(smallest, std::fabs(value));
        }
    }
    // With no nonzero value, or only infinities, smallest stays infinite and 0 is returned.
    return std::isfinite(smallest) ? smallest : 0;
}

bool WorthLogarithmicAxis(double smallest, double largest) {
    constexpr double kDecadesWorthIt = 2;
    // (1e-10, 30): log10 of 3e11 is about 11.5, at least 2.
    return smallest > 0 && std::log10(largest / smallest) >= kDecadesWorthIt;
}

std::pair<size_t, size_t> FartherSide(std::span<const double> xs) {
    if (xs.empty()) {
        return {0, 0};
    }
    const auto [low, high] = std::ranges::minmax(xs);
    // A tie such as {-2, 2} picks the positive side.
    const bool negative = -low > high;
    const auto onSide = [negative](double x) { return negative ? x < 0 : x > 0; };
    // A sweep runs one way, so each side of 0 is one stretch of lines.
    const auto begin = std::ranges::find_if(xs, onSide);
    // Searching from begin: {-3, -2, -1, 0, 1} gives begin 0 and end 3, where 0 is on neither
    // side; {0} finds no line, so both are xs.end(), [1, 1).
    const auto end = std::find_if_not(begin, xs.end(), onSide);
    return {static_cast<size_t>(begin - xs.begin()), static_cast<size_t>(end - xs.begin())};
}
