#pragma once
// The 2D pass over the 3D scene: textured, tinted quads in screen pixels (top-left origin,
// y down), queued for the frame and drawn at its end in one upload, batched by texture.
// Widgets and text are drawn through it.
//
// A quad or fan may carry a rounded-box shape, cut out in the fragment shader from its signed
// distance: the edge is anti-aliased at any size and scale, and the same shape with a wide
// soft edge makes a drop shadow. Shapes share the batch with everything else.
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

// A rounded box centred on `centre` with half extents `half` (pixels). `soft` is the width of
// the edge's fade (about 1 for a crisp edge, larger for a shadow); `outline` pixels inside the
// edge take `outlineColor`; `shade` darkens the bottom that much against the top, the light
// from above that makes a button read as raised.
struct UiShape {
    glm::vec2 centre{0}, half{0};
    float radius = 0;
    float soft = 1;
    float outline = 0;
    float shade = 0;
    glm::vec4 outlineColor{0};
};

class UiPass {
public:
    UiPass();
    ~UiPass();

    void Begin(int screenWidth, int screenHeight);
    // A quad showing the part `uv` (u0, v0, u1, v1; v down) of `texture`, or plain colour.
    // Only what shows is drawn: the part on the screen and, for a shape, within its soft edge.
    void Quad(const UiRect& r, const glm::vec4& color, const GlTexture* texture = nullptr,
              const glm::vec4& uv = {0, 0, 1, 1}, const UiShape* shape = nullptr);
    // The box beyond which `shape` leaves every pixel fully transparent.
    static UiRect Reach(const UiShape& shape);
    // Triangles from points[0] to each following pair (any shape every part of which the first
    // point sees), each point with its place in the texture.
    struct Point {
        glm::vec2 position;
        glm::vec2 uv;
    };
    void Fan(const std::vector<Point>& points, const glm::vec4& color, const GlTexture* texture = nullptr,
             const UiShape* shape = nullptr);
    // Glyphs laid out with `font`; uploads its atlas first when new glyphs were added.
    void Text(Font& font, const TextLayout& layout, const glm::vec4& color);
    // Whether something queued since Begin paints the whole screen opaque: whatever would be
    // drawn before it (the 3D scene) cannot be seen.
    bool CoversScreen() const;
    // Draws what was queued, leaving out what a later opaque piece hides.
    void End();

private:
    // The shape's place is per vertex so that shaped and plain quads share one draw call; a
    // negative half width marks a plain one.
    struct Vertex {
        float x, y, u, v, r, g, b, a;
        float lx, ly, hx, hy, radius, soft, outline, shade;
        float or_, og, ob, oa;
    };
    Vertex Make(glm::vec2 p, glm::vec2 uv, const glm::vec4& c, const UiShape* shape) const;
    // A quad, or the part of it `part` covers with the texture coordinates it has there.
    struct Span {
        UiRect rect;
        glm::vec4 uv;
    };
    void Emit(const UiRect& part, const Span& whole, const glm::vec4& top, const glm::vec4& bottom,
              const UiShape* shape);
    void Use(const GlTexture* texture);
    // The vertices from `first` on, as one piece with its texture and the box it covers.
    void AddPiece(size_t first, const UiRect& bounds, bool opaque);

    struct Piece {
        size_t first, count;
        const GlTexture* texture;
        UiRect bounds;
    };
    struct Cover {
        UiRect rect;
        size_t piece;
    };

    GlShader mShader;
    GlTexture mWhite;
    std::unique_ptr<GlTexture> mAtlas;
    const Font* mAtlasFont = nullptr;
    const GlTexture* mCurrent = nullptr;
    std::vector<std::unique_ptr<GlTexture>> mRetired;  // atlases replaced this frame, still drawn from
    std::vector<Vertex> mVertices;
    std::vector<Piece> mPieces;
    std::vector<Cover> mCovers;
    GLuint mVao = 0, mVbo = 0;
    glm::vec2 mScreen{1, 1};
};

}  // namespace eng
