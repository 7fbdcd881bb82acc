// The UI drawn over the scene, checked by its pixels on a 540x960 screen (half the canvas's
// 1080x1920 reference size, so one canvas unit is half a pixel).
#include <stb_image_write.h>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Positions count upwards from the anchors, but picture rows count downwards from the top, and
// everything is halved. The bar covers x 70 to 470 and rows 50 to 80, the label rows 100 to 150
// below it. The button is centred at (270, 680), since 480 + 400 / 2 = 680, and the ring at (270,
// 330) with a half width of 100. Moving any of these means moving the sample pixels in the tests
// below.
const char* kUi = R"(
  {"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]},
  {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 3, "name": "Bar", "parent": 2, "components": [
    {"type": "RectTransform", "fields": {"mAnchorMin": [0.5, 1], "mAnchorMax": [0.5, 1], "mPivot": [0.5, 1],
                                         "mSizeDelta": [800, 60], "mAnchoredPosition": [0, -100]}},
    {"type": "Image", "fields": {"mColor": [0.3, 0.3, 0.3, 1]}}]},
  {"id": 4, "name": "Fill", "parent": 3, "components": [
    {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mSizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"mColor": [0, 1, 0, 1], "mFillAmount": 0.5}}]},
  {"id": 5, "name": "Label", "parent": 2, "components": [
    {"type": "RectTransform", "fields": {"mAnchorMin": [0.5, 1], "mAnchorMax": [0.5, 1], "mPivot": [0.5, 1],
                                         "mSizeDelta": [800, 100], "mAnchoredPosition": [0, -200]}},
    {"type": "Text", "fields": {"mText": "关卡 12", "mFontSize": 60, "mAlignment": 4}}]},
  {"id": 6, "name": "Button", "parent": 2, "components": [
    {"type": "RectTransform", "fields": {"mSizeDelta": [400, 200], "mAnchoredPosition": [0, -400]}},
    {"type": "Image", "fields": {"mColor": [1, 0, 0, 1]}},
    {"type": "Button", "fields": {"mInteractable": false}}]},
  {"id": 7, "name": "Ring", "parent": 2, "components": [
    {"type": "RectTransform", "fields": {"mSizeDelta": [400, 400], "mAnchoredPosition": [0, 300]}},
    {"type": "Image", "fields": {"mColor": [0, 0, 1, 1], "mFillAmount": 0.25, "mFillMethod": 2}}]})";

class CanvasRenderTest : public test::RenderTest {};

TEST_F(CanvasRenderTest, ProgressBarFillsHalfwayFromTheLeft) {
    Load(kUi);
    // Row 65 is the middle of the bar. Half of its 400 pixels end at x = 70 + 200 = 270, so the
    // samples at 260 and 280 stand on either side of the fill's edge.
    const eng::Picture pic = Frame();
    EXPECT_TRUE(test::Near(pic.At(80, 65), 0, 1, 0)) << "filled part";
    EXPECT_TRUE(test::Near(pic.At(260, 65), 0, 1, 0));
    EXPECT_TRUE(test::Near(pic.At(280, 65), 0.3f, 0.3f, 0.3f)) << "the rest shows the bar";
    EXPECT_TRUE(test::Near(pic.At(460, 65), 0.3f, 0.3f, 0.3f));
    EXPECT_TRUE(test::Near(pic.At(60, 65), 0, 0, 0)) << "outside the bar";
    // Bar, fill, label, button and ring make five; the canvas adds none, and the button counts
    // once although it has both an Image and a Button.
    EXPECT_EQ(renderer->LastWidgetCount(), 5u);

    engine->Find("Fill")->GetComponent<eng::Image>()->SetFillAmount(1);
    EXPECT_TRUE(test::Near(Frame().At(460, 65), 0, 1, 0));
}

TEST_F(CanvasRenderTest, LabelTextStandsCentredInItsRectangle) {
    Load(kUi);
    const eng::Picture pic = Frame();
    // The bounds start crossed so that the first lit pixel sets both.
    int lit = 0, x0 = 540, x1 = 0;
    for (int y = 100; y < 150; ++y)
        for (int x = 70; x < 470; ++x)
            if (pic.At(x, y).r > 160 && pic.At(x, y).g > 160) {
                ++lit;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
            }
    // This count is needed for the next check to mean anything: with no lit pixel the bounds stay
    // 540 and 0, whose midpoint is also 270.
    EXPECT_GT(lit, 200) << "text pixels in the label";
    EXPECT_NEAR((x0 + x1) / 2, 270, 6) << "centred";
    // Row 95 lies in the gap between the bar, which ends at row 80, and the label, which starts at
    // row 100, so only text spilling upwards could light it.
    for (int x = 0; x < 540; x += 2) EXPECT_LT(pic.At(x, 95).r, 100) << "nothing above the label at " << x;
}

TEST_F(CanvasRenderTest, ButtonThatCannotBePressedIsDimmed) {
    Load(kUi);
    // The product is about 99 out of 255, well below the 255 of the button's own full red.
    EXPECT_NEAR(Frame().At(270, 680).r, 0.78 * 0.5 * 255, 12);
    engine->Find("Button")->GetComponent<eng::Button>()->SetInteractable(true);
    EXPECT_GT(Frame().At(270, 680).r, 240);
}

TEST_F(CanvasRenderTest, RadialFillSweepsClockwiseFromTheTop) {
    Load(kUi);
    const eng::Picture pic = Frame();
    // Offsets from the ring's centre (270, 330) give the angles, clockwise from the top. A quarter
    // fill covers 0 to 90 degrees: (280, 250) is at about 7 and (360, 320) at about 84, both
    // inside. (260, 250) is at about 353 and (300, 360) at 135, both outside.
    auto blue = [&](int x, int y) { return test::Near(pic.At(x, y), 0, 0, 1); };
    EXPECT_TRUE(blue(280, 250)) << "top right";
    EXPECT_TRUE(blue(360, 320));
    EXPECT_FALSE(blue(260, 250)) << "top left";
    EXPECT_FALSE(blue(300, 360)) << "bottom right";
}

TEST_F(CanvasRenderTest, PicturesAreDrawnAndAMissingOneIsLoggedOnce) {
    // This comes before assetsDir is used, because the picture is written there and then loaded by
    // its relative path.
    UseTempAssets();
    // A 2x1 picture: red on the left, white on the right.
    const uint8_t px[] = {255, 0, 0, 255, 255, 255, 255, 255};
    std::filesystem::create_directories(assetsDir + "/ui");
    // The last argument is the row length in bytes: 2 pixels of 4 channels make 8. Without the
    // file the rest would prove nothing, so a failure ends the test.
    ASSERT_TRUE(stbi_write_png((assetsDir + "/ui/flag.png").c_str(), 2, 1, 4, px, 8));
    Load(R"({"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
            {"id": 2, "name": "Flag", "parent": 1, "components": [
              {"type": "RectTransform", "fields": {"mSizeDelta": [400, 200]}},
              {"type": "Image", "fields": {"mPicture": "ui/flag.png", "mColor": [1, 1, 0, 1]}}]},
            {"id": 3, "name": "Lost", "parent": 1, "components": [
              {"type": "RectTransform", "fields": {"mSizeDelta": [100, 100], "mAnchoredPosition": [0, 600]}},
              {"type": "Image", "fields": {"mPicture": "ui/none.png"}}]})");
    const eng::Picture pic = Frame();
    // The flag covers x 170 to 370, so both samples sit 10 pixels in from its sides, far from the
    // colour change at 270. The tint multiplies per channel: (1, 0, 0) times (1, 1, 0) is still
    // red.
    EXPECT_TRUE(test::Near(pic.At(180, 480), 1, 0, 0)) << "red tinted yellow stays red";
    EXPECT_TRUE(test::Near(pic.At(360, 480), 1, 1, 0)) << "white tinted yellow";
    EXPECT_TRUE(test::Near(pic.At(270, 180), 1, 1, 1)) << "a picture that is missing leaves the colour";
    // A second frame asks for the missing picture again; logging it on every frame would make the
    // count 2.
    Frame();
    int errors = 0;
    for (const auto& l : eng::Log::Lines()) errors += l.text.find("none.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

}  // namespace
