// Text from the shipped font chain: layout, wrapping, alignment, Chinese through the fallback
// face, and the box for characters no font has.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace {

// The order in the chain matters: this face is asked first, and the Chinese one serves what it
// lacks.
const std::string kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kChinese = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

class TextTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, so no test meets a null font. Only the Latin
    // file is required; a test that needs the Chinese face checks FaceCount itself.
    void SetUp() override {
        if (!std::filesystem::exists(kLatin)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        font = std::make_unique<eng::Font>(std::vector<std::string>{kLatin, kChinese});
    }
    std::unique_ptr<eng::Font> font;
};

TEST_F(TextTest, MissingCharactersGetAHollowBox) {
    // A private-use code point, which no ordinary font draws.
    const eng::Glyph& g = font->GetGlyph(U'\U0010FFFD', 40);
    ASSERT_TRUE(g.missing);
    ASSERT_GT(g.rect.width, 4);
    const uint8_t* p = font->Atlas().At(g.rect);
    // The glyph sits inside the larger atlas, one byte a pixel, so stepping down a row takes the
    // atlas width and not the glyph's. For a box 20 wide and 30 high the middle is at 15 * stride
    // + 10.
    const size_t stride = static_cast<size_t>(font->Atlas().Width());
    EXPECT_EQ(p[0], 255) << "corner";
    EXPECT_EQ(p[(g.rect.height / 2) * stride + g.rect.width / 2], 0) << "hollow middle";
    EXPECT_GT(g.advance, 0.0f);
    EXPECT_FALSE(font->GetGlyph(U'A', 40).missing);
}

TEST_F(TextTest, ChineseComesFromTheFallbackFace) {
    if (font->FaceCount() < 2) GTEST_SKIP() << "fonts-droid-fallback is not installed";
    const eng::Glyph& g = font->GetGlyph(U'关', 40);
    EXPECT_FALSE(g.missing);
    EXPECT_GT(g.rect.width, 20);
    // The same character in a font without the fallback must be missing, which proves that the
    // glyph above came from the second face.
    eng::Font latinOnly({kLatin});
    EXPECT_TRUE(latinOnly.GetGlyph(U'关', 40).missing);
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    eng::TextStyle style;
    style.pixelHeight = 20;
    style.wrap = true;
    // Widths are taken from the font itself, so the expected line counts do not hang on exact
    // glyph sizes. A line of one and a half words holds one "Level" but not two, so three words
    // take three lines.
    const float wordWidth = eng::LayoutText(*font, "Level", {}, style).width;
    eng::TextLayout words = eng::LayoutText(*font, "Level Level Level", {0, 0, wordWidth * 1.5f, 500}, style);
    EXPECT_EQ(words.lines, 3);
    EXPECT_LE(words.width, wordWidth * 1.5f);
    EXPECT_EQ(words.brokenWords, 0);
    // A word wider than the line is cut where it overflows, and counted as cut.
    eng::TextLayout cut = eng::LayoutText(*font, "Level LevelLevel", {0, 0, wordWidth * 1.5f, 500}, style);
    // "Level" fills the first line; "LevelLevel" is about two words wide, so it is cut once and
    // takes two more.
    EXPECT_EQ(cut.lines, 3);
    EXPECT_EQ(cut.brokenWords, 1);

    // At 20 pixels high each character is about 20 wide, so 45 pixels hold two of them and six
    // characters make three lines.
    eng::TextLayout chinese = eng::LayoutText(*font, "关卡关卡关卡", {0, 0, 45, 500}, style);
    EXPECT_EQ(chinese.lines, 3);
    EXPECT_EQ(chinese.brokenWords, 0) << "Chinese may break between any two characters";
    // A newline breaks the line by itself, while the empty box sets no width to wrap at.
    EXPECT_EQ(eng::LayoutText(*font, "one\ntwo", {}, style).lines, 2);
    style.wrap = false;
    EXPECT_EQ(eng::LayoutText(*font, "Level Level Level", {0, 0, 10, 500}, style).lines, 1);
}

TEST_F(TextTest, AlignsInsideItsBox) {
    eng::TextStyle style;
    style.pixelHeight = 24;
    const eng::TextBox box{100, 200, 300, 80};
    // The box around the drawn glyphs. The starting values are inverted so that the first glyph
    // replaces them all; a layout with no glyphs keeps them and fails the checks below.
    auto bounds = [&](const eng::TextLayout& l) {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const auto& g : l.glyphs) {
            x0 = std::min(x0, g.x0), x1 = std::max(x1, g.x1), y0 = std::min(y0, g.y0), y1 = std::max(y1, g.y1);
        }
        return std::array<float, 4>{x0, x1, y0, y1};
    };
    auto start = bounds(eng::LayoutText(*font, "Lv 12", box, style));
    // The box spans 100 to 400 across and 200 to 280 down. The tolerances leave room for the gap
    // between a line's edges and the ink of its letters, which is larger vertically.
    EXPECT_NEAR(start[0], box.x, 3);
    EXPECT_NEAR(start[2], box.y, 8);
    style.horizontal = eng::TextAlign::Center;
    style.vertical = eng::TextAlign::Center;
    auto centre = bounds(eng::LayoutText(*font, "Lv 12", box, style));
    EXPECT_NEAR((centre[0] + centre[1]) / 2, box.x + box.width / 2, 3);
    EXPECT_NEAR((centre[2] + centre[3]) / 2, box.y + box.height / 2, 6);
    style.horizontal = eng::TextAlign::End;
    auto end = bounds(eng::LayoutText(*font, "Lv 12", box, style));
    EXPECT_NEAR(end[1], box.x + box.width, 3);
}

// A plain TEST without the fixture, so it runs even where the fonts are not installed.
TEST(FontTest, AnUnreadableFirstFontNamesTheFile) {
    try {
        eng::Font f({"/nonexistent/font.ttf"});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace

TEST_F(TextTest, AFontWithNoAtlasRoomMeasuresTheSameAndKeepsNoPictures) {
    // The second argument leaves the atlas too small for any glyph picture. Line breaks and widths
    // must then come from the font's metrics alone, or text measured here would not match text
    // drawn with the full atlas.
    eng::Font measuring({kLatin, kChinese}, 1);
    eng::TextStyle style;
    style.pixelHeight = 48;
    style.wrap = true;
    for (const char* text : {"Collect 123456 gold", "关卡关卡关卡"}) {
        const eng::TextLayout drawn = eng::LayoutText(*font, text, {0, 0, 300, 400}, style);
        const eng::TextLayout measured = eng::LayoutText(measuring, text, {0, 0, 300, 400}, style);
        EXPECT_FLOAT_EQ(measured.width, drawn.width) << text;
        EXPECT_EQ(measured.lines, drawn.lines) << text;
        EXPECT_FALSE(drawn.glyphs.empty());
        EXPECT_TRUE(measured.glyphs.empty()) << "nothing was rendered for " << text;
    }
}
