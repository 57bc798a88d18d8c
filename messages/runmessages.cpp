/*
 * Builds the messages a run's user is told: refusals of the input, stops in the middle of a sweep,
 * the precision warning with its causes, arithmetic faults, and a summary of the run's recipe with
 * its sweep drift. Each piece of advice has two wordings, and ReadIn chooses between them: a
 * button of the window or the command-line options. TellOutcome shows the reason and the warning
 * through DialogueService. FaultMessage and TermsFaultMessage build the fault texts, and
 * RunSummaryText joins RecipeText with SweepDriftText.
 */
#include "messages/runmessages.h"

#include <charconv>
#include <cstdint>

#include "messages/counts.h"
#include "numtext/arithmeticfault.h"
#include "numtext/formatnumber.h"
#include "textout/compactnumber.h"
#include "textout/shorttext.h"

// ReasonTitle chooses between the refusal and stop titles; TellOutcome uses the warning title.
const char kRefusalTitle[] = "Недопустимые данные";
const char kStoppedTitle[] = "Вычисление остановлено";
const char kWarningTitle[] = "Точность не гарантирована";
const char kFaultTitle[] = "Ошибка вычисления";
const char kOutOfMemoryMessage[] = "Не хватило памяти для таблицы точек.";

namespace {

// What to do next, in the words of where it is read: a button of the
// window, or the options of the command line.
struct Advice {
    const char* window;
    const char* commandLine;
    // The window wording is chosen only for ReadIn::Window; any other place gets the command-line
    // wording.
    std::string In(ReadIn place) const { return place == ReadIn::Window ? window : commandLine; }
};

// Used for both limits on a sweep's size, lines and text, whether the limit is found before the
// run or during it.
constexpr Advice kShorterRangeAdvice = {
    "Нажмите «Ввод данных» и увеличьте шаг или сократите отрезок.",
    "Запустите снова с большим --step или с более коротким отрезком (--start, --end)."};
constexpr Advice kLargerStepAdvice = {"Нажмите «Ввод данных» и увеличьте шаг.",
                                      "Запустите снова с большим --step."};
constexpr Advice kNonZeroStepAdvice = {"Нажмите «Ввод данных» и введите шаг, отличный от нуля.",
                                       "Запустите снова с --step, отличным от нуля."};
constexpr Advice kPositivePrecisionAdvice = {
    "Нажмите «Ввод данных» и введите положительную точность.",
    "Запустите снова с положительной --precision."};
constexpr Advice kSmallerPrecisionAdvice = {"Нажмите «Ввод данных» и задайте меньшую точность.",
                                            "Запустите снова с меньшей --precision."};
constexpr Advice kLargerPrecisionAdvice = {"Нажмите «Ввод данных» и задайте большую точность.",
                                           "Запустите снова с большей --precision."};
// Where rounding defeats the series, |x| is large: there the formula keeps its
// digits, as it does not near 0 and kπ, where y is near 0.
constexpr Advice kPrecisionOrFormulaAdvice = {
    "Нажмите «Ввод данных» и задайте меньшую точность или ответьте «Нет»: при таких |Х| "
    "формула 2((cos(x))^2-1) верна почти до последнего знака (свои знаки она теряет лишь "
    "около 0 и около kπ, где y близко к 0).",
    "Запустите снова с меньшей --precision или с --closed-form: при таких |Х| формула "
    "2((cos(x))^2-1) верна почти до последнего знака (свои знаки она теряет лишь около 0 и "
    "около kπ, где y близко к 0)."};
// Chosen when rounding is the only cause of the warning; the mixed case above also offers a
// smaller precision.
constexpr Advice kFormulaAdvice = {
    "При таких |Х| формула 2((cos(x))^2-1) верна почти до последнего знака (свои знаки она "
    "теряет лишь около 0 и около kπ, где y близко к 0): нажмите «Ввод данных» и ответьте «Нет».",
    "При таких |Х| формула 2((cos(x))^2-1) верна почти до последнего знака (свои знаки она "
    "теряет лишь около 0 и около kπ, где y близко к 0): запустите снова с --closed-form."};
constexpr Advice kSmallerNumberAdvice = {
    "Нажмите «Ввод данных» и введите число, меньшее по модулю.",
    "Запустите снова с числами, меньшими по модулю (--start, --end, --step, --precision)."};
constexpr Advice kShorterSweepAdvice = {
    "Х вышел за пределы чисел. Нажмите «Ввод данных» и возьмите начало, конец и шаг меньше по "
    "модулю.",
    "Х вышел за пределы чисел. Запустите снова с меньшими по модулю --start, --end и --step."};
constexpr Advice kSeriesOverflowAdvice = {
    "Члены ряда при таком |Х| слишком велики. Нажмите «Ввод данных» и возьмите меньший |Х| "
    "(сократите отрезок) или большую точность, чтобы ряд останавливался раньше, или ответьте "
    "«Нет»: формула 2((cos(x))^2-1) не переполняется.",
    "Члены ряда при таком |Х| слишком велики. Запустите снова с меньшим |Х| (--start, --end) "
    "или с большей --precision, чтобы ряд останавливался раньше, или с --closed-form: формула "
    "2((cos(x))^2-1) не переполняется."};
// The fallback for faults that are not overflows, and for overflows in an operation that has no
// advice of its own.
constexpr Advice kOtherValuesAdvice = {"Нажмите «Ввод данных» и измените введённые значения.",
                                       "Запустите снова с другими --start, --end, --step или "
                                       "--precision."};
// Both fault texts open with this heading, and the fault's description follows on the next line.
constexpr char kFaultHeading[] = "Вычисление прервано.\r\n";
// Its leading CR LF puts the note on a line of its own; FaultMessage adds it only when lines were
// kept.
constexpr char kLinesKeptAfterFault[] = "\r\nТочки, полученные до ошибки, сохранены.";

// The longest abscissa a message prints as a coordinate line does.
constexpr size_t kLongestMessageNumber = 24;

// x as a coordinate line prints it where that is short and tells x; else its
// shortest text that reads back exactly ("1e+300" for 301 digits, "5e-324"
// for the smallest subnormal), so a message never holds a number too long to
// show whole, nor a nonzero x as 0.0.
std::string Abscissa(double x) {
    std::string text;
    AppendAbscissaText(text, x);
    // x = 0 keeps its printed text even though that text shows zero. Any other x that prints as
    // zero, or that prints longer than 24 characters, falls back to the shortest exact form.
    if (text.size() <= kLongestMessageNumber && (x == 0 || !ShowsZero(text))) {
        return text;
    }
    return ShortestNumber(x);
}

// A size in whole mebibytes where it is one, else in bytes: "64 МиБ".
std::string SizeText(size_t bytes) {
    // Worked: 67108864 bytes divide evenly by 2^20 and become "64 МиБ"; 1000000 bytes do not, so
    // they are told as a grouped count of bytes. The non-breaking space keeps the number and its
    // unit on one line.
    constexpr size_t kMebibyte = size_t{1} << 20;
    return bytes % kMebibyte == 0 ? GroupedCount(bytes / kMebibyte) + "\u00a0МиБ"
                                  : GroupedCount(bytes) + "\u00a0байт";
}

std::string LinesKeptNote(size_t lineCount) {
    // Ends in CR LF, so the advice that follows starts a line of its own.
    return "Получено точек: " + GroupedCount(lineCount) + "; они сохранены.\r\n";
}

std::string TooManyLinesMessage(const RunLimits& limits, ReadIn place) {
    const std::string lines = GroupedCount(static_cast<std::uint64_t>(limits.lines));
    // The limit appears twice: the sweep would give more lines than the limit, and the limit is
    // the most allowed.
    return "Слишком много точек: с таким шагом на этом отрезке получится больше " + lines +
           " строк, а допустимо не более " + lines + ".\r\n" + kShorterRangeAdvice.In(place);
}

std::string TooMuchTextMessage(const RunLimits& limits, ReadIn place) {
    const std::string lines = GroupedCount(static_cast<std::uint64_t>(limits.lines));
    const std::string size = SizeText(limits.textBytes);
    // The size is first told as the amount the text would pass, and then both limits are restated
    // together.
    return "Слишком длинный текст координат: с таким шагом на этом отрезке он займёт больше " +
           size + ". Допустимо не более " + lines + " строк и не более " + size + " текста.\r\n" +
           kShorterRangeAdvice.In(place);
}

std::string StepTooSmallMessage(const RunRecord& record, ReadIn place) {
    // The stuck abscissa is the last x recorded, or the recipe's start when no line was recorded
    // yet.
    const double stuckAt = record.LineCount() > 0 ? record.X().back() : record.recipe.start;
    return "Шаг слишком мал: при Х = " + Abscissa(stuckAt) +
           " прибавление шага уже не меняет Х, и перебор не закончится.\r\n" +
           LinesKeptNote(record.LineCount()) + kLargerStepAdvice.In(place);
}

std::string TextLimitMessage(const RunRecord& record, const RunLimits& limits, ReadIn place) {
    // Unlike TooMuchTextMessage, this message tells how many lines were kept before the limit was
    // reached.
    return "Текст координат достиг предела в " + SizeText(limits.textBytes) +
           ": значения ряда оказались длиннее ожидаемого.\r\n" + LinesKeptNote(record.LineCount()) +
           kShorterRangeAdvice.In(place);
}

const char* ReasonTitle(RunReason reason) {
    // Only the two reasons that stop a sweep already under way take the stop title. Every other
    // reason, None included, takes the refusal title.
    switch (reason) {
        case RunReason::StepTooSmall:
        case RunReason::TextLimitReached:
            return kStoppedTitle;
        default:
            return kRefusalTitle;
    }
}

// "при ..." for the operation that faulted.
const char* DuringOperation(FaultOperation operation) {
    switch (operation) {
        case FaultOperation::ReadingNumber:
            return "при чтении введённого числа";
        case FaultOperation::Addition:
            return "при сложении";
        case FaultOperation::Multiplication:
            return "при умножении";
        case FaultOperation::Division:
            return "при делении";
        case FaultOperation::Power:
            return "при возведении в степень";
        case FaultOperation::Cosine:
            return "при вычислении косинуса";
        case FaultOperation::Printing:
            return "при выводе числа";
    }
    return "при вычислении";
}

// What to change after a fault: an overflow tells which value was too large.
const Advice& FaultAdvice(const ArithmeticFault& fault) {
    // Only an overflow gets advice tied to its operation; division by zero and invalid operations
    // take the general advice.
    if (fault.Kind() != FaultKind::Overflow) {
        return kOtherValuesAdvice;
    }
    switch (fault.Operation()) {
        case FaultOperation::ReadingNumber:
            return kSmallerNumberAdvice;
        case FaultOperation::Addition:
            return kShorterSweepAdvice;  // x plus the step
        case FaultOperation::Multiplication:
        case FaultOperation::Division:
        case FaultOperation::Power:
            return kSeriesOverflowAdvice;  // a term or a factorial of the series
        default:
            return kOtherValuesAdvice;
    }
}

// What to change where the precision is not guaranteed, by the causes found.
const Advice& WarningAdvice(std::int64_t rounding, const PrecisionWarning& warning) {
    // With no rounding cause, the choice is between the other two causes: any underflow asks for a
    // larger precision, and otherwise the advice is a smaller one.
    if (rounding == 0) {
        return warning.underflow > 0 ? kLargerPrecisionAdvice : kSmallerPrecisionAdvice;
    }
    // Worked: count 10 with 3 points still growing and none underflowing gives rounding 7. That is
    // fewer than 10, so the mixed advice is chosen; rounding equal to count gives the formula
    // advice alone.
    return rounding < warning.count ? kPrecisionOrFormulaAdvice : kFormulaAdvice;
}

std::string DescribeFault(const ArithmeticFault& fault) {
    // The operation words appear in the overflow and invalid-operation texts; division by zero is
    // told without them.
    const std::string during = DuringOperation(fault.Operation());
    switch (fault.Kind()) {
        case FaultKind::Overflow:
            return "Переполнение " + during + ": число вышло за пределы допустимого диапазона.";
        case FaultKind::DivisionByZero:
            return "Деление на ноль.";
        case FaultKind::InvalidOperation:
            return "Недопустимая арифметическая операция " + during + ".";
    }
    return "Арифметическая ошибка " + during + ".";
}

}  // namespace

std::string ReasonMessage(RunReason reason, const RunRecord& record, const RunLimits& limits,
                          ReadIn place) {
    // None gives an empty text; TellOutcome checks for None before it asks for a message.
    switch (reason) {
        case RunReason::None:
            return {};
        case RunReason::ZeroStep:
            return "Шаг равен нулю: значение Х не будет меняться, и перебор не закончится.\r\n" +
                   kNonZeroStepAdvice.In(place);
        case RunReason::TooManyLines:
            return TooManyLinesMessage(limits, place);
        case RunReason::TooMuchText:
            return TooMuchTextMessage(limits, place);
        case RunReason::PrecisionNotPositive:
            return "Точность должна быть больше нуля: иначе члены ряда никогда не станут "
                   "достаточно малыми.\r\n" +
                   kPositivePrecisionAdvice.In(place);
        case RunReason::StepTooSmall:
            return StepTooSmallMessage(record, place);
        case RunReason::TextLimitReached:
            return TextLimitMessage(record, limits, place);
    }
    return {};
}

namespace {

// Why the precision is not guaranteed: "Ошибка …" alone, "В 5 из них ошибка …"
// before each of several causes.
std::string WarningCauses(const PrecisionWarning& warning, std::int64_t rounding) {
    // With one cause, its sentence stands alone. With several, each sentence starts by saying how
    // many of the warned points it covers.
    const int causes = (rounding > 0 ? 1 : 0) + (warning.stillGrowing > 0 ? 1 : 0) +
                       (warning.underflow > 0 ? 1 : 0);
    std::string text;
    const auto cause = [&](std::int64_t count, const std::string& capital, const std::string& lower,
                           const std::string& rest) {
        if (count > 0) {
            // The first letter is passed apart from the rest, so both forms share one text: "О" +
            // "шибка…" when alone, "В 5 из них о" + "шибка…" among several.
            text += "\r\n" + (causes > 1 ? "В " + GroupedCount(static_cast<std::uint64_t>(count)) +
                                               " из них " + lower
                                         : capital);
            text += rest;
        }
    };
    // The rounding cause also quotes the largest error bound, to 2 digits.
    cause(rounding, "О", "о",
          "шибка округления ряда вместе с отброшенными членами может её превышать; "
          "наибольшая оценка\u00a0— " +
              CompactNumber(warning.largestBound, 2) +
              ". При больших |Х| члены ряда очень велики и при сложении почти уничтожают "
              "друг друга, поэтому от их ошибок округления сумма не избавляется.");
    cause(warning.stillGrowing, "Р", "р",
          "яд остановлен, пока его члены ещё росли: точность больше этих членов, и "
          "отброшенная часть ряда ничем не ограничена.");
    cause(warning.underflow, "Ч", "ч",
          "лены ряда так малы, что не сохраняют относительную точность (исчезновение "
          "порядка): запас на это в оценке больше заданной точности.");
    return text;
}

}  // namespace

std::string WarningMessage(const PrecisionWarning& warning, double precision, size_t lineCount,
                           ReadIn place) {
    // rounding counts the warned points not put down to the two other causes. Worked: count 12,
    // stillGrowing 2 and underflow 0 give rounding 10. That makes two causes, so the text has "В
    // 10 из них о…" and "В 2 из них р…".
    const std::int64_t rounding = warning.count - warning.stillGrowing - warning.underflow;
    // A single point is named alone; several points give the first and last x of the warned
    // points.
    const std::string where = warning.count == 1 ? "при Х = " + Abscissa(warning.firstX)
                                                 : "при Х от " + Abscissa(warning.firstX) + " до " +
                                                       Abscissa(warning.lastX);
    // The precision is written in its shortest exact text, and AtPoints makes the count and its
    // noun agree.
    std::string text = "Точность " + ShortestNumber(precision) + " не гарантирована " +
                       AtPoints(warning.count) + " из " + GroupedCount(lineCount) + ", " + where +
                       "." + WarningCauses(warning, rounding);
    text += "\r\nЗначения оставлены как вычислены. ";
    return text + WarningAdvice(rounding, warning).In(place);
}

void TellOutcome(DialogueService& dialogues, const RunOutcome& outcome, const RunRecord& record,
                 const RunLimits& limits, ReadIn place) {
    // A reason and a warning can both be told, each by its own ShowMessage call, with the reason
    // first.
    if (outcome.reason != RunReason::None) {
        dialogues.ShowMessage(ReasonMessage(outcome.reason, record, limits, place),
                              ReasonTitle(outcome.reason));
    }
    if (outcome.warning) {
        dialogues.ShowMessage(
            WarningMessage(*outcome.warning, record.recipe.precision, record.LineCount(), place),
            kWarningTitle);
    }
}

std::string FaultMessage(const ArithmeticFault& fault, LinesBefore lines, ReadIn place) {
    // Worked: the heading, CR LF, the description, the kept note when lines were kept, then CR LF
    // and the fault's advice in the place's wording.
    return kFaultHeading + DescribeFault(fault) +
           (lines == LinesBefore::Kept ? kLinesKeptAfterFault : "") + "\r\n" +
           FaultAdvice(fault).In(place);
}

LinesBefore LinesBeforeFault(const RunRecord& record) {
    return record.LineCount() > 0 ? LinesBefore::Kept : LinesBefore::None;
}

std::string TermsFaultMessage(const ArithmeticFault& fault, size_t termsShown) {
    // Carries no advice, and the number of terms shown comes from std::to_string, so its digits
    // are not grouped.
    return kFaultHeading + DescribeFault(fault) +
           (termsShown > 0
                ? "\r\nЧлены ряда до ошибки (" + std::to_string(termsShown) + ") показаны."
                : std::string());
}

std::string RecipeText(const RunRecord& record) {
    const RunRecipe& recipe = record.recipe;
    // Every number of the recipe as it was read, in one form.
    std::string text =
        std::string(record.IsSeries() ? "Степенной ряд" : "Формула 2((cos(x))^2-1)") + ": x от " +
        ShortestNumber(recipe.start) + " до " + ShortestNumber(recipe.bound) + " с шагом " +
        ShortestNumber(recipe.step);
    if (record.IsSeries()) {
        text += ", точность " + ShortestNumber(recipe.precision);
    }
    return text + "; строк: " + GroupedCount(record.LineCount());
}

std::string SweepDriftText(const std::optional<SweepDrift>& drift, const RunRecipe& recipe) {
    // Gives no text when there is no drift record, or when the sum stayed exact and there is no
    // early end to explain; a zero drift with an early end is still told.
    if (!drift || (drift->drift == 0 && !(drift->nextX && drift->idealLineWithinBound))) {
        return {};
    }
    // ideal(k) writes the k-th line's value as the start plus k steps. Worked: start 0, step 0.05
    // and k 319 give "0 + 319·0.05", with non-breaking spaces.
    const auto ideal = [&](std::int64_t k) {
        // One unbreakable whole: a line never parts "0 +" from "319·0.05".
        return ShortestNumber(recipe.start) + "\u00a0+\u00a0" +
               GroupedCount(static_cast<std::uint64_t>(k)) + "·" + ShortestNumber(recipe.step);
    };
    // Lines are counted from zero, so the last line's ideal value is ideal(lines − 1).
    std::string text =
        "x\u00a0— накопленная сумма шагов: к последней точке, x = " + Abscissa(drift->lastX) +
        ", она ушла от " + ideal(drift->lines - 1) + " на " + ShortNumber(drift->drift) + ".";
    // Told only when the next accumulated sum passed the bound while idealLineWithinBound says
    // ideal(lines) would not have passed it, so the sweep ended a line early. The sign of the step
    // chooses the comparison words.
    if (drift->nextX && drift->idealLineWithinBound) {
        text += " Следующая сумма, " + ShortestNumber(*drift->nextX) + ", уже " +
                (recipe.step >= 0 ? "больше" : "меньше") + " конечного значения " +
                Abscissa(recipe.bound) + ", хотя " + ideal(drift->lines) +
                (recipe.step >= 0 ? " не превышает" : " не меньше") +
                " его: поэтому последняя точка\u00a0— " + Abscissa(drift->lastX) + ".";
    }
    return text;
}

std::string RunSummaryText(const RunRecord& record, const std::optional<SweepDrift>& drift) {
    const std::string sweep = SweepDriftText(drift, record.recipe);
    // The drift text, when there is one, follows the recipe's sentence after a space.
    return RecipeText(record) + "." + (sweep.empty() ? "" : " " + sweep);
}
