#pragma once

#include <cmath>

// The numbers and texts many suites share, each once.

// The precision the run offers by default: 15 to the power -4 (the base is
// 15, not 10), as the program computes it.
inline const double kDefaultPrecision = std::pow(15.0, -4.0);

// The same as a run reads it back from the prompt's default text
// ".000019753086": twelve decimals kept of 15^-4, so a little below it.
inline constexpr double kDefaultPrecisionAsRead = 1.9753086e-05;

// The coordinates text of the default answers, by each formula.
inline constexpr char kClosedFormDefaultText[] =
    "(0.1;-0.02)\r\n(0.2;-0.079)\r\n(0.3;-0.175)\r\n(0.4;-0.303)\r\n(0.5;-0.46)\r\n"
    "(0.6;-0.638)\r\n(0.7;-0.83)\r\n(0.8;-1.029)\r\n(0.9;-1.227)\r\n(1.0;-1.416)\r\n";
inline constexpr char kSeriesDefaultText[] =
    "(0.1;-0.019933422222)\r\n(0.2;-0.078939022222)\r\n(0.3;-0.174664383429)\r\n"
    "(0.4;-0.303293261206)\r\n(0.5;-0.459697696208)\r\n(0.6;-0.637642263991)\r\n"
    "(0.7;-0.830032974194)\r\n(0.8;-1.029199514123)\r\n(0.9;-1.227202052274)\r\n"
    "(1.0;-1.416146651702)\r\n";
