// The picture sizes, shared by the desktop's librsvg drawing and the browser's prepared PNGs.
#include "engine/render/SvgRaster.h"

namespace eng {

int SvgRasterSize(float screenPixels) {
    int size = kSvgRasterSizes[0];
    for (int s : kSvgRasterSizes)
        if (size < s && static_cast<float>(size) < screenPixels) size = s;
    return size;
}

std::string SvgRasterPngPath(const std::string& svgPath, int size) {
    const std::string stem =
        svgPath.size() > 4 && svgPath.ends_with(".svg") ? svgPath.substr(0, svgPath.size() - 4) : svgPath;
    return stem + "." + std::to_string(size) + ".png";
}

}  // namespace eng
