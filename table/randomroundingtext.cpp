/*
 * Puts a random-rounding estimate into words for the command line and the terms dialogue.
 * RandomRoundingText joins the title, each sum on a numbered line, the figures and the blind-spot
 * sentence, ending each with LF.
 */
#include "table/randomroundingtext.h"

#include "numtext/formatnumber.h"
#include "textout/compactnumber.h"
#include "textout/shorttext.h"

const char kRandomRoundingBlindSpot[] =
    "Случайное округление видит только ошибки округления. Члены, отброшенные по точности, "
    "одни и те же во всех суммах, и их ошибку оно не замечает: при грубой точности (как по "
    "умолчанию) оно обещает больше верных знаков, чем есть; при x = 0.5 сумма верна лишь до "
    "8 знаков, а оценка\u00a0— 14 и больше.";

std::string RandomRoundingTitle(const RandomRoundingEstimate& estimate) {
    const auto count = static_cast<std::uint64_t>(estimate.sums.size());
    // PluralForm picks the noun's form by the count, as in the header's example of 20 sums; the
    // count itself goes through GroupedCount and the seed through std::to_string.
    return "Случайное округление ряда при x = " + ShortestNumber(estimate.x) + ", точность " +
           ShortestNumber(estimate.precision) + ": " + GroupedCount(count) + " " +
           std::string(PluralForm(count, "сумма", "суммы", "сумм")) +
           ", каждое действие округлено до 53 бит вверх или вниз наугад, зерно " +
           std::to_string(estimate.seed);
}

std::string RandomRoundingFigures(const RandomRoundingEstimate& estimate) {
    // The lines are joined by LF with none after the last, so the caller appends the line end, as
    // RandomRoundingText does.
    return "Среднее: " + ShortestNumber(estimate.mean) +
           "\nСтандартное отклонение: " + ShortestNumber(estimate.deviation) +
           "\nВерных знаков по случайному округлению: " + DigitsText(estimate.estimatedDigits) +
           " (с доверием 95\u00a0%)\nСумма ряда с округлением к ближайшему: " +
           ShortestNumber(estimate.runSum) +
           "; верных знаков по точному значению: " + DigitsText(estimate.exactDigits);
}

std::string RandomRoundingText(const RandomRoundingEstimate& estimate) {
    std::string text = RandomRoundingTitle(estimate) + "\n";
    for (size_t i = 0; i < estimate.sums.size(); ++i) {
        // Sums are numbered from 1, with a tab between the number and the value.
        text += std::to_string(i + 1) + "\t" + ShortestNumber(estimate.sums[i]) + "\n";
    }
    return text + RandomRoundingFigures(estimate) + "\n" + kRandomRoundingBlindSpot + "\n";
}
