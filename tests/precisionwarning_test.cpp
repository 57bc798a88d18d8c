/*
 * Drives scripted data-entry runs through RunWith, RunDataEntry and RunExpectingFault, and checks
 * the PrecisionWarning a series run returns. The warning holds how many abscissas miss the
 * precision, how many of those stopped while the terms still grew or failed only on the underflow
 * allowance, the range of X they span and the largest error bound. The warning text that reaches
 * the dialogues is compared word for word. RunRecord's own count is checked against a recount made
 * with IsGuaranteed. A fault during the sweep is shown in place of the warning.
 */
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluation/abscissas.h"
#include "evaluation/formulas.h"
#include "evaluation/sweep.h"
#include "evaluation/tabulation.h"
#include "messages/runmessages.h"
#include "numtext/arithmeticfault.h"
#include "support/scriptedruns.h"
#include "support/testconstants.h"

namespace {

// Where a series run cannot prove its precision, and why.

TEST(PrecisionWarning, DefaultRunsHaveNone) {
    // Both the series (Yes) and the closed form (No), with every reply kConfirm, must end with no
    // warning, and the last dialogue call must not be a message.
    for (Answer choice : {Answer::Yes, Answer::No}) {
        SweepState state;
        const RunResult run = RunWith(state, choice, {kConfirm, kConfirm, kConfirm, kConfirm});
        EXPECT_FALSE(run.outcome.warning.has_value());
        EXPECT_NE(run.calls.back().kind, Kind::Message);
    }
}

TEST(PrecisionWarning, TellsWhereRoundingDefeatsThePrecision) {
    SweepState state;
    const RunResult run = RunWith(state, Answer::Yes, {"10", "16", "1", kConfirm});
    // The warning leaves the printed coordinates untouched.
    EXPECT_EQ(LineCount(state.CoordinatesText), 7);  // the lines stay as computed
    EXPECT_EQ(run.outcome.status, RunStatus::Completed);
    ASSERT_TRUE(run.outcome.warning.has_value());
    const PrecisionWarning& warning = *run.outcome.warning;
    // 10 and 11 are proved within 1.9753e-05; from 12 on the rounding bound passes it.
    EXPECT_EQ(warning.count, 5);
    EXPECT_EQ(warning.stillGrowing, 0);
    EXPECT_EQ(warning.firstX, 12.0);
    EXPECT_EQ(warning.lastX, 16.0);
    // The largest bound belongs to 16, the largest |X| in the run. It is the rounding bound plus
    // the truncation bound at the term where the series stopped, and it is computed here the same
    // way so that exact equality holds.
    const SeriesResult at16 = SeriesValue(16, state.Precision);
    EXPECT_EQ(warning.largestBound,
              at16.RoundingBound + *TruncationBound(16, at16.TermIndex, at16.Term));
    // The warning is the sixth and last dialogue call. It names the precision, the count out of
    // all lines, the X range with one decimal and the largest bound rounded to 0.36, and it points
    // to the closed form as the way out.
    ASSERT_EQ(run.calls.size(), 6u);
    EXPECT_EQ(run.calls[5],
              MessageCall(
                  kWarningTitleText,
                  "Точность 1.9753086e-05 не гарантирована в 5 точках из 7, при Х от 12.0 до "
                  "16.0.\r\nОшибка округления ряда вместе с отброшенными членами может её "
                  "превышать; наибольшая оценка\u00a0— 0.36"
                  ". При больших |Х| члены ряда очень велики и при сложении почти уничтожают "
                  "друг друга, поэтому от их ошибок округления сумма не избавляется.\r\n"
                  "Значения оставлены как вычислены. При таких |Х| формула 2((cos(x))^2-1) верна "
                  "почти до последнего знака (свои знаки она теряет лишь около 0 и около kπ, где y "
                  "близко к 0): нажмите «Ввод данных» и ответьте «Нет»."));
}

TEST(PrecisionWarning, RecordKeepsTheCountTheWarningTells) {
    SweepState state;
    RunRecord record;
    // 0 to 16 by 0.05 at precision 1e-9 gives a long run in which some points miss the precision.
    ScriptedDialogues dialogues(Answer::Yes, {"0", "16", "0.05", "1e-9"});
    const RunOutcome outcome = RunDataEntry(state, dialogues, record);
    ASSERT_TRUE(outcome.warning.has_value());
    size_t recounted = 0;
    // A line counts as not guaranteed when IsGuaranteed rejects its X and series value at the
    // recipe's precision.
    for (size_t i = 0; i < record.LineCount(); ++i) {
        recounted +=
            IsGuaranteed(record.X()[i], record.Series()[i], record.recipe.precision) ? 0 : 1;
    }
    EXPECT_EQ(record.NotGuaranteedCount(), recounted);
    // The warning's count is a signed 64-bit value and the recount is a size_t, so the recount is
    // cast before they are compared.
    EXPECT_EQ(static_cast<std::int64_t>(recounted), outcome.warning->count);
    // A new run starts the count again.
    ScriptedDialogues again(Answer::Yes, {"0", "1", "0.1", kConfirm});
    // The same record is reused. 0 to 1 by 0.1 stays within the default precision, so the count
    // must drop back to zero rather than carry over.
    RunDataEntry(state, again, record);
    EXPECT_EQ(record.NotGuaranteedCount(), 0u);
}

TEST(PrecisionWarning, TellsWhereTheTermsStillGrewAtTheStop) {
    // |T_1| = 2x^2 is within 1000 at 5 and 6, where the terms still grow.
    SweepState state;
    // Both lines, 5 and 6, miss the precision and both for growing terms, so only the
    // still-growing explanation appears and the advice is a smaller precision.
    const RunResult run = RunWith(state, Answer::Yes, {"5", "6", "1", "1000"});
    ASSERT_TRUE(run.outcome.warning.has_value());
    EXPECT_EQ(run.outcome.warning->count, 2);
    EXPECT_EQ(run.outcome.warning->stillGrowing, 2);
    EXPECT_EQ(run.calls.back().prompt,
              "Точность 1000 не гарантирована в 2 точках из 2, при Х от 5.0 до 6.0.\r\n"
              "Ряд остановлен, пока его члены ещё росли: точность больше этих членов, и "
              "отброшенная часть ряда ничем не ограничена.\r\nЗначения оставлены как "
              "вычислены. Нажмите «Ввод данных» и задайте меньшую точность.");
}

TEST(PrecisionWarning, CountsEachCauseWhereBothAreFound) {
    // At 2 the series stops on its growing first term; at 20 rounding defeats 10.
    SweepState state;
    // 2 to 20 by 18 makes exactly two lines, one for each cause. The message then splits the count
    // into "1 of them" for each cause and ends by offering both a smaller precision and the closed
    // form.
    const RunResult run = RunWith(state, Answer::Yes, {"2", "20", "18", "10"});
    ASSERT_TRUE(run.outcome.warning.has_value());
    EXPECT_EQ(run.outcome.warning->count, 2);
    EXPECT_EQ(run.outcome.warning->stillGrowing, 1);
    const std::string& prompt = run.calls.back().prompt;
    EXPECT_NE(prompt.find("\r\nВ 1 из них ошибка округления ряда"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("\r\nВ 1 из них ряд остановлен"), std::string::npos) << prompt;
    EXPECT_TRUE(
        prompt.ends_with("задайте меньшую точность или ответьте «Нет»: при таких |Х| формула "
                         "2((cos(x))^2-1) верна почти до последнего знака (свои знаки она "
                         "теряет лишь около 0 и около kπ, где y близко к 0)."))
        << prompt;
}

TEST(PrecisionWarning, NamesUnderflowWhereOnlyTheAllowancePassesThePrecision) {
    // Subnormal abscissas at a precision of the smallest subnormal: rounding
    // and truncation are within it, the allowance for underflow is not.
    SweepState state;
    // 0 to 1e-320 by the smallest subnormal gives 2025 lines. The range starting at 5e-324 shows
    // that X = 0 is the line that passes. Every failing line fails only on the underflow
    // allowance, so underflow equals count and the advice is a larger precision.
    const RunResult run = RunWith(state, Answer::Yes, {"0", "1e-320", "5e-324", "5e-324"});
    ASSERT_TRUE(run.outcome.warning.has_value());
    EXPECT_EQ(run.outcome.warning->count, 2024);
    EXPECT_EQ(run.outcome.warning->underflow, 2024);
    EXPECT_EQ(run.outcome.warning->stillGrowing, 0);
    EXPECT_EQ(run.calls.back().prompt,
              "Точность 5e-324 не гарантирована в 2024 точках из 2025, при Х от 5e-324 до "
              "1e-320.\r\nЧлены ряда так малы, что не сохраняют относительную точность "
              "(исчезновение порядка): запас на это в оценке больше заданной точности.\r\n"
              "Значения оставлены как вычислены. Нажмите «Ввод данных» и задайте большую "
              "точность.");
}

TEST(PrecisionWarning, NamesASinglePoint) {
    SweepState state;
    // A single line gives the singular wording "в 1 точке" and "Х = 13.0" in place of a range.
    const RunResult run = RunWith(state, Answer::Yes, {"13", "13", "1", kConfirm});
    ASSERT_TRUE(run.outcome.warning.has_value());
    EXPECT_EQ(run.outcome.warning->count, 1);
    EXPECT_NE(run.calls.back().prompt.find(" в 1 точке из 1, при Х = 13.0."), std::string::npos)
        << run.calls.back().prompt;
}

TEST(PrecisionWarning, FaultIsShownInsteadOfTheWarning) {
    // From 14 on the bound passes the precision; near 33 a power overflows.
    SweepState state;
    // An overflow fault is expected. The last recorded dialogue call is still the precision
    // prompt, so no warning message follows it, and more than ten lines made before the overflow
    // stay in the coordinates text.
    const ScriptedDialogues dialogues =
        RunExpectingFault(state, Answer::Yes, {"14", "300", "1", kConfirm}, FaultKind::Overflow);
    EXPECT_EQ(dialogues.calls.back(), kPrecisionPrompt);
    EXPECT_GT(LineCount(state.CoordinatesText), 10);
}

}  // namespace
