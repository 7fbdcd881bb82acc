#pragma once
// One greyscale picture that holds every glyph drawn so far, packed in rows (shelves).
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    int Size() const { return mSize; }
    const std::vector<uint8_t>& Pixels() const { return mPixels; }
    // Room for a width x height bitmap (with a one-pixel gap so that filtering never bleeds),
    // or nothing when the atlas is full.
    std::optional<AtlasRect> Reserve(int width, int height);
    uint8_t* At(const AtlasRect& r) { return mPixels.data() + static_cast<size_t>(r.y) * mSize + r.x; }
    // Forgets every glyph; their rectangles are no longer valid.
    void Clear();

    // Set by Reserve and Clear, cleared by whoever uploads the picture (Uploaded).
    bool dirty = true;
    // What changed since the last upload: only this part needs to go to the texture (a new
    // glyph or two, most frames that add any, against a megabyte for the whole picture).
    const AtlasRect& DirtyRect() const { return mDirty; }
    void Uploaded();

private:
    int mSize;
    std::vector<uint8_t> mPixels;
    int mShelfX = 1, mShelfY = 1, mShelfHeight = 0;
    AtlasRect mDirty;
};

}  // namespace eng
