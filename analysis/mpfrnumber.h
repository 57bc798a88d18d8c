#pragma once

#include <mpfr.h>

// The pieces of MPFR the exact reference and the working precisions share.

// Makes sure the calling thread's MPFR caches (its constants, its pool of
// integers) are freed as the thread ends, a pool's worker or the main thread
// alike; MpfrNumber calls it, so any thread that computes with MPFR has it.
void ReleaseCachesAtThreadEnd();

// An MPFR number of a given precision that frees itself.
class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t bits) : value_() {
        ReleaseCachesAtThreadEnd();
        mpfr_init2(value_, bits);
    }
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
