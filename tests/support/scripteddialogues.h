#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/dialogueservice.h"
#include "evaluation/tabulation.h"

// The texts typed into a run's input boxes, in order; std::nullopt confirms
// the default text, as pressing OK would.
using Replies = std::vector<std::optional<std::string>>;

// One dialogue as the run opened it.
struct DialogueCall {
    enum class Kind { YesNo, Text, Message };
    Kind kind;
    std::string prompt;
    std::string title;
    std::string defaultText;  // AskText only

    bool operator==(const DialogueCall&) const = default;
};

// A DialogueService that answers from a script and records every dialogue,
// in order, for the caller to compare. Each AskText takes the next reply. A prompt
// beyond the script is answered with empty text (a cancel) and counted.
class ScriptedDialogues : public DialogueService {
public:
    ScriptedDialogues(Answer choice, Replies replies)
        : choice_(choice), replies_(std::move(replies)) {}

    Answer AskYesNo(const std::string& prompt, const std::string& title) override {
        calls.push_back({DialogueCall::Kind::YesNo, prompt, title, {}});
        return choice_;
    }

    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) override {
        calls.push_back({DialogueCall::Kind::Text, prompt, title, defaultText});
        if (nextReply_ >= replies_.size()) {
            ++unscriptedPrompts;
            return {};
        }
        const std::optional<std::string>& reply = replies_[nextReply_++];
        return reply ? *reply : defaultText;
    }

    void ShowMessage(const std::string& prompt, const std::string& title) override {
        calls.push_back({DialogueCall::Kind::Message, prompt, title, {}});
    }

    std::vector<DialogueCall> calls;
    int unscriptedPrompts = 0;

private:
    Answer choice_;
    Replies replies_;
    size_t nextReply_ = 0;
};

// A whole data-entry run, its dialogues answered from the script (arithmetic
// faults pass through).
inline Tabulation RunScripted(Answer choice, Replies replies) {
    Tabulation run;
    ScriptedDialogues dialogues(choice, std::move(replies));
    EnterRun(run, dialogues);
    return run;
}

// OK on every input box's default text: the start, the end, the step and,
// for the series, the precision.
inline Replies DefaultReplies(Answer choice) {
    return Replies(choice == Answer::Yes ? 4 : 3);
}

// The run a user gets by confirming every default: ten lines from 0.1 to 1.
inline Tabulation RunWithDefaults(Answer choice) {
    return RunScripted(choice, DefaultReplies(choice));
}
