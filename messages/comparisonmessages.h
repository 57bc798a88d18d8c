#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The sentences under «Сравнение формул», UTF-8: where each way of computing
// y keeps fewer than 8 correct digits, and where the series and the formula
// change places as the more accurate.

// A stretch of abscissas, from its first to its last.
using Abscissas = std::pair<double, double>;

//   FewDigitsSentence("Ряд", {}) -> "Ряд везде сохраняет не меньше 8 верных знаков."
//   FewDigitsSentence("cos 2x − 1", {{1e-10, 0.001}, {3.1, 3.2}}) ->
//     "cos 2x − 1 сохраняет меньше 8 верных знаков при x от 1e-10 до 0.001 и от 3.1 до 3.2."
// Three stretches at most are named, the rest counted.
std::string FewDigitsSentence(std::string_view method, const std::vector<Abscissas>& stretches);

//   CrossingSentence({}, true) -> "Ряд точнее формулы 2((cos x)^2 − 1) везде."
//   CrossingSentence({0.02}, false) ->
//     "Формула 2((cos x)^2 − 1) точнее ряда до x ≈ 0.02, дальше точнее ряд."
//   CrossingSentence({}, nullopt) ->
//     "Ряд и формула 2((cos x)^2 − 1) нигде не расходятся больше чем на знак."
std::string CrossingSentence(const std::vector<double>& at, std::optional<bool> seriesFirst);
