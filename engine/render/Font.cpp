/*
 * Rasterises characters on demand into one shared 8-bit atlas and caches their metrics and place
 * by character and pixel height. A lookup tries the cache, then the faces in order, and ends at a
 * hollow box when no face has the character. A glyph that finds no room is cached with its advance
 * but no picture, so layout stays right for that frame. BeginFrame then empties atlas and cache
 * together, which ends the life of every Glyph reference handed out before.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/MappedFile.h"

namespace eng {

// One opened font file. `info` reads the tables straight from the mapped bytes, so `file` must be
// held for as long as `info` is used.
struct Font::Face {
    std::string path;
    std::shared_ptr<const MappedFile> file;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    int unitsPerEm = 2048;

    float Scale(int pixelHeight) const { return stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight)); }
};

namespace {
// Fallback faces draw their characters at the first face's em size, so that a Chinese
// character stands as tall as the Latin letters beside it (their own line metrics differ).
float ScaleFor(const Font::FaceList& faces, size_t index, int px) {
    const float primary = faces[0]->Scale(px);
    if (index == 0) return primary;
    // If the first face's scale is 0.01 and it has 2048 units per em, the em is 20.48 pixels; a
    // fallback face with 1000 units per em then gets the scale 0.02048.
    const float em = primary * static_cast<float>(faces[0]->unitsPerEm);
    return stbtt_ScaleForMappingEmToPixels(&faces[index]->info, em);
}
}  // namespace

namespace {
// Lies beyond the last Unicode code point, 0x10FFFF, so the box's cache entry cannot collide with
// a real character's.
constexpr char32_t kBoxKey = 0xFFFFFFFF;
// The height fills the low 16 bits and the character sits above them: 'A' (0x41) at 16 pixels
// gives 0x410010. GetGlyph clamps heights to 512, so the mask loses nothing.
uint64_t Key(char32_t cp, int px) {
    return (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(px & 0xFFFF);
}
}  // namespace

namespace {
constexpr int kFirstAtlasSize = 512;
}  // namespace

Font::Font(const std::vector<std::string>& files, int atlasSize)
    : mAtlas(std::min(kFirstAtlasSize, atlasSize), atlasSize) {
    for (size_t i = 0; i < files.size(); ++i) {
        auto face = std::make_unique<Face>();
        face->path = files[i];
        std::string problem;
        try {
            face->file = MappedFile::Shared(files[i]);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        // From here an empty `problem` means the file was mapped, which is why the checks below
        // test it before touching the bytes.
        const unsigned char* bytes = face->file ? face->file->Data() : nullptr;
        // stb_truetype trusts the table offsets it reads; a file too short for the header that
        // tells them is no font.
        if (problem.empty() && face->file->Size() < 12) problem = "not a TrueType font";
        if (problem.empty() && (stbtt_GetNumberOfFonts(bytes) < 1 ||
                                !stbtt_InitFont(&face->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))))
            problem = "not a TrueType font";
        if (!problem.empty()) {
            // Because a bad first file throws, mFaces[0] is that file's face; the scales, line
            // metrics and kerning all rest on this.
            if (i == 0) throw std::runtime_error("font '" + files[i] + "': " + problem);
            Log::Warning(LogCategory::Render, "font '" + files[i] + "' left out: " + problem);
            continue;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        // An em is the scale between the face's units and pixels at one unit per em.
        face->unitsPerEm = static_cast<int>(std::lround(1.0f / stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f)));
        mFaces.push_back(std::move(face));
    }
    if (mFaces.empty()) throw std::runtime_error("no font file given");
}

// Defined here because destroying the face list needs the complete Face type, which the header
// only declares.
Font::~Font() = default;

bool Font::HasGlyph(char32_t cp) const {
    for (const auto& f : mFaces)
        if (stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp)) != 0) return true;
    return false;
}

float Font::Ascent(int px) const {
    return static_cast<float>(mFaces[0]->ascent) * mFaces[0]->Scale(px);
}

float Font::LineHeight(int px) const {
    const Face& f = *mFaces[0];
    // The descent is negative below the baseline, so subtracting it adds: 1500 - (-500) + 100
    // makes 2100 units before scaling.
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.Scale(px);
}

float Font::Kerning(char32_t left, char32_t right, int px) const {
    const Face& f = *mFaces[0];
    const int a = stbtt_FindGlyphIndex(&f.info, static_cast<int>(left));
    const int b = stbtt_FindGlyphIndex(&f.info, static_cast<int>(right));
    // Index 0 means the first face lacks the character. Pairs involving a fallback face therefore
    // get no kerning.
    if (a == 0 || b == 0) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, a, b)) * f.Scale(px);
}

void Font::BeginFrame() {
    if (!mAtlasFull) return;
    Log::Debug(LogCategory::Render, "glyph atlas full at " + std::to_string(mAtlas.Width()) + "x" +
                                        std::to_string(mAtlas.Height()) + " pixels: cleared");
    // Cached rectangles refer to places in the atlas, so neither may be cleared without the other.
    mAtlas.Clear();
    mGlyphs.clear();
    mAtlasFull = false;
}

const Glyph& Font::GetGlyph(char32_t cp, int px) {
    px = std::clamp(px, 1, 512);
    auto it = mGlyphs.find(Key(cp, px));
    if (it != mGlyphs.end()) return it->second;
    // The inner call caches the box under its own key, and the copy is then stored for the
    // character as well. Missing characters of one size thus share one box in the atlas.
    const Glyph g = cp == kBoxKey ? RenderBox(px) : HasGlyph(cp) ? Render(cp, px) : GetGlyph(kBoxKey, px);
    return mGlyphs.emplace(Key(cp, px), g).first->second;
}

std::optional<AtlasRect> Font::Place(int width, int height) {
    const int before = mAtlas.Width() * mAtlas.Height();
    auto rect = mAtlas.Reserve(width, height);
    if (mAtlas.Width() * mAtlas.Height() != before)
        Log::Debug(LogCategory::Render, "glyph atlas grown to " + std::to_string(mAtlas.Width()) + "x" +
                                            std::to_string(mAtlas.Height()) + " pixels");
    // Glyphs go on being measured this frame; the atlas starts afresh with the next.
    if (!rect) mAtlasFull = true;
    return rect;
}

Glyph Font::Render(char32_t cp, int px) {
    size_t which = 0;
    int index = 0;
    for (size_t i = 0; i < mFaces.size() && index == 0; ++i)
        if ((index = stbtt_FindGlyphIndex(&mFaces[i]->info, static_cast<int>(cp))) != 0) which = i;
    const Face* face = mFaces[which].get();
    const float scale = ScaleFor(mFaces, which, px);
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&face->info, index, scale, scale, &x0, &y0, &x1, &y1);
    g.offsetX = static_cast<float>(x0);
    g.offsetY = static_cast<float>(y0);
    // Blanks such as a space have an empty bitmap box: they keep their advance and take no room in
    // the atlas.
    if (x1 <= x0 || y1 <= y0) return g;
    auto rect = Place(x1 - x0, y1 - y0);
    if (!rect) return g;
    g.rect = *rect;
    // The atlas width is the row stride, so the glyph is drawn in place. It is read after Place,
    // which may have grown the atlas.
    stbtt_MakeGlyphBitmap(&face->info, mAtlas.At(g.rect), g.rect.width, g.rect.height, mAtlas.Width(), scale, scale,
                          index);
    return g;
}

Glyph Font::RenderBox(int px) {
    Glyph g;
    g.missing = true;
    // At 28 pixels the box is 14 wide and 20 high with a stroke of 2, and advances 18.2. The
    // minimums of 3 by 4 leave a hole even at the smallest sizes, where the stroke is 1.
    const int w = std::max(3, static_cast<int>(std::lround(px * 0.5))),
              h = std::max(4, static_cast<int>(std::lround(px * 0.7)));
    const int stroke = std::max(1, px / 14);
    g.advance = static_cast<float>(w) + static_cast<float>(px) * 0.15f;
    g.offsetX = static_cast<float>(px) * 0.07f;
    g.offsetY = -static_cast<float>(h);
    auto rect = Place(w, h);
    if (!rect) return g;
    g.rect = *rect;
    uint8_t* p = mAtlas.At(g.rect);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < stroke || y < stroke || x >= w - stroke || y >= h - stroke;
            p[static_cast<size_t>(y) * static_cast<size_t>(mAtlas.Width()) + static_cast<size_t>(x)] = edge ? 255 : 0;
        }
    return g;
}

}  // namespace eng
