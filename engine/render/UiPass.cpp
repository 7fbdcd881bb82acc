#include "engine/render/UiPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/GlAttribute.h"

namespace eng {

namespace {
// Maps pixels to clip space with y flipped: on an 800 x 600 screen, (0, 0) becomes (-1, 1) and
// (800, 600) becomes (1, -1).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec4 vShape;
out vec4 vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vOutline = aOutline;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The distance d is negative inside the box, 0 on its edge and positive outside. With half extents
// (50, 20) and radius 10, the point (50, 0) gives q = (10, -10) and d = 10 + 0 - 10 = 0, while the
// centre gives q = (-40, -10) and d = -10 - 10 = -20. The radius is capped at the shorter half
// extent, which turns an oversized one into a pill. The fade straddles the edge, so coverage there
// is one half, and the outline is the band where d lies above minus its width.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;    // xy: place from the shape's centre, zw: half extents (z < 0: no shape)
in vec4 vShape;    // corner radius, edge softness, outline width, shade
in vec4 vOutline;  // outline colour
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 colour = texture(uTexture, vUv) * vColor;
    if (vLocal.z < 0.0) {
        fragColor = colour;
        return;
    }
    vec2 halfSize = vLocal.zw;
    float radius = min(vShape.x, min(halfSize.x, halfSize.y));
    vec2 q = abs(vLocal.xy) - halfSize + vec2(radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float soft = max(vShape.y, fwidth(d));
    float inside = 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
    // Lighter at the top, darker at the bottom (screen y runs down).
    colour.rgb *= 1.0 - vShape.w * clamp(vLocal.y / max(halfSize.y, 1.0) * 0.5 + 0.5, 0.0, 1.0);
    if (vShape.z > 0.0) {
        float aa = fwidth(d);
        float edge = smoothstep(-vShape.z - aa * 0.5, -vShape.z + aa * 0.5, d);
        colour = mix(colour, vec4(vOutline.rgb, colour.a * vOutline.a), edge);
    }
    fragColor = vec4(colour.rgb, colour.a * inside);
}
)";

// Behind every quad without a picture. Sampled as the pictures are (linear): a single texel
// reads the same either way, and a software rasteriser compiles the UI's shader once for each
// kind of sampler it meets.
const uint8_t kWhitePixel[4] = {255, 255, 255, 255};
}  // namespace

UiPass::UiPass() : mShader("ui", kVertex, kFragment), mWhite(GlTexture::Kind::Rgba, 1, 1, kWhitePixel) {
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVbo);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    FloatAttribute(0, 2, sizeof(Vertex), offsetof(Vertex, x));
    FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, u));
    FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, r));
    FloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, lx));
    FloatAttribute(4, 4, sizeof(Vertex), offsetof(Vertex, radius));
    FloatAttribute(5, 4, sizeof(Vertex), offsetof(Vertex, or_));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteBuffers(1, &mVbo);
    glDeleteVertexArrays(1, &mVao);
}

void UiPass::Begin(int w, int h) {
    mScreen = {static_cast<float>(w), static_cast<float>(h)};
    mVertices.clear();
    mPieces.clear();
    mCovers.clear();
    mCurrent = &mWhite;
}

void UiPass::Use(const GlTexture* texture) {
    mCurrent = texture ? texture : &mWhite;
}

void UiPass::AddPiece(size_t first, const UiRect& bounds, bool opaque) {
    mPieces.push_back({first, mVertices.size() - first, mCurrent, bounds});
    if (opaque) mCovers.push_back({bounds, mPieces.size() - 1});
}

UiPass::Vertex UiPass::Make(glm::vec2 p, glm::vec2 uv, const glm::vec4& c, const UiShape* s) const {
    if (!s) return Vertex{p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, 0, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    // The place relative to the shape's centre is interpolated across the triangle, which lets a
    // quad be larger than its shape, as a shadow's is.
    const glm::vec2 l = p - s->centre;
    const glm::vec4& o = s->outlineColor;
    return Vertex{p.x,       p.y,       uv.x,      uv.y,    c.r,        c.g,      c.b, c.a, l.x, l.y,
                  s->half.x, s->half.y, s->radius, s->soft, s->outline, s->shade, o.r, o.g, o.b, o.a};
}

namespace {
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Empty(const UiRect& r) {
    return r.width <= 0 || r.height <= 0;
}

// Where the shape's signed distance leaves every pixel fully inside (alpha 1, no outline): the
// box inset by its corner radius and by a pixel more than its soft edge and outline reach, so
// that the derivative-widened edge (up to about 1.4 pixels) stays outside it too.
UiRect SolidPart(const UiShape& s) {
    const float radius = std::min(s.radius, std::min(s.half.x, s.half.y));
    const float inset = std::max({radius, std::max(s.soft, 2.0f) * 0.5f, s.outline + 1.0f}) + 1.0f;
    const glm::vec2 half = s.half - glm::vec2(inset);
    return {s.centre.x - half.x, s.centre.y - half.y, 2 * half.x, 2 * half.y};
}
}  // namespace

UiRect UiPass::Reach(const UiShape& s) {
    const glm::vec2 half = s.half + glm::vec2(std::max(s.soft, 2.0f) * 0.5f + 1.0f);
    return {s.centre.x - half.x, s.centre.y - half.y, 2 * half.x, 2 * half.y};
}

void UiPass::Quad(const UiRect& r, const glm::vec4& c, const GlTexture* texture, const glm::vec4& uv,
                  const UiShape* shape) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    // Pixels off the screen, or beyond a shape's soft edge, would be worked out only to show
    // nothing.
    UiRect drawn = Intersect(r, {0, 0, mScreen.x, mScreen.y});
    if (shape) drawn = Intersect(drawn, Reach(*shape));
    if (Empty(drawn)) return;
    Use(texture);
    const Span whole{r, uv};
    if (!shape) {
        Emit(drawn, whole, c, c, nullptr);
        return;
    }
    const UiRect solid = Intersect(drawn, SolidPart(*shape));
    if (Empty(solid)) {
        Emit(drawn, whole, c, c, shape);
        return;
    }
    // The inside of a shape is its colour with the top-to-bottom shade, which runs linearly
    // down the box: a plain quad with the shade in its corner colours draws it, and only the
    // band around it, where the edge, outline and softness are, needs the distance per pixel.
    // The pieces share their edges exactly, so no pixel is drawn twice or left out.
    auto shaded = [&](float y) {
        const float t = std::clamp((y - shape->centre.y) / std::max(shape->half.y, 1.0f) * 0.5f + 0.5f, 0.0f, 1.0f);
        return glm::vec4(glm::vec3(c) * (1.0f - shape->shade * t), c.a);
    };
    Emit(solid, whole, shaded(solid.y), shaded(solid.y + solid.height), nullptr);
    const float x0 = drawn.x, x1 = drawn.x + drawn.width, y0 = drawn.y, y1 = drawn.y + drawn.height;
    const float sx0 = solid.x, sx1 = solid.x + solid.width, sy0 = solid.y, sy1 = solid.y + solid.height;
    for (const UiRect& band : {UiRect{x0, y0, x1 - x0, sy0 - y0}, UiRect{x0, sy1, x1 - x0, y1 - sy1},
                               UiRect{x0, sy0, sx0 - x0, sy1 - sy0}, UiRect{sx1, sy0, x1 - sx1, sy1 - sy0}})
        if (!Empty(band)) Emit(band, whole, c, c, shape);
}

void UiPass::Emit(const UiRect& part, const Span& whole, const glm::vec4& top, const glm::vec4& bottom,
                  const UiShape* shape) {
    // The texture coordinates of `part` as it lies within the whole quad.
    auto u = [&](float x) { return whole.uv.x + (x - whole.rect.x) / whole.rect.width * (whole.uv.z - whole.uv.x); };
    auto v = [&](float y) { return whole.uv.y + (y - whole.rect.y) / whole.rect.height * (whole.uv.w - whole.uv.y); };
    const float x0 = part.x, y0 = part.y, x1 = part.x + part.width, y1 = part.y + part.height;
    const Vertex a = Make({x0, y0}, {u(x0), v(y0)}, top, shape), b = Make({x1, y0}, {u(x1), v(y0)}, top, shape),
                 d = Make({x1, y1}, {u(x1), v(y1)}, bottom, shape), e = Make({x0, y1}, {u(x0), v(y1)}, bottom, shape);
    const size_t first = mVertices.size();
    mVertices.insert(mVertices.end(), {a, b, d, a, d, e});
    // Plain colour at full strength hides whatever was drawn under it.
    AddPiece(first, part, !shape && mCurrent == &mWhite && top.a >= 1 && bottom.a >= 1);
}

void UiPass::Fan(const std::vector<Point>& points, const glm::vec4& c, const GlTexture* texture, const UiShape* shape) {
    if (points.size() < 3 || c.a <= 0) return;
    Use(texture);
    auto vertex = [&](const Point& p) { return Make(p.position, p.uv, c, shape); };
    const size_t first = mVertices.size();
    glm::vec2 low = points[0].position, high = low;
    for (const Point& p : points) {
        low = glm::min(low, p.position);
        high = glm::max(high, p.position);
    }
    for (size_t i = 1; i + 1 < points.size(); ++i)
        mVertices.insert(mVertices.end(), {vertex(points[0]), vertex(points[i]), vertex(points[i + 1])});
    AddPiece(first, {low.x, low.y, high.x - low.x, high.y - low.y}, false);
}

void UiPass::Text(Font& font, const TextLayout& layout, const glm::vec4& color) {
    GlyphAtlas& atlas = font.Atlas();
    if (!mAtlas || mAtlasFont != &font) {
        // Glyphs of another font queued this frame keep their texture until the frame is drawn.
        if (mAtlas) mRetired.push_back(std::move(mAtlas));
        mAtlas =
            std::make_unique<GlTexture>(GlTexture::Kind::Mask, atlas.Width(), atlas.Height(), atlas.Pixels().data());
        mAtlasFont = &font;
        atlas.Uploaded();
    } else if (mAtlas->Width() != atlas.Width() || mAtlas->Height() != atlas.Height()) {
        // The atlas grew with every glyph in its place: glyphs queued this frame move to the
        // larger texture, their coordinates scaled to its size.
        const float scaleU = static_cast<float>(mAtlas->Width()) / static_cast<float>(atlas.Width());
        const float scaleV = static_cast<float>(mAtlas->Height()) / static_cast<float>(atlas.Height());
        auto grown =
            std::make_unique<GlTexture>(GlTexture::Kind::Mask, atlas.Width(), atlas.Height(), atlas.Pixels().data());
        for (Piece& p : mPieces) {
            if (p.texture != mAtlas.get()) continue;
            p.texture = grown.get();
            for (size_t i = p.first; i < p.first + p.count; ++i) {
                mVertices[i].u *= scaleU;
                mVertices[i].v *= scaleV;
            }
        }
        if (mCurrent == mAtlas.get()) mCurrent = grown.get();
        mRetired.push_back(std::move(mAtlas));
        mAtlas = std::move(grown);
        atlas.Uploaded();
    } else if (atlas.dirty) {
        // Nothing is drawn before the frame ends, so every glyph queued sees the new content,
        // which only adds glyphs.
        const AtlasRect& r = atlas.DirtyRect();
        mAtlas->Update(atlas.Pixels().data(), r.x, r.y, r.width, r.height);
        atlas.Uploaded();
    }
    const float width = static_cast<float>(atlas.Width()), height = static_cast<float>(atlas.Height());
    for (const PlacedGlyph& g : layout.glyphs) {
        const glm::vec4 uv{static_cast<float>(g.rect.x) / width, static_cast<float>(g.rect.y) / height,
                           static_cast<float>(g.rect.x + g.rect.width) / width,
                           static_cast<float>(g.rect.y + g.rect.height) / height};
        Quad({g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, color, mAtlas.get(), uv);
    }
}

bool UiPass::CoversScreen() const {
    for (const Cover& c : mCovers)
        if (c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.width >= mScreen.x &&
            c.rect.y + c.rect.height >= mScreen.y)
            return true;
    return false;
}

void UiPass::End() {
    // A piece wholly under a later opaque one would be drawn only to be painted over.
    auto hidden = [&](size_t index) {
        const UiRect& r = mPieces[index].bounds;
        for (const Cover& c : mCovers)
            if (c.piece > index && c.rect.x <= r.x && c.rect.y <= r.y && c.rect.x + c.rect.width >= r.x + r.width &&
                c.rect.y + c.rect.height >= r.y + r.height)
                return true;
        return false;
    };
    std::vector<Vertex> kept;
    kept.reserve(mVertices.size());
    struct Batch {
        const GlTexture* texture;
        size_t first, count;
    };
    std::vector<Batch> batches;
    for (size_t i = 0; i < mPieces.size(); ++i) {
        const Piece& p = mPieces[i];
        if (hidden(i)) continue;
        if (batches.empty() || batches.back().texture != p.texture) batches.push_back({p.texture, kept.size(), 0});
        kept.insert(kept.end(), mVertices.begin() + static_cast<std::ptrdiff_t>(p.first),
                    mVertices.begin() + static_cast<std::ptrdiff_t>(p.first + p.count));
        batches.back().count += p.count;
    }
    if (!kept.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        mShader.Use();
        mShader.Set("uScreen", mScreen);
        mShader.Set("uTexture", 0);
        glBindVertexArray(mVao);
        glBindBuffer(GL_ARRAY_BUFFER, mVbo);
        // The whole frame's vertices at once, in fresh storage: writing over storage still
        // being drawn from would make a software rasteriser finish that drawing first.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kept.size() * sizeof(Vertex)), kept.data(),
                     GL_STREAM_DRAW);
        for (const Batch& b : batches) {
            b.texture->Bind(0);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }
    mVertices.clear();
    mPieces.clear();
    mCovers.clear();
    mRetired.clear();
}

}  // namespace eng
