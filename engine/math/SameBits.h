#pragma once
// Equality bit for bit of plain values (vectors, quaternions). Unlike ==, it tells -0 from 0 and
// finds a NaN equal to itself: what "the stored value did not change" means to a cache.
#include <array>
#include <cstring>
#include <type_traits>

namespace eng {

template <class V>
bool SameBits(const V& a, const V& b) {
    static_assert(std::is_trivially_copyable_v<V>, "compared as its bytes");
    // Copied out as bytes: what std::bit_cast does, which the browser build's standard library
    // (emscripten 3.1.6's libc++) does not have yet.
    using Bytes = std::array<unsigned char, sizeof(V)>;
    Bytes x, y;
    std::memcpy(x.data(), &a, sizeof(V));
    std::memcpy(y.data(), &b, sizeof(V));
    return x == y;
}

}  // namespace eng
