/*
 * Tests the double-precision formulas for y = cos 2x - 1. SeriesValue sums the terms (-1)^n
 * (2x)^(2n) / (2n)! from n = 1, and stops at the first term whose magnitude is not above the
 * precision. Its Sum, Term, TermIndex and RoundingBound are checked against hand-traced values,
 * against ClosedFormValue and against that stopping rule. Factorial supplies the denominators, so
 * its exact values and its overflow decide where the series faults. TruncationBound and
 * IsGuaranteed judge how far a stopped sum may lie from y, and faults are matched by kind and
 * operation through ExpectFault.
 */
#include "evaluation/formulas.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "numtext/arithmeticfault.h"
#include "support/testconstants.h"

namespace {

// Runs `compute` and expects it to raise an arithmetic fault of `kind` in
// `operation`.
template <typename Compute>
void ExpectFault(FaultKind kind, FaultOperation operation, Compute compute) {
    try {
        compute();
        // This is reached only when compute returns; any other exception type escapes and fails
        // the test.
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.Kind(), kind);
        EXPECT_EQ(fault.Operation(), operation);
    }
}

TEST(Factorial, GivesExactValues) {
    const struct {
        int m;
        double expected;
    } rows[] = {
        {-1, 1.0}, {0, 1.0},     {1, 1.0},          {2, 2.0},
        {4, 24.0}, {8, 40320.0}, {12, 479001600.0}, {20, 2432902008176640000.0},
    };
    // An m of 0 or below gives 1, as for an empty product.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m);
        EXPECT_EQ(Factorial(row.m), row.expected);  // these products are exact in doubles
    }
}

TEST(Factorial, OverflowsFrom171On) {
    // 170! = 7.257e306 is the last factorial below the largest double; 171! = 1.24e309 overflows
    // in a multiplication.
    EXPECT_NEAR(Factorial(170) / 7.257415615307994e306, 1.0, 1e-13);
    ExpectFault(FaultKind::Overflow, FaultOperation::Multiplication, [] { Factorial(171); });
}

TEST(SeriesValue, HeaderExamples) {
    // At x = 0.1 the terms are -0.02, +6.67e-5 and -8.89e-8. The third is the first within the
    // precision, and the sum is -0.0199334222.
    const SeriesResult small = SeriesValue(0.1, kDefaultPrecision);
    EXPECT_EQ(small.TermIndex, 3);
    EXPECT_NEAR(small.Sum, -0.019933422222222226, 1e-17);
    EXPECT_NEAR(small.Term, -0.000064 / 720, 1e-20);

    // At x = 1 the fifth term, 1024/10! = 2.8e-4, is still above the precision, but the sixth,
    // 4096/12! = 8.6e-6, is not.
    const SeriesResult one = SeriesValue(1.0, kDefaultPrecision);
    EXPECT_EQ(one.TermIndex, 6);
    EXPECT_NEAR(one.Sum, -1.4161466517022, 1e-12);
    EXPECT_NEAR(one.Term, 4096.0 / 479001600, 1e-18);  // (2)^12 / 12!

    // At x = 0 the first term is 0, which is never above the precision, even a precision of 0.
    for (double precision : {0.0, 1e-300, 1.0}) {
        const SeriesResult zero = SeriesValue(0.0, precision);
        EXPECT_EQ(zero.Sum, 0.0);
        EXPECT_EQ(zero.TermIndex, 1);
        EXPECT_EQ(zero.Term, 0.0);
    }
}

TEST(SeriesValue, LargePrecisionTakesOneTerm) {
    // For |x| up to 0.5 the first term's magnitude, 2x^2, is at most 0.5, below a precision of 1
    // or 10, so the sum stops there.
    for (double x : {-0.5, -0.25, 0.001, 0.3, 0.5}) {
        for (double precision : {1.0, 10.0}) {
            SCOPED_TRACE(std::to_string(x) + " at " + std::to_string(precision));
            const SeriesResult result = SeriesValue(x, precision);
            EXPECT_EQ(result.TermIndex, 1);
            EXPECT_DOUBLE_EQ(result.Sum, -(2 * x) * (2 * x) / 2);
            EXPECT_EQ(result.Sum, result.Term);
        }
    }
}

TEST(SeriesValue, StopsOnTheFirstTermNotAbovePrecision) {
    // The stopping term is in the sum, and every earlier term is above the precision.
    for (double x = -1.0; x <= 1.0; x += 0.0625) {
        for (double precision : {1e-3, kDefaultPrecision, 1e-9}) {
            const SeriesResult result = SeriesValue(x, precision);
            EXPECT_LE(std::fabs(result.Term), precision);
            if (result.TermIndex > 1) {
                const int n = result.TermIndex - 1;
                // Recomputes the term before the stopping one from pow and Factorial, to show that
                // it exceeded the precision.
                EXPECT_GT(std::pow(2 * x, 2 * n) / Factorial(2 * n), precision);
            }
        }
    }
}

TEST(SeriesValue, TermIsPowerOverFactorialToTheBit) {
    // Bit identity is the point: every term must be ((-1)^n (2x)^(2n)) / (2n)!
    // with (2n)! exactly as Factorial builds it.
    for (double x = -12.0; x <= 12.0; x += 0.37) {
        for (double precision : {1e-3, kDefaultPrecision, 1e-12}) {
            const SeriesResult result = SeriesValue(x, precision);
            const int n = result.TermIndex;
            // pow(2x, 2n) is an even power and never negative, so the sign comes from n alone.
            const double sign = n % 2 == 0 ? 1.0 : -1.0;
            EXPECT_EQ(result.Term, sign * std::pow(2 * x, 2 * n) / Factorial(2 * n))
                << x << " at " << precision;
        }
    }
}

TEST(SeriesValue, AgreesWithClosedForm) {
    // Tail of an alternating series with decreasing terms: below the stopping
    // term's magnitude, so within the precision, plus rounding.
    for (double x = -1.0; x <= 1.0; x += 1.0 / 64) {
        for (double precision : {1e-2, kDefaultPrecision, 1e-8, 1e-12}) {
            SCOPED_TRACE(std::to_string(x) + " at " + std::to_string(precision));
            EXPECT_NEAR(SeriesValue(x, precision).Sum, ClosedFormValue(x), precision + 1e-14);
        }
    }
}

TEST(SeriesValue, IsEvenInX) {
    for (double x : {0.1, 0.7, 1.0, 3.3, 12.5}) {
        const SeriesResult plus = SeriesValue(x, kDefaultPrecision);
        const SeriesResult minus = SeriesValue(-x, kDefaultPrecision);
        // Bit identity is the point: only even powers of x take part.
        EXPECT_EQ(plus.Sum, minus.Sum);
        EXPECT_EQ(plus.TermIndex, minus.TermIndex);
        EXPECT_EQ(ClosedFormValue(x), ClosedFormValue(-x));
    }
}

TEST(SeriesValue, FaultsWhenAPowerOrTheFactorialOverflows) {
    constexpr auto kOverflow = FaultKind::Overflow;
    // 172! at n = 86
    ExpectFault(kOverflow, FaultOperation::Multiplication, [] { SeriesValue(1.0, 0.0); });
    ExpectFault(kOverflow, FaultOperation::Multiplication, [] { SeriesValue(1.0, -1.0); });
    // At x = 100, 200^(2n) overflows before (2n)! does, so the fault comes from the power.
    ExpectFault(kOverflow, FaultOperation::Power, [] { SeriesValue(100.0, 1e-5); });  // 200^(2n)
    ExpectFault(kOverflow, FaultOperation::Multiplication, [] { SeriesValue(1e308, 1.0); });  // 2x
}

TEST(SeriesValue, PrecisionZeroStopsWhereTheTermsUnderflow) {
    const struct {
        double x;
        int termIndex;
    } rows[] = {{1e-10, 16}, {0.001, 39}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        // With a precision of 0 only a term that underflows to 0 stops the sum. At x = 1e-10 and n
        // = 16, (2e-10)^32 = 4.3e-311 divided by 32! = 2.6e35 gives 0.
        const SeriesResult result = SeriesValue(row.x, 0.0);
        EXPECT_EQ(result.TermIndex, row.termIndex);
        EXPECT_EQ(result.Term, 0.0);
        const double sine = std::sin(row.x);
        EXPECT_DOUBLE_EQ(result.Sum, -2 * sine * sine);  // cos 2x - 1 without cancellation
    }
}

TEST(ClosedFormValue, MatchesCosineOfDoubleAngle) {
    EXPECT_EQ(ClosedFormValue(0.0), 0.0);
    EXPECT_NEAR(ClosedFormValue(std::numbers::pi / 2), -2.0, 1e-15);
    EXPECT_NEAR(ClosedFormValue(std::numbers::pi / 4), -1.0, 1e-15);
    for (double x = -20.0; x <= 20.0; x += 0.37) {
        const double y = ClosedFormValue(x);
        EXPECT_NEAR(y, std::cos(2 * x) - 1, 1e-14) << x;
        // cos 2x lies in [-1, 1], so y must stay within [-2, 0].
        EXPECT_GE(y, -2.0);
        EXPECT_LE(y, 0.0);
    }
    EXPECT_LE(ClosedFormValue(1e300), 0.0);
}

TEST(SeriesValue, RoundingBoundHeaderExamples) {
    const double precision = kDefaultPrecision;
    const struct {
        double x;
        int termIndex;
        double bound;
    } rows[] = {{1, 6, 3.6e-15}, {10, 31, 1.5e-6}, {13, 40, 7.5e-4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        // Each bound must match its row within 5%; the checks that follow place it below the
        // precision at x = 10 and above it at x = 13.
        const SeriesResult result = SeriesValue(row.x, precision);
        EXPECT_EQ(result.TermIndex, row.termIndex);
        EXPECT_NEAR(result.RoundingBound, row.bound, row.bound * 0.05);
    }
    EXPECT_LT(SeriesValue(1, precision).RoundingBound, 1e-13);  // not absurdly loose
    EXPECT_LT(SeriesValue(10, precision).RoundingBound, precision);
    EXPECT_GT(SeriesValue(13, precision).RoundingBound, precision);
}

TEST(SeriesValue, RoundingBoundOfOneTermIsThatTermsOwn) {
    // The term at x = 0 is exactly 0, so there is no rounding to bound.
    EXPECT_EQ(SeriesValue(0, 1).RoundingBound, 0.0);
    // One term, no addition to round: the power, the division and 2! alone.
    const double bound = SeriesValue(0.5, 1).RoundingBound;
    EXPECT_GT(bound, 0.0);
    EXPECT_LT(bound, 4e-16);  // 6u of the term's 0.5
}

}  // namespace

namespace {

TEST(TruncationBound, HeaderExamples) {
    // The first term left out at x = 0.1, (0.2)^8/8! = 2.56e-6/40320, is about 6.35e-11.
    const std::optional<double> small = TruncationBound(0.1, 3, -8.888888888888889e-08);
    ASSERT_TRUE(small.has_value());
    EXPECT_NEAR(*small, 6.35e-11, 0.01e-11);
    EXPECT_FALSE(TruncationBound(5, 1, -50).has_value());
    const double precision = kDefaultPrecision;
    const SeriesResult one = SeriesValue(1, precision);
    // At x = 1 the sum counts as guaranteed within the precision; at x = 13, where the rounding
    // bound above passes the precision, it does not.
    EXPECT_TRUE(IsGuaranteed(1, one, precision));
    const SeriesResult thirteen = SeriesValue(13, precision);
    EXPECT_FALSE(IsGuaranteed(13, thirteen, precision));
}

TEST(TruncationBound, BoundsTheFirstTermLeftOut) {
    for (double x : {0.1, 1.0, 3.0, 10.0, 20.0}) {
        for (double precision : {1e-3, 1e-9, 1e-14}) {
            const SeriesResult value = SeriesValue(x, precision);
            SeriesTerms terms(x);
            double next = 0;
            // This makes TermIndex + 1 calls of Next. The bound must cover the magnitude of the
            // last value and exceed it by at most 0.1%, with 1e-300 of slack for terms near
            // underflow.
            for (int n = 0; n <= value.TermIndex; ++n) {
                next = terms.Next();
            }
            const std::optional<double> bound = TruncationBound(x, value.TermIndex, value.Term);
            SCOPED_TRACE(x);
            ASSERT_TRUE(bound.has_value());
            EXPECT_GE(*bound, std::fabs(next));
            EXPECT_LE(*bound, std::fabs(next) * 1.001 + 1e-300);
        }
    }
}

TEST(TruncationBound, NoneWhereTheTermsStillGrow) {
    // (2x)^2 = 100 against (2n + 1)(2n + 2): 12 for n = 1, 90 for n = 4, 132 for n = 5.
    EXPECT_FALSE(TruncationBound(5, 1, -50).has_value());
    // By the ratios in the comment above, the terms still grow at n = 4, since 90 < 100. At n = 5,
    // 100 < 132, so a bound exists.
    EXPECT_FALSE(TruncationBound(5, 4, 1e3).has_value());
    EXPECT_TRUE(TruncationBound(5, 5, -1e3).has_value());
}

TEST(IsGuaranteed, ZeroIsExactAtAnyPrecision) {
    // At x = 0 the series value is exact, so even the least subnormal precision is met.
    EXPECT_TRUE(
        IsGuaranteed(0, SeriesDetail{1, 0, 0, 0}, std::numeric_limits<double>::denorm_min()));
}

}  // namespace
