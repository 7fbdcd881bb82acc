#pragma once
// Vector pictures drawn into pixels with librsvg, so that a picture is sharp at whatever size
// it has on the screen. No GL needed: the result is straight (not premultiplied) RGBA, rows
// top first, ready for a texture.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct RgbaPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// The SVG file scaled to fit `width` x `height` (keeping its aspect, centred). Throws
// std::runtime_error naming the file when it cannot be read or parsed.
RgbaPixels RasteriseSvg(const std::string& path, int width, int height);

// The size the renderer draws a picture at: the next power of two of the larger side on the
// screen, between 32 and 1024, so a few sizes serve every screen and a picture drawn a little
// larger or smaller (a pulsing button) is not drawn again each frame.
int SvgRasterSize(float screenPixels);

}  // namespace eng
