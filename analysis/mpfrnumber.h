#pragma once

#include <mpfr.h>

// The pieces of MPFR the exact reference and the working precisions share.

// An MPFR number of a given precision that frees itself.
class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t bits) : value_() { mpfr_init2(value_, bits); }
    ~MpfrNumber() { mpfr_clear(value_); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// y* = -2 sin^2 x to the precision of `result`, which it is within
// 3 * 2^-p of relatively (p the precision): sin x correctly rounded (MPFR
// reduces any argument exactly), squared and rounded, doubled exactly. It
// does not cancel near x = 0, where cos 2x - 1 loses every digit.
void MinusTwiceSineSquared(mpfr_ptr result, double x);
