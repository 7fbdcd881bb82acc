#include <stb_image.h>

#include <memory>
#include <stdexcept>

#include "engine/render/SvgRaster.h"

namespace eng {

// The pictures come as librsvg drew them ahead (build/uiraster), one PNG per size the renderer asks
// for, kept beside each SVG: librsvg, with the cairo, pango, glib and XML libraries it stands on,
// would be a third of the libraries the window process loads, and most of its start-up linking,
// for two dozen pictures that never change while the game runs. The browser has no librsvg at all.
RgbaPixels RasteriseSvg(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("picture '" + path + "': empty size");
    const std::string png = SvgRasterPngPath(path, width);
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(png.c_str(), &w, &h, &channels, 4), stbi_image_free);
    if (!pixels)
        throw std::runtime_error("picture '" + path + "': its drawing '" + png + "' cannot be read (" +
                                 stbi_failure_reason() + "; build/uiraster --in assets/ui --out assets/ui draws it)");
    if (w != width || h != height)
        throw std::runtime_error("picture '" + png + "': " + std::to_string(w) + "x" + std::to_string(h) +
                                 ", not the " + std::to_string(width) + "x" + std::to_string(height) + " asked for");
    const auto* p = pixels.get();
    return RgbaPixels{w, h, std::vector<uint8_t>(p, p + static_cast<size_t>(w) * h * 4)};
}

}  // namespace eng
