/*
 * Creates a GL texture of fixed size, fills it from memory or a picture file, and later rewrites
 * all or part of it. Pictures go up as RGBA directly, while masks pass through StartMask and
 * UpdateMask, which have one version for each platform. Both of those work on the texture bound at
 * the time, so the constructor and Update bind it first. The object owns the GL id, and a move
 * hands it over.
 */
#include "engine/render/GlTexture.h"

#include <stb_image.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace eng {

namespace {
// A mask is read as white with the mask for alpha. The desktop keeps one byte a texel and lets
// the sampler supply the white; WebGL 2 has no texture swizzle, so there the texture is white
// RGBA with the mask in its alpha.
#ifdef __EMSCRIPTEN__
// The part x, y, width, height of a mask `stride` texels wide, as white RGBA rows.
std::vector<uint8_t> WhiteWithAlpha(const uint8_t* mask, int stride, int x, int y, int width, int height) {
    // Everything starts at 255, so only each fourth byte, the alpha, has to be written below.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (int row = 0; row < height; ++row) {
        // With a stride of 8, x = 2 and y = 1, the first byte read is number 10; the output rows
        // are packed without that stride.
        const uint8_t* from = mask + static_cast<size_t>(y + row) * stride + x;
        uint8_t* to = &rgba[static_cast<size_t>(row) * width * 4];
        for (int i = 0; i < width; ++i) to[i * 4 + 3] = from[i];
    }
    return rgba;
}

void StartMask(int width, int height, const uint8_t* mask) {
    const std::vector<uint8_t> rgba = WhiteWithAlpha(mask, width, 0, 0, width, height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void UpdateMask(int stride, const uint8_t* mask, int x, int y, int width, int height) {
    const std::vector<uint8_t> rgba = WhiteWithAlpha(mask, stride, x, y, width, height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}
#else
void StartMask(int width, int height, const uint8_t* mask) {
    // The sampler returns one for red, green and blue and the stored red byte for alpha.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, mask);
}

void UpdateMask(int stride, const uint8_t* mask, int x, int y, int width, int height) {
    // Tells GL how far apart the rows of the whole mask lie, so the part is read in place without
    // a copy. It is set back to 0 afterwards, since the setting is global and would skew later
    // uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE,
                    mask + static_cast<size_t>(y) * stride + x);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}
#endif
}  // namespace

GlTexture::GlTexture(Kind kind, int width, int height, const uint8_t* pixels, bool smooth)
    : mKind(kind), mWidth(width), mHeight(height) {
    glGenTextures(1, &mId);
    glBindTexture(GL_TEXTURE_2D, mId);
    // GL otherwise takes rows to start at multiples of 4 bytes: a mask 5 texels wide would be read
    // as if its rows were 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter wants mipmaps, and none are made here, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (kind == Kind::Mask) {
        StartMask(width, height, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
}

GlTexture::GlTexture(GlTexture&& o) noexcept : mKind(o.mKind), mWidth(o.mWidth), mHeight(o.mHeight), mId(o.mId) {
    // Leaves the source with no texture, so that its destructor does not delete the one now owned
    // here.
    o.mId = 0;
}

GlTexture::~GlTexture() {
    if (mId) glDeleteTextures(1, &mId);
}

GlTexture GlTexture::FromFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, matching Kind::Rgba. The
    // pointer frees the pixels on every way out, after GL has taken its copy.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) throw std::runtime_error("picture '" + path + "': " + stbi_failure_reason());
    return GlTexture(Kind::Rgba, w, h, pixels.get());
}

void GlTexture::Update(const uint8_t* pixels) {
    Update(pixels, 0, 0, mWidth, mHeight);
}

void GlTexture::Update(const uint8_t* pixels, int x, int y, int width, int height) {
    // An empty part has nothing to send, and the mask path would index into an empty buffer.
    if (width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, mId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (mKind == Kind::Mask) {
        UpdateMask(mWidth, pixels, x, y, width, height);
    } else {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, mWidth);
        // In a texture 100 wide, x = 10 and y = 2 start at texel 210, which is byte 840.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels + (static_cast<size_t>(y) * mWidth + x) * 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
}

// Leaves `unit` as the active one, so a later Update binds its texture there.
void GlTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, mId);
}

}  // namespace eng
