#pragma once
// One greyscale picture that holds every glyph drawn so far, packed in rows (shelves). It
// starts small and doubles when a glyph no longer fits, up to its largest size: most runs draw
// a few hundred glyphs, and a picture sized for the worst case costs its memory twice (here
// and in the texture). It doubles in height up to its largest size, then in width, each growth
// doubling what it holds: new shelves below, then a new column of shelves on the right (a
// square growth held four times as much, of which a quarter stayed unused).
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
public:
    // `size` square to start with, growing up to `maxSize` square (no growth when it is not
    // larger).
    explicit GlyphAtlas(int size = 1024, int maxSize = 0);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int MaxSize() const { return mMaxSize; }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }
    // Room for a width x height bitmap (with a one-pixel gap so that filtering never bleeds),
    // growing the atlas if need be, or nothing when it is full at its largest. Rectangles
    // given out before a growth keep their place (Width() tells the new row length).
    std::optional<AtlasRect> Reserve(int width, int height);
    uint8_t* At(const AtlasRect& r) { return mPixels.data() + static_cast<size_t>(r.y) * mWidth + r.x; }
    // Forgets every glyph; their rectangles are no longer valid. The size stays.
    void Clear();

    // Set by Reserve and Clear, cleared by whoever uploads the picture (Uploaded).
    bool dirty = true;
    // What changed since the last upload: only this part needs to go to the texture (a new
    // glyph or two, most frames that add any, against a megabyte for the whole picture).
    const AtlasRect& DirtyRect() const { return mDirty; }
    void Uploaded();

private:
    std::optional<AtlasRect> Fit(int width, int height);
    bool Grow();

    int mWidth;
    int mHeight;
    int mMaxSize;
    std::vector<uint8_t> mPixels;
    int mColumnX = 0;  // left edge of the column the shelves are in
    int mShelfX = 1, mShelfY = 1, mShelfHeight = 0;
    AtlasRect mDirty;
};

}  // namespace eng
