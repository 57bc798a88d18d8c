#include "evaluation/parallelsweep.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "evaluation/abscissas.h"
#include "evaluation/formulas.h"
#include "evaluation/vectorstate.h"
#include "numtext/arithmeticfault.h"

namespace {

// Counts an abscissa whose series is not proved within the precision, and why.
void TallyNotGuaranteed(PrecisionWarning& tally, double x, const SeriesResult& value,
                        double precision) {
    if (tally.count++ == 0) {
        tally.firstX = x;
    }
    tally.lastX = x;
    const std::optional<double> truncation = TruncationBound(x, value.TermIndex, value.Term);
    if (!truncation) {
        ++tally.stillGrowing;
        return;
    }
    // Summed as IsGuaranteed sums them: within the precision, only the
    // allowance for underflow passed it.
    if (static_cast<long double>(value.RoundingBound) + *truncation <= precision) {
        ++tally.underflow;
        return;
    }
    tally.largestBound = std::max(tally.largestBound, value.RoundingBound + *truncation);
}

// y at x as a run of `choice` computes it; a closed-form value in Sum alone.
SeriesResult EvaluateLine(double x, FormulaChoice choice, double precision) {
    if (choice == FormulaChoice::ClosedForm) {
        SeriesResult value;
        value.Sum = ClosedFormValue(x);
        return value;
    }
    return SeriesValue(x, precision);
}

// Keeps a line's value in the state's fields, as the run leaves them.
void KeepInState(SweepState& state, const SeriesResult& value, FormulaChoice choice) {
    state.Sum = value.Sum;
    if (choice == FormulaChoice::Series) {
        state.TermIndex = value.TermIndex;
        state.Term = value.Term;
    }
}

// Tells the front end once, and only once, that a sweep has run long.
class SlowWatch {
public:
    explicit SlowWatch(const SlowSweepNotice& notice)
        : notice_(notice), started_(std::chrono::steady_clock::now()), told_(!notice.tell) {}

    // Counts a line; every kLinesPerLook lines, looks at the clock.
    void Line() {
        if (told_ || ++lines_ % SlowSweepNotice::kLinesPerLook != 0 ||
            std::chrono::steady_clock::now() - started_ < notice_.after) {
            return;
        }
        told_ = true;
        notice_.tell();
        ClearUpperVectorState();  // the front end may have drawn
    }

private:
    const SlowSweepNotice& notice_;
    std::chrono::steady_clock::time_point started_;
    bool told_;
    size_t lines_ = 0;
};

// Lines evaluated together on one thread: a few milliseconds of series.
constexpr size_t kBlockLines = 256;
// Blocks taken at a time for each thread: enough to even out their lengths,
// few enough that the slow-sweep notice comes when it is due.
constexpr size_t kBlocksPerThread = 16;

// A block of a sweep's lines as a worker made them: each line's value,
// whether it is guaranteed and its text, up to the first that faulted.
struct alignas(64) LineBlock {  // a cache line of its own: each is written by one thread
    std::string text;
    std::vector<std::uint32_t> ends;  // where each line's text ends
    std::vector<SeriesResult> values;
    std::vector<char> guaranteed;          // series runs
    std::optional<ArithmeticFault> fault;  // of the line after the last made

    void Clear() {
        text.clear();
        ends.clear();
        values.clear();
        guaranteed.clear();
        fault.reset();
    }
};

// Evaluates and prints the lines of `xs` into `block`, stopping at a fault.
void MakeBlock(LineBlock& block, std::span<const double> xs, const RunRecipe& recipe) {
    ClearUpperVectorState();  // this thread's pow and cos at full speed
    block.Clear();
    for (const double x : xs) {
        try {
            block.values.push_back(EvaluateLine(x, recipe.choice, recipe.precision));
        } catch (const ArithmeticFault& fault) {
            block.fault = fault;
            return;
        }
        const SeriesResult& value = block.values.back();
        if (recipe.choice == FormulaChoice::Series) {
            block.guaranteed.push_back(IsGuaranteed(x, value, recipe.precision) ? 1 : 0);
        }
        AppendLineText(block.text, x, value.Sum, recipe.choice);
        block.ends.push_back(static_cast<std::uint32_t>(block.text.size()));
    }
}

// How taking a batch of abscissas ended.
enum class WalkEnd { More, Completed, Stuck, Overflowed };

// Takes the sweep's next abscissas, up to `most`, exactly as the sweep visits
// them, and says what ends the walk after them.
WalkEnd TakeAbscissas(SweepAbscissas& walk, std::vector<double>& xs, size_t most) {
    xs.clear();
    while (xs.size() < most) {
        if (!walk.InRange()) {
            return WalkEnd::Completed;
        }
        xs.push_back(walk.Current());
        const SweepAbscissas::Step step = walk.Advance();
        if (step == SweepAbscissas::Step::Overflowed) {
            return WalkEnd::Overflowed;
        }
        if (step == SweepAbscissas::Step::Stuck) {
            return WalkEnd::Stuck;
        }
    }
    return WalkEnd::More;
}

// A sweep's lines as they are made on the pool's threads and kept in order.
class ParallelSweep {
public:
    ParallelSweep(SweepState& state, RunRecord& record, size_t maxTextBytes,
                  const SlowSweepNotice& slow, WorkerPool& pool)
        : state_(state),
          record_(record),
          maxTextBytes_(maxTextBytes),
          watch_(slow),
          pool_(pool),
          blocks_(static_cast<size_t>(pool.Threads()) * kBlocksPerThread) {}

    RunOutcome Run();

private:
    void MakeBlocks();
    // Keeps the block's lines in the text and the record; false where the
    // text limit stopped the sweep. Throws the fault of a line that faulted.
    bool KeepBlock(const LineBlock& block, size_t first);
    void KeepLine(double x, const SeriesResult& value, bool guaranteed);

    SweepState& state_;
    RunRecord& record_;
    size_t maxTextBytes_;
    SlowWatch watch_;
    WorkerPool& pool_;
    std::vector<LineBlock> blocks_;
    std::vector<double> xs_;
    PrecisionWarning warning_;
};

RunOutcome ParallelSweep::Run() {
    RunOutcome outcome;
    SweepAbscissas walk(state_.StartX, state_.EndX, record_.recipe.step);
    for (WalkEnd end = WalkEnd::More; end == WalkEnd::More;) {
        end = TakeAbscissas(walk, xs_, blocks_.size() * kBlockLines);
        MakeBlocks();
        for (size_t b = 0; b * kBlockLines < xs_.size(); ++b) {
            if (!KeepBlock(blocks_[b], b * kBlockLines)) {
                outcome = {RunStatus::Stopped, RunReason::TextLimitReached, std::nullopt};
                break;
            }
        }
        if (outcome.status == RunStatus::Stopped) {
            break;
        }
        if (end == WalkEnd::Overflowed) {
            throw ArithmeticFault(FaultKind::Overflow, FaultOperation::Addition);
        }
        if (end == WalkEnd::Stuck) {
            outcome = {RunStatus::Stopped, RunReason::StepTooSmall, std::nullopt};
        }
        if (end == WalkEnd::Completed) {
            state_.CurrentX = walk.Current();
        }
    }
    if (warning_.count > 0) {
        outcome.warning = warning_;
    }
    return outcome;
}

void ParallelSweep::MakeBlocks() {
    const std::span<const double> xs(xs_);
    ForEachBlock(pool_, xs.size(), kBlockLines, [&](size_t first, size_t last) {
        MakeBlock(blocks_[first / kBlockLines], xs.subspan(first, last - first), record_.recipe);
    });
}

bool ParallelSweep::KeepBlock(const LineBlock& block, size_t first) {
    std::string& text = state_.CoordinatesText;
    const FormulaChoice choice = record_.recipe.choice;
    const bool whole = !block.fault && text.size() + block.text.size() <= maxTextBytes_;
    if (whole) {  // the common case: every line at once
        text.append(block.text);
    }
    size_t lineStart = 0;
    for (size_t i = 0; i < block.values.size(); ++i) {
        state_.CurrentX = xs_[first + i];
        watch_.Line();
        KeepInState(state_, block.values[i], choice);
        if (!whole) {
            const size_t before = text.size();
            text.append(block.text, lineStart, block.ends[i] - lineStart);
            lineStart = block.ends[i];
            if (text.size() > maxTextBytes_) {
                text.resize(before);
                return false;
            }
        }
        KeepLine(state_.CurrentX, block.values[i],
                 choice == FormulaChoice::Series && block.guaranteed[i] != 0);
    }
    if (block.fault) {
        state_.CurrentX = xs_[first + block.values.size()];
        watch_.Line();
        throw ArithmeticFault(*block.fault);
    }
    return true;
}

// Keeps a line that made it into the text in the record, counting where the
// series' precision is not guaranteed.
void ParallelSweep::KeepLine(double x, const SeriesResult& value, bool guaranteed) {
    if (!record_.IsSeries()) {
        record_.AddClosedFormLine(x, value.Sum);
        return;
    }
    record_.AddSeriesLine(x, value, guaranteed);
    if (!guaranteed) {
        TallyNotGuaranteed(warning_, x, value, record_.recipe.precision);
    }
}

}  // namespace

RunOutcome SweepLines(SweepState& state, RunRecord& record, size_t maxTextBytes,
                      const SlowSweepNotice& slow, WorkerPool& pool) {
    return ParallelSweep(state, record, maxTextBytes, slow, pool).Run();
}
