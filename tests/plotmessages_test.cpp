/*
 * Checks the Russian text that describes a plot: the full summary, its sentence on shown ranges,
 * the readout for a chosen point, the readout at a series term, and the wording for Taylor
 * polynomials. Each test fills the input aggregates by position and compares exact strings, so a
 * change to field order or number formatting shows up here first. kKeys is the key help sentence
 * the example summaries are expected to end with.
 */
#include "messages/plotmessages.h"

#include <string>

#include <gtest/gtest.h>

namespace {

constexpr char kKeys[] =
    " Стрелки выбирают точку, плюс и минус увеличивают и уменьшают, Home показывает весь "
    "график.";

TEST(PlotSummary, HeaderExamples) {
    // Error bounds are passed as log10 exponents, so -18 and -4 read as 1e-18 and 1e-4; with the
    // eighth field true, the count 95 of 320 is reported.
    EXPECT_EQ(PlotSummary({{"Ряд"}, 0, 16, -2, 0, -18, -4, true, 95, 320, "", "", false, {}}),
              std::string("График. Нарисовано: Ряд. По оси x от 0 до 16, по оси y от -2 до 0, "
                          "погрешность от 1e-18 до 1e-4. Точность не гарантирована в 95 "
                          "точках из 320.") +
                  kKeys);
    EXPECT_EQ(ShownRanges({{}, 0, 16, -2, 0, -18, -4, false, 0, 0, "", "", false, {}}),
              "По оси x от 0 до 16, по оси y от -2 до 0, погрешность от 1e-18 до 1e-4.");
    // A digits axis reaches half a digit beyond 0 and 17; the summary keeps to them.
    EXPECT_EQ(
        ShownRanges({{}, 0.05, 16, -2, 0, 0, 0, true, 0, 0, "", "", true, std::pair(-0.5, 17.5)}),
        "По оси |x| (логарифмическая шкала) от 0.05 до 16, по оси y от -2 до 0, верных "
        "знаков от 0 до 17.");
}

TEST(PlotSummary, CountsAgreeWithTheirNumber) {
    // Russian takes the singular ending after counts ending in 1 except 11 (1, 21, 101) and the
    // plural otherwise, 111 included; large numbers group thousands with non-breaking spaces.
    const struct {
        std::int64_t count;
        const char* told;
    } cases[] = {
        {1, "в 1 точке из 400."},
        {2, "в 2 точках из 400."},
        {11, "в 11 точках из 400."},
        {21, "в 21 точке из 400."},
        {111, "в 111 точках из 400."},
        {101, "в 101 точке из 400."},
        {99999, "в 99\u00a0999 точках из 1\u00a0000\u00a0000."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.count);
        // A million total lines exercises grouping in the second number as well.
        const std::int64_t lines = test.count < 400 ? 400 : 1'000'000;
        const std::string summary = PlotSummary(
            {{"Ряд"}, 0, 1, -1, 0, -17, -3, true, test.count, lines, "", "", false, {}});
        EXPECT_NE(summary.find(std::string("Точность не гарантирована ") + test.told),
                  std::string::npos)
            << summary;
    }
}

TEST(PlotSummary, TellsTheRestOfWhatIsShown) {
    // Exponents -19.2 and -15.3 print as 6.31e-20 and 5.012e-16, at most four significant digits;
    // with the eighth field false no accuracy sentence appears, and the note and chosen point
    // follow the ranges.
    const std::string closedForm = PlotSummary({{"Формула", "|Формула − точное|"},
                                                -0.5,
                                                16.5,
                                                -2.06,
                                                0.06,
                                                -19.2,
                                                -15.3,
                                                false,
                                                0,
                                                320,
                                                "x = 1.0; y = -1.416",
                                                "x — накопленная сумма шагов.",
                                                false,
                                                {}});
    EXPECT_EQ(closedForm,
              std::string("График. Нарисовано: Формула, |Формула − точное|. По оси x от -0.5 до "
                          "16.5, по оси y от -2.06 до 0.06, погрешность от 6.31e-20 до "
                          "5.012e-16. x — накопленная сумма шагов. Выбрана точка: x = 1.0; "
                          "y = -1.416.") +
                  kKeys);
    const std::string nothing =
        PlotSummary({{}, -1e-300, 1, -0.0, 1, -3, -1, true, 0, 5, "", "", false, {}});
    EXPECT_NE(nothing.find("Нарисовано: ничего."), std::string::npos) << nothing;
    EXPECT_NE(nothing.find("по оси y от 0 до 1"), std::string::npos) << "never -0: " << nothing;
    EXPECT_NE(nothing.find("Точность гарантирована во всех точках."), std::string::npos);
}

}  // namespace

TEST(PointReadout, NumbersAsTheTextPrintsThemOrCompact) {
    struct Case {
        PointFacts facts;
        const char* readout;
    };
    // The exact value prints with 17 significant digits and the errors in short form; Series
    // reports both the series and formula errors, ClosedForm only the formula error, and correct
    // digits print with two decimals.
    const Case cases[] = {
        {{FormulaChoice::Series, 0.1, -0.019933422222, -0.0199334221587584, 0, 6.3e-11, {}},
         "x = 0.1; y = -0.019933422222; точное = -0.019933422158758402; |ряд − точное| = 6.3e-11; "
         "|формула − точное| = 0"},
        {{FormulaChoice::ClosedForm, 1, -1.416146836547142, -1.416146836547142, 2.2e-16, {}, {}},
         "x = 1.0; y = -1.416; точное = -1.4161468365471419; |формула − точное| = 2.2e-16"},
        // Beyond 24 characters, x and y are told in 8 digits.
        {{FormulaChoice::Series, 1.5e300, -2.5e299, -1, 1e-30, 2.5e299, {}},
         "x = 1.5e300; y = -2.5e299; точное = -1; |ряд − точное| = 2.5e299; "
         "|формула − точное| = 1e-30"},
        // A nonzero x the text prints as 0.0 is told exactly; a zero y stays as printed.
        {{FormulaChoice::ClosedForm, 1e-10, 0, -2e-20, 2e-20, {}, {}},
         "x = 1e-10; y = 0; точное = -1.9999999999999999e-20; |формула − точное| = 2e-20"},
        {{FormulaChoice::Series, 5e-324, 0, -0.0, 0, 0, {}},
         "x = 5e-324; y = 0; точное = 0; |ряд − точное| = 0; |формула − точное| = 0"},
        // On a plot of correct digits, each curve's digits follow.
        {{FormulaChoice::Series,
          0.1,
          -0.019933422222,
          -0.0199334221587584,
          0,
          6.3e-11,
          {{"ряд", 8.5}, {"формула", 17}}},
         "x = 0.1; y = -0.019933422222; точное = -0.019933422158758402; |ряд − точное| = 6.3e-11; "
         "|формула − точное| = 0; верных знаков: ряд 8.50, формула 17.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointReadout(c.facts), c.readout);
    }
}

TEST(TermsReadout, EveryLineAtTheTerm) {
    // Values print to four significant digits with no padding zeros in the exponent, so
    // 8.888888888888889e-08 reads 8.889e-8; an empty list leaves only n.
    EXPECT_EQ(TermsReadout(3, {{"|Tₙ|", 8.888888888888889e-08}, {"|Sₙ − y*|", 6.3e-11}}),
              "n = 3; |Tₙ| = 8.889e-8; |Sₙ − y*| = 6.3e-11");
    EXPECT_EQ(TermsReadout(85, {}), "n = 85");
}

TEST(TaylorWords, NamesIntervalsAndReadouts) {
    // Indices are written in subscript digits.
    EXPECT_EQ(TaylorName(6), "S₆");
    EXPECT_EQ(TaylorName(20), "S₂₀");
    EXPECT_EQ(TaylorName(85), "S₈₅");
    // The bound is shown to four significant digits; a bound equal to the half-width names the
    // whole interval, a bound of 0 says it fails near 0, and the measure chooses between precision
    // and tolerance wording.
    EXPECT_EQ(GoodIntervalText(6, 1.3977, 6, Measure::Precision),
              "S₆ в пределах точности при |x| ≤ 1.398");
    EXPECT_EQ(GoodIntervalText(40, 6, 6, Measure::Precision),
              "S₄₀ в пределах точности на всём отрезке, |x| ≤ 6");
    EXPECT_EQ(GoodIntervalText(1, 0, 6, Measure::Tolerance),
              "S₁ не в пределах допуска уже рядом с 0");
    EXPECT_EQ(TaylorReadout(6, 1, -1.4158, -1.4161468365471424),
              "x = 1; S₆(x) = -1.4158; y* = -1.4161468365471424; |S₆ − y*| = 0.0003468");
    // A missing polynomial value reads as out of the range of numbers, and its difference is left
    // out.
    EXPECT_EQ(TaylorReadout(85, -40, std::nullopt, -1.5),
              "x = -40; S₈₅(x) = вне диапазона чисел; y* = -1.5");
}
