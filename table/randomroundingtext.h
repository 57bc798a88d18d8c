#pragma once

#include <string>

#include "analysis/randomrounding.h"

// Random rounding at one abscissa in words, for "tabulator --terms X
// --random-rounding N" (LF lines) and the terms dialogue.

// "Случайное округление ряда при x = 20, точность 1e-16: 20 сумм, зерно 1"
std::string RandomRoundingTitle(const RandomRoundingEstimate& estimate);

// The figures, a line each: the mean, σ, the estimated digits with their
// confidence, the run's own sum and its correct digits against y*:
//   "Верных знаков по случайному округлению: 0.00 (с доверием 95 %)"
std::string RandomRoundingFigures(const RandomRoundingEstimate& estimate);

// What random rounding cannot see, in a sentence.
extern const char kRandomRoundingBlindSpot[];

// The title, the sums numbered, the figures and the blind spot.
std::string RandomRoundingText(const RandomRoundingEstimate& estimate);
