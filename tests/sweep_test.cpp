/*
 * Tests the sweep of abscissas a data-entry run makes. Each case scripts replies through RunWith,
 * RunText or RunExpectingFault and checks the coordinates text, its line count, the outcome and
 * the dialogues opened. The cases cover the running sum of steps deciding where the sweep stops,
 * downward and empty ranges, zero steps and overflow faults. They also cover refusals for size or
 * precision before any line, and stops when the step no longer moves X or the text limit is
 * reached.
 */
#include "evaluation/sweep.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluation/abscissas.h"
#include "evaluation/formulas.h"
#include "evaluation/tabulation.h"
#include "messages/runmessages.h"
#include "numtext/arithmeticfault.h"
#include "support/scriptedruns.h"
#include "support/testconstants.h"

namespace {

// The sweep: the running sum of the steps, its bounds, its refusals and stops.

TEST(Sweep, UsesTheRunningSumOfSteps) {
    SweepState state;
    // Replies are start, end and step; No picks the closed form, which asks no precision.
    RunWith(state, Answer::No, {"0", "1", ".1"});
    // Eleven lines run from 0 to the running sum just below 1, which still lies within the bound.
    EXPECT_EQ(LineCount(state.CoordinatesText), 11);
    // Bit identity is the point: ten additions of 0.1 stop at 0.9999999999999999,
    // and the first abscissa past the bound is 1.0999999999999999, not 1.1.
    EXPECT_EQ(state.CurrentX, 1.0999999999999999);
    // The product differs from the running sum, so an abscissa computed by multiplication would
    // fail here.
    EXPECT_NE(state.CurrentX, 0.0 + 11 * 0.1);
}

TEST(Sweep, RunningSumDecidesTheLineCount) {
    // Six additions of 0.1 reach 0.6 exactly, though 6 * 0.1 lies past it;
    // twenty pass 2, though 20 * 0.1 is exactly 2.
    EXPECT_EQ(LineCount(RunText(Answer::No, {"0", "0.6", "0.1"})), 7);
    // Twenty lines: the twentieth addition lands past 2, so no line is written at 2.
    EXPECT_EQ(LineCount(RunText(Answer::No, {"0", "2", "0.1"})), 20);
}

TEST(Sweep, DownwardIncludesBound) {
    // Quarter steps are exact in binary, so the sweep reaches the bound 0 exactly and writes its
    // line.
    EXPECT_EQ(RunText(Answer::No, {"1", "0", "-0.25"}),
              "(1.0;-1.416)\r\n(0.75;-0.929)\r\n(0.5;-0.46)\r\n(0.25;-0.122)\r\n(0.0;0)\r\n");
    // A range of one point gives its single line even though the step is negative.
    EXPECT_EQ(RunText(Answer::No, {"-0.5", "-0.5", "-1"}), "(-0.5;-0.46)\r\n");
}

TEST(Sweep, RangeAgainstTheStepGivesNoLine) {
    // Each row has a step pointing away from the end, or a step of 0 with the start past the end;
    // none of them is refused.
    const Replies rows[] = {{"2", "1", "0.5"}, {"1", "2", "-1"}, {"2", "1", "0"}};
    for (const Replies& replies : rows) {
        SweepState state;
        // Earlier text shows that the run clears old lines even when it writes none.
        state.CoordinatesText = "(9.0;-1)\r\n";
        const RunResult run = RunWith(state, Answer::No, replies);
        EXPECT_EQ(state.CoordinatesText, "");
        EXPECT_EQ(run.calls.size(), 4u);  // no refusal either
    }
}

TEST(Sweep, SeriesRunThatOverflowsKeepsEarlierLinesAndAsksNothingMore) {
    SweepState state;
    const ScriptedDialogues dialogues =
        RunExpectingFault(state, Answer::Yes, {"1", "300", "99", kConfirm}, FaultKind::Overflow);
    EXPECT_EQ(state.CoordinatesText, "(1.0;-1.416146651702)\r\n");
    // The choice and four prompts: the fault ends the run before any message.
    EXPECT_EQ(dialogues.calls.size(), 5u);
    EXPECT_EQ(dialogues.calls.back(), kPrecisionPrompt);
}

TEST(Sweep, StepAdditionThatOverflowsIsAFault) {
    SweepState state;
    // The line at 1e308 is written, then 1e308 + 1e308 passes the largest double and the addition
    // faults.
    RunExpectingFault(state, Answer::No, {"1e308", "1.5e308", "1e308"}, FaultKind::Overflow);
    EXPECT_EQ(LineCount(state.CoordinatesText), 1);
}

TEST(Sweep, NumberBeyondTheRangeEndsTheRunAtOnce) {
    SweepState state;
    state.CoordinatesText = "(9.0;-1)\r\n";
    const ScriptedDialogues dialogues =
        RunExpectingFault(state, Answer::No, {"1e400", "1", "1"}, FaultKind::Overflow);
    EXPECT_EQ(dialogues.calls.size(), 2u);
    // The old text was already cleared before the start was read.
    EXPECT_EQ(state.CoordinatesText, "");
}

TEST(Sweep, ZeroStepIsRefused) {
    // Both 0 and -0 are refused when the start does not lie past the end.
    for (const Replies& replies : {Replies{"1", "1", "0"}, Replies{"0", "5", "-0"}}) {
        SweepState state;
        const RunResult run = RunWith(state, Answer::No, replies);
        EXPECT_EQ(run.outcome, Refused(RunReason::ZeroStep));
        // The choice, three prompts and the refusal message.
        EXPECT_EQ(run.calls.size(), 5u);
        EXPECT_EQ(state.CoordinatesText, "");
    }
}

// Every refusal comes before any line, in one message that says why and
// what to do.

TEST(Sweep, RefusalsTellWhyBeforeAnyLine) {
    const char* tooManyLines =
        "Слишком много точек: с таким шагом на этом отрезке получится больше "
        "1\u00a0000\u00a0000 строк, а допустимо не более 1\u00a0000\u00a0000.\r\n"
        "Нажмите «Ввод данных» и увеличьте шаг или сократите отрезок.";
    const char* precisionNotPositive =
        "Точность должна быть больше нуля: иначе члены ряда никогда не станут "
        "достаточно малыми.\r\nНажмите «Ввод данных» и введите положительную "
        "точность.";
    struct Case {
        Answer choice;
        Replies replies;
        RunReason reason;
        size_t messageAt;  // the refusal's place among the dialogues
        const char* message;
    };
    const Case cases[] = {
        // Refused before the precision prompt.
        {Answer::Yes, {"0", "1e9", "1e-3"}, RunReason::TooManyLines, 4, tooManyLines},
        {Answer::Yes, {"1", "1000001", "1"}, RunReason::TooManyLines, 4, tooManyLines},
        {Answer::Yes, {"-5e5", "5e5", "0.5"}, RunReason::TooManyLines, 4, tooManyLines},
        {Answer::Yes, {"-1e308", "1e308", "1e302"}, RunReason::TooManyLines, 4, tooManyLines},
        // 999,000 lines of about 320 characters: over 300 MB of text.
        {Answer::No,
         {"1e300", "1.999e300", "1e294"},
         RunReason::TooMuchText,
         4,
         "Слишком длинный текст координат: с таким шагом на этом отрезке он займёт больше "
         "64\u00a0МиБ. Допустимо не более 1\u00a0000\u00a0000 строк и не более "
         "64\u00a0МиБ текста.\r\nНажмите «Ввод данных» и увеличьте шаг или сократите "
         "отрезок."},
    };
    // Copied into a vector so the precision cases can be added; those confirm the default range
    // and are refused at the sixth dialogue.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Text that is not a number, empty text and 1e-400 are refused like 0 and negatives.
    for (const char* precision : {"0", "-1", "", "abc", "1e-400"}) {
        all.push_back({Answer::Yes,
                       {kConfirm, kConfirm, kConfirm, precision},
                       RunReason::PrecisionNotPositive,
                       5,
                       precisionNotPositive});
    }
    for (const Case& c : all) {
        // Several cases share one message, so the trace tells them apart by reply count and
        // reason.
        SCOPED_TRACE(testing::Message()
                     << c.replies.size() << " replies, reason " << static_cast<int>(c.reason));
        SweepState state;
        const RunResult run = RunWith(state, c.choice, c.replies);
        EXPECT_EQ(run.outcome, Refused(c.reason));
        // Asserted so that indexing the refusal below stays in range.
        ASSERT_EQ(run.calls.size(), c.messageAt + 1);
        EXPECT_EQ(run.calls[c.messageAt], MessageCall(kRefusalTitleText, c.message));
        // Nothing is written, since every refusal comes before the sweep.
        EXPECT_EQ(state.CoordinatesText, "");
    }
}

TEST(Sweep, AMillionLinesIsAccepted) {
    // Exactly a million lines, from 1 to 1000000 in steps of 1.
    const std::string text = RunText(Answer::No, {"1", "1000000", "1"});
    EXPECT_EQ(LineCount(text), 1'000'000);
    // The last line is 20 bytes, so this checks that the sweep ends at x = 1000000.
    EXPECT_EQ(text.substr(text.size() - 20), "(1000000.0;-0.245)\r\n");
}

TEST(Sweep, StepThatStopsMovingTheAbscissaEndsTheRun) {
    // From 2^53 on, adding 1 rounds back to the same real.
    SweepState state;
    // 2^53 is 9007199254740992: lines at 990, 991 and 992, then adding 1 leaves X unchanged.
    const RunResult run = RunWith(state, Answer::No, {"9007199254740990", "9007199254741000", "1"});
    EXPECT_EQ(run.outcome, Stopped(RunReason::StepTooSmall));
    EXPECT_EQ(LineCount(state.CoordinatesText), 3);
    EXPECT_EQ(state.CoordinatesText.find("(9007199254740990.0;"), 0u);
    // The choice, three prompts and the stop message, which reports the three kept lines.
    ASSERT_EQ(run.calls.size(), 5u);
    EXPECT_EQ(
        run.calls[4],
        MessageCall(kStoppedTitleText,
                    "Шаг слишком мал: при Х = 9007199254740992.0 прибавление шага уже не меняет Х, "
                    "и перебор не закончится.\r\nПолучено точек: 3; они сохранены.\r\n"
                    "Нажмите «Ввод данных» и увеличьте шаг."));
}

TEST(Sweep, OrdinaryMillionLineRunsAreNotRefusedForSize) {
    // Both kinds, negative abscissas with nine decimals below 1e6. The
    // refused precision proves the range passed its checks without a sweep.
    for (Answer choice : {Answer::Yes, Answer::No}) {
        SweepState state;
        // The series run is refused only at its precision of 0, so it passed the size checks; the
        // closed form asks no precision and leaves its fourth reply unused.
        const RunResult run =
            RunWith(state, choice, {"-999999.123456789", "999999.5", "1.999999", "0"});
        EXPECT_EQ(run.outcome.reason,
                  choice == Answer::Yes ? RunReason::PrecisionNotPositive : RunReason::None);
    }
}

TEST(Sweep, LineThatWouldPassTheTextLimitStopsTheSweep) {
    // Four lines, foreseen as at most 4 * (12 + 15 + 5) = 128 bytes; far from
    // zero the series values are wider than that foresees.
    const Replies replies = {"28.123456789", "30", "0.5", "1"};
    // The whole text without a limit, the reference for what must be kept.
    const std::string whole = RunText(Answer::Yes, replies);
    // The line limit stays at kMaxCoordinateLines; only the text limit drops to 128 bytes.
    const RunLimits limits = {kMaxCoordinateLines, 128};
    // Otherwise the limit would never be reached and the test would prove nothing.
    ASSERT_GT(whole.size(), limits.textBytes);

    SweepState state;
    const RunResult run = RunWith(state, Answer::Yes, replies, limits);
    EXPECT_EQ(run.outcome.status, RunStatus::Stopped);
    EXPECT_EQ(run.outcome.reason, RunReason::TextLimitReached);
    EXPECT_TRUE(run.outcome.warning.has_value());  // far from zero, and told after the stop
    // The longest run of whole lines that fits is kept.
    size_t kept = 0;
    // kept ends as the length of the longest prefix of whole lines within 128 bytes.
    for (size_t end = whole.find("\r\n"); end + 2 <= limits.textBytes;
         end = whole.find("\r\n", end + 2)) {
        kept = end + 2;
    }
    ASSERT_GT(kept, 0u);
    EXPECT_EQ(state.CoordinatesText, whole.substr(0, kept));
    // The choice, four prompts, the stop message and then the warning.
    ASSERT_EQ(run.calls.size(), 7u);
    // The warning that precision is not guaranteed comes last, after the stop message.
    EXPECT_EQ(run.calls[6].title, kWarningTitleText);
    EXPECT_EQ(run.calls[5],
              MessageCall(
                  kStoppedTitleText,
                  "Текст координат достиг предела в 128\u00a0байт: значения ряда оказались длиннее "
                  "ожидаемого.\r\nПолучено точек: " +
                      std::to_string(LineCount(state.CoordinatesText)) +
                      "; они сохранены.\r\nНажмите «Ввод данных» и увеличьте шаг или сократите "
                      "отрезок."));
}

}  // namespace
