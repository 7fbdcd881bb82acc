#include "engine/render/GlyphAtlas.h"

#include <algorithm>

namespace eng {

GlyphAtlas::GlyphAtlas(int size)
    : mSize(size), mPixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0), mDirty{0, 0, size, size} {}

std::optional<AtlasRect> GlyphAtlas::Reserve(int width, int height) {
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
