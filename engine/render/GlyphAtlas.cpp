#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace eng {

GlyphAtlas::GlyphAtlas(int size, int maxSize)
    : mSize(size),
      mMaxSize(std::max(size, maxSize)),
      mPixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0),
      mDirty{0, 0, size, size} {}

std::optional<AtlasRect> GlyphAtlas::Reserve(int width, int height) {
    for (;;) {
        if (auto r = Fit(width, height)) return r;
        if (!Grow()) return std::nullopt;
    }
}

bool GlyphAtlas::Grow() {
    if (mSize >= mMaxSize) return false;
    const int size = std::min(mSize * 2, mMaxSize);
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    for (int y = 0; y < mSize; ++y)
        std::copy_n(mPixels.begin() + static_cast<std::ptrdiff_t>(y) * mSize, mSize,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * size);
    mPixels = std::move(pixels);
    mSize = size;
    // The shelf being filled runs on into the new width; the old shelves' right halves stay
    // unused, a quarter of the new picture at most.
    mDirty = {0, 0, mSize, mSize};
    dirty = true;
    return true;
}

std::optional<AtlasRect> GlyphAtlas::Fit(int width, int height) {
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
    if (!dirty) {
        mDirty = r;
    } else {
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
    mShelfX = mShelfY = 1;
    mShelfHeight = 0;
    mDirty = {0, 0, mSize, mSize};
    dirty = true;
}

void GlyphAtlas::Uploaded() {
    dirty = false;
    mDirty = {};
}

}  // namespace eng
