/*
 * Drives the data-entry run through scripted dialogues and checks three things for each answer
 * pattern: which dialogues open and in what order, how the run ends, and the coordinates text left
 * in the sweep state. RunWith takes a formula choice and the answers to the prompts. SlowTellings
 * calls RunDataEntry directly to count how often the slow-sweep notice fires. Answer::No leads to
 * the closed form with three prompts, and Answer::Yes to the series with a fourth prompt, for
 * precision.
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

// The data-entry run: its dialogues, in order, with their texts and defaults,
// and the coordinates text it leaves.

// How often a run of `lines` lines tells that it is slow, when slow means `after`.
int SlowTellings(int lines, std::chrono::steady_clock::duration after) {
    SweepState state;
    // The answers are start 1, end `lines` and step 1, so the sweep writes exactly `lines` lines,
    // as the check below confirms; No keeps the precision prompt out.
    ScriptedDialogues dialogues(Answer::No, {"1", std::to_string(lines), "1"});
    RunRecord record;
    int told = 0;
    // The last argument pairs the slowness threshold with a callback that counts each telling.
    RunDataEntry(state, dialogues, record, {}, {after, [&told] { ++told; }});
    EXPECT_EQ(record.LineCount(), static_cast<size_t>(lines));
    return told;
}

TEST(DataEntry, DefaultClosedFormRun) {
    SweepState state;
    const RunResult run = RunWith(state, Answer::No, {kConfirm, kConfirm, kConfirm});
    const std::vector<DialogueCall> expected = {kChoice, kStartPrompt, kEndPrompt, kStepPrompt};
    EXPECT_EQ(run.calls, expected);  // no precision prompt, no message
    EXPECT_EQ(run.outcome, kCompleted);
    // Accepting every default gives a sweep from 0.1 to 1.0.
    EXPECT_EQ(state.CoordinatesText, kClosedFormDefaultText);
    EXPECT_EQ(state.StartX, 0.1);
    EXPECT_EQ(state.EndX, 1.0);
}

TEST(DataEntry, DefaultSeriesRun) {
    SweepState state;
    const RunResult run = RunWith(state, Answer::Yes, {kConfirm, kConfirm, kConfirm, kConfirm});
    const std::vector<DialogueCall> expected = {kChoice, kStartPrompt, kEndPrompt, kStepPrompt,
                                                kPrecisionPrompt};
    EXPECT_EQ(run.calls, expected);
    EXPECT_EQ(run.outcome, kCompleted);
    EXPECT_EQ(state.CoordinatesText, kSeriesDefaultText);
    EXPECT_EQ(state.Precision, kDefaultPrecisionAsRead);  // the default text read back
    EXPECT_EQ(state.TermIndex, 6);                        // the series at the last abscissa
}

TEST(DataEntry, ClosedFormKeepsTheEarlierPrecision) {
    SweepState state;
    state.Precision = 0.25;
    // The closed form never asks for precision, so the value set before the run survives.
    RunWith(state, Answer::No, {kConfirm, kConfirm, kConfirm});
    EXPECT_EQ(state.Precision, 0.25);
}

TEST(DataEntry, SecondRunKeepsOnlyItsOwnLines) {
    SweepState state;
    RunWith(state, Answer::Yes, {kConfirm, kConfirm, kConfirm, kConfirm});
    // The second run replaces the text rather than adding to it. Closed form from 2 to 3 by 1
    // gives cos 4 - 1 = -1.6536, shown as -1.654, and cos 6 - 1 = -0.0398, shown as -0.04.
    RunWith(state, Answer::No, {"2", "3", "1"});
    EXPECT_EQ(state.CoordinatesText, "(2.0;-1.654)\r\n(3.0;-0.04)\r\n");
}

TEST(DataEntry, CancelledPromptsReadAsZeroAndReachTheZeroStepRefusal) {
    for (Answer choice : {Answer::Yes, Answer::No}) {
        SweepState state;
        // Empty answers read as zero for start, end and step, so the run stops at the step check
        // and shows a refusal message as its fifth call.
        const RunResult run = RunWith(state, choice, {"", "", ""});
        ASSERT_EQ(run.calls.size(), 5u);  // the precision is never asked
        EXPECT_EQ(run.calls[3], kStepPrompt);
        EXPECT_EQ(run.outcome, Refused(RunReason::ZeroStep));
        EXPECT_EQ(run.calls[4], MessageCall(kRefusalTitleText, kZeroStepMessage));
        EXPECT_EQ(state.CoordinatesText, "");
    }
}

TEST(DataEntry, SlowSweepIsToldOnceAndAQuickOneNever) {
    using std::chrono::hours;
    using std::chrono::nanoseconds;
    // The run checks for slowness once every kLook lines. A zero threshold makes every check slow;
    // an hour makes none slow.
    constexpr int kLook = static_cast<int>(SlowSweepNotice::kLinesPerLook);
    EXPECT_EQ(SlowTellings(10 * kLook, nanoseconds(0)), 1) << "once, however long";
    EXPECT_EQ(SlowTellings(kLook, nanoseconds(0)), 1) << "looked at by the last line";
    EXPECT_EQ(SlowTellings(kLook - 1, nanoseconds(0)), 0) << "too few lines to look";
    EXPECT_EQ(SlowTellings(10 * kLook, hours(1)), 0);
    // Telling nobody is allowed.
    SweepState state;
    // A run from 1 to 5000 by 1 with no callback must still complete.
    ScriptedDialogues dialogues(Answer::No, {"1", "5000", "1"});
    RunRecord record;
    EXPECT_EQ(RunDataEntry(state, dialogues, record, {}, {nanoseconds(0), {}}).status,
              RunStatus::Completed);
}

TEST(CoordinateLine, HeaderExample) {
    SweepState state;
    state.CoordinatesText = "(0.0;0)\r\n";
    state.CurrentX = 0.1;
    state.Sum = -0.01993342215875815;
    // Both lines take y from state.Sum: the closed form prints it as -0.02, while the series keeps
    // twelve decimals. Each line is appended after the existing text, ending in CR LF.
    AppendCoordinateLine(state, FormulaChoice::ClosedForm);
    AppendCoordinateLine(state, FormulaChoice::Series);
    EXPECT_EQ(state.CoordinatesText, "(0.0;0)\r\n(0.1;-0.02)\r\n(0.1;-0.019933422159)\r\n");
}

}  // namespace
