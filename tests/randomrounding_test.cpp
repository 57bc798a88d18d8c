// Random rounding: the digits it estimates without y* against the digits y*
// shows, and what it cannot see.

#include "analysis/randomrounding.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/exactvalue.h"
#include "support/testconstants.h"

namespace {

struct Quantile {
    int freedom;
    double value;  // from printed tables of Student's t at 97.5 %
};

TEST(StudentQuantile, MatchesPrintedTablesOnBothSidesOfTheExpansion) {
    const std::vector<Quantile> quantiles = {{1, 12.706},  {2, 4.303},  {10, 2.228}, {19, 2.093},
                                             {30, 2.042},  {31, 2.040}, {40, 2.021}, {60, 2.000},
                                             {120, 1.980}, {999, 1.962}};
    for (const Quantile& quantile : quantiles) {
        EXPECT_NEAR(StudentQuantile(quantile.freedom), quantile.value, 1e-3)
            << quantile.freedom << " degrees of freedom";
    }
}

TEST(EstimatedDigits, ReadsTheDigitsTheSumsAgreeOn) {
    EXPECT_EQ(EstimatedDigits({-1.25, -1.25, -1.25}), kMostDigits);
    // Two sums 2e-8 apart around 1: σ = √2e-8, τ = 12.706.
    const double digits = EstimatedDigits({1 - 1e-8, 1 + 1e-8});
    EXPECT_NEAR(digits, std::log10(std::sqrt(2.0) / (std::sqrt(2.0) * 1e-8 * 12.7062)), 1e-6);
    EXPECT_EQ(EstimatedDigits({-1e-3, 1e-3}), 0);  // no digit: the mean is 0
}

// At a precision of 1e-16 truncation is gone and rounding is all there is:
// the estimate then tells the correct digits.
TEST(RandomRounding, AgreesWithTheExactDigitsWhereOnlyRoundingErrs) {
    int agreeing = 0;
    int count = 0;
    for (int i = -40; i <= 40; ++i) {
        const RandomRoundingEstimate estimate = EstimateByRandomRounding(i * 0.5, 1e-16, 20, 7);
        ++count;
        if (std::fabs(estimate.estimatedDigits - estimate.exactDigits) <= 1.5) {
            ++agreeing;
        }
    }
    EXPECT_GE(agreeing, count * 9 / 10) << agreeing << " of " << count;
}

TEST(RandomRounding, SeesTheCollapseFarOut) {
    const RandomRoundingEstimate estimate =
        EstimateByRandomRounding(20, 1e-16, kDefaultRandomRuns, kDefaultRandomSeed);
    EXPECT_LE(estimate.estimatedDigits, 1);
    EXPECT_LE(estimate.exactDigits, 1);
    EXPECT_GT(estimate.deviation, 0.01);  // rounding moves the sum by whole units
}

// The series stopped at the default precision keeps about 8 digits at 0.5;
// every random sum stops at the same term, so they agree far beyond that.
TEST(RandomRounding, CannotSeeTruncation) {
    const RandomRoundingEstimate estimate =
        EstimateByRandomRounding(0.5, kDefaultPrecision, kDefaultRandomRuns, kDefaultRandomSeed);
    EXPECT_LT(estimate.exactDigits, 9);
    EXPECT_GE(estimate.estimatedDigits, 14);
}

TEST(RandomRounding, TheSameSeedGivesTheSameSums) {
    const RandomRoundingEstimate first = EstimateByRandomRounding(12.5, 1e-12, 50, 42);
    const RandomRoundingEstimate again = EstimateByRandomRounding(12.5, 1e-12, 50, 42);
    const RandomRoundingEstimate other = EstimateByRandomRounding(12.5, 1e-12, 50, 43);
    ASSERT_EQ(first.sums.size(), 50U);
    EXPECT_EQ(first.sums, again.sums);
    EXPECT_NE(first.sums, other.sums);
    EXPECT_EQ(first.estimatedDigits, again.estimatedDigits);
}

TEST(RandomRounding, KeepsItsRunsWithinTheirRange) {
    EXPECT_EQ(EstimateByRandomRounding(1, 1e-10, 1, 1).sums.size(),
              static_cast<size_t>(kFewestRandomRuns));
    EXPECT_EQ(EstimateByRandomRounding(0, 1e-10, 5000, 1).sums.size(),
              static_cast<size_t>(kMostRandomRuns));
    const RandomRoundingEstimate atZero = EstimateByRandomRounding(0, 1e-10, 5, 1);
    EXPECT_EQ(atZero.estimatedDigits, kMostDigits);
    EXPECT_EQ(atZero.exactDigits, kMostDigits);
}

}  // namespace
