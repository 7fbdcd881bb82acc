#include "engine/render/UiPass.h"

#include <cstddef>

namespace eng {

namespace {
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

const uint8_t kWhitePixel[4] = {255, 255, 255, 255};
}  // namespace

UiPass::UiPass() : mShader("ui", kVertex, kFragment), mWhite(GlTexture::Kind::Rgba, 1, 1, kWhitePixel, false) {
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVbo);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, radius)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, or_)));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteBuffers(1, &mVbo);
    glDeleteVertexArrays(1, &mVao);
}

void UiPass::Begin(int w, int h) {
    mScreen = {static_cast<float>(w), static_cast<float>(h)};
    mVertices.clear();
    mCurrent = nullptr;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mShader.Use();
    mShader.Set("uScreen", mScreen);
    mShader.Set("uTexture", 0);
}

void UiPass::Use(const GlTexture* texture) {
    if (!texture) texture = &mWhite;
    if (texture == mCurrent) return;
    Flush();
    mCurrent = texture;
}

UiPass::Vertex UiPass::Make(glm::vec2 p, glm::vec2 uv, const glm::vec4& c, const UiShape* s) const {
    if (!s) return Vertex{p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, 0, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    const glm::vec2 l = p - s->centre;
    const glm::vec4& o = s->outlineColor;
    return Vertex{p.x,       p.y,       uv.x,      uv.y,    c.r,        c.g,      c.b, c.a, l.x, l.y,
                  s->half.x, s->half.y, s->radius, s->soft, s->outline, s->shade, o.r, o.g, o.b, o.a};
}

void UiPass::Quad(const UiRect& r, const glm::vec4& c, const GlTexture* texture, const glm::vec4& uv,
                  const UiShape* shape) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    Use(texture);
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const Vertex a = Make({x0, y0}, {uv.x, uv.y}, c, shape), b = Make({x1, y0}, {uv.z, uv.y}, c, shape),
                 d = Make({x1, y1}, {uv.z, uv.w}, c, shape), e = Make({x0, y1}, {uv.x, uv.w}, c, shape);
    mVertices.insert(mVertices.end(), {a, b, d, a, d, e});
}

void UiPass::Fan(const std::vector<Point>& points, const glm::vec4& c, const GlTexture* texture, const UiShape* shape) {
    if (points.size() < 3 || c.a <= 0) return;
    Use(texture);
    auto vertex = [&](const Point& p) { return Make(p.position, p.uv, c, shape); };
    for (size_t i = 1; i + 1 < points.size(); ++i)
        mVertices.insert(mVertices.end(), {vertex(points[0]), vertex(points[i]), vertex(points[i + 1])});
}

void UiPass::Text(Font& font, const TextLayout& layout, const glm::vec4& color) {
    GlyphAtlas& atlas = font.Atlas();
    if (!mAtlas || mAtlasFont != &font) {
        Flush();
        mAtlas = std::make_unique<GlTexture>(GlTexture::Kind::Mask, atlas.Size(), atlas.Size(), atlas.Pixels().data());
        mAtlasFont = &font;
        mCurrent = nullptr;
        atlas.Uploaded();
    } else if (atlas.dirty) {
        // Quads already queued use the atlas too; they are drawn with its new content, which
        // only adds glyphs.
        const AtlasRect& r = atlas.DirtyRect();
        mAtlas->Update(atlas.Pixels().data(), r.x, r.y, r.width, r.height);
        atlas.Uploaded();
    }
    const float size = static_cast<float>(atlas.Size());
    for (const PlacedGlyph& g : layout.glyphs) {
        const glm::vec4 uv{static_cast<float>(g.rect.x) / size, static_cast<float>(g.rect.y) / size,
                           static_cast<float>(g.rect.x + g.rect.width) / size,
                           static_cast<float>(g.rect.y + g.rect.height) / size};
        Quad({g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0}, color, mAtlas.get(), uv);
    }
}

void UiPass::Flush() {
    if (mVertices.empty()) return;
    (mCurrent ? mCurrent : &mWhite)->Bind(0);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    const size_t bytes = mVertices.size() * sizeof(Vertex);
    if (bytes > mCapacity) {
        mCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mVertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mVertices.size()));
    glBindVertexArray(0);
    mVertices.clear();
}

void UiPass::End() {
    Flush();
    glDisable(GL_BLEND);
}

}  // namespace eng
