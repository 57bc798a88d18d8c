#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "evaluation/dialogueservice.h"
#include "textout/bytesink.h"

// The command line's two streams: standard error for the program's words,
// standard output for its results.

// Writes `text` to standard error as it is.
void PrintError(std::string_view text);

// A message in the window's words, for a terminal: the title, then the text,
// CR LF turned into LF.
//   PrintMessage("Ошибка вычисления", "a\r\nb") writes "Ошибка вычисления\na\nb\n"
void PrintMessage(std::string_view title, std::string_view text);

// Answers the run's dialogues from the command line: the choice, then the
// input boxes in the order the run asks them, each with its option's text or,
// without one, the box's default text. Messages go to standard error.
class CommandLineDialogues : public DialogueService {
public:
    // The texts for the first abscissa, the last, the step and the precision.
    using Answers = std::array<std::optional<std::string>, 4>;

    CommandLineDialogues(Answer choice, Answers answers)
        : choice_(choice), answers_(std::move(answers)) {}

    Answer AskYesNo(const std::string& prompt, const std::string& title) override;
    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) override;
    void ShowMessage(const std::string& prompt, const std::string& title) override;

private:
    Answer choice_;
    Answers answers_;
    size_t asked_ = 0;
};

// Standard output as a sink. A closed pipe is no error to report; any other
// failure is reported once, on standard error.
class StandardOutput : public ByteSink {
public:
    bool Write(std::string_view bytes) override;
    // Flushes what is buffered; false when the output failed at any time.
    bool Finish();
    bool PipeClosed() const { return pipeClosed_; }

private:
    void Fail();

    bool failed_ = false;
    bool pipeClosed_ = false;
};
