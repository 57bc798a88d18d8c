#pragma once

#include <cstdint>
#include <vector>

// Accuracy judged without a reference (stochastic arithmetic): the series at
// one abscissa summed N times with every operation rounded to 53 bits towards
// +∞ or −∞ at random (analysis/wideseries.h), each sum stopped by the run's
// own rule on its own terms. Where the sums agree to d digits, rounding has
// moved the sum by about that little; what the series leaves out (its
// truncation) is the same in every sum and stays unseen.

inline constexpr int kFewestRandomRuns = 2;
inline constexpr int kMostRandomRuns = 1000;
inline constexpr int kDefaultRandomRuns = 20;
inline constexpr std::uint64_t kDefaultRandomSeed = 1;
// The confidence of the estimate: Student's two-sided 95 %.
inline constexpr double kRandomRoundingConfidence = 0.95;

struct RandomRoundingEstimate {
    double x = 0;
    double precision = 0;
    std::uint64_t seed = 0;
    std::vector<double> sums;  // each run's, to the nearest double, in order
    double mean = 0;
    double deviation = 0;  // the sums' standard deviation, over N - 1
    // lg(√N |mean| / (σ τ)), τ Student's 97.5 % quantile for N - 1 degrees of
    // freedom, clipped to [0, 17]; 17 where every sum agrees.
    double estimatedDigits = 0;
    double runSum = 0;       // the run's own sum, rounded to nearest
    double exactDigits = 0;  // its correct digits against y*
};

// Student's t quantile at 97.5 % for `freedom` degrees of freedom (≥ 1):
//   StudentQuantile(1) -> 12.706;  StudentQuantile(19) -> 2.093;  large -> 1.960
double StudentQuantile(int freedom);

// The estimate from sums already made.
//   EstimatedDigits({1.0, 1.0}) -> 17;  sums off by 1e-8 around 1 -> about 7.5
double EstimatedDigits(const std::vector<double>& sums);

// The series at x to `precision` summed `runs` times (kFewestRandomRuns to
// kMostRandomRuns) from `seed`: the same seed gives the same sums. Throws
// ArithmeticFault where a sum leaves the reals, as the run's own would.
//   x = 20, precision 1e-16, 20 runs: sums spread over about ±3, 0 digits
RandomRoundingEstimate EstimateByRandomRounding(double x, double precision, int runs,
                                                std::uint64_t seed);
