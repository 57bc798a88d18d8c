/*
 * Provides the scripted data-entry runs the suites share. Each helper builds a ScriptedDialogues
 * from a choice and replies, then drives RunDataEntry on a SweepState, which the caller may own.
 * It returns the recorded dialogues, the outcome, the record or the coordinates text. The
 * DialogueCall constants are the dialogues a run is expected to open, each with its default text.
 * RunWith also tells the outcome, so its recorded calls include any closing message.
 */
#include "support/scriptedruns.h"

#include <utility>

#include <gtest/gtest.h>

#include "messages/runmessages.h"

const DialogueCall kChoice = {Kind::YesNo,
                              "Вычислить S=-(2x)^2/2+(2x)^4/24+...+(-1)^n*(2x)^2n/(2n)! - Да\r\n"
                              "или 2((cos(x))^2-1) --- Нет",
                              "Выбор функции", ""};
const DialogueCall kStartPrompt = {Kind::Text, "Введите начальное значение \u0425",
                                   "Ввод начальных значений", "0.1"};
const DialogueCall kEndPrompt = {Kind::Text, "Введите конечное значение \u0425",
                                 "Ввод начальных значений", "1"};
const DialogueCall kStepPrompt = {Kind::Text, "Введите шаг", "Ввод начальных значений", ".1"};
const DialogueCall kPrecisionPrompt = {Kind::Text, "Введите точность вычисления функции",
                                       "Ввод начальных значений", ".000019753086"};

RunResult RunWith(SweepState& state, Answer choice, Replies replies, const RunLimits& limits) {
    ScriptedDialogues dialogues(choice, std::move(replies));
    RunRecord record;
    const RunOutcome outcome = RunDataEntry(state, dialogues, record, limits);
    TellOutcome(dialogues, outcome, record, limits);
    // A prompt past the script gets empty text, which quietly changes the run, so any such prompt
    // fails the test.
    EXPECT_EQ(dialogues.unscriptedPrompts, 0);
    return {dialogues.calls, outcome, std::move(record)};
}

RunOutcome Refused(RunReason reason) {
    return {RunStatus::Refused, reason, std::nullopt};
}

RunOutcome Stopped(RunReason reason) {
    return {RunStatus::Stopped, reason, std::nullopt};
}

std::string RunText(Answer choice, Replies replies) {
    SweepState state;
    RunWith(state, choice, std::move(replies));
    return state.CoordinatesText;
}

int LineCount(const std::string& text) {
    int count = 0;
    // The search resumes two bytes past each match, so "\r\n\r\n" counts 2, and text with no pair
    // gives 0.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++count;
    }
    return count;
}

ScriptedDialogues RunExpectingFault(SweepState& state, Answer choice, Replies replies,
                                    FaultKind kind) {
    ScriptedDialogues dialogues(choice, std::move(replies));
    RunRecord record;
    try {
        RunDataEntry(state, dialogues, record);
        // Reached only when the run returns normally; the dialogues are still returned so the
        // caller can check what was shown.
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.Kind(), kind);
    }
    return dialogues;
}
