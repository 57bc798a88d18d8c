#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/sweep.h"
#include "numtext/arithmeticfault.h"
#include "support/scripteddialogues.h"

// A data-entry run on a pool of threads, kept whole: its state, record,
// outcome (none after a fault), the fault and the dialogues it opened.
struct PooledRun {
    SweepState state;
    RunRecord record;
    std::optional<RunOutcome> outcome;
    std::optional<std::pair<FaultKind, FaultOperation>> fault;
    std::vector<DialogueCall> calls;
};

inline PooledRun RunOnPool(WorkerPool& pool, Answer choice, Replies replies,
                           const RunLimits& limits = {}) {
    PooledRun run;
    ScriptedDialogues dialogues(choice, std::move(replies));
    try {
        run.outcome = RunDataEntry(run.state, dialogues, run.record, limits, {}, pool);
    } catch (const ArithmeticFault& fault) {
        run.fault = {fault.Kind(), fault.Operation()};
    }
    run.calls = std::move(dialogues.calls);
    return run;
}

// Where two runs differ, in a few words; empty where they are the same to the bit.
inline std::string FirstDifference(const PooledRun& a, const PooledRun& b) {
    const SweepState& s = a.state;
    const SweepState& t = b.state;
    // Bit identity is the point: the same lines, whatever the threads.
    const std::pair<bool, const char*> checks[] = {
        {s.CoordinatesText == t.CoordinatesText, "the coordinates text"},
        {s.Precision == t.Precision && s.TermIndex == t.TermIndex && s.CurrentX == t.CurrentX &&
             s.Sum == t.Sum && s.Term == t.Term && s.StartX == t.StartX && s.EndX == t.EndX,
         "the state's fields"},
        {a.record.recipe == b.record.recipe, "the recipe"},
        {std::ranges::equal(a.record.X(), b.record.X()), "the record's x"},
        {std::ranges::equal(a.record.Y(), b.record.Y()), "the record's y"},
        {std::ranges::equal(a.record.Series(), b.record.Series()), "the record's series"},
        {a.record.NotGuaranteedCount() == b.record.NotGuaranteedCount(), "the guarantees"},
        {a.outcome == b.outcome, "the outcome"},
        {a.fault == b.fault, "the fault"},
        {a.calls == b.calls, "the dialogues"},
    };
    for (const auto& [same, what] : checks) {
        if (!same) {
            return what;
        }
    }
    return {};
}
