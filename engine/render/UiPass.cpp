#include "engine/render/UiPass.h"

#include <cstddef>

namespace eng {

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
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

void UiPass::Quad(const UiRect& r, const glm::vec4& c, const GlTexture* texture, const glm::vec4& uv) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    Use(texture);
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const Vertex a{x0, y0, uv.x, uv.y, c.r, c.g, c.b, c.a}, b{x1, y0, uv.z, uv.y, c.r, c.g, c.b, c.a},
        d{x1, y1, uv.z, uv.w, c.r, c.g, c.b, c.a}, e{x0, y1, uv.x, uv.w, c.r, c.g, c.b, c.a};
    mVertices.insert(mVertices.end(), {a, b, d, a, d, e});
}

void UiPass::Fan(const std::vector<Point>& points, const glm::vec4& c, const GlTexture* texture) {
    if (points.size() < 3 || c.a <= 0) return;
    Use(texture);
    auto vertex = [&](const Point& p) {
        return Vertex{p.position.x, p.position.y, p.uv.x, p.uv.y, c.r, c.g, c.b, c.a};
    };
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
        atlas.dirty = false;
    } else if (atlas.dirty) {
        // Quads already queued use the atlas too; they are drawn with its new content, which
        // only adds glyphs.
        mAtlas->Update(atlas.Pixels().data());
        atlas.dirty = false;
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
