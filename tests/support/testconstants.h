#pragma once

#include <cmath>

// The numbers many suites share, each once.

// The precision the run offers by default: 15 to the power -4 (the base is
// 15, not 10), as the program computes it.
inline const double kDefaultPrecision = std::pow(15.0, -4.0);

// The same as a run reads it back from the prompt's default text
// ".000019753086": twelve decimals kept of 15^-4, so a little below it.
inline constexpr double kDefaultPrecisionAsRead = 1.9753086e-05;
