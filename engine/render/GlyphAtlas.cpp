/*
 * Hands out places for glyph bitmaps from left to right along shelves, and tracks the rectangle
 * that has to be uploaded again. Reserve tries Fit and calls Grow until the bitmap fits or the
 * atlas is at its largest. The caller writes the pixels through At, uploads DirtyRect and then
 * calls Uploaded, which starts a new dirty rectangle.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace eng {

GlyphAtlas::GlyphAtlas(int size, int maxSize)
    : mWidth(size),
      mHeight(size),
      mMaxSize(std::max(size, maxSize)),
      mPixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0),
      mDirty{0, 0, size, size} {}

std::optional<AtlasRect> GlyphAtlas::Reserve(int width, int height) {
    for (;;) {
        if (auto r = Fit(width, height)) return r;
        // A bitmap too large even for the largest size still grows the atlas all the way before
        // nothing is returned.
        if (!Grow()) return std::nullopt;
    }
}

bool GlyphAtlas::Grow() {
    if (mHeight < mMaxSize) {
        // New rows below: the rows above keep their place in the pixels too, and the shelves
        // go on down into them.
        mHeight = std::min(mHeight * 2, mMaxSize);
        mPixels.resize(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0);
    } else if (mWidth < mMaxSize) {
        const int width = std::min(mWidth * 2, mMaxSize);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(mHeight), 0);
        // A wider row moves the start of each row after the first, so the rows are copied one by
        // one; x and y stay valid.
        for (int y = 0; y < mHeight; ++y)
            std::copy_n(mPixels.begin() + static_cast<std::ptrdiff_t>(y) * mWidth, mWidth,
                        pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
        mPixels = std::move(pixels);
        // The new room is a column on the right, filled with shelves from the top.
        mColumnX = mWidth;
        mShelfX = mColumnX + 1;
        mShelfY = 1;
        mShelfHeight = 0;
        mWidth = width;
    } else {
        return false;
    }
    mDirty = {0, 0, mWidth, mHeight};
    dirty = true;
    return true;
}

std::optional<AtlasRect> GlyphAtlas::Fit(int width, int height) {
    // Tests against an empty shelf, gaps on both sides included: the width is not tested again
    // after the move to a new shelf below.
    if (width + 2 > mWidth - mColumnX || height + 2 > mHeight) return std::nullopt;
    if (mShelfX + width + 1 > mWidth) {
        mShelfY += mShelfHeight + 1;
        mShelfX = mColumnX + 1;
        mShelfHeight = 0;
    }
    if (mShelfY + height + 1 > mHeight) return std::nullopt;
    AtlasRect r{mShelfX, mShelfY, width, height};
    // In a fresh atlas a 10 x 12 glyph lands at 1, 1 and the next one starts at x = 12.
    mShelfX += width + 1;
    mShelfHeight = std::max(mShelfHeight, height);
    if (!dirty) {
        mDirty = r;
    } else {
        // Widens the pending rectangle to hold both, which may take in unchanged pixels between
        // them.
        const int right = std::max(mDirty.x + mDirty.width, r.x + width);
        const int bottom = std::max(mDirty.y + mDirty.height, r.y + height);
        mDirty.x = std::min(mDirty.x, r.x);
        mDirty.y = std::min(mDirty.y, r.y);
        mDirty.width = right - mDirty.x;
        mDirty.height = bottom - mDirty.y;
    }
    dirty = true;
    return r;
}

void GlyphAtlas::Clear() {
    std::fill(mPixels.begin(), mPixels.end(), 0);
    mColumnX = 0;
    mShelfX = mShelfY = 1;
    mShelfHeight = 0;
    mDirty = {0, 0, mWidth, mHeight};
    dirty = true;
}

void GlyphAtlas::Uploaded() {
    dirty = false;
    mDirty = {};
}

}  // namespace eng
