#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "evaluation/formulas.h"
#include "numtext/arithmeticfault.h"

// What the series went through at one abscissa, term by term, as the run
// summed it: for the table and the plot of "Разбор ряда" and for
// "tabulator --terms".

struct TermStep {
    int n = 0;
    double term = 0.0;            // T_n
    double partialSum = 0.0;      // S_n = T_1 + ... + T_n, summed as the run sums
    double error = 0.0;           // |S_n - y*|
    bool abovePrecision = false;  // |T_n| > precision: the loop goes on
    // The rounding bound of S_n; none where so few bits bound nothing ((2n + 4) u >= 1).
    std::optional<double> roundingBound;
    double roundingFloor = 0.0;  // u (|T_1| + ... + |T_n|), u = 2^-bits: what rounding leaves
};

struct SeriesBreakdown {
    double x = 0.0;
    double precision = 0.0;
    double exact = 0.0;      // y*, correctly rounded
    int bits = kDoubleBits;  // the working precision it was summed at
    std::vector<TermStep> steps;
    // The fault that ended the series before it met the precision, if one did.
    std::optional<ArithmeticFault> fault;
};

// The series at x summed to `precision` (above 0), every step kept. The last
// partial sum is the run's y at x to the bit; a series that faults keeps the
// steps made before.
//   BreakDownSeries(0.1, 15^-4): 3 steps, S_3 = -0.019933422222222226
//   BreakDownSeries(15, 15^-4): 45 steps, |T_n| up to about 8e11, |S_n - y*| at the end
//     about 2e-4, about a third of the floor u sum |T_k| (6e-4)
SeriesBreakdown BreakDownSeries(double x, double precision);

// Where a breakdown's steps go as they are made: each is kept, marked
// whether its term is above the precision; the answer is whether the series
// goes on past it.
using StepKeeper = std::function<bool(TermStep)>;

// Runs `sum`, which makes the series' steps in order and hands each to the
// keeper it is given until the keeper says stop; a fault that ends the
// series is kept in the breakdown with the steps made before it.
void KeepSteps(SeriesBreakdown& breakdown, const std::function<void(const StepKeeper&)>& sum);
