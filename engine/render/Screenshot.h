#pragma once
// Reads back what was drawn and writes it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top

    // Colour at (x, y) from the top-left corner, as 0..255 channels.
    struct Pixel {
        uint8_t r, g, b, a;
    };
    Pixel At(int x, int y) const;
};

// The current GL context's back buffer (what the frame drew, before the swap).
Picture ReadFrame(int width, int height);
// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::string& path, const Picture& image);

}  // namespace eng
