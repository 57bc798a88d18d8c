/*
 * Measures the series summed at other precisions against y*, which is computed 128 bits beyond the
 * sum's precision. PartialSumErrorsAtBits gives each partial sum's error. BreakDownSeriesAtBits
 * builds a full breakdown through KeepSteps. BitsNeeded searches upward from kFewestBits for the
 * fewest bits whose rounding bound meets the precision, using a line's bound at a double's u.
 */
#include "analysis/workingprecision.h"

#include <algorithm>
#include <cmath>
#include <mpfr.h>

#include "analysis/mpfrnumber.h"
#include "analysis/wideseries.h"
#include "evaluation/checkedmath.h"
#include "numtext/arithmeticfault.h"

namespace {

// y* is measured at this many bits beyond the sum's.
constexpr mpfr_prec_t kReferenceMargin = 128;

// |sum - y*| to the nearest double.
double ErrorOf(mpfr_ptr sum, mpfr_ptr exact, mpfr_ptr scratch) {
    // The difference is rounded at bits + 128 before the single rounding to a double.
    mpfr_sub(scratch, sum, exact, MPFR_RNDN);
    return std::fabs(mpfr_get_d(scratch, MPFR_RNDN));
}

long double UnitRoundoff(int bits) {
    return std::ldexp(1.0L, -bits);
}

}  // namespace

std::vector<double> PartialSumErrorsAtBits(double x, int bits, int count) {
    std::vector<double> errors;
    MpfrNumber exact(bits + kReferenceMargin);
    MpfrNumber scratch(bits + kReferenceMargin);
    MinusTwiceSineSquared(exact.get(), x);
    // A fault from the constructor or from a later term ends the list early, and the errors
    // already pushed are returned.
    try {
        WideSeries series(x, bits);
        for (int n = 1; n <= count; ++n) {
            series.Next();
            errors.push_back(ErrorOf(series.ExactSum(), exact.get(), scratch.get()));
        }
    } catch (const ArithmeticFault&) {
        // the errors up to the term that left the range
    }
    return errors;
}

SeriesBreakdown BreakDownSeriesAtBits(double x, double precision, int bits) {
    SeriesBreakdown breakdown;
    breakdown.x = x;
    breakdown.precision = precision;
    breakdown.bits = bits;
    MpfrNumber exact(bits + kReferenceMargin);
    MpfrNumber scratch(bits + kReferenceMargin);
    MinusTwiceSineSquared(exact.get(), x);
    breakdown.exact = mpfr_get_d(exact.get(), MPFR_RNDN);
    const long double u = UnitRoundoff(bits);
    BasicRoundingTally<long double> rounding(u);
    KeepSteps(breakdown, [&](const StepKeeper& keep) {
        WideSeries series(x, bits);
        for (bool more = true; more;) {
            series.Next();
            TermStep step;
            step.n = series.Index();
            step.term = series.Term();
            step.partialSum = series.Sum();
            step.error = ErrorOf(series.ExactSum(), exact.get(), scratch.get());
            rounding.Add(step.term, step.n);
            // Bound gives none once (2n + 4) u reaches 1, and the step's roundingBound then stays
            // empty.
            if (const std::optional<long double> bound = rounding.Bound()) {
                step.roundingBound = static_cast<double>(*bound);
            }
            step.roundingFloor = static_cast<double>(u * rounding.MagnitudeSum());
            more = keep(step);
        }
    });
    return breakdown;
}

std::optional<int> BitsNeeded(const SeriesDetail& series, double precision) {
    if (series.RoundingBound == 0) {
        return kFewestBits;
    }
    // RoundingBound is SummedBound(n, M, sum gamma(2k + 4) |T_k|) at a double's
    // u; to first order that sum is u W, which gives W.
    const long double u53 = UnitRoundoff(kDoubleBits);
    const int n = series.TermIndex;
    const long double magnitudes = series.MagnitudeSum;
    // The allowance is divided out and the magnitudes' own gamma(n - 1) share is taken off. What
    // remains is divided by the double's u to give the weight W, and it is clamped so that the
    // weight is never negative.
    const long double weighted = std::max(
        0.0L,
        (series.RoundingBound / series_detail::kBoundAllowance - *Gamma(n - 1, u53) * magnitudes) /
            u53);
    for (int bits = kFewestBits; bits <= kMostBits; ++bits) {
        const long double u = UnitRoundoff(bits);
        // Every gamma(2k + 4) is at most (2k + 4) u / (1 - (2n + 4) u).
        const long double largest = static_cast<long double>(2 * n + 4) * u;
        // For n = 10, 24 u >= 1 holds up to 4 bits (24/16), so those precisions are skipped and
        // the search in effect starts at 5.
        if (largest >= 1) {
            continue;
        }
        // W scaled to this u and divided by 1 - (2n + 4) u bounds the sum of gamma(2k + 4) |T_k|
        // at these bits.
        const std::optional<long double> bound =
            SummedBound(n, magnitudes, weighted * u / (1 - largest), u);
        if (bound && *bound <= precision) {
            return bits;
        }
    }
    return std::nullopt;
}
