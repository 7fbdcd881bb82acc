/*
 * Draws the measured track and the laid-out level into an RGB pixel buffer and saves it as a PNG.
 * Write first finds the bounds of the track to size the Canvas, then paints layer after layer,
 * each covering what lies beneath, and saves last. Shapes are built from discs and filled
 * rectangles that all go through Put, which cuts them off at the edges.
 */
#include "tools/levelgen/LevelMap.h"

// The font header defines every helper as static, used or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace levelgen {

namespace {

using Colour = std::array<unsigned char, 3>;

// Holds three bytes per pixel, row after row from the top, starting as a light grey.
class Canvas {
public:
    Canvas(glm::vec2 min, glm::vec2 max, int scale)
        : mMin(min),
          mScale(scale),
          mW(int((max.x - min.x) * scale)),
          mH(int((max.y - min.y) * scale)),
          mPixels(size_t(mW) * mH * 3, 250) {}

    // World x/z to pixels, +Z up.
    glm::vec2 Px(const glm::vec3& p) const { return {(p.x - mMin.x) * mScale, mH - (p.z - mMin.y) * mScale}; }

    void Disc(glm::vec2 c, float r, Colour col) {
        for (int y = int(c.y - r); y <= int(c.y + r); ++y)
            for (int x = int(c.x - r); x <= int(c.x + r); ++x)
                if ((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r) Put(x, y, col);
    }
    // Stamps discs about half a pixel apart, so the line has no gaps. At least one step is taken,
    // which avoids dividing by zero when both points coincide.
    void Line(glm::vec2 a, glm::vec2 b, float width, Colour col) {
        const float len = glm::length(b - a);
        const int steps = std::max(1, int(len * 2));
        for (int i = 0; i <= steps; ++i) Disc(a + (b - a) * (float(i) / steps), width / 2, col);
    }
    void Text(glm::vec2 at, const std::string& text, Colour col) {
        std::vector<char> buffer(text.size() * 300 + 1000);
        std::string copy = text;
        unsigned char rgba[4] = {0, 0, 0, 255};
        const int quads = stb_easy_font_print(0, 0, copy.data(), rgba, buffer.data(), int(buffer.size()));
        const float* v = reinterpret_cast<const float*>(buffer.data());
        constexpr float kSize = 2;  // pixels per font unit
        // The font gives each character as quads of four vertices, 16 bytes each: three floats and
        // a colour. A quad is therefore 16 floats, and v[0], v[1] and v[8], v[9] are its opposite
        // corners.
        for (int q = 0; q < quads; ++q, v += 16) {
            const float x0 = v[0], y0 = v[1], x1 = v[8], y1 = v[9];
            for (int y = int(at.y + y0 * kSize); y < int(at.y + y1 * kSize); ++y)
                for (int x = int(at.x + x0 * kSize); x < int(at.x + x1 * kSize); ++x) Put(x, y, col);
        }
    }
    void Save(const std::string& path) const {
        if (!stbi_write_png(path.c_str(), mW, mH, 3, mPixels.data(), mW * 3))
            throw std::runtime_error(path + ": cannot write the map");
    }

private:
    void Put(int x, int y, Colour c) {
        // Discs and labels may reach past the picture; without this test they would write outside
        // the buffer.
        if (x < 0 || y < 0 || x >= mW || y >= mH) return;
        std::copy(c.begin(), c.end(), mPixels.begin() + (size_t(y) * mW + x) * 3);
    }
    // Members are initialized in this order, and mPixels is sized from mW and mH, so it must stay
    // after them.
    glm::vec2 mMin;
    int mScale, mW, mH;
    std::vector<unsigned char> mPixels;
};

constexpr Colour kTrack{90, 90, 100}, kLeadIn{150, 150, 170}, kJunction{40, 40, 160}, kTree{40, 150, 50},
    kGold{230, 180, 20}, kTrain{220, 60, 50}, kHead{130, 20, 20}, kArrow{60, 120, 220}, kLabel{20, 20, 20};

}  // namespace

void LevelMap::Write(const std::string& path, const LevelDescription& level, const LevelTrack& track,
                     const LevelLayout& layout) {
    // Starts inside out, so that the first vertex replaces both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& [key, b] : track.Data().DictBranches)
        for (const glm::vec3& v : b.Vertices) {
            lo = glm::min(lo, glm::vec2(v.x, v.z));
            hi = glm::max(hi, glm::vec2(v.x, v.z));
        }
    // Six units of margin on each side leave room for labels and arrows. A track of 20 by 10 units
    // gives (20 + 12) * 8 = 256 by (10 + 12) * 8 = 176 pixels.
    Canvas c(lo - glm::vec2(6), hi + glm::vec2(6), kPixelsPerUnit);
    for (const auto& [key, b] : track.Data().DictBranches) {
        for (size_t i = 1; i < b.Vertices.size(); ++i)
            c.Line(c.Px(b.Vertices[i - 1]), c.Px(b.Vertices[i]), 3, key == 34 ? kLeadIn : kTrack);
        // The middle vertex puts the key on the branch itself, away from the junctions where
        // several branches meet.
        c.Text(c.Px(b.Vertices[b.Vertices.size() / 2]) + glm::vec2(4, 4), std::to_string(key), kLabel);
    }
    // Arrow directions have unit length, so each arrow is 3 units or 24 pixels long. The junction
    // discs are drawn afterwards and cover its start.
    for (const PlacedPointer& p : layout.pointers)
        for (const PlacedPointer::Arrow& a : p.arrows)
            c.Line(c.Px(p.junction->position), c.Px(p.junction->position + a.direction * 3.0f), 2, kArrow);
    for (const JunctionDesc& j : level.junctions) {
        c.Disc(c.Px(j.position), 6, kJunction);
        c.Text(c.Px(j.position) + glm::vec2(8, -16), j.name, kJunction);
    }
    // The radius is half of kPickupClearance, so two pickups at the smallest allowed distance just
    // touch.
    for (const PlacedPickup& p : layout.pickups)
        c.Disc(c.Px(p.place.position), 0.8f * kPixelsPerUnit, p.row->kind == PickupKind::Tree ? kTree : kGold);
    // The last follower is the head. Being drawn last, its larger disc stays on top of the train.
    for (size_t i = 0; i < layout.followers.size(); ++i)
        c.Disc(c.Px(layout.followers[i].place.position), i + 1 == layout.followers.size() ? 5 : 2,
               i + 1 == layout.followers.size() ? kHead : kTrain);
    c.Save(path);
}

}  // namespace levelgen
