#pragma once

#include <cstddef>

#include "evaluation/runrecord.h"
#include "evaluation/sweep.h"
#include "parallel/workerpool.h"

// The sweep of a data-entry run whose recipe is read and accepted: x walks
// SweepAbscissas(state.StartX, state.EndX, record.recipe.step), each line is
// evaluated and printed on `pool`'s threads in blocks, and the lines are kept
// in sweep order, "(" x ";" y ")" CR LF appended to state.CoordinatesText and
// what each was made from to `record`; the text, the record, the outcome and
// the state's fields are the same to the bit on any number of threads.
// Completed, or stopped (keeping the lines made) by a step too small to move
// x or by a line that would take the text past `maxTextBytes`; a series run
// whose precision is not guaranteed somewhere carries its warning. `slow` is
// told once if the sweep runs long. Throws the ArithmeticFault of the first
// line that faults (or of the step addition), keeping exactly the lines
// before it.
RunOutcome SweepLines(SweepState& state, RunRecord& record, std::size_t maxTextBytes,
                      const SlowSweepNotice& slow, WorkerPool& pool);
