/*
 * Gives the condition number of y = cos 2x − 1 and the digits its subtraction cancels, both from
 * lg sin²x and lg cos²x. Those logs come from the supplied 128-bit squares, or else from MPFR at
 * 256 bits. Their difference is lg cot²x, from which both results follow.
 */
#include "analysis/conditioning.h"

#include <algorithm>
#include <cmath>
#include <mpfr.h>

#include "analysis/finereference.h"
#include "analysis/mpfrnumber.h"

namespace {

// Precision of the MPFR path: sin x and cos x to far more than lg needs.
constexpr mpfr_prec_t kBits = 256;

// lg sin²x and lg cos²x.
struct LogSquares {
    double sine = 0;
    double cosine = 0;
};

LogSquares LogSquaresByMpfr(double x) {
    MpfrNumber value(kBits);
    MpfrNumber sine(kBits);
    MpfrNumber cosine(kBits);
    mpfr_set_d(value.get(), x, MPFR_RNDN);
    mpfr_sin_cos(sine.get(), cosine.get(), value.get(), MPFR_RNDN);
    const auto lgSquare = [](mpfr_ptr v) {
        mpfr_abs(v, v, MPFR_RNDN);
        mpfr_log10(v, v, MPFR_RNDN);
        // Taking the absolute value first keeps log10 off a negative cosine, so lg v² is twice
        // lg|v|.
        return 2 * mpfr_get_d(v, MPFR_RNDN);
    };
    return {lgSquare(sine.get()), lgSquare(cosine.get())};
}

LogSquares LogSquaresOf(double x, const std::optional<FineSquares>& squares) {
    if (squares) {
        return {Log10Of(squares->sine), Log10Of(squares->cosine)};
    }
    return LogSquaresByMpfr(x);
}

Conditioning FromSquares(double x, const std::optional<FineSquares>& fine) {
    // At 0, sin²x is 0 and its log is −∞, so both fields stay empty, as they do for infinities and
    // NaN.
    if (x == 0 || !std::isfinite(x)) {
        return {};
    }
    const LogSquares squares = LogSquaresOf(x, fine);
    // For x = 1e-8, lg sin²x ≈ −16 and lg cos²x ≈ 0, which gives 16 digits lost and κ = 10^(0.301
    // − 8 + 8) = 2.
    const double lgCotangentSquared = squares.cosine - squares.sine;
    Conditioning conditioning;
    conditioning.formulaDigitsLost = std::max(0.0, lgCotangentSquared);
    constexpr double kLog10Of2 = 0.30102999566398119521;
    const double condition =
        std::pow(10.0, kLog10Of2 + std::log10(std::fabs(x)) + lgCotangentSquared / 2);
    // Near kπ the exponent can overflow pow to infinity, and then the condition stays empty.
    if (std::isfinite(condition)) {
        conditioning.condition = condition;
    }
    return conditioning;
}

}  // namespace

Conditioning ConditioningAt(double x) {
    return FromSquares(x, FineSineCosineSquared(x));
}

Conditioning ConditioningOf(const ExactReference& exact) {
    return FromSquares(exact.X(), exact.Squares());
}
