#pragma once
// Vector pictures drawn into pixels with librsvg, so that a picture is sharp at whatever size
// it has on the screen (in the browser build: read from the PNGs librsvg drew at build time).
// No GL needed: the result is straight (not premultiplied) RGBA, rows top first, ready for a
// texture.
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
inline constexpr int kSvgRasterSizes[] = {32, 64, 128, 256, 512, 1024};

// Where a picture drawn at `size` x `size` is kept as a PNG for the browser build, which has no
// librsvg: beside the SVG, "coin.svg" drawn at 64 as "coin.64.png". The desktop build's
// tools/uiraster writes them; the browser's RasteriseSvg reads them.
std::string SvgRasterPngPath(const std::string& svgPath, int size);

}  // namespace eng
