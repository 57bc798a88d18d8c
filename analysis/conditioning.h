#pragma once

#include <optional>

#include "analysis/exactvalue.h"

// The two sides of the lesson at one abscissa: how much the problem itself
// amplifies a relative change of x (its condition number), and how much the
// closed form's subtraction amplifies the rounding of cos²x. A well
// conditioned problem can still be computed badly: near 0 κ is 2, while
// 2((cos x)^2 − 1) loses about lg(1/x²) digits.
struct Conditioning {
    // κ(x) = |x y′(x) / y(x)| = |2x cot x| for y = cos 2x − 1: 2 near 0,
    // about 18 at x = 20, unbounded near kπ (k ≠ 0) where y* nears 0. None
    // where y* = 0 (x = 0) or κ passes the largest double.
    std::optional<double> condition;
    // lg(cos²x / |cos²x − 1|) = lg cot²x, at least 0: the decimal digits the
    // subtraction cos²x − 1 cancels, in the units of «Потеряно знаков». None
    // where y* = 0.
    std::optional<double> formulaDigitsLost;
};

// Both, from sin²x and cos²x to 128 bits (analysis/finereference.h), or by
// MPFR where those are empty (x tiny, or within 2^-62 of a multiple of π/2).
//   ConditioningAt(1e-8) -> {2, 16};  ConditioningAt(20) -> {17.9, 0}
//   ConditioningAt(0) -> {none, none}
Conditioning ConditioningAt(double x);
// The same from a reference already made at x, its squares not made again.
Conditioning ConditioningOf(const ExactReference& exact);
