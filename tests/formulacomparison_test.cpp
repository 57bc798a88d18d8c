// Both sides of the lesson over a range: the abscissas sampled, every
// method's digits, where each keeps few, where the series and the formula
// change places, and the sentences that tell it.

#include "analysis/formulacomparison.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/exactvalue.h"
#include "messages/comparisonmessages.h"

namespace {

std::size_t Index(Method method) {
    return static_cast<std::size_t>(method);
}

TEST(ComparisonAbscissas, KeepTheEndsAndSpreadAsAsked) {
    const std::vector<double> even = ComparisonAbscissas(-1, 3, 5, false, 0);
    EXPECT_EQ(even, (std::vector<double>{-1, 0, 1, 2, 3}));
    const std::vector<double> logarithmic = ComparisonAbscissas(1e-10, 30, 12, true, 1e-10);
    ASSERT_EQ(logarithmic.size(), 12U);
    EXPECT_EQ(logarithmic.front(), 1e-10);
    EXPECT_EQ(logarithmic.back(), 30);
    for (std::size_t i = 2; i < logarithmic.size(); ++i) {
        EXPECT_NEAR(logarithmic[i] / logarithmic[i - 1], logarithmic[1] / logarithmic[0],
                    1e-9 * logarithmic[1] / logarithmic[0]);
    }
    // Through 0 a logarithmic axis starts at the least nonzero |x| given.
    EXPECT_EQ(ComparisonAbscissas(-2, 5, 3, true, 0.5).front(), 0.5);
    EXPECT_EQ(ComparisonAbscissas(-1.7e308, 1.7e308, 3, false, 0)[1], 0);
    EXPECT_EQ(ComparisonAbscissas(2, 2, 100, false, 2), (std::vector<double>{2}));
}

TEST(SurveyAbscissas, ReachNearZeroOnBothSidesInOrder) {
    const std::vector<double> xs = SurveyAbscissas(-30, 30, 1e-10, 100);
    EXPECT_TRUE(std::ranges::is_sorted(xs));
    EXPECT_EQ(std::ranges::adjacent_find(xs), xs.end());
    EXPECT_EQ(xs.front(), -30);
    EXPECT_EQ(xs.back(), 30);
    EXPECT_NE(std::ranges::find(xs, 1e-10), xs.end());
    EXPECT_NE(std::ranges::find(xs, -1e-10), xs.end());
    const std::vector<double> positive = SurveyAbscissas(0, 1, 0.1, 10);
    EXPECT_GE(positive.front(), 0);
}

// The lesson at a few abscissas: each method where it holds and where it fails.
TEST(SampleComparison, EachMethodFailsWhereTheLessonSays) {
    const std::vector<double> xs = {0, 1e-8, 3.14159, 20, 1e300};
    const ComparisonSamples samples = SampleComparison(xs, 1e-16);
    const auto digits = [&](Method method, std::size_t i) {
        return samples.digits[Index(method)][i];
    };
    EXPECT_EQ(digits(Method::ClosedForm, 0), kMostDigits);  // y* = 0 computed exactly
    EXPECT_FALSE(samples.logCondition[0]);
    EXPECT_EQ(digits(Method::ClosedForm, 1), 0);
    EXPECT_LT(*digits(Method::DoubleAngle, 1), 1);
    EXPECT_GE(*digits(Method::SineSquared, 1), 15);
    EXPECT_GE(*digits(Method::Series, 1), 15);
    EXPECT_NEAR(*samples.logCondition[1], std::log10(2.0), 1e-6);
    EXPECT_LT(*digits(Method::ClosedForm, 2), 7);
    EXPECT_GE(*digits(Method::SineSquared, 2), 15);
    EXPECT_LE(*digits(Method::Series, 3), 1);
    EXPECT_LE(*digits(Method::Compensated, 3), 1);
    EXPECT_GE(*digits(Method::Reduced, 3), 14);
    EXPECT_GE(*digits(Method::ClosedForm, 3), 15);
    // Far out the series' terms leave the reals: no digit to draw, none told.
    EXPECT_FALSE(digits(Method::Series, 4));
    EXPECT_FALSE(digits(Method::Compensated, 4));
    EXPECT_TRUE(digits(Method::SineSquared, 4));
}

// Samples of given digits for the series and the formula, the rest left empty.
ComparisonSamples Made(const std::vector<std::optional<double>>& series,
                       const std::vector<std::optional<double>>& formula) {
    ComparisonSamples samples;
    for (std::size_t i = 0; i < series.size(); ++i) {
        samples.x.push_back(static_cast<double>(i));
    }
    samples.digits[Index(Method::Series)] = series;
    samples.digits[Index(Method::ClosedForm)] = formula;
    samples.logCondition.resize(series.size());
    return samples;
}

// Beyond half the largest real, 2x overflows: cos 2x - 1 has no value
// there (a gap, as the series' terms leaving the reals), while the other
// formulas keep their digits; among the subnormals y* comes from MPFR.
TEST(SampleComparison, TheEdgesOfTheRealsGiveGapsOrDigitsNeverAHang) {
    const std::vector<double> xs = {-1.7e308, 1e308, 5e-324, 1e-320};
    const ComparisonSamples samples = SampleComparison(xs, 5e-324);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(xs[i]);
        EXPECT_FALSE(samples.digits[Index(Method::DoubleAngle)][i]);
        EXPECT_FALSE(samples.digits[Index(Method::Series)][i]) << "its terms overflow";
        EXPECT_GE(samples.digits[Index(Method::SineSquared)][i].value(), 15);
    }
    for (std::size_t i = 2; i < xs.size(); ++i) {
        SCOPED_TRACE(xs[i]);
        // y* = -2x^2 is below the least subnormal: every double formula gives
        // 0 or a subnormal, and keeps no digit or few.
        EXPECT_LE(samples.digits[Index(Method::ClosedForm)][i].value(), 1);
    }
    EXPECT_EQ(ExactReference(1).CorrectDigits(std::nan("")), 0);
    EXPECT_EQ(ExactReference(1e308).CorrectDigits(HUGE_VAL), 0);
}

TEST(FewDigitsStretches, RunsOfFewDigitsNearOneAnotherAreOne) {
    std::vector<std::optional<double>> series(200, 16.0);
    for (std::size_t i : {10U, 11U, 12U, 14U, 100U, 101U}) {
        series[i] = 3.0;
    }
    series[150] = std::nullopt;  // no value is not few digits
    const std::vector<Stretch> stretches = FewDigitsStretches(Made(series, series), Method::Series);
    ASSERT_EQ(stretches.size(), 2U);
    EXPECT_EQ(stretches[0].from, 10);
    EXPECT_EQ(stretches[0].to, 14);
    EXPECT_EQ(stretches[1].from, 100);
    EXPECT_EQ(stretches[1].to, 101);
    EXPECT_TRUE(FewDigitsStretches(Made(std::vector<std::optional<double>>(5, 8.0),
                                        std::vector<std::optional<double>>(5, 8.0)),
                                   Method::Series)
                    .empty());
}

TEST(SeriesFormulaCrossings, CountOnlyChangesOfMoreThanADigit) {
    const Crossings crossings = SeriesFormulaCrossings(
        Made({16, 16, 12, 10.5, 9, 4, 3, std::nullopt}, {2, 6, 11.5, 10, 9.8, 15, 16, 16}));
    EXPECT_EQ(crossings.seriesFirst, true);
    EXPECT_EQ(crossings.at, (std::vector<double>{5}));  // ties at 2, 3, 4 count for neither
    const Crossings none = SeriesFormulaCrossings(Made({16, 15.5}, {15.2, 16}));
    EXPECT_FALSE(none.seriesFirst);
    EXPECT_TRUE(none.at.empty());
}

struct Sentence {
    std::vector<Abscissas> stretches;
    const char* expected;
};

TEST(ComparisonSentences, TellWhereAMethodKeepsFewDigits) {
    const std::vector<Sentence> sentences = {
        {{}, "Ряд везде сохраняет не меньше 8 верных знаков."},
        {{{1e-10, 0.001}}, "Ряд сохраняет меньше 8 верных знаков при x от 1e-10 до 0.001."},
        {{{20, 20}}, "Ряд сохраняет меньше 8 верных знаков при x = 20."},
        {{{1e-10, 0.001}, {3.1, 3.2}},
         "Ряд сохраняет меньше 8 верных знаков при x от 1e-10 до 0.001 и от 3.1 до 3.2."},
        {{{1, 2}, {3, 4}, {5, 5}, {7, 8}, {9, 10}},
         "Ряд сохраняет меньше 8 верных знаков при x от 1 до 2, от 3 до 4, x = 5 и ещё в 2 "
         "промежутках."},
        {{{1, 2}, {3, 4}, {5, 6}, {7, 8}},
         "Ряд сохраняет меньше 8 верных знаков при x от 1 до 2, от 3 до 4, от 5 до 6 и ещё в 1 "
         "промежутке."},
    };
    for (const Sentence& sentence : sentences) {
        EXPECT_EQ(FewDigitsSentence("Ряд", sentence.stretches), sentence.expected);
    }
}

TEST(ComparisonSentences, TellWhereTheSeriesAndTheFormulaChangePlaces) {
    EXPECT_EQ(CrossingSentence({}, std::nullopt),
              "Ряд и формула 2((cos x)^2 − 1) нигде не расходятся больше чем на знак.");
    EXPECT_EQ(CrossingSentence({}, true), "Ряд точнее формулы 2((cos x)^2 − 1) везде.");
    EXPECT_EQ(CrossingSentence({0.02}, false),
              "Формула 2((cos x)^2 − 1) точнее ряда до x\u00a0≈ 0.02, дальше точнее ряд.");
    EXPECT_EQ(CrossingSentence({1e-4, 3, 7}, true),
              "Ряд точнее формулы 2((cos x)^2 − 1) до x\u00a0≈ 0.0001; дальше они меняются "
              "местами ещё 2 раза, последний раз при x\u00a0≈ 7.");
}

}  // namespace
