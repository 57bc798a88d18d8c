#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/runrecord.h"
#include "evaluation/sweep.h"
#include "numtext/arithmeticfault.h"
#include "support/scripteddialogues.h"
#include "support/testconstants.h"

// Data-entry runs answered from a script, and the dialogues and texts a run
// is expected to show, for the suites of the run, its sweep and its record.

using Kind = DialogueCall::Kind;
inline const std::optional<std::string> kConfirm;  // OK on the default text

// The dialogues of the run, as the run asks them with their default texts.
extern const DialogueCall kChoice;
extern const DialogueCall kStartPrompt;
extern const DialogueCall kEndPrompt;
extern const DialogueCall kStepPrompt;
extern const DialogueCall kPrecisionPrompt;

// The titles of the run's messages, spelled here as a user reads them.
inline constexpr char kRefusalTitleText[] = "Недопустимые данные";
inline constexpr char kStoppedTitleText[] = "Вычисление остановлено";
inline constexpr char kWarningTitleText[] = "Точность не гарантирована";

// The message a step of 0 is refused with.
inline constexpr char kZeroStepMessage[] =
    "Шаг равен нулю: значение Х не будет меняться, и перебор не закончится.\r\n"
    "Нажмите «Ввод данных» и введите шаг, отличный от нуля.";

// A message under `title`, as the scripted dialogues record it.
inline DialogueCall MessageCall(std::string title, std::string prompt) {
    return {Kind::Message, std::move(prompt), std::move(title), ""};
}

// The dialogues a run opened, how it ended and what it recorded.
struct RunResult {
    std::vector<DialogueCall> calls;
    RunOutcome outcome;
    RunRecord record;
};

// One data-entry run on `state` with scripted answers, its outcome told as
// the front ends tell it; fails the test where a prompt was not scripted.
RunResult RunWith(SweepState& state, Answer choice, Replies replies, const RunLimits& limits = {});

inline const RunOutcome kCompleted = {RunStatus::Completed, RunReason::None, std::nullopt};
RunOutcome Refused(RunReason reason);
RunOutcome Stopped(RunReason reason);

// The coordinates text of a run with scripted answers.
std::string RunText(Answer choice, Replies replies);

// The lines of a coordinates text: its CR LF pairs.
int LineCount(const std::string& text);

// Runs expecting an arithmetic fault of `kind` (failing the test without
// one); returns the dialogues shown.
ScriptedDialogues RunExpectingFault(SweepState& state, Answer choice, Replies replies,
                                    FaultKind kind);
