/*
 * Connects the command line's two streams and its answers. PrintError and PrintMessage write the
 * program's words to standard error. CommandLineDialogues answers the run's questions from fixed
 * texts and sends its messages the same way. StandardOutput writes results, remembering the first
 * failure and whether it came from a closed pipe.
 */
#include "cli/terminal.h"

#include <cerrno>
#include <cstdio>

#include "messages/usage.h"

void PrintError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void PrintMessage(std::string_view title, std::string_view text) {
    std::string shown(title);
    shown += '\n';
    for (char c : text) {
        // Every CR is dropped, not only those followed by LF.
        if (c != '\r') {
            shown += c;
        }
    }
    shown += '\n';
    PrintError(shown);
}

Answer CommandLineDialogues::AskYesNo(const std::string& /*prompt*/, const std::string& /*title*/) {
    return choice_;
}

std::string CommandLineDialogues::AskText(const std::string& /*prompt*/,
                                          const std::string& /*title*/,
                                          const std::string& defaultText) {
    // asked_ advances on each call, so the run must ask start, end, step and precision in that
    // order. A fifth call makes at() throw std::out_of_range.
    const std::optional<std::string>& answer = answers_.at(asked_++);
    return answer ? *answer : defaultText;
}

void CommandLineDialogues::ShowMessage(const std::string& prompt, const std::string& title) {
    PrintMessage(title, prompt);
}

bool StandardOutput::Write(std::string_view bytes) {
    if (failed_) {
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size()) {
        return true;
    }
    Fail();
    return false;
}

bool StandardOutput::Finish() {
    // Buffered writes can fail only when flushed, so the flush is checked too unless a failure is
    // already known.
    if (!failed_ && std::fflush(stdout) != 0) {
        Fail();
    }
    return !failed_;
}

void StandardOutput::Fail() {
    failed_ = true;
    // errno is read immediately after the failed call and before PrintError writes anything that
    // could change it.
    pipeClosed_ = errno == EPIPE;
    if (!pipeClosed_) {
        PrintError(OutputFailure(errno));
    }
}
