#pragma once
// Integer arithmetic that stops at the type's ends instead of wrapping (or, for signed types,
// being undefined): counters that a player or a file can push to the edge stay meaningful.
#include <limits>
#include <type_traits>

namespace eng {

template <class T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// `value` converted to T, limited to T's range; NaN gives `ifNaN`.
template <class T>
constexpr T SaturatingCast(double value, T ifNaN = 0) {
    static_assert(std::is_integral_v<T>);
    if (value != value) return ifNaN;
    if (value <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    // max() of a 64-bit type is not exact as a double; compare against the next power of two.
    if (value >= double(std::numeric_limits<T>::max()) + 1.0 || value >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace eng
