#include "evaluation/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "evaluation/abscissas.h"
#include "evaluation/formulas.h"
#include "evaluation/vectorstate.h"
#include "numtext/arithmeticfault.h"
#include "numtext/formatnumber.h"
#include "numtext/readnumber.h"

namespace {

constexpr char kChoicePrompt[] =
    "Вычислить S=-(2x)^2/2+(2x)^4/24+...+(-1)^n*(2x)^2n/(2n)! - Да\r\n"
    "или 2((cos(x))^2-1) --- Нет";
constexpr char kChoiceTitle[] = "Выбор функции";
constexpr char kInputTitle[] = "Ввод начальных значений";
constexpr char kStartPrompt[] = "Введите начальное значение Х";  // Cyrillic Ha
constexpr char kEndPrompt[] = "Введите конечное значение Х";
constexpr char kStepPrompt[] = "Введите шаг";
constexpr char kPrecisionPrompt[] = "Введите точность вычисления функции";
constexpr char kStartDefault[] = "0.1";
constexpr char kEndDefault[] = "1";
constexpr char kStepDefault[] = ".1";

constexpr NumberPattern kAbscissaPattern("0.0########");
constexpr NumberPattern kSeriesValuePattern("0.############");
constexpr NumberPattern kClosedFormValuePattern("0.###");
constexpr NumberPattern kPrecisionPattern("#.############");
constexpr NumberPattern kWholePattern("0");

// Longest closed-form value text: "-1.234".
constexpr size_t kClosedFormValueWidth = 6;
// Value text of a series within a few units of zero: "-1.416146651702".
constexpr size_t kSeriesValueWidth = 15;
// "(", ";", ")", CR and LF.
constexpr size_t kLineFrameWidth = 5;

// An upper bound of the text length of the extent's lines, unless a series
// value takes more than its usual width.
size_t TextLengthBound(const SweepExtent& extent, bool anyNegativeX, FormulaChoice choice) {
    const size_t xWidth = (anyNegativeX ? 1 : 0) +
                          FormatNumber(extent.widestX, kWholePattern).size() + 1 +
                          static_cast<size_t>(kAbscissaPattern.Decimals());
    const size_t yWidth =
        choice == FormulaChoice::Series ? kSeriesValueWidth : kClosedFormValueWidth;
    return static_cast<size_t>(extent.lines) * (xWidth + yWidth + kLineFrameWidth);
}

// Why a range cannot be swept, or RunReason::None when it can.
RunReason RangeRefusal(const RunRecipe& recipe, const SweepExtent& extent, size_t textBound,
                       const RunLimits& limits) {
    if (recipe.step == 0 && recipe.start <= recipe.bound) {
        return RunReason::ZeroStep;
    }
    if (extent.lines > limits.lines) {
        return RunReason::TooManyLines;
    }
    if (textBound > limits.textBytes) {
        return RunReason::TooMuchText;
    }
    return RunReason::None;
}

// A refused run keeps no line and gives back the room an earlier run's took.
RunOutcome Refuse(SweepState& state, RunRecord& record, RunReason reason) {
    std::string().swap(state.CoordinatesText);
    record.ReleaseLines();
    return {RunStatus::Refused, reason, std::nullopt};
}

// Room for the text of a sweep: what is kept, unless it is more than twice that.
void ReserveText(std::string& text, size_t bytes) {
    if (text.capacity() / 2 > bytes) {
        std::string().swap(text);
    }
    text.reserve(bytes);
}

double AskNumber(DialogueService& dialogues, const char* prompt, const std::string& defaultText) {
    return ReadNumber(dialogues.AskText(prompt, kInputTitle, defaultText));
}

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

std::string DefaultPrecisionText() {
    return FormatNumber(std::pow(15.0, -4.0), kPrecisionPattern);  // base 15, not 10
}

void AppendAbscissaText(std::string& out, double x) {
    AppendFormattedNumber(out, x, kAbscissaPattern);
}

void AppendValueText(std::string& out, double y, FormulaChoice choice) {
    AppendFormattedNumber(
        out, y, choice == FormulaChoice::Series ? kSeriesValuePattern : kClosedFormValuePattern);
}

void AppendLineText(std::string& out, double x, double y, FormulaChoice choice) {
    out.push_back('(');
    AppendAbscissaText(out, x);
    out.push_back(';');
    AppendValueText(out, y, choice);
    out.append(")\r\n");
}

void AppendCoordinateLine(SweepState& state, FormulaChoice choice) {
    AppendLineText(state.CoordinatesText, state.CurrentX, state.Sum, choice);
}

RunOutcome RunDataEntry(SweepState& state, DialogueService& dialogues, RunRecord& record,
                        const RunLimits& limits, const SlowSweepNotice& slow, WorkerPool& pool) {
    // Emptied at once; the room stays for a sweep of about the same size.
    state.CoordinatesText.clear();
    record.ClearLines();
    RunRecipe& recipe = record.recipe;
    recipe = {};
    recipe.choice = dialogues.AskYesNo(kChoicePrompt, kChoiceTitle) == Answer::Yes
                        ? FormulaChoice::Series
                        : FormulaChoice::ClosedForm;
    recipe.start = state.StartX = AskNumber(dialogues, kStartPrompt, kStartDefault);
    recipe.bound = state.EndX = AskNumber(dialogues, kEndPrompt, kEndDefault);
    recipe.step = AskNumber(dialogues, kStepPrompt, kStepDefault);

    const SweepExtent extent =
        SweepForesight(recipe.start, recipe.bound, recipe.step, limits.lines);
    const bool anyNegativeX = recipe.start < 0 || recipe.bound < 0;
    const size_t textBound = TextLengthBound(extent, anyNegativeX, recipe.choice);
    if (const RunReason refusal = RangeRefusal(recipe, extent, textBound, limits);
        refusal != RunReason::None) {
        return Refuse(state, record, refusal);
    }
    if (recipe.choice == FormulaChoice::Series) {
        recipe.precision = state.Precision =
            AskNumber(dialogues, kPrecisionPrompt, DefaultPrecisionText());
        if (!(state.Precision > 0)) {
            return Refuse(state, record, RunReason::PrecisionNotPositive);
        }
    }
    ReserveText(state.CoordinatesText, std::min(textBound, limits.textBytes));
    record.Reserve(static_cast<size_t>(extent.lines));
    return ParallelSweep(state, record, limits.textBytes, slow, pool).Run();
}
