#pragma once
// A 2D texture: RGBA pictures, or one-channel masks (glyph atlases) read as white with the
// mask for alpha. Needs a current GL context.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace eng {

class GlTexture {
public:
    enum class Kind { Rgba, Mask };

    GlTexture(Kind kind, int width, int height, const uint8_t* pixels, bool smooth = true);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Decodes a PNG or JPEG with stb_image; throws std::runtime_error naming the file.
    static GlTexture FromFile(const std::string& path);

    void Update(const uint8_t* pixels);
    // Only the part x, y, width, height of the texture, from `pixels` laid out as the whole.
    void Update(const uint8_t* pixels, int x, int y, int width, int height);
    void Bind(int unit = 0) const;
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    GlTexture(GlTexture&& other) noexcept;

private:
    Kind mKind;
    int mWidth, mHeight;
    GLuint mId = 0;
};

}  // namespace eng
