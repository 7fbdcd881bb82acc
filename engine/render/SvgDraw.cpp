/*
 * Renders an SVG through librsvg onto a cairo image surface, then repacks the pixels as RGBA
 * bytes; a second function repeats this for each raster size and saves PNGs. Load and render
 * failures throw with the picture's path, once the C objects made so far are released.
 */
#include "engine/render/SvgDraw.h"

#include "engine/render/Screenshot.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace eng {

namespace {
// unique_ptr skips its deleter for null, so a failed load never reaches g_object_unref.
struct GObjectFree {
    void operator()(void* p) const { g_object_unref(p); }
};
}  // namespace

RgbaPixels DrawSvg(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("picture '" + path + "': empty size");
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectFree> handle(rsvg_handle_new_from_file(path.c_str(), &error));
    if (!handle) {
        // The message belongs to the error, so it is copied before the error is freed.
        const std::string why = error ? error->message : "cannot be read";
        if (error) g_error_free(error);
        throw std::runtime_error("picture '" + path + "': " + why);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // GLib wants a null error on entry, and it still is after a successful load.
    const bool drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
    cairo_destroy(cr);
    if (!drawn) {
        const std::string why = error ? error->message : "cannot be drawn";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        throw std::runtime_error("picture '" + path + "': " + why);
    }
    cairo_surface_flush(surface);
    RgbaPixels out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Cairo keeps native-endian premultiplied ARGB words; the texture wants straight RGBA bytes.
    for (int y = 0; y < height; ++y) {
        // Stride counts bytes and may exceed width * 4, while the output rows are packed tightly.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* o = &out.pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Undoes the premultiplying, rounding to nearest: c = 64 at a = 128 gives (16320 + 64)
            // / 128 = 128. Zero alpha yields 0 instead of dividing by zero.
            auto straight = [a](uint32_t c) {
                return static_cast<uint8_t>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0);
            };
            o[0] = straight((p >> 16) & 0xff);
            o[1] = straight((p >> 8) & 0xff);
            o[2] = straight(p & 0xff);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

size_t WriteSvgDrawings(const std::string& svgPath, const std::string& folder) {
    // Only the file name is kept: "art/coin.svg" with folder "out" leads to "out/coin.64.png" at
    // size 64.
    const std::string inFolder = (std::filesystem::path(folder) / std::filesystem::path(svgPath).filename()).string();
    size_t written = 0;
    for (int size : kSvgRasterSizes) {
        // A throw here leaves the PNGs of earlier sizes in place.
        const RgbaPixels p = DrawSvg(svgPath, size, size);
        WritePng(SvgRasterPngPath(inFolder, size), Picture{p.width, p.height, p.pixels});
        ++written;
    }
    return written;
}

}  // namespace eng
