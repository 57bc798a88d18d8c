/*
 * Tests that a run's record holds the very lines the sweep printed. Each recorded line, formatted
 * again with AppendAbscissaText and AppendValueText, rebuilds the state's coordinates text byte
 * for byte, and series lines keep the sweep's own SeriesResult fields. A refused entry empties the
 * record, while an ArithmeticFault leaves the lines made before it. EnterRun on a Tabulation keeps
 * the outcome of the last entry and drops it when a fault escapes.
 */
#include "evaluation/runrecord.h"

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

TEST(RunRecord, HoldsEveryLineAsTheTextPrintsIt) {
    for (Answer choice : {Answer::Yes, Answer::No}) {
        SweepState state;
        const RunResult run = RunWith(state, choice, {"-3", "2", "0.37", "1e-9"});
        const RunRecord& record = run.record;
        EXPECT_EQ(record.recipe.start, -3.0);
        EXPECT_EQ(record.recipe.bound, 2.0);
        EXPECT_EQ(record.recipe.step, 0.37);
        // A closed-form run records precision 0, so its fourth reply is not taken as a precision.
        EXPECT_EQ(record.recipe.precision, choice == Answer::Yes ? 1e-9 : 0.0);
        std::string text;
        // Each line is written again as "(x;y)\r\n" from the record's doubles, so equality with
        // the state's text shows the record keeps exactly what was printed.
        for (size_t i = 0; i < record.LineCount(); ++i) {
            text.append("(");
            AppendAbscissaText(text, record.X()[i]);
            text.append(";");
            AppendValueText(text, record.Y()[i], record.recipe.choice);
            text.append(")\r\n");
        }
        EXPECT_EQ(text, state.CoordinatesText);
        // Only a series run keeps one detail per line; a closed-form run keeps none.
        EXPECT_EQ(record.Series().size(), choice == Answer::Yes ? record.LineCount() : 0u);
    }
}

TEST(RunRecord, SeriesLinesKeepWhatTheSeriesWentThrough) {
    SweepState state;
    const RunResult run = RunWith(state, Answer::Yes, {"0.5", "2.5", "1", "1e-6"});
    // From 0.5 to 2.5 with step 1 the lines are x = 0.5, 1.5 and 2.5, the bound itself included.
    ASSERT_EQ(run.record.LineCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const double x = run.record.X()[i];
        const SeriesResult value = SeriesValue(x, 1e-6);
        const SeriesDetail& detail = run.record.Series()[i];
        SCOPED_TRACE(x);
        // Bit identity is the point: the record holds the sweep's own results.
        EXPECT_EQ(run.record.Y()[i], value.Sum);
        EXPECT_EQ(detail.TermIndex, value.TermIndex);
        EXPECT_EQ(detail.Term, value.Term);
        EXPECT_EQ(detail.RoundingBound, value.RoundingBound);
        EXPECT_EQ(detail.MagnitudeSum, value.MagnitudeSum);
    }
}

TEST(RunRecord, RefusedRunKeepsNoLineOfAnEarlierRun) {
    SweepState state;
    RunRecord record;
    // Confirming every reply takes the defaults, which give the 10 lines asserted below.
    ScriptedDialogues first(Answer::No, {kConfirm, kConfirm, kConfirm});
    RunDataEntry(state, first, record);
    ASSERT_EQ(record.LineCount(), 10u);
    // A zero step is refused, as RunReason::ZeroStep shows in the next test.
    ScriptedDialogues refused(Answer::No, {"1", "2", "0"});
    EXPECT_EQ(RunDataEntry(state, refused, record).status, RunStatus::Refused);
    EXPECT_EQ(record.LineCount(), 0u);
    EXPECT_EQ(state.CoordinatesText, "");
}

TEST(RunRecord, FaultKeepsTheLinesMadeBefore) {
    SweepState state;
    RunRecord record;
    // From 1 with step 99 up to 300, only the line at x = 1 is made before the fault escapes.
    ScriptedDialogues dialogues(Answer::Yes, {"1", "300", "99", kConfirm});
    EXPECT_THROW(RunDataEntry(state, dialogues, record), ArithmeticFault);
    ASSERT_EQ(record.LineCount(), 1u);
    EXPECT_EQ(record.X()[0], 1.0);
}

// The run keeps how its last data entry ended, and nothing from an earlier
// one once a fault ends a run.

TEST(EnterRun, KeepsHowTheLastRunEnded) {
    Tabulation run;
    // A fresh Tabulation has no outcome until a data entry ends.
    EXPECT_FALSE(run.outcome.has_value());
    ScriptedDialogues refused(Answer::No, {"1", "2", "0"});
    EXPECT_EQ(EnterRun(run, refused).reason, RunReason::ZeroStep);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(run.outcome->status, RunStatus::Refused);

    ScriptedDialogues completed(Answer::No, {kConfirm, kConfirm, kConfirm});
    EXPECT_EQ(EnterRun(run, completed).status, RunStatus::Completed);
    EXPECT_EQ(run.Text(), kClosedFormDefaultText);
    EXPECT_EQ(run.record.LineCount(), 10u);

    ScriptedDialogues faulting(Answer::Yes, {"1", "300", "99", kConfirm});
    EXPECT_THROW(EnterRun(run, faulting), ArithmeticFault);
    // The escaping fault clears the earlier Completed outcome, yet the text begins with the line
    // at x = 1.
    EXPECT_FALSE(run.outcome.has_value());
    EXPECT_EQ(run.record.LineCount(), 1u);
    EXPECT_EQ(run.Text().find("(1"), 0u);
}

}  // namespace
