#pragma once

#include <cmath>
#include <optional>

// The two ways of computing y = 2((cos x)^2 - 1) = cos 2x - 1. Every real
// operation is checked: a result beyond the real range, a division by zero or
// an invalid operation throws ArithmeticFault.

// What the series went through at one abscissa, beside its sum: the index n
// of the last term computed and that term, a bound of the rounding error in
// the sum, and the sum of the magnitudes of the terms added. A run's record
// keeps one per series line.
struct SeriesDetail {
    int TermIndex = 0;
    double Term = 0.0;
    double RoundingBound = 0.0;
    double MagnitudeSum = 0.0;

    bool operator==(const SeriesDetail&) const = default;
};

// One evaluation of the power series: the partial sum, and what the series
// went through to reach it.
struct SeriesResult : SeriesDetail {
    double Sum = 0.0;
};

// The terms T_n = (-1)^n (2x)^(2n) / (2n)! of the series at x, n = 1, 2, ...,
// each computed exactly as SeriesValue computes it: the numerator, the product
// of the two real powers, divided by (2n)!. Whatever sums them, sums the very
// terms the run summed.
//   SeriesTerms(0.1): -0.02, 6.666666666666667e-05, -8.888888888888889e-08, ...
class SeriesTerms {
public:
    // Throws ArithmeticFault where 2x leaves the reals.
    explicit SeriesTerms(double x);

    // The next term, from T_1 on. Throws ArithmeticFault where a power or the
    // factorial leaves the reals; the factorial does from n = 86 on.
    double Next();
    // n of the term Next() gave last; 0 before the first.
    int Index() const { return n_; }

private:
    double doubledX_;
    // (2n)!, grown by the same products, in the same order, that Factorial(2n)
    // makes from 1, so it equals Factorial(2n) to the bit without the
    // quadratic cost of starting over for every term.
    double factorial_ = 1.0;
    int n_ = 0;
};

// A double's precision in bits, and its unit roundoff u = 2^-kDoubleBits.
inline constexpr int kDoubleBits = 53;
inline constexpr double kUnitRoundoff = 0x1p-53;
static_assert(kUnitRoundoff * (1LL << kDoubleBits) == 1);

// gamma(m) = m u / (1 - m u) at the unit roundoff u: the relative error of m
// roundings at most. None where m u reaches 1: so few bits bound nothing.
//   Gamma(2, 2^-53) -> about 2.2e-16;  Gamma(8, 2^-3) -> none
template <typename Real>
std::optional<Real> Gamma(int m, Real unitRoundoff);

// The rounding bound of n terms summed in order: gamma(n - 1) times the sum
// of their magnitudes, plus the terms' own errors, raised past the rounding
// of the bound's own arithmetic. None where gamma(n - 1) is none. The one
// spelling of the series' bound (SeriesValue, below) at any working precision.
template <typename Real>
std::optional<Real> SummedBound(int n, Real magnitudes, Real termErrors, Real unitRoundoff);

// The rounding bound of SeriesValue (below) for the terms summed so far,
// tallied term by term as they are added, at a unit roundoff of 2^-p for p
// bits of working precision (a double's by default), in `Real` arithmetic.
template <typename Real>
class BasicRoundingTally {
public:
    explicit BasicRoundingTally(Real unitRoundoff = kUnitRoundoff) : unitRoundoff_(unitRoundoff) {}

    // Counts T_n, the term just added.
    void Add(Real term, int n);
    Real MagnitudeSum() const { return magnitudes_; }
    // None where the working precision is too short for the bound to hold.
    std::optional<Real> Bound() const;

private:
    Real unitRoundoff_;
    Real magnitudes_ = 0;  // sum of |T_k|
    Real termErrors_ = 0;  // sum of gamma(2k + 4) |T_k|
    int n_ = 0;
    bool bounded_ = true;  // every gamma(2k + 4) so far is one
};

// The run's own tally, in doubles at a double's precision: always bounded,
// for (2n + 4) u stays far below 1 while (2n)! is a real.
using RoundingTally = BasicRoundingTally<double>;

// m! as a real, built by multiplying from 1 up.
//   Factorial(0) -> 1; Factorial(4) -> 24; Factorial(12) -> 479001600
// Throws ArithmeticFault (Overflow) from m = 171 on.
double Factorial(int m);

// Sums -(2x)^2/2! + (2x)^4/4! - ... + (-1)^n (2x)^(2n)/(2n)! term by term,
// stopping after the first term whose magnitude does not exceed `precision`;
// that term is part of the sum and at least one term is always added.
//
// RoundingBound bounds |Sum - (t_1 + ... + t_n)|, the distance between the
// computed sum and the exact sum of the exact terms, before any truncation.
// With u = 2^-53 the unit roundoff, gamma(m) = m u / (1 - m u), and T_k the
// computed terms:
//   each term is a power (within one unit in the last place, so 2u), a
//   division and (2k)! built by 2k roundings, so |T_k - t_k| <= gamma(2k + 4) |T_k|;
//   recursive summation of n terms adds at most gamma(n - 1) (|T_1| + ... + |T_n|);
//   RoundingBound = gamma(n - 1) sum |T_k| + sum gamma(2k + 4) |T_k|,
// raised by a factor 1 + 2^-20 to cover the rounding of the bound itself.
// Large |x| makes the terms grow to about e^(2|x|) / sqrt(4 pi |x|) before
// they shrink; they cancel to a sum within [-2, 0], and the bound shows how
// little of the requested precision survives that:
//   x = 1,  precision 15^-4: n = 6,  sum |T_k| = 2.76,   bound ~ 3.6e-15
//   x = 10, precision 15^-4: n = 31, sum |T_k| = 2.4e8,  bound ~ 1.5e-6
//   x = 13, precision 15^-4: n = 40, sum |T_k| = 9.8e10, bound ~ 7.5e-4
// The last exceeds the precision: Sum is not guaranteed to be within it.
//   SeriesValue(0.1, 15^-4) -> {Sum -0.019933422222..., TermIndex 3}
//   SeriesValue(1, 15^-4)   -> {Sum -1.4161466517..., TermIndex 6}
//   SeriesValue(0, p)       -> {Sum 0, TermIndex 1, Term 0} for any p >= 0
// Throws ArithmeticFault when a power or the factorial leaves the real range;
// the factorial does from n = 86 on. A precision of 0 is met only once a term
// underflows to 0, which happens for small |x| before that
// (SeriesValue(1e-10, 0) stops at n = 16, SeriesValue(0.001, 0) at n = 39);
// for larger |x|, and for any precision below 0, the series faults.
SeriesResult SeriesValue(double x, double precision);

// A bound of what the terms the series left out add up to. From T_(n+1) on
// the terms shrink once (2x)^2 < (2n + 1)(2n + 2), and they alternate, so the
// rest is at most the first term left out, |t_(n+1)| = |t_n| (2x)^2 /
// ((2n + 1)(2n + 2)), with the exact t_n bounded from the computed T_n as the
// rounding bound bounds it. Empty where the terms still grew when the loop
// stopped (a precision as large as the terms): nothing bounds the rest then.
//   x = 0.1, n = 3, T_3 = -8.888888888888889e-08 -> about 6.35e-11
//   x = 5, n = 1, T_1 = -50 (precision 1000) -> none
std::optional<double> TruncationBound(double x, int termCount, double lastTerm);

// The allowance for terms too small to keep their relative error (underflow):
// a few units of the smallest subnormal for each of the series' operations,
// exactly a multiple of it; 0 at x = 0, where every term is exactly 0.
//   UnderflowAllowance(0, {1, ...}) -> 0;  UnderflowAllowance(1e-300, {1, ...}) -> 64 * 2^-1074
double UnderflowAllowance(double x, const SeriesDetail& series);

// Whether the series at x is proved to be within `precision` of cos 2x - 1:
// its rounding bound, its truncation bound and its underflow allowance
// together do not exceed the precision. Never where there is no truncation
// bound.
//   x = 1, precision 15^-4: guaranteed; x = 13, precision 15^-4: not (rounding)
bool IsGuaranteed(double x, const SeriesDetail& series, double precision);

// 2((cos x)^2 - 1), x in radians; lies in [-2, 0].
//   ClosedFormValue(0) -> 0; ClosedFormValue(pi / 2) -> -2 (to rounding)
double ClosedFormValue(double x);

// Defined here so that the series' loop keeps the walk and the tally in registers.
#include "evaluation/checkedmath.h"

namespace series_detail {

// Covers the rounding of the bound's own arithmetic.
inline constexpr double kBoundAllowance = 1 + 0x1p-20;

}  // namespace series_detail

template <typename Real>
std::optional<Real> Gamma(int m, Real unitRoundoff) {
    const Real mu = static_cast<Real>(m) * unitRoundoff;
    if (mu >= 1) {
        return std::nullopt;
    }
    return mu / (1 - mu);
}

template <typename Real>
std::optional<Real> SummedBound(int n, Real magnitudes, Real termErrors, Real unitRoundoff) {
    const std::optional<Real> summing = Gamma(n - 1, unitRoundoff);
    if (!summing) {
        return std::nullopt;
    }
    return (*summing * magnitudes + termErrors) * series_detail::kBoundAllowance;
}

template <typename Real>
void BasicRoundingTally<Real>::Add(Real term, int n) {
    const Real magnitude = std::fabs(term);
    magnitudes_ += magnitude;
    if (const std::optional<Real> own = Gamma(2 * n + 4, unitRoundoff_)) {
        termErrors_ += *own * magnitude;
    } else {
        bounded_ = false;
    }
    n_ = n;
}

template <typename Real>
std::optional<Real> BasicRoundingTally<Real>::Bound() const {
    if (!bounded_) {
        return std::nullopt;
    }
    return SummedBound(n_, magnitudes_, termErrors_, unitRoundoff_);
}

inline SeriesTerms::SeriesTerms(double x) : doubledX_(CheckedMultiply(2.0, x)) {}

inline double SeriesTerms::Next() {
    const int n = ++n_;
    factorial_ = CheckedMultiply(CheckedMultiply(factorial_, 2 * n - 1), 2 * n);
    const double sign = n % 2 == 0 ? 1.0 : -1.0;  // (-1)^n
    const double numerator = CheckedMultiply(sign, CheckedPower(doubledX_, 2 * n));
    return CheckedDivide(numerator, factorial_);
}
