// The shrinking text: the largest size, from its maximum down, at which the whole text fits.
#include "game/ui/ShrinkText.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiFont.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::ShrinkText;

class ShrinkTextTest : public test::GameTest {
protected:
    // The font size of 30 is neither the minimum nor the maximum of any test, so it can be told
    // from both. The frame at the end lets the label fit itself before its size is read.
    ShrinkText* Make(const std::string& text, glm::vec2 box, int minSize, int maxSize, bool bestFit = true) {
        eng::SceneObject* canvas = uitest::MakeCanvas();
        auto* t = uitest::MakeRect(canvas, "Label", {0, 0}, box)->GetObject()->AddComponent<ShrinkText>();
        t->SetText(text);
        t->SetFontSize(30);
        t->mResizeTextForBestFit = bestFit;
        t->mResizeTextMinSize = minSize;
        t->mResizeTextMaxSize = maxSize;
        Frames(1);
        return t;
    }
    // Lays the text out independently of the label, at any size asked for. Wrapping is on, so a
    // number broken over two lines can still count as fitting.
    bool FitsAt(const ShrinkText& t, int px) {
        eng::TextStyle style;
        style.wrap = true;
        style.pixelHeight = px;
        const glm::vec2 size = t.Rect()->Size();
        return eng::LayoutText(*eng::UiFont::Measuring(), t.GetText(), {0, 0, size.x, size.y}, style)
            .FitsIn(size.x, size.y);
    }
};

// The other tests dereference this font; here its absence gets a failure of its own.
TEST_F(ShrinkTextTest, TheFontIsThereHeadless) {
    ASSERT_NE(eng::UiFont::Measuring(), nullptr);
}

TEST_F(ShrinkTextTest, AShortTextKeepsTheMaximumSize) {
    ShrinkText* t = Make("Level 3", {600, 200}, 20, 80);
    EXPECT_EQ(t->LaidOutFontSize(), 80);
    EXPECT_EQ(t->VisibleLines(), 1);
}

TEST_F(ShrinkTextTest, ALongTextTakesTheLargestSizeThatFits) {
    // One text has spaces to wrap at, the other has none.
    for (const std::string text : {"99999999999999 gold coins collected", "恭喜你获得了全部的金币和钥匙请继续前进"}) {
        ShrinkText* t = Make(text, {400, 120}, 10, 90);
        const int px = t->LaidOutFontSize();
        // Strictly between the limits, so the size comes from the fitting and not from a bound.
        EXPECT_LT(px, 90) << text;
        EXPECT_GT(px, 10) << text;
        EXPECT_TRUE(FitsAt(*t, px)) << text;
        EXPECT_FALSE(FitsAt(*t, px + 1)) << text << ": one size larger would not fit";
        Frames(1);
        EXPECT_EQ(t->LaidOutFontSize(), px) << "an unchanged text stays where it was";
    }
}

TEST_F(ShrinkTextTest, ANumberShrinksOntoOneLineRatherThanBreakingOverTwo) {
    // A box two lines tall: at a larger size the digits would fit as "999999" over "9".
    ShrinkText* t = Make("9999999", {190, 100}, 20, 64);
    const int px = t->LaidOutFontSize();
    EXPECT_EQ(t->VisibleLines(), 1);
    EXPECT_TRUE(FitsAt(*t, px));
    eng::TextStyle style;
    // FitsAt cannot give the upper bound here, as it would accept the broken number. Wrapping is
    // not switched on for this style, so the width is that of all seven digits in a row.
    style.pixelHeight = px + 1;
    EXPECT_GT(eng::LayoutText(*eng::UiFont::Measuring(), "9999999", {0, 0, 190, 100}, style).width, 190)
        << "one size larger would still fit on one line";

    // Words stay whole when the text wraps at its spaces.
    t->SetText("Collect 9999999 coins");
    // Only the height grows. The words may now take several lines, but the number still has to fit
    // the width of 190 by itself.
    t->Rect()->SetSizeDelta({190, 300});
    Frames(1);
    style.pixelHeight = t->LaidOutFontSize();
    EXPECT_LE(eng::LayoutText(*eng::UiFont::Measuring(), "9999999", {0, 0, 190, 300}, style).width, 190);
    EXPECT_TRUE(FitsAt(*t, t->LaidOutFontSize()));
}

TEST_F(ShrinkTextTest, ATextThatFitsAtNoSizeIsDrawnAtTheMinimum) {
    ShrinkText* t = Make("a line far too long for this tiny box at any size", {60, 20}, 12, 40);
    // The minimum is a floor: the text keeps 12 and still wraps, although it overflows the box.
    EXPECT_EQ(t->LaidOutFontSize(), 12);
    EXPECT_GT(t->VisibleLines(), 1);
}

TEST_F(ShrinkTextTest, NewTextIsFittedAgainAndBestFitOffUsesTheFontSize) {
    ShrinkText* t = Make("Go", {400, 120}, 10, 90);
    EXPECT_EQ(t->LaidOutFontSize(), 90);
    t->SetText("a much longer caption than before");
    Frames(1);
    EXPECT_LT(t->LaidOutFontSize(), 90);

    // Same text, box and limits as the label above, so only the flag can account for the 30.
    ShrinkText* plain = Make("a much longer caption than before", {400, 120}, 10, 90, false);
    EXPECT_EQ(plain->LaidOutFontSize(), 30);
}

}  // namespace
