#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace {

bool Overlap(const eng::AtlasRect& a, const eng::AtlasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlasTest, RectanglesStayInsideApartAndRunOutCleanly) {
    eng::GlyphAtlas atlas(64);
    std::vector<eng::AtlasRect> got;
    while (auto r = atlas.Reserve(10, 7)) got.push_back(*r);
    ASSERT_GT(got.size(), 20u);
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_GE(got[i].x, 1);
        EXPECT_GE(got[i].y, 1);
        EXPECT_LE(got[i].x + got[i].width, 63);
        EXPECT_LE(got[i].y + got[i].height, 63);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(got[i], got[j])) << i << " and " << j;
    }
    EXPECT_FALSE(atlas.Reserve(100, 2)) << "wider than the atlas";
    atlas.Clear();
    EXPECT_TRUE(atlas.Reserve(10, 7)) << "room again after clearing";
}

TEST(GlyphAtlasTest, GrowsToItsLargestSizeKeepingWhatItHolds) {
    eng::GlyphAtlas atlas(32, 128);
    std::vector<std::pair<eng::AtlasRect, uint8_t>> got;
    while (auto r = atlas.Reserve(9, 9)) {
        // Each glyph filled with its own value, to find it again after the atlas has grown.
        const auto value = static_cast<uint8_t>(got.size() % 250 + 1);
        for (int y = 0; y < r->height; ++y)
            std::fill_n(atlas.At(*r) + static_cast<size_t>(y) * static_cast<size_t>(atlas.Size()), r->width, value);
        got.emplace_back(*r, value);
    }
    EXPECT_EQ(atlas.Size(), 128);
    ASSERT_GT(got.size(), 60u) << "far more than the nine a 32-pixel atlas holds";
    for (size_t i = 0; i < got.size(); ++i) {
        const auto& [r, value] = got[i];
        EXPECT_LE(r.x + r.width, 127);
        EXPECT_LE(r.y + r.height, 127);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, got[j].first)) << i << " and " << j;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                ASSERT_EQ(atlas.Pixels()[static_cast<size_t>(r.y + y) * 128 + static_cast<size_t>(r.x + x)], value)
                    << "glyph " << i << " moved or was lost";
    }
    EXPECT_FALSE(atlas.Reserve(130, 2)) << "wider than the largest size";
    atlas.Clear();
    EXPECT_EQ(atlas.Size(), 128);
    EXPECT_TRUE(atlas.Reserve(9, 9));
}

}  // namespace
