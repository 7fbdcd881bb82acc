/*
 * Trims the window's longer side until its aspect is in range, then centres the result.
 */
#include "engine/core/GameArea.h"

#include <cmath>

namespace eng {

GameArea FitGameArea(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect > kSquattestAspect) {
        // For 1920x1080 the width is 810 and x is 555; an odd remainder leaves the extra pixel on
        // the right.
        const int width = static_cast<int>(std::lround(static_cast<float>(h) * kSquattestAspect));
        return {(w - width) / 2, 0, width, h};
    }
    if (aspect < kTallestAspect) {
        const int height = static_cast<int>(std::lround(static_cast<float>(w) / kTallestAspect));
        return {0, (h - height) / 2, w, height};
    }
    return {0, 0, w, h};
}

}  // namespace eng
