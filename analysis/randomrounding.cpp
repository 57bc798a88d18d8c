/*
 * Estimates the series' correct digits from how far N randomly rounded sums of it spread, and sets
 * beside that estimate the run's own sum checked against y*. EstimateByRandomRounding draws every
 * sum from one mt19937_64 seeded once, so the sums depend on the seed and on their order.
 * MomentsOf gives the mean and sample deviation in long double; DigitsFrom turns them into digits
 * with StudentQuantile, which reads the table up to 30 degrees and the expansion beyond.
 */
#include "analysis/randomrounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>

#include "analysis/exactvalue.h"
#include "analysis/wideseries.h"
#include "evaluation/formulas.h"

namespace {

// Student's t at 97.5 % for 1 ... 30 degrees of freedom (printed tables).
constexpr std::array<double, 30> kQuantiles = {
    12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646, 2.3060, 2.2622, 2.2281,
    2.2010,  2.1788, 2.1604, 2.1448, 2.1314, 2.1199, 2.1098, 2.1009, 2.0930, 2.0860,
    2.0796,  2.0739, 2.0687, 2.0639, 2.0595, 2.0555, 2.0518, 2.0484, 2.0452, 2.0423};

// The normal distribution's 97.5 % quantile.
constexpr double kNormalQuantile = 1.959963984540054;

// Beyond the table, the Cornish-Fisher expansion in 1/ν, within 1e-5 from 30 on.
double ExpandedQuantile(double freedom) {
    const double z = kNormalQuantile;
    const double z2 = z * z;
    const double g1 = z * (z2 + 1) / 4;
    const double g2 = z * ((5 * z2 + 16) * z2 + 3) / 96;
    const double g3 = z * (((3 * z2 + 19) * z2 + 17) * z2 - 15) / 384;
    const double g4 = z * ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) / 92160;
    // Horner's scheme in 1/ν: for ν = 31 the terms add about 0.0765, 0.0029 and 0.00009 to z,
    // about 2.0395.
    return z + (g1 + (g2 + (g3 + g4 / freedom) / freedom) / freedom) / freedom;
}

// One sum with random rounding, stopped as the run's own is.
double RandomSum(double x, double precision, std::mt19937_64& random) {
    WideSeries series(x, kDoubleBits, &random);
    // At least one term is added; the loop ends at the first term whose magnitude is at most
    // precision.
    do {
        series.Next();
    } while (std::fabs(series.Term()) > precision);
    return series.Sum();
}

// The sums' mean and standard deviation (over N - 1).
struct Moments {
    long double mean = 0;
    long double deviation = 0;
};

Moments MomentsOf(const std::vector<double>& sums) {
    const auto count = static_cast<long double>(sums.size());
    Moments moments;
    // Starting from 0.0L makes the sum accumulate in long double rather than double.
    moments.mean = std::accumulate(sums.begin(), sums.end(), 0.0L) / count;
    long double squares = 0;
    for (const double sum : sums) {
        squares += (sum - moments.mean) * (sum - moments.mean);
    }
    // EstimateByRandomRounding always makes at least two sums, so count - 1 is at least 1 there.
    moments.deviation = std::sqrt(squares / (count - 1));
    return moments;
}

double DigitsFrom(const Moments& moments, size_t count) {
    // When all sums are equal, kMostDigits stands in for the log of an infinite ratio.
    if (moments.deviation == 0) {
        return kMostDigits;
    }
    const long double spread = moments.deviation * StudentQuantile(static_cast<int>(count) - 1);
    // For 20 sums with mean 1 and σ 1e-8: √20 ≈ 4.472, τ ≈ 2.093, lg(4.472 / 2.093e-8) ≈ 8.3
    // digits; a zero mean gives -∞, clamped to 0.
    const long double digits =
        std::log10(std::sqrt(static_cast<long double>(count)) * std::fabs(moments.mean) / spread);
    return std::clamp(static_cast<double>(digits), 0.0, kMostDigits);
}

}  // namespace

double StudentQuantile(int freedom) {
    if (freedom <= static_cast<int>(kQuantiles.size())) {
        // Freedom below 1 is read as 1.
        return kQuantiles[static_cast<size_t>(std::max(freedom, 1)) - 1];
    }
    return ExpandedQuantile(freedom);
}

double EstimatedDigits(const std::vector<double>& sums) {
    return DigitsFrom(MomentsOf(sums), sums.size());
}

RandomRoundingEstimate EstimateByRandomRounding(double x, double precision, int runs,
                                                std::uint64_t seed) {
    RandomRoundingEstimate estimate;
    estimate.x = x;
    estimate.precision = precision;
    estimate.seed = seed;
    std::mt19937_64 random(seed);
    // runs is clamped to between 2 and 1000 sums.
    for (int run = 0; run < std::clamp(runs, kFewestRandomRuns, kMostRandomRuns); ++run) {
        estimate.sums.push_back(RandomSum(x, precision, random));
    }
    const Moments moments = MomentsOf(estimate.sums);
    estimate.mean = static_cast<double>(moments.mean);
    estimate.deviation = static_cast<double>(moments.deviation);
    estimate.estimatedDigits = DigitsFrom(moments, estimate.sums.size());
    // The run's own sum and its digits against y* are kept beside the estimate to compare them.
    estimate.runSum = SeriesValue(x, precision).Sum;
    estimate.exactDigits = ExactReference(x).CorrectDigits(estimate.runSum);
    return estimate;
}
