#pragma once

#include <mpfr.h>
#include <random>

#include "analysis/mpfrnumber.h"

// The calling thread's MPFR exponent range narrowed to a double's while it
// lives: the largest below 2^1024, the smallest subnormal 2^-1074.
class DoubleRange {
public:
    DoubleRange();
    ~DoubleRange();
    DoubleRange(const DoubleRange&) = delete;
    DoubleRange& operator=(const DoubleRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// The series' terms and partial sums at p bits, made exactly as SeriesTerms
// and SeriesValue make them in doubles (the doubling of x, the power, the
// factorial's products, the division, the sign and the sum), in a double's
// exponent range. Each operation rounds to nearest; given a generator, each
// rounds instead towards +∞ or −∞ at random, one bit of it an operation (random
// rounding, which shows how far rounding alone moves the sum). At 53 bits and
// to nearest the power is the run's own (the library's pow, within an ulp but
// not always correctly rounded), so that the sum is the run's to the bit;
// otherwise MPFR's, correctly rounded in the chosen direction.
class WideSeries {
public:
    // Throws ArithmeticFault where 2x leaves the reals.
    WideSeries(double x, int bits, std::mt19937_64* random = nullptr);

    // Adds the next term, T_n; throws ArithmeticFault where one leaves the range.
    void Next();

    int Index() const { return static_cast<int>(n_); }
    double Term() { return mpfr_get_d(term_.get(), MPFR_RNDN); }
    double Sum() { return mpfr_get_d(sum_.get(), MPFR_RNDN); }
    mpfr_ptr ExactSum() { return sum_.get(); }

private:
    mpfr_rnd_t Rounding();
    void Multiply(mpfr_ptr value, long factor);

    DoubleRange range_;
    std::mt19937_64* random_;
    MpfrNumber doubledX_;
    MpfrNumber factorial_;
    MpfrNumber term_;
    MpfrNumber sum_;
    long n_ = 0;
    std::uint64_t bits_ = 0;  // random bits not yet used
    int bitsLeft_ = 0;
};
