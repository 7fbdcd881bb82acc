#pragma once
// Equality bit for bit of plain values (vectors, quaternions). Unlike ==, it tells -0 from 0 and
// finds a NaN equal to itself: what "the stored value did not change" means to a cache.
#include <array>
#include <bit>
#include <type_traits>

namespace eng {

template <class V>
bool SameBits(const V& a, const V& b) {
    static_assert(std::is_trivially_copyable_v<V>, "compared as its bytes");
    using Bytes = std::array<unsigned char, sizeof(V)>;
    return std::bit_cast<Bytes>(a) == std::bit_cast<Bytes>(b);
}

}  // namespace eng
