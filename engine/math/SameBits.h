#pragma once
// Equality bit for bit of plain values (vectors, quaternions). Unlike ==, it tells -0 from 0 and
// finds a NaN equal to itself: what "the stored value did not change" means to a cache.
#include <cstring>
#include <type_traits>

namespace eng {

template <class V>
bool SameBits(const V& a, const V& b) {
    static_assert(std::is_trivially_copyable_v<V>, "compared as its bytes");
    // memcmp rather than std::bit_cast: the browser build's standard library has no bit_cast.
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

}  // namespace eng
