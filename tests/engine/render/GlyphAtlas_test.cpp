/*
 * Checks how the glyph atlas hands out rectangles, reports the part to upload and grows. Reserve
 * gives a rectangle until no room is left and then an empty result, which is what ends the filling
 * loops. The dirty part builds up from one call of Uploaded to the next, so the tests call it to
 * get a known starting point. Growth is checked by writing pixels as glyphs are reserved and
 * reading them back at the final size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace {

// Rectangles that only share an edge do not overlap: one at x = 1 of width 10 ends at 11, and
// another may start there.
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

// Equal edges count as inside, so a rectangle lies inside itself.
bool Inside(const eng::AtlasRect& inner, const eng::AtlasRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Only the changed part goes to the texture, so it must hold every glyph reserved since the last
// upload, across shelves too; a cleared atlas is changed all over.
TEST(GlyphAtlasTest, TheDirtyPartHoldsEveryGlyphSinceTheLastUpload) {
    eng::GlyphAtlas atlas(64);
    EXPECT_TRUE(atlas.dirty);
    EXPECT_TRUE(Inside({0, 0, 64, 64}, atlas.DirtyRect())) << "a new atlas is uploaded whole";
    atlas.Uploaded();
    EXPECT_FALSE(atlas.dirty);

    const eng::AtlasRect first = *atlas.Reserve(10, 7);
    EXPECT_TRUE(atlas.dirty);
    const eng::AtlasRect dirty = atlas.DirtyRect();
    EXPECT_EQ(std::tie(dirty.x, dirty.y, dirty.width, dirty.height),
              std::tie(first.x, first.y, first.width, first.height))
        << "one glyph since the upload: only it is sent";
    atlas.Uploaded();

    std::vector<eng::AtlasRect> since;
    // Eight glyphs of width 12 need 96 pixels, more than the atlas is wide, so they cannot all
    // stand in one row.
    for (int i = 0; i < 8; ++i) since.push_back(*atlas.Reserve(12, 5 + i));  // onto a second shelf
    ASSERT_GT(since.back().y, first.y) << "the glyphs reach the next shelf";
    for (const auto& r : since) EXPECT_TRUE(Inside(r, atlas.DirtyRect())) << r.x << "," << r.y;

    atlas.Uploaded();
    atlas.Clear();
    EXPECT_TRUE(Inside({0, 0, 64, 64}, atlas.DirtyRect()));

    eng::GlyphAtlas growing(32, 64);
    // Clears the dirty state of the new atlas; otherwise the check below would hold without growth
    // marking anything. In the loop, a failed Reserve ends the test rather than repeating forever.
    growing.Uploaded();
    while (growing.Height() == 32) ASSERT_TRUE(growing.Reserve(9, 9));
    EXPECT_TRUE(Inside({0, 0, growing.Width(), growing.Height()}, growing.DirtyRect()))
        << "a grown atlas is sent whole";
}

TEST(GlyphAtlasTest, GrowsToItsLargestSizeKeepingWhatItHolds) {
    eng::GlyphAtlas atlas(32, 128);
    std::vector<std::pair<eng::AtlasRect, uint8_t>> got;
    // Each growth doubles the room, taller first, then a column at a time: all of it usable.
    std::vector<std::pair<int, int>> sizes{{32, 32}};
    while (auto r = atlas.Reserve(9, 9)) {
        // Each glyph filled with its own value, to find it again after the atlas has grown.
        const auto value = static_cast<uint8_t>(got.size() % 250 + 1);
        // Reserve may just have widened the atlas, so the row stride and the start address are
        // fetched anew for each glyph.
        for (int y = 0; y < r->height; ++y)
            std::fill_n(atlas.At(*r) + static_cast<size_t>(y) * static_cast<size_t>(atlas.Width()), r->width, value);
        got.emplace_back(*r, value);
        if (sizes.back() != std::pair{atlas.Width(), atlas.Height()}) sizes.emplace_back(atlas.Width(), atlas.Height());
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{32, 32}, {32, 64}, {32, 128}, {64, 128}, {128, 128}}));
    ASSERT_GT(got.size(), 120u) << "far more than the nine a 32-pixel atlas holds";
    for (size_t i = 0; i < got.size(); ++i) {
        const auto& [r, value] = got[i];
        EXPECT_LE(r.x + r.width, 127);
        EXPECT_LE(r.y + r.height, 127);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, got[j].first)) << i << " and " << j;
        // Rectangles keep their coordinates while the stride changes: pixel (5, 2) is at 2 * 32 +
        // 5 = 69 in the first atlas and at 2 * 128 + 5 = 261 in the last. Growing in width must
        // therefore move the pixels row by row.
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                ASSERT_EQ(atlas.Pixels()[static_cast<size_t>(r.y + y) * 128 + static_cast<size_t>(r.x + x)], value)
                    << "glyph " << i << " moved or was lost";
    }
    EXPECT_FALSE(atlas.Reserve(130, 2)) << "wider than the largest size";
    // Clearing empties the atlas but keeps the size it has grown to.
    atlas.Clear();
    EXPECT_EQ(atlas.Width(), 128);
    EXPECT_EQ(atlas.Height(), 128);
    EXPECT_TRUE(atlas.Reserve(9, 9));
}

}  // namespace
