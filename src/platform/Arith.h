// The game logic's integer arithmetic: rounding to the nearest with halves to even, "\" and Mod on rounded
// operands, 16-bit conversions that fail loudly instead of wrapping.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Runtime.h"

namespace tovrak {

// Nearest integer, halves to the even neighbour (the default floating-point rounding mode).
inline double RoundHalfEven(double v) {
    return std::nearbyint(v);
}

// CInt: rounds and converts to 16 bits; a value that does not fit is an overflow RuntimeError.
inline std::int16_t CInt(double v) {
    const double r = RoundHalfEven(v);
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
        throw RuntimeError("overflow");
    return static_cast<std::int16_t>(r);
}

// CLng: the same for 32 bits.
inline std::int32_t CLng(double v) {
    const double r = RoundHalfEven(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw RuntimeError("overflow");
    return static_cast<std::int32_t>(r);
}

// a \ b: both operands rounded first, then the quotient truncated toward zero.
inline std::int64_t IntDiv(double a, double b) {
    const auto x = static_cast<std::int64_t>(RoundHalfEven(a));
    const auto y = static_cast<std::int64_t>(RoundHalfEven(b));
    if (y == 0) throw RuntimeError("division by zero");
    return x / y;
}

// a Mod b: both operands rounded first; the result takes the dividend's sign.
inline std::int64_t Mod(double a, double b) {
    const auto x = static_cast<std::int64_t>(RoundHalfEven(a));
    const auto y = static_cast<std::int64_t>(RoundHalfEven(b));
    if (y == 0) throw RuntimeError("division by zero");
    return x % y;
}

}  // namespace tovrak
