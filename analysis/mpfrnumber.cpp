#include "analysis/mpfrnumber.h"

void MinusTwiceSineSquared(mpfr_ptr result, double x) {
    mpfr_set_d(result, x, MPFR_RNDN);
    mpfr_sin(result, result, MPFR_RNDN);
    mpfr_sqr(result, result, MPFR_RNDN);
    mpfr_mul_si(result, result, -2, MPFR_RNDN);
}
