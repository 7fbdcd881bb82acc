#pragma once
// The 2D pass over the 3D scene: textured, tinted quads in screen pixels (top-left origin,
// y down), batched until the texture changes. Widgets and text are drawn through it.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/GlTexture.h"
#include "engine/render/TextLayout.h"

namespace eng {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class UiPass {
public:
    UiPass();
    ~UiPass();

    void Begin(int screenWidth, int screenHeight);
    // A quad showing the part `uv` (u0, v0, u1, v1; v down) of `texture`, or plain colour.
    void Quad(const UiRect& r, const glm::vec4& color, const GlTexture* texture = nullptr,
              const glm::vec4& uv = {0, 0, 1, 1});
    // Triangles from points[0] to each following pair (any shape every part of which the first
    // point sees), each point with its place in the texture.
    struct Point {
        glm::vec2 position;
        glm::vec2 uv;
    };
    void Fan(const std::vector<Point>& points, const glm::vec4& color, const GlTexture* texture = nullptr);
    // Glyphs laid out with `font`; uploads its atlas first when new glyphs were added.
    void Text(Font& font, const TextLayout& layout, const glm::vec4& color);
    void End();

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void Use(const GlTexture* texture);
    void Flush();

    GlShader mShader;
    GlTexture mWhite;
    std::unique_ptr<GlTexture> mAtlas;
    const Font* mAtlasFont = nullptr;
    const GlTexture* mCurrent = nullptr;
    std::vector<Vertex> mVertices;
    GLuint mVao = 0, mVbo = 0;
    size_t mCapacity = 0;
    glm::vec2 mScreen{1, 1};
};

}  // namespace eng
