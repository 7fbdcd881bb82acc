/*
 * Fills a small glyph atlas until it has no room, then checks that the rectangles handed out keep
 * a one pixel border and never overlap, and that clearing makes room again.
 */
#include <gtest/gtest.h>

#include "engine/render/GlyphAtlas.h"

namespace {

bool Overlap(const eng::AtlasRect& a, const eng::AtlasRect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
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

}  // namespace
