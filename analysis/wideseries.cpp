/*
 * Mirrors the double series in MPFR at a chosen precision. While a WideSeries lives, DoubleRange
 * narrows the thread's exponent range to a double's, and Settle rounds each result into that
 * range, so overflow faults as it would in doubles. Each Next multiplies the factorial by (2n - 1)
 * and 2n, forms the power of 2x, negates it for odd n, divides, and adds to the sum.
 */
#include "analysis/wideseries.h"

#include "evaluation/checkedmath.h"
#include "evaluation/formulas.h"
#include "numtext/arithmeticfault.h"

namespace {

// MPFR's exponents of a double's range: the largest below 2^1024, the
// smallest subnormal 2^-1074 = 0.5 * 2^-1073.
constexpr mpfr_exp_t kDoubleEmax = 1024;
constexpr mpfr_exp_t kDoubleEmin = -1073;

// Rounds an operation's result into a p-bit format of a double's range, as
// IEEE arithmetic would: gradual underflow, and a fault beyond the largest.
void Settle(mpfr_ptr value, int ternary, mpfr_rnd_t rounding, FaultOperation operation) {
    // The operation's ternary value tells mpfr_subnormalize which way the result already rounded,
    // so rounding again to a subnormal's precision does not round twice.
    mpfr_subnormalize(value, ternary, rounding);
    if (mpfr_inf_p(value) != 0 || mpfr_nan_p(value) != 0) {
        throw ArithmeticFault(FaultKind::Overflow, operation);
    }
}

}  // namespace

DoubleRange::DoubleRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kDoubleEmin);
    mpfr_set_emax(kDoubleEmax);
}

DoubleRange::~DoubleRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
}

// range_ is the first member, so the double's range is in force before 2x is formed. x is set at
// 53 bits, where any double is exact.
WideSeries::WideSeries(double x, int bits, std::mt19937_64* random)
    : random_(random), doubledX_(bits), factorial_(bits), term_(bits), sum_(bits) {
    MpfrNumber exactX(kDoubleBits);
    mpfr_set_d(exactX.get(), x, MPFR_RNDN);
    const mpfr_rnd_t rounding = Rounding();
    Settle(doubledX_.get(), mpfr_mul_si(doubledX_.get(), exactX.get(), 2, rounding), rounding,
           FaultOperation::Multiplication);
    mpfr_set_ui(factorial_.get(), 1, MPFR_RNDN);
    mpfr_set_ui(sum_.get(), 0, MPFR_RNDN);
}

mpfr_rnd_t WideSeries::Rounding() {
    if (random_ == nullptr) {
        return MPFR_RNDN;
    }
    // Random bits are drawn 64 at a time and spent lowest first, one per rounded operation.
    if (bitsLeft_ == 0) {
        bits_ = (*random_)();
        bitsLeft_ = 64;
    }
    const bool up = (bits_ & 1U) != 0;
    bits_ >>= 1U;
    --bitsLeft_;
    return up ? MPFR_RNDU : MPFR_RNDD;
}

void WideSeries::Multiply(mpfr_ptr value, long factor) {
    const mpfr_rnd_t rounding = Rounding();
    Settle(value, mpfr_mul_si(value, value, factor, rounding), rounding,
           FaultOperation::Multiplication);
}

void WideSeries::Next() {
    const long n = ++n_;
    Multiply(factorial_.get(), 2 * n - 1);
    Multiply(factorial_.get(), 2 * n);
    // At 53 bits and to nearest, the power comes from CheckedPower on the double 2x, so the term
    // matches the double series to the bit.
    if (random_ == nullptr && mpfr_get_prec(term_.get()) == kDoubleBits) {
        mpfr_set_d(term_.get(), CheckedPower(mpfr_get_d(doubledX_.get(), MPFR_RNDN), Index() * 2),
                   MPFR_RNDN);
    } else {
        const mpfr_rnd_t rounding = Rounding();
        Settle(term_.get(), mpfr_pow_si(term_.get(), doubledX_.get(), 2 * n, rounding), rounding,
               FaultOperation::Power);
    }
    if (n % 2 == 1) {
        mpfr_neg(term_.get(), term_.get(), MPFR_RNDN);  // exact
    }
    mpfr_rnd_t rounding = Rounding();
    Settle(term_.get(), mpfr_div(term_.get(), term_.get(), factorial_.get(), rounding), rounding,
           FaultOperation::Division);
    rounding = Rounding();
    Settle(sum_.get(), mpfr_add(sum_.get(), sum_.get(), term_.get(), rounding), rounding,
           FaultOperation::Addition);
}
