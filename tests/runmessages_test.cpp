/*
 * Tests the message texts a run produces. TellOutcome turns a RunOutcome into dialogue messages,
 * each under its own title. ReasonMessage, WarningMessage and FaultMessage build the texts for a
 * stop or refusal reason, a precision warning and an arithmetic fault. Every reason and fault text
 * ends with what to do next, and ReadIn::CommandLine swaps the button wording for options to run
 * again with. Counts and abscissas are checked in their printed form: digit groups split by
 * no-break spaces, and numbers in their shortest exact form.
 */
#include "messages/runmessages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/actionmessages.h"
#include "numtext/arithmeticfault.h"
#include "support/scripteddialogues.h"
#include "support/scriptedruns.h"

namespace {

TEST(RunMessages, HeaderExamples) {
    ScriptedDialogues dialogues(Answer::No, {});
    // A refusal for a zero step shows exactly one message, under the refusal title.
    TellOutcome(dialogues, {RunStatus::Refused, RunReason::ZeroStep, std::nullopt}, RunRecord{});
    ASSERT_EQ(dialogues.calls.size(), 1u);
    EXPECT_EQ(dialogues.calls[0], MessageCall(kRefusalTitleText, kZeroStepMessage));
    EXPECT_EQ(FaultMessage(ArithmeticFault(FaultKind::Overflow, FaultOperation::Power),
                           LinesBefore::Kept),
              "Вычисление прервано.\r\nПереполнение при возведении в степень: число вышло за "
              "пределы допустимого диапазона.\r\nТочки, полученные до ошибки, сохранены.\r\n"
              "Члены ряда при таком |Х| слишком велики. Нажмите «Ввод данных» и возьмите "
              "меньший |Х| (сократите отрезок) или большую точность, чтобы ряд останавливался "
              "раньше, или ответьте «Нет»: формула 2((cos(x))^2-1) не переполняется.");
}

TEST(RunMessages, CompletedRunWithoutWarningSaysNothing) {
    ScriptedDialogues dialogues(Answer::No, {});
    // A default-built outcome shows nothing, and RunReason::None has an empty text.
    TellOutcome(dialogues, {}, RunRecord{});
    EXPECT_TRUE(dialogues.calls.empty());
    EXPECT_EQ(ReasonMessage(RunReason::None, RunRecord{}, {}), "");
}

TEST(RunMessages, StopComesBeforeTheWarningEachUnderItsTitle) {
    // A stop that also carries a warning gives two messages, the stop first and then the warning.
    const RunOutcome outcome = {RunStatus::Stopped, RunReason::StepTooSmall,
                                PrecisionWarning{1, 0, 13, 13, 7.5e-4}};
    ScriptedDialogues dialogues(Answer::Yes, {});
    TellOutcome(dialogues, outcome, RunRecord{});
    ASSERT_EQ(dialogues.calls.size(), 2u);
    EXPECT_EQ(dialogues.calls[0].title, kStoppedTitleText);
    EXPECT_EQ(dialogues.calls[1].title, kWarningTitleText);
}

TEST(RunMessages, EveryReasonEndsWithWhatToDoNext) {
    const RunRecord record;
    for (RunReason reason :
         {RunReason::ZeroStep, RunReason::TooManyLines, RunReason::TooMuchText,
          RunReason::PrecisionNotPositive, RunReason::StepTooSmall, RunReason::TextLimitReached}) {
        // rfind must find the advice starting on its own line, and the text must end with a full
        // stop.
        const std::string message = ReasonMessage(reason, record, {});
        SCOPED_TRACE(message);
        EXPECT_NE(message.rfind("\r\nНажмите «Ввод данных» и "), std::string::npos);
        EXPECT_EQ(message.back(), '.');
    }
}

TEST(RunMessages, CommandLineWordsNameOptionsNotButtons) {
    const RunRecord record;
    std::vector<std::string> messages;
    for (RunReason reason :
         {RunReason::ZeroStep, RunReason::TooManyLines, RunReason::TooMuchText,
          RunReason::PrecisionNotPositive, RunReason::StepTooSmall, RunReason::TextLimitReached}) {
        messages.push_back(ReasonMessage(reason, record, {}, ReadIn::CommandLine));
    }
    // The three warnings cover rounding only, growing terms only and both causes, so each branch
    // of the advice is checked in command-line wording.
    for (const PrecisionWarning& warning :
         {PrecisionWarning{2, 0, 12, 13, 1e-3}, PrecisionWarning{2, 2, 1, 2, 0},
          PrecisionWarning{3, 1, 1, 13, 1e-3}}) {
        messages.push_back(WarningMessage(warning, 1e-5, 5, ReadIn::CommandLine));
    }
    for (FaultOperation operation :
         {FaultOperation::ReadingNumber, FaultOperation::Addition, FaultOperation::Multiplication,
          FaultOperation::Power, FaultOperation::Cosine}) {
        messages.push_back(FaultMessage(ArithmeticFault(FaultKind::Overflow, operation),
                                        LinesBefore::Kept, ReadIn::CommandLine));
    }
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        EXPECT_EQ(message.find("Нажмите"), std::string::npos);
        EXPECT_EQ(message.find("«Ввод данных»"), std::string::npos);
        EXPECT_EQ(message.find("ответьте"), std::string::npos);
        // The search leaves off the first letter so that it matches both the capitalised and the
        // lowercase form.
        EXPECT_NE(message.find("апустите снова с "),
                  std::string::npos);  // "Запустите", "запустите"
        EXPECT_NE(message.find(" --"), std::string::npos);  // an option named
    }
    EXPECT_EQ(ReasonMessage(RunReason::ZeroStep, record, {}, ReadIn::CommandLine),
              "Шаг равен нулю: значение Х не будет меняться, и перебор не закончится.\r\n"
              "Запустите снова с --step, отличным от нуля.");
}

TEST(RunMessages, OverflowOfTheSeriesSaysWhatToChange) {
    // Overflow in multiplication, division or power comes from the series terms, so the advice
    // must name both a smaller |X| and a larger precision.
    for (FaultOperation operation :
         {FaultOperation::Multiplication, FaultOperation::Division, FaultOperation::Power}) {
        const std::string message =
            FaultMessage(ArithmeticFault(FaultKind::Overflow, operation), LinesBefore::None);
        EXPECT_NE(message.find("меньший |Х|"), std::string::npos) << message;
        EXPECT_NE(message.find("большую точность"), std::string::npos) << message;
    }
}

TEST(RunMessages, NumbersTooLongForAMessageTakeTheirShortestExactForm) {
    const struct {
        double x;
        const char* shown;
    } rows[] = {{1e300, "при Х = 1e+300 "},
                {1.7e308, "при Х = 1.7e+308 "},
                {123456.5, "при Х = 123456.5 "},
                {0.1, "при Х = 0.1 "}};
    for (const auto& row : rows) {
        RunRecord record;
        // A record with one line at x gives a step-too-small text that names that X in its
        // shortest exact form: 1e300 prints as 1e+300, and 123456.5 stays as written.
        record.AddClosedFormLine(row.x, -1);
        const std::string message = ReasonMessage(RunReason::StepTooSmall, record, {});
        EXPECT_NE(message.find(row.shown), std::string::npos) << message;
    }
}

// Counts of five digits and more in groups of three, as Russian type sets them.
TEST(RunMessages, CountsGroupTheirDigits) {
    // 12345 lines give the record a five-digit count.
    RunRecord longRun;
    for (int i = 0; i < 12345; ++i) {
        longRun.AddClosedFormLine(i, -1);
    }
    const struct {
        std::string message;
        const char* told;
    } rows[] = {
        {TooLongToPrintMessage(20000, 5000),
         "В таблице 20\u00a0000 строк, а напечатать можно не более 5000 за раз."},
        {ReasonMessage(RunReason::TextLimitReached, longRun, {}), "Получено точек: 12\u00a0345;"},
        {WarningMessage({999'999, 2, 1, 2, 0.5, 0}, 1e-5, 1'000'000),
         " в 999\u00a0999 точках из 1\u00a0000\u00a0000, "},
        {WarningMessage({1'000'000, 10'000, 1, 2, 0.5, 0}, 1e-5, 1'000'000),
         "\r\nВ 990\u00a0000 из них ошибка округления"},
        {RecipeText(longRun), "; строк: 12\u00a0345"},
    };
    for (const auto& row : rows) {
        EXPECT_NE(row.message.find(row.told), std::string::npos) << row.message;
    }
}

// Where rounding and truncation are within the precision and only the
// allowance for underflow is not, the warning names underflow and asks for a
// larger precision, in the words of each front end.
TEST(RunMessages, UnderflowIsNamedAsTheCause) {
    // Three subnormal abscissas, all counted in the last field, fail only on the underflow
    // allowance.
    const PrecisionWarning subnormals{3, 0, 5e-324, 1e-323, 0, 3};
    EXPECT_TRUE(WarningMessage(subnormals, 5e-324, 4, ReadIn::CommandLine)
                    .ends_with("исчезновение порядка): запас на это в оценке больше заданной "
                               "точности.\r\nЗначения оставлены как вычислены. Запустите снова с "
                               "большей --precision."));
    // Beside rounding, each cause counts its own abscissas.
    const std::string both = WarningMessage({5, 0, 5e-324, 20, 0.3, 2}, 5e-324, 6);
    EXPECT_NE(both.find("\r\nВ 3 из них ошибка округления"), std::string::npos) << both;
    EXPECT_NE(both.find("\r\nВ 2 из них члены ряда так малы"), std::string::npos) << both;
    EXPECT_TRUE(both.starts_with(
        "Точность 5e-324 не гарантирована в 5 точках из 6, при Х от 5e-324 до 20.0.\r\n"))
        << both;
}

TEST(RunMessages, FaultsNameTheirOperation) {
    const struct {
        FaultKind kind;
        FaultOperation operation;
        LinesBefore lines;
        const char* message;
    } rows[] = {
        {FaultKind::Overflow, FaultOperation::ReadingNumber, LinesBefore::None,
         "Вычисление прервано.\r\nПереполнение при чтении введённого числа: число вышло за "
         "пределы допустимого диапазона.\r\nНажмите «Ввод данных» и введите число, меньшее по "
         "модулю."},
        {FaultKind::Overflow, FaultOperation::Addition, LinesBefore::Kept,
         "Вычисление прервано.\r\nПереполнение при сложении: число вышло за пределы "
         "допустимого диапазона.\r\nТочки, полученные до ошибки, сохранены.\r\nХ вышел за "
         "пределы чисел. Нажмите «Ввод данных» и возьмите начало, конец и шаг меньше по модулю."},
        {FaultKind::DivisionByZero, FaultOperation::Division, LinesBefore::Kept,
         "Вычисление прервано.\r\nДеление на ноль.\r\nТочки, полученные до ошибки, "
         "сохранены.\r\nНажмите «Ввод данных» и измените введённые значения."},
        {FaultKind::InvalidOperation, FaultOperation::Cosine, LinesBefore::None,
         "Вычисление прервано.\r\nНедопустимая арифметическая операция при вычислении "
         "косинуса.\r\nНажмите «Ввод данных» и измените введённые значения."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(FaultMessage(ArithmeticFault(row.kind, row.operation), row.lines), row.message);
    }
}

}  // namespace
