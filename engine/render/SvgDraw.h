#pragma once
// An SVG file drawn into pixels with librsvg. Only the tools and tests use it: the game reads the
// pictures as tools/uiraster drew them ahead (engine/render/SvgRaster.h), so that the window
// process loads neither librsvg nor the cairo, pango and glib libraries it stands on.
#include <cstddef>
#include <string>

#include "engine/render/SvgRaster.h"

namespace eng {

// The SVG file scaled to fit `width` x `height` (keeping its aspect, centred), straight (not
// premultiplied) RGBA. Throws std::runtime_error naming the file when it cannot be read or parsed.
RgbaPixels DrawSvg(const std::string& path, int width, int height);

// The SVG file drawn at every size the renderer asks for, each written as the PNG the game reads
// (SvgRasterPngPath) into `folder`. Returns how many were written.
size_t WriteSvgDrawings(const std::string& svgPath, const std::string& folder);

}  // namespace eng
