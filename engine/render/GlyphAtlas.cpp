/*
 * Hands out room for bitmaps left to right along a shelf as tall as its tallest entry, starting a
 * new shelf below when the width runs out.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace eng {

GlyphAtlas::GlyphAtlas(int size) : mSize(size), mPixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0) {}

std::optional<AtlasRect> GlyphAtlas::Reserve(int width, int height) {
    // One border pixel on each side: a 64-pixel atlas takes bitmaps up to 62.
    if (width + 2 > mSize || height + 2 > mSize) return std::nullopt;
    if (mShelfX + width + 1 > mSize) {
        mShelfY += mShelfHeight + 1;
        mShelfX = 1;
        mShelfHeight = 0;
    }
    if (mShelfY + height + 1 > mSize) return std::nullopt;
    AtlasRect r{mShelfX, mShelfY, width, height};
    mShelfX += width + 1;
    mShelfHeight = std::max(mShelfHeight, height);
    dirty = true;
    return r;
}

void GlyphAtlas::Clear() {
    std::fill(mPixels.begin(), mPixels.end(), 0);
    mShelfX = mShelfY = 1;
    mShelfHeight = 0;
    dirty = true;
}

}  // namespace eng
