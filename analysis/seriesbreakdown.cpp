/*
 * Sums the series at one abscissa in doubles and keeps every step, with its error against y* and
 * its rounding bound and floor. BreakDownSeries makes the steps inside a lambda. KeepSteps marks
 * and stores each step and catches a fault, so the steps made before the fault stay.
 */
#include "analysis/seriesbreakdown.h"

#include <cmath>

#include "analysis/exactvalue.h"
#include "evaluation/checkedmath.h"
#include "evaluation/formulas.h"

SeriesBreakdown BreakDownSeries(double x, double precision) {
    SeriesBreakdown breakdown;
    breakdown.x = x;
    breakdown.precision = precision;
    breakdown.exact = ExactValue(x);
    KeepSteps(breakdown, [x](const StepKeeper& keep) {
        SeriesTerms terms(x);
        RoundingTally rounding;
        double sum = 0.0;
        for (bool more = true; more;) {
            TermStep step;
            step.term = terms.Next();
            step.n = terms.Index();
            sum = CheckedAdd(sum, step.term);
            rounding.Add(step.term, step.n);
            step.partialSum = sum;
            step.error = ErrorAgainstExact(sum, x);
            step.roundingBound = rounding.Bound();
            step.roundingFloor = kUnitRoundoff * rounding.MagnitudeSum();
            // The step whose term first falls to the precision or below is still kept, and then it
            // ends the loop.
            more = keep(step);
        }
    });
    return breakdown;
}

void KeepSteps(SeriesBreakdown& breakdown, const std::function<void(const StepKeeper&)>& sum) {
    try {
        sum([&breakdown](TermStep step) {
            step.abovePrecision = std::fabs(step.term) > breakdown.precision;
            breakdown.steps.push_back(step);
            return step.abovePrecision;
        });
    } catch (const ArithmeticFault& fault) {
        breakdown.fault = fault;
    }
}
