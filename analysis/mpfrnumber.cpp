#include "analysis/mpfrnumber.h"

namespace {

struct ThreadCaches {
    ~ThreadCaches() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};

}  // namespace

void ReleaseCachesAtThreadEnd() {
    thread_local ThreadCaches caches;  // made at the thread's first call, destroyed as it ends
    static_cast<void>(caches);
}

void MinusTwiceSineSquared(mpfr_ptr result, double x) {
    mpfr_set_d(result, x, MPFR_RNDN);
    mpfr_sin(result, result, MPFR_RNDN);
    mpfr_sqr(result, result, MPFR_RNDN);
    mpfr_mul_si(result, result, -2, MPFR_RNDN);
}
