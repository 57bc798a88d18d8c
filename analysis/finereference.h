#pragma once

#include <optional>

// The exact reference y* = -2 sin^2 x to 128 bits in integer arithmetic, a
// few dozen nanoseconds a value, with a proved bound of its error; where the
// bound cannot settle a result, the caller asks MPFR instead.

__extension__ using FineMantissa = unsigned __int128;

// |y*| = mantissa * 2^(exponent - 128), the mantissa's top bit set; y* <= 0.
struct FineValue {
    FineMantissa mantissa = 0;
    int exponent = 0;
};

// Relative error of FineMinusTwiceSineSquared at most 2^-kFineErrorBits
// (the derivation is in finereference.cpp).
inline constexpr int kFineErrorBits = 120;

// |y*| at x to 128 bits. The argument is reduced by 2/pi to 256 bits past the
// binary point (every double, up to the largest, reduces exactly enough), and
// sin^2 r summed by its Taylor series in 128-bit fixed point.
// Empty for x = 0 and where |x| < 2^-480, whose y* lies near the subnormals,
// and for the rare x within 2^-62 of a multiple of pi / 2.
//   FineMinusTwiceSineSquared(1) -> about 1.4161468365471424 (|cos 2 - 1|)
std::optional<FineValue> FineMinusTwiceSineSquared(double x);

// sin^2 x and cos^2 x to 128 bits, each within 2^-kFineErrorBits of itself
// relatively: the one reduced argument's sin^2 r and 1 - sin^2 r, which
// never cancels (sin^2 r <= 1/2). Empty where FineMinusTwiceSineSquared is.
//   FineSineCosineSquared(1) -> about {0.708073418273571, 0.291926581726429}
struct FineSquares {
    FineValue sine;
    FineValue cosine;
};
std::optional<FineSquares> FineSineCosineSquared(double x);

// lg of a fine value's magnitude, to a double's precision.
//   Log10Of({2^127, 1}) -> 0 (the value 1)
double Log10Of(const FineValue& value);

// y*, correctly rounded, where everything within the fine value's error
// bound rounds to the same double (the rounding test); otherwise empty.
//   RoundedFine(FineMinusTwiceSineSquared(1)) -> -1.4161468365471424
std::optional<double> RoundedFine(const FineValue& fine);

// |value - y*| correctly rounded, where the fine value's error bound
// settles it; otherwise empty (value within about 2^-66 |y*| of y*, or y*
// near the subnormals).
std::optional<double> FineErrorOf(const FineValue& fine, double value);

// |value - y*| near enough to count correct digits by, where the fine value
// is in range: within y*'s own error bound (2^-kFineErrorBits |y*|) and a
// few units in the last place of a double, not always correctly rounded;
// empty only where y* nears the subnormals.
//   FineNearErrorOf(FineMinusTwiceSineSquared(1), -1.4161468365471424) -> about 3.56e-17
std::optional<double> FineNearErrorOf(const FineValue& fine, double value);
