/*
 * Holds the command line's fixed texts: the help and each usage problem, written as a bare
 * lowercase phrase. It also has small builders that put an option or path in «» quotes. UsageError
 * adds the "tabulator: " prefix and the pointer to --help, so a problem phrase such as
 * kPrintMissing or UnknownOption's result is passed through it before printing. OutputFailure and
 * FileFailure instead build complete lines, with their own prefix and final LF, and do not go
 * through UsageError. All texts use LF line breaks only.
 */
#include "messages/usage.h"

#include <cerrno>
#include <cstring>

// The ranges printed here for --bits (2 to 1024), --random-rounding (2 to 1000) and --size (64 to
// 10000) are written again in kUnreadableBits, kUnreadableRandomRuns and kUnreadableSize below.
// Nothing ties them together, so a change to one range must be made in both places. The exit codes
// listed at the end are text only and are not defined in this file.
const char kCommandLineHelp[] =
    "Использование:\n"
    "  tabulator                   открыть окно программы\n"
    "  tabulator --print (--series | --closed-form) [--start T] [--end T] [--step T]\n"
    "            [--precision T] [--csv | --csv-comma] [--xlsx FILE]\n"
    "            [--plot FILE [--size WxH]]\n"
    "  tabulator --terms X [--precision T] [--bits P] [--csv | --csv-comma]\n"
    "  tabulator --terms X --random-rounding N [--seed S] [--precision T]\n"
    "  tabulator --help | --version\n"
    "\n"
    "Табулирует функцию y = 2((cos x)^2 - 1) = cos 2x - 1 без окна: выводит те же\n"
    "строки «(x;y)», что окно получило бы при тех же ответах.\n"
    "\n"
    "Параметры:\n"
    "  --print          вычислить и вывести таблицу в стандартный вывод\n"
    "  --series         по степенному ряду (ответ «Да»)\n"
    "  --closed-form    по формуле 2((cos(x))^2-1) (ответ «Нет»)\n"
    "  --start T        начальное значение Х (по умолчанию 0.1)\n"
    "  --end T          конечное значение Х (по умолчанию 1)\n"
    "  --step T         шаг (по умолчанию .1)\n"
    "  --precision T    точность ряда, с --series или --terms (по умолчанию .000019753086)\n"
    "  --csv            вывести таблицу в CSV (поля через «;»), а не строки «(x;y)»\n"
    "  --csv-comma      то же с десятичной запятой, для таблиц на русском языке\n"
    "  --xlsx FILE      сохранить также таблицу как книгу Excel в FILE\n"
    "  --plot FILE      сохранить также график в FILE: .png, .svg или .pdf\n"
    "  --size WxH       размер графика в точках (по умолчанию 960x600)\n"
    "  --terms X        разобрать ряд при x = X по членам: n, Tn, Sn, |Sn - y*|,\n"
    "                   |Tn| > точности, оценка округления (y* — точное значение)\n"
    "  --bits P         с --terms: сложить ряд, округляя каждое действие до P бит\n"
    "                   (от 2 до 1024; у double 53, у float 24)\n"
    "  --random-rounding N\n"
    "                   с --terms: сложить ряд N раз (от 2 до 1000), округляя каждое\n"
    "                   действие до 53 бит вверх или вниз наугад, и оценить по разбросу\n"
    "                   сумм их верные знаки без точного значения (отброшенных членов\n"
    "                   такая оценка не видит)\n"
    "  --seed S         с --random-rounding: зерно случайных округлений, целое от 0\n"
    "                   (по умолчанию 1; одно зерно даёт одни и те же суммы)\n"
    "  -h, --help       показать эту справку\n"
    "  -v, --version    показать версию\n"
    "\n"
    "Числа читаются так же, как в окне ввода: десятичный разделитель — точка,\n"
    "«0,1» читается как 0. Значение может начинаться с «-»: --start -1.\n"
    "\n"
    "Коды завершения: 0 — вычислено (в том числе с предупреждением о точности),\n"
    "1 — данные отклонены или перебор остановлен, 2 — неверные параметры,\n"
    "3 — арифметическая ошибка.\n";

// Each problem constant is a phrase with no prefix, no final period and no newline, because
// UsageError supplies the frame.
const char kUnreadableArguments[] = "неверные параметры";
const char kPrintMissing[] = "нужен параметр --print или --terms (или --help, --version)";
const char kPrintOrTerms[] = "укажите только один из параметров --print и --terms";
// The adjacent literals are joined into one string by the compiler; together they list every
// option that may go with --terms.
const char kNotWithTerms[] =
    "с --terms допустимы только --precision, --bits, --random-rounding, --seed, --csv и "
    "--csv-comma: ряд разбирается в "
    "одной точке";
const char kBitsWithoutTerms[] = "параметр --bits — только вместе с --terms";
const char kUnreadableBits[] = "рабочая точность --bits — целое число бит от 2 до 1024";
const char kRandomRoundingWithoutTerms[] = "параметр --random-rounding — только вместе с --terms";
const char kUnreadableRandomRuns[] = "число сумм --random-rounding — целое от 2 до 1000";
const char kRandomRoundingAlone[] =
    "--random-rounding округляет до 53 бит и выводит текст: без --bits, --csv и --csv-comma";
const char kSeedWithoutRandomRounding[] = "параметр --seed — только вместе с --random-rounding";
const char kUnreadableSeed[] = "зерно --seed — целое число от 0 до 18446744073709551615";
const char kOneCsvForm[] = "укажите только один из параметров --csv и --csv-comma";
const char kSizeWithoutPlot[] = "параметр --size — только вместе с --plot";
const char kUnreadableSize[] =
    "размер графика задаётся как ШИРИНАxВЫСОТА, от 64 до 10000 точек, например 960x600";
const char kUnknownPlotForm[] =
    "формат графика определяется расширением файла: .png, .svg или .pdf";
const char kOneMethodNeeded[] = "укажите ровно один из параметров --series и --closed-form";
const char kPrecisionWithoutSeries[] =
    "параметр --precision — только вместе с --series или --terms";

namespace {

// A second copy of the quoting helper; the anonymous namespace keeps it apart from the copy in
// savemessages.cpp at link time.
std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

}  // namespace

// UsageError(UnknownOption("--bogus")) gives "tabulator: неизвестный параметр «--bogus»\nСправка:
// tabulator --help\n".
std::string UsageError(std::string_view problem) {
    return "tabulator: " + std::string(problem) + "\nСправка: tabulator --help\n";
}

std::string UnknownOption(std::string_view option) {
    return "неизвестный параметр " + Quoted(option);
}

std::string MissingValue(std::string_view option) {
    return "после " + Quoted(option) + " нет значения";
}

std::string ExtraArgument(std::string_view argument) {
    return "лишний аргумент " + Quoted(argument);
}

// ENOSPC gets the same fixed phrase that the save messages use for a full disk. Any other number
// is shown with std::strerror's text for it, after "ошибка записи: ".
std::string OutputFailure(int errorNumber) {
    const std::string cause = errorNumber == ENOSPC
                                  ? "на диске нет места"
                                  : std::string("ошибка записи: ") + std::strerror(errorNumber);
    return "tabulator: не удалось записать результат: " + cause + "\n";
}

// The cause is inserted exactly as given, so it should be a lowercase phrase with no final period.
// The line ends in LF, not in the CR LF used by the window's save messages.
std::string FileFailure(std::string_view path, std::string_view cause) {
    return "tabulator: не удалось сохранить файл " + Quoted(path) + ": " + std::string(cause) +
           "\n";
}
