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

const char kClosedFormDefaultText[] =
    "(0.1;-0.02)\r\n(0.2;-0.079)\r\n(0.3;-0.175)\r\n(0.4;-0.303)\r\n(0.5;-0.46)\r\n"
    "(0.6;-0.638)\r\n(0.7;-0.83)\r\n(0.8;-1.029)\r\n(0.9;-1.227)\r\n(1.0;-1.416)\r\n";
const char kSeriesDefaultText[] =
    "(0.1;-0.019933422222)\r\n(0.2;-0.078939022222)\r\n(0.3;-0.174664383429)\r\n"
    "(0.4;-0.303293261206)\r\n(0.5;-0.459697696208)\r\n(0.6;-0.637642263991)\r\n"
    "(0.7;-0.830032974194)\r\n(0.8;-1.029199514123)\r\n(0.9;-1.227202052274)\r\n"
    "(1.0;-1.416146651702)\r\n";

RunResult RunWith(SweepState& state, Answer choice, Replies replies, const RunLimits& limits) {
    ScriptedDialogues dialogues(choice, std::move(replies));
    RunRecord record;
    const RunOutcome outcome = RunDataEntry(state, dialogues, record, limits);
    TellOutcome(dialogues, outcome, record, limits);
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
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.Kind(), kind);
    }
    return dialogues;
}
