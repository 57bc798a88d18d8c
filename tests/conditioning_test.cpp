// Correct digits, the problem's condition and the formula's cancellation:
// the lesson's own figures, and every one of them against MPFR computing
// cos 2x - 1 directly (not -2 sin^2 x, as the program does) over every
// binade, at x = 0 and beside multiples of pi.

#include "analysis/conditioning.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <mpfr.h>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/exactvalue.h"
#include "analysis/mpfrnumber.h"
#include "evaluation/formulas.h"
#include "support/testconstants.h"

namespace {

// -2 sin^2 x in doubles: the rewrite that does not cancel.
double MinusTwiceSineSquared(double x) {
    const double sine = std::sin(x);
    return -2 * sine * sine;
}

double DigitsOf(double value, double x) {
    return ExactReference(x).CorrectDigits(value);
}

struct LessonFigure {
    const char* what;
    double x;
    double value;
    double fewest;
    double most;
};

// The figures the help and the comparison page teach with.
TEST(LessonFigures, EachMethodKeepsTheDigitsTheLessonSays) {
    const double tiny = 1e-8;
    const std::vector<LessonFigure> figures = {
        {"the formula at 1e-8: cos x rounds to 1", tiny, ClosedFormValue(tiny), 0, 0},
        {"the formula at 2e-8: 11 % off", 2e-8, ClosedFormValue(2e-8), 0.5, 1.5},
        {"the series at 1e-8", tiny, SeriesValue(tiny, 1e-16).Sum, 15, 17},
        {"-2 sin^2 x at 1e-8", tiny, MinusTwiceSineSquared(tiny), 15, 17},
        {"the series at 20: off by about 3", 20, SeriesValue(20, kDefaultPrecision).Sum, 0, 0},
        {"the formula at 20", 20, ClosedFormValue(20), 15, 17},
        {"the formula at 3.14159", 3.14159, ClosedFormValue(3.14159), 0, 7},
        {"-2 sin^2 x at 3.14159", 3.14159, MinusTwiceSineSquared(3.14159), 15, 17},
        {"the formula at the double nearest pi", M_PI, ClosedFormValue(M_PI), 0, 1},
        {"y* itself at 0", 0, 0, kMostDigits, kMostDigits},
    };
    for (const LessonFigure& figure : figures) {
        const double digits = DigitsOf(figure.value, figure.x);
        EXPECT_GE(digits, figure.fewest) << figure.what;
        EXPECT_LE(digits, figure.most) << figure.what;
    }
}

TEST(LessonFigures, TheProblemIsWellConditionedWhereTheMethodsFail) {
    const Conditioning nearZero = ConditioningAt(1e-8);
    ASSERT_TRUE(nearZero.condition && nearZero.formulaDigitsLost);
    EXPECT_GE(*nearZero.condition, 1.99);
    EXPECT_LE(*nearZero.condition, 2.01);
    EXPECT_NEAR(*nearZero.formulaDigitsLost, 16, 0.01);  // lg(1/x^2)
    const Conditioning farOut = ConditioningAt(20);
    ASSERT_TRUE(farOut.condition && farOut.formulaDigitsLost);
    EXPECT_GE(*farOut.condition, 17);
    EXPECT_LE(*farOut.condition, 19);
    EXPECT_LT(*farOut.formulaDigitsLost, 1);
    const Conditioning atZero = ConditioningAt(0);
    EXPECT_FALSE(atZero.condition);
    EXPECT_FALSE(atZero.formulaDigitsLost);
}

// MPFR at 200 bits beyond what cos 2x - 1 cancels: 2|e| bits near 0 (x = 2^e)
// and up to about 130 bits beside a multiple of pi.
class Oracle {
public:
    explicit Oracle(double x)
        : bits_(400 + 2 * std::max(0, -std::ilogb(x == 0 ? 1 : x))),
          x_(bits_),
          cosine_(bits_),
          y_(bits_),
          work_(bits_),
          other_(bits_) {
        mpfr_set_d(x_.get(), x, MPFR_RNDN);
        mpfr_cos(cosine_.get(), x_.get(), MPFR_RNDN);
        mpfr_mul_2ui(work_.get(), x_.get(), 1, MPFR_RNDN);
        mpfr_cos(y_.get(), work_.get(), MPFR_RNDN);
        mpfr_sub_ui(y_.get(), y_.get(), 1, MPFR_RNDN);
    }

    // -lg(|v - y*| / |y*|), clipped to [0, 17].
    double Digits(double value) {
        mpfr_set_d(work_.get(), value, MPFR_RNDN);
        mpfr_sub(work_.get(), work_.get(), y_.get(), MPFR_RNDN);
        if (mpfr_zero_p(work_.get()) != 0) {
            return kMostDigits;
        }
        mpfr_div(work_.get(), work_.get(), y_.get(), MPFR_RNDN);
        return std::clamp(-Log10OfMagnitude(work_.get()), 0.0, kMostDigits);
    }

    // |x y'/y| = |2x sin 2x / (cos 2x - 1)|, none where it passes the reals.
    std::optional<double> Condition() {
        mpfr_mul_2ui(work_.get(), x_.get(), 1, MPFR_RNDN);
        mpfr_sin(work_.get(), work_.get(), MPFR_RNDN);
        mpfr_mul(work_.get(), work_.get(), x_.get(), MPFR_RNDN);
        mpfr_mul_2ui(work_.get(), work_.get(), 1, MPFR_RNDN);
        mpfr_div(work_.get(), work_.get(), y_.get(), MPFR_RNDN);
        mpfr_abs(work_.get(), work_.get(), MPFR_RNDN);
        const double condition = mpfr_get_d(work_.get(), MPFR_RNDN);
        return condition <= DBL_MAX ? std::optional(condition) : std::nullopt;
    }

    // lg(cos^2 x / |cos^2 x - 1|), at least 0.
    double FormulaDigitsLost() {
        mpfr_sqr(work_.get(), cosine_.get(), MPFR_RNDN);
        mpfr_sub_ui(other_.get(), work_.get(), 1, MPFR_RNDN);
        mpfr_div(work_.get(), work_.get(), other_.get(), MPFR_RNDN);
        return std::max(0.0, Log10OfMagnitude(work_.get()));
    }

private:
    static double Log10OfMagnitude(mpfr_ptr v) {
        mpfr_abs(v, v, MPFR_RNDN);
        mpfr_log10(v, v, MPFR_RNDN);
        return mpfr_get_d(v, MPFR_RNDN);
    }

    mpfr_prec_t bits_;
    MpfrNumber x_;
    MpfrNumber cosine_;
    MpfrNumber y_;
    MpfrNumber work_;
    MpfrNumber other_;
};

// The double nearest k pi, and its neighbours.
void AddBesideMultiplesOfPi(std::vector<double>& xs) {
    mpfr_t pi;
    mpfr_init2(pi, 2200);
    for (double k : {1.0, 2.0, 3.0, 7.0, 100.0, 355.0, 1e6, 1e15}) {
        mpfr_const_pi(pi, MPFR_RNDN);
        mpfr_mul_d(pi, pi, k, MPFR_RNDN);
        const double nearest = mpfr_get_d(pi, MPFR_RNDN);
        double below = nearest;
        double above = nearest;
        for (int step = 0; step < 8; ++step) {
            xs.push_back(below);
            xs.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, DBL_MAX);
        }
    }
    mpfr_clear(pi);
}

// Four random abscissas in every binade, subnormals to the largest, of
// either sign; x = 0; beside multiples of pi and the hardest of them; and a
// run's range by 0.01.
std::vector<double> OracleAbscissas() {
    std::vector<double> xs = {0.0};
    std::mt19937_64 random(28);
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        for (int i = 0; i < 4; ++i) {
            const double mantissa = 1 + static_cast<double>(random() >> 11) * 0x1p-53;
            const double x = std::ldexp(exponent < -1022 ? 1.0 : mantissa, exponent);
            xs.push_back(i % 2 == 0 ? x : -x);
        }
    }
    AddBesideMultiplesOfPi(xs);
    xs.push_back(6381956970095103.0 * 0x1p797);  // the double nearest a multiple of pi/2
    for (int i = -2000; i <= 2000; ++i) {
        xs.push_back(i * 0.01);
    }
    return xs;
}

// The values whose digits are measured: the closed form, -2 sin^2 x and y*
// rounded, each a different distance from y*.
std::vector<double> MeasuredValues(double x) {
    return {ClosedFormValue(x), MinusTwiceSineSquared(x), ExactValue(x),
            std::nextafter(ExactValue(x), 0.0)};
}

TEST(ConditioningOracle, DigitsConditionAndLossAgreeWithMpfrOverEveryBinade) {
    const std::vector<double> xs = OracleAbscissas();
    ASSERT_GE(xs.size(), 10000U);
    int checked = 0;
    for (const double x : xs) {
        Oracle oracle(x);
        const ExactReference exact(x);
        for (const double value : MeasuredValues(x)) {
            if (!std::isfinite(value)) {
                continue;
            }
            ASSERT_NEAR(exact.CorrectDigits(value), oracle.Digits(value), 1e-9)
                << "x = " << x << ", value = " << value;
        }
        const Conditioning conditioning = ConditioningOf(exact);
        if (x == 0) {
            EXPECT_FALSE(conditioning.condition || conditioning.formulaDigitsLost);
            continue;
        }
        ASSERT_TRUE(conditioning.formulaDigitsLost) << "x = " << x;
        ASSERT_NEAR(*conditioning.formulaDigitsLost, oracle.FormulaDigitsLost(), 1e-9)
            << "x = " << x;
        const std::optional<double> condition = oracle.Condition();
        ASSERT_EQ(conditioning.condition.has_value(), condition.has_value()) << "x = " << x;
        if (condition) {
            ASSERT_NEAR(*conditioning.condition / *condition, 1, 1e-12) << "x = " << x;
        }
        ++checked;
    }
    EXPECT_GE(checked, 10000);
}

}  // namespace
