#pragma once
// Equality bit for bit of plain values (vectors, quaternions). Unlike ==, it tells -0 from 0 and
// finds a NaN equal to itself: what "the stored value did not change" means to a cache.
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace eng {

template <class V>
bool SameBits(const V& a, const V& b) {
    static_assert(std::is_trivially_copyable_v<V>, "compared as its bytes");
    // Copied out as words or bytes: what std::bit_cast does, which the browser build's standard
    // library (emscripten 3.1.6's libc++) does not have yet. Every transform write and every
    // kept look rotation asks this, so values made of 32-bit words (glm's float vectors and
    // quaternions) are compared word by word inline rather than through a call to memcmp.
    if constexpr (sizeof(V) % sizeof(uint32_t) == 0) {
        using Words = std::array<uint32_t, sizeof(V) / sizeof(uint32_t)>;
        Words x, y;
        std::memcpy(x.data(), &a, sizeof(V));
        std::memcpy(y.data(), &b, sizeof(V));
        uint32_t differ = 0;
        for (size_t i = 0; i < x.size(); ++i) differ |= x[i] ^ y[i];
        return differ == 0;
    } else {
        using Bytes = std::array<unsigned char, sizeof(V)>;
        Bytes x, y;
        std::memcpy(x.data(), &a, sizeof(V));
        std::memcpy(y.data(), &b, sizeof(V));
        return x == y;
    }
}

}  // namespace eng
