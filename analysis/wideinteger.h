#pragma once

#include <bit>
#include <cstdint>

#include "analysis/finereference.h"

// Integers wider than the machine's, for the fine reference's exact
// differences of a double and y*: a 128-bit one's leading zeros, and a
// 256-bit two's complement integer with what those differences need.

// A 128-bit integer's two 64-bit halves, for products the machine can make.
struct Limbs {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

//   LimbsOf((FineMantissa{3} << 64) | 5) -> {3, 5}
inline Limbs LimbsOf(FineMantissa value) {
    return {static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value)};
}

// The zero bits above the highest one of `value` (128 for 0).
//   LeadingZeros(1) -> 127;  LeadingZeros(FineMantissa{1} << 127) -> 0
inline int LeadingZeros(FineMantissa value) {
    const Limbs limbs = LimbsOf(value);
    return limbs.high != 0 ? std::countl_zero(limbs.high) : 64 + std::countl_zero(limbs.low);
}

struct Wide {
    FineMantissa high = 0;
    FineMantissa low = 0;
};

inline Wide Add(const Wide& a, const Wide& b) {
    const FineMantissa low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

inline Wide Negate(const Wide& a) {
    return Add({~a.high, ~a.low}, {0, 1});
}

inline bool IsNegative(const Wide& a) {
    return (a.high >> 127) != 0;
}

// a 2^n, for n in [0, 256).
inline Wide ShiftLeft(const Wide& a, int n) {
    if (n == 0) {
        return a;
    }
    if (n >= 128) {
        return {a.low << (n - 128), 0};
    }
    return {(a.high << n) | (a.low >> (128 - n)), a.low << n};
}

// a / 2^n of a non-negative a, truncated, for n in [0, 256).
inline Wide ShiftRight(const Wide& a, int n) {
    if (n == 0) {
        return a;
    }
    if (n >= 128) {
        return {0, a.high >> (n - 128)};
    }
    return {a.high >> n, (a.low >> n) | (a.high << (128 - n))};
}

// The bits a non-negative a takes: 0 for 0, 1 for 1, 256 at most.
inline int BitLength(const Wide& a) {
    if (a.high != 0) {
        return 256 - LeadingZeros(a.high);
    }
    return a.low == 0 ? 0 : 128 - LeadingZeros(a.low);
}
