#pragma once
// TrueType text through stb_truetype: a chain of font files (the first for Latin text, later
// ones for what it lacks, such as Chinese), glyphs rendered on demand into a GlyphAtlas, and
// a hollow box for characters that no font in the chain has.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace eng {

struct Glyph {
    AtlasRect rect;     // empty for blanks
    float offsetX = 0;  // from the pen on the baseline to the bitmap's left edge
    float offsetY = 0;  // from the baseline to the bitmap's top edge (down is positive)
    float advance = 0;
    bool missing = false;  // drawn as the fallback box
};

class Font {
public:
    // The first file must be a readable font (std::runtime_error naming it otherwise); a later
    // file that cannot be read is left out with a warning.
    // The atlas starts at 512 pixels square (or `atlasSize`, when smaller) and grows to
    // `atlasSize` as glyphs need it.
    explicit Font(const std::vector<std::string>& files, int atlasSize = 2048);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // `pixelHeight`: the distance from the highest ascender to the lowest descender.
    const Glyph& GetGlyph(char32_t codepoint, int pixelHeight);
    bool HasGlyph(char32_t codepoint) const;
    float Ascent(int pixelHeight) const;
    float LineHeight(int pixelHeight) const;
    float Kerning(char32_t left, char32_t right, int pixelHeight) const;
    size_t FaceCount() const { return mFaces.size(); }

    GlyphAtlas& Atlas() { return mAtlas; }
    // Call once per frame before laying text out: when the atlas ran full it starts afresh.
    void BeginFrame();

    struct Face;
    using FaceList = std::vector<std::unique_ptr<Face>>;

private:
    std::optional<AtlasRect> Place(int width, int height);
    Glyph Render(char32_t codepoint, int pixelHeight);
    Glyph RenderBox(int pixelHeight);

    FaceList mFaces;
    GlyphAtlas mAtlas;
    std::unordered_map<uint64_t, Glyph> mGlyphs;
    bool mAtlasFull = false;
};

}  // namespace eng
