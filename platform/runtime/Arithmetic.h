#pragma once
// Integer arithmetic with the semantics the system's data and fixed-point code rely on:
// two's-complement wrapping (signed overflow is undefined in C++), shift counts masked to the
// operand width, division that throws instead of trapping, one saturating float-to-integer
// conversion, and rounding half to even.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/runtime/Exceptions.h"

namespace Platform {

template <class T>
concept WrapInt = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>;

template <WrapInt T>
constexpr T WrapAdd(T a, T b) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
}
template <WrapInt T>
constexpr T WrapSub(T a, T b) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
}
template <WrapInt T>
constexpr T WrapMul(T a, T b) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) * static_cast<U>(b));
}
template <WrapInt T>
constexpr T WrapNeg(T a) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(U{0} - static_cast<U>(a));
}

// Shifts with the count masked to the width (31 or 63), as the original runtime did.
template <WrapInt T>
constexpr T ShiftLeft(T a, int count) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) << (count & (sizeof(T) * 8 - 1)));
}
// Arithmetic (sign-extending) right shift.
template <WrapInt T>
constexpr T ShiftRight(T a, int count) noexcept {
    return a >> (count & (sizeof(T) * 8 - 1));
}
// Logical (zero-filling) right shift.
template <WrapInt T>
constexpr T ShiftRightLogical(T a, int count) noexcept {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(a) >> (count & (sizeof(T) * 8 - 1)));
}

// a / b: DivideByZeroException for 0; MIN / -1 wraps to MIN.
template <WrapInt T>
constexpr T CheckedDiv(T a, T b) {
    if (b == 0) throw DivideByZeroException("Attempted to divide by zero.");
    if (b == -1) return WrapNeg(a);
    return a / b;
}
// a % b: DivideByZeroException for 0; MIN % -1 is 0.
template <WrapInt T>
constexpr T CheckedRem(T a, T b) {
    if (b == 0) throw DivideByZeroException("Attempted to divide by zero.");
    if (b == -1) return 0;
    return a % b;
}

// Float to integer truncating toward zero, saturating at the range ends; NaN gives 0.
// Every float-to-integer conversion of the system goes through this.
template <class I, class F>
constexpr I SaturatingCast(F value) noexcept {
    static_assert(std::is_integral_v<I> && std::is_floating_point_v<F>);
    if (value != value) return 0;
    // Compare in long double so that the bounds are exact for 64-bit targets.
    const long double v = static_cast<long double>(value);
    if (v <= static_cast<long double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (v >= static_cast<long double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

// Rounds half to even (banker's rounding) in the default floating-point environment.
inline double RoundHalfEven(double v) noexcept { return std::nearbyint(v); }
inline float RoundHalfEven(float v) noexcept { return std::nearbyintf(v); }

}  // namespace Platform
