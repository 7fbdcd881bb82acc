#pragma once
// The UI's vector pictures in pixels, sharp at whatever size they have on the screen: librsvg
// draws each SVG ahead at every size the renderer asks for (tools/uiraster, engine/render/SvgDraw.h)
// and the game reads those PNGs. No GL needed: the result is straight (not premultiplied) RGBA,
// rows top first, ready for a texture.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct RgbaPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// The SVG file at `width` x `height` (keeping its aspect, centred), read from its drawing at
// SvgRasterPngPath(path, width): `width` is one of kSvgRasterSizes and equals `height`. Throws
// std::runtime_error naming the file when there is no such drawing or it cannot be read.
RgbaPixels RasteriseSvg(const std::string& path, int width, int height);

// The size the renderer draws a picture at: the next power of two of the larger side on the
// screen, between 32 and 1024, so a few sizes serve every screen and a picture drawn a little
// larger or smaller (a pulsing button) is not drawn again each frame.
int SvgRasterSize(float screenPixels);
inline constexpr int kSvgRasterSizes[] = {32, 64, 128, 256, 512, 1024};

// Where a picture drawn at `size` x `size` is kept as a PNG: beside the SVG, "coin.svg" drawn at
// 64 as "coin.64.png". tools/uiraster writes them (they are committed with the SVGs, and a test
// checks they are librsvg's drawing of the SVG as it stands); RasteriseSvg reads them.
std::string SvgRasterPngPath(const std::string& svgPath, int size);

}  // namespace eng
