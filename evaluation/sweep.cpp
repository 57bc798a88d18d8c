/*
 * Runs the data-entry dialogue and prepares its sweep. The formula choice, the first and last
 * abscissa and the step are asked and kept in both the recipe and the state, and the sweep's line
 * count and text length are foreseen. A range that cannot be swept is refused before the precision
 * is asked; an accepted run reserves text and record room and hands the sweep to SweepLines. The
 * line formatters print each coordinate line with NumberPattern and serve the sweep's worker
 * threads as well. CoordinatesText keeps its capacity when cleared at the start, loses it on
 * refusal, and is trimmed by ReserveText when far larger than needed.
 */
#include "evaluation/sweep.h"

#include <algorithm>
#include <string>

#include "evaluation/abscissas.h"
#include "evaluation/parallelsweep.h"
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

// x always prints with at least one decimal, so 1 becomes "1.0"; a closed-form y keeps at most
// three decimals and a series y at most twelve.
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
    // Sign column, the whole part of the widest x as the "0" pattern prints it, the point and the
    // pattern's decimals: a widest x of 1 with no negative end gives 1 + 1 + that decimal count.
    const size_t xWidth = (anyNegativeX ? 1 : 0) +
                          FormatNumber(extent.widestX, kWholePattern).size() + 1 +
                          static_cast<size_t>(kAbscissaPattern.Decimals());
    // A series value far from zero can print wider than kSeriesValueWidth, so the result bounds
    // only the usual case, and SweepLines still stops at the text limit line by line.
    const size_t yWidth =
        choice == FormulaChoice::Series ? kSeriesValueWidth : kClosedFormValueWidth;
    // Every line is budgeted the same width: 10 lines with x width w in a closed-form run give 10
    // × (w + 6 + 5).
    return static_cast<size_t>(extent.lines) * (xWidth + yWidth + kLineFrameWidth);
}

// Why a range cannot be swept, or RunReason::None when it can.
RunReason RangeRefusal(const RunRecipe& recipe, const SweepExtent& extent, size_t textBound,
                       const RunLimits& limits) {
    // Checked first, and only when start does not exceed the bound; with start above the bound a
    // zero step passes on to the line and text checks.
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
    // Swapping with an empty string gives the capacity back, which clear() would keep.
    std::string().swap(state.CoordinatesText);
    record.ReleaseLines();
    return {RunStatus::Refused, reason, std::nullopt};
}

// Room for the text of a sweep: what is kept, unless it is more than twice that.
void ReserveText(std::string& text, size_t bytes) {
    // A kept capacity of 64 MiB and a need of 1 KiB frees the buffer before reserving; a capacity
    // of 100 with a need of 60 is kept, as 50 is not above 60.
    if (text.capacity() / 2 > bytes) {
        std::string().swap(text);
    }
    text.reserve(bytes);
}

// A reply ReadNumber cannot take as a real number escapes as its ArithmeticFault, so no later
// dialogue is shown.
double AskNumber(DialogueService& dialogues, const char* prompt, const std::string& defaultText) {
    return ReadNumber(dialogues.AskText(prompt, kInputTitle, defaultText));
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

// The frame written here is the five characters kLineFrameWidth budgets for; changing it means
// changing that count too.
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
    // Reset so that a field from an earlier run, such as its precision, cannot carry into this
    // one.
    recipe = {};
    recipe.choice = dialogues.AskYesNo(kChoicePrompt, kChoiceTitle) == Answer::Yes
                        ? FormulaChoice::Series
                        : FormulaChoice::ClosedForm;
    // Start and bound go to both the state and the recipe; the step lives only in the recipe,
    // which SweepLines reads.
    recipe.start = state.StartX = AskNumber(dialogues, kStartPrompt, kStartDefault);
    recipe.bound = state.EndX = AskNumber(dialogues, kEndPrompt, kEndDefault);
    recipe.step = AskNumber(dialogues, kStepPrompt, kStepDefault);

    const SweepExtent extent =
        SweepForesight(recipe.start, recipe.bound, recipe.step, limits.lines);
    // Only the two typed ends decide the sign column; if either is negative, every line is
    // budgeted one more character.
    const bool anyNegativeX = recipe.start < 0 || recipe.bound < 0;
    const size_t textBound = TextLengthBound(extent, anyNegativeX, recipe.choice);
    if (const RunReason refusal = RangeRefusal(recipe, extent, textBound, limits);
        refusal != RunReason::None) {
        return Refuse(state, record, refusal);
    }
    // Asked only in a series run and only after the range is accepted, so a refused range never
    // shows this dialogue.
    if (recipe.choice == FormulaChoice::Series) {
        recipe.precision = state.Precision =
            AskNumber(dialogues, kPrecisionPrompt, DefaultPrecisionText());
        // The negated comparison refuses a NaN along with zero and negatives.
        if (!(state.Precision > 0)) {
            return Refuse(state, record, RunReason::PrecisionNotPositive);
        }
    }
    ReserveText(state.CoordinatesText, std::min(textBound, limits.textBytes));
    record.Reserve(static_cast<size_t>(extent.lines));
    // The text limit goes to SweepLines as a hard stop, because a series value can print wider
    // than the foreseen bound.
    return SweepLines(state, record, limits.textBytes, slow, pool);
}
