// The UI skin checked by its pixels on a 540x960 screen (one canvas unit is half a pixel):
// rounded corners, outline, drop shadow, a held button's look, sparks of a canvas effect, and
// SVG pictures drawn at their size on the screen.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/render/Font.h"
#include "engine/render/SvgDraw.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiPass.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// A red box 400x200 pixels (800x400 units) centred on the screen, corners of 80 pixels, a
// white 10-pixel outline and a black shadow 30 pixels lower.
const char* kBox = R"(
  {"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 1, 1]}}]},
  {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 3, "name": "Box", "parent": 2, "components": [
    {"type": "RectTransform", "fields": {"mSizeDelta": [800, 400]}},
    {"type": "Image", "fields": {"mColor": [1, 0, 0, 1], "mSkin": {
      "cornerRadius": 160, "outlineWidth": 20, "outlineColor": [1, 1, 1, 1],
      "shadowSize": 8, "shadowOffset": [0, -60], "shadowColor": [0, 0, 0, 1]}}}]})";

class SkinRenderTest : public test::RenderTest {};

TEST_F(SkinRenderTest, RoundedBoxHasItsCornersCutItsOutlineAndItsShadow) {
    Load(kBox);
    const eng::Picture pic = Frame();
    // The box spans x 70..470, y 380..580 on the screen.
    EXPECT_TRUE(test::Near(pic.At(270, 480), 1, 0, 0)) << "inside";
    // This point is 4 pixels in from the left and top edges, so it lies within the rectangle. The
    // corner's circle has its centre at 150,460 and a radius of 80; the point is about 107 away
    // from it, so the blue background shows.
    EXPECT_TRUE(test::Near(pic.At(74, 384), 0, 0, 1)) << "the corner is cut away";
    // Five pixels in from the edge is the middle of the 10-pixel outline, which lies inside the
    // box.
    EXPECT_TRUE(test::Near(pic.At(75, 480), 1, 1, 1)) << "outline along the left edge";
    EXPECT_TRUE(test::Near(pic.At(270, 385), 1, 1, 1)) << "outline along the top edge";
    // The box ends at y 580 and its shadow, 30 pixels lower, at about 610, so y 600 is shadow
    // alone.
    EXPECT_TRUE(test::Near(pic.At(270, 600), 0, 0, 0)) << "shadow below the box";
    EXPECT_TRUE(test::Near(pic.At(270, 370), 0, 0, 1)) << "no shadow above it";
}

TEST_F(SkinRenderTest, BarWithASkinShrinksAsItFillsInsteadOfBeingCut) {
    Load(kBox);
    auto* image = engine->Find("Box")->GetComponent<eng::Image>();
    // This is a copy of the skin, so the changes take effect only when it is handed back through
    // SetSkin.
    eng::Skin skin = image->GetSkin();
    // Without outline and shadow the pixels checked below can only be the red fill or the blue
    // background.
    skin.outlineWidth = 0;
    skin.shadowSize = 0;
    image->SetSkin(skin);
    image->SetFillAmount(0.5f);
    const eng::Picture pic = Frame();
    EXPECT_TRUE(test::Near(pic.At(200, 480), 1, 0, 0)) << "filled half";
    // At half fill the bar spans x 70..270, so this point is 4 pixels in from its right end and
    // top. A full-width box cut at the middle would be red here, as its own rounded corner is much
    // further right.
    EXPECT_TRUE(test::Near(pic.At(266, 384), 0, 0, 1)) << "the filled half ends in a rounded corner";
    EXPECT_TRUE(test::Near(pic.At(350, 480), 0, 0, 1)) << "the rest is not drawn";
}

TEST_F(SkinRenderTest, PlainImageTurnedInTheScreensPlaneIsDrawnTurned) {
    Load(kBox);
    eng::SceneObject* box = engine->Find("Box");
    auto* image = box->GetComponent<eng::Image>();
    // A default skin replaces the one from the scene, so the image is drawn without the rounded
    // corners and the shadow.
    image->SetSkin(eng::Skin{});
    image->SetFillAmount(0.5f);  // the left half, so the turn shows which way it went
    box->GetTransform().SetLocalEulerAngles({0, 0, 90});
    const eng::Picture pic = Frame();
    // A quarter turn counter-clockwise stands the box upright (x 170..370, y 280..680 on the
    // screen) and brings its filled left half to the bottom.
    EXPECT_TRUE(test::Near(pic.At(300, 620), 1, 0, 0)) << "the filled half, below the centre";
    // The point lies within the turned box, so blue here means unfilled and not that the box was
    // missed.
    EXPECT_TRUE(test::Near(pic.At(200, 420), 0, 0, 1)) << "the empty half, above it";
    // Before the turn this point was in the filled left half and would have been red.
    EXPECT_TRUE(test::Near(pic.At(100, 480), 0, 0, 1)) << "where the unturned box stood";
}

TEST_F(SkinRenderTest, EffectOnACanvasDrawsSparksOverTheUi) {
    Load(kBox);
    // Making the object a child of the canvas is what puts its effect among the UI.
    eng::SceneObject* sparks = engine->CreateObject("Sparks", engine->Find("Canvas"));
    sparks->AddComponent<eng::RectTransform>();
    auto* effect = sparks->AddComponent<eng::ParticleEffect>();
    effect->count = 60;
    effect->speed = 300;
    effect->gravity = 0;
    effect->size = 40;
    effect->lifetime = 2;
    effect->color = {1, 1, 0, 1};
    effect->Play();
    const eng::Picture pic = Frame();
    int yellow = 0;
    // Every second pixel of the box's area is sampled. Yellow needs high red and green with low
    // blue, which rules out the red fill, the blue background and the white outline.
    for (int y = 380; y < 580; y += 2)
        for (int x = 70; x < 470; x += 2)
            if (pic.At(x, y).r > 200 && pic.At(x, y).g > 200 && pic.At(x, y).b < 120) ++yellow;
    EXPECT_GT(yellow, 20) << "sparks drawn over the red box";
    // The scene has no mesh, so anything counted here would have to be a spark.
    EXPECT_EQ(renderer->LastShapeCount(), 0u) << "and not as 3D cubes";
}

TEST_F(SkinRenderTest, SvgPictureIsDrawnInItsRectangle) {
    UseTempAssets();
    WriteAsset("ui/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                             R"(<circle cx="5" cy="5" r="4" fill="#00ff00"/></svg>)");
    eng::WriteSvgDrawings(assetsDir + "/ui/dot.svg", assetsDir + "/ui");
    Load(R"(
      {"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]},
      {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}]},
      {"id": 3, "name": "Dot", "parent": 2, "components": [
        {"type": "RectTransform", "fields": {"mSizeDelta": [400, 400]}},
        {"type": "Image", "fields": {"mPicture": "ui/dot.svg"}}]})");
    const eng::Picture pic = Frame();
    EXPECT_TRUE(test::Near(pic.At(270, 480), 0, 1, 0)) << "the circle's middle";
    EXPECT_TRUE(test::Near(pic.At(260, 410), 0, 1, 0)) << "near its top";
    const auto corner = pic.At(172, 382);
    EXPECT_TRUE(test::Near(corner, 0, 0, 0))
        << "the picture's corner stays clear: " << int(corner.r) << " " << int(corner.g) << " " << int(corner.b);
}

TEST_F(SkinRenderTest, ShadowedTextDarkensTheGroundBelowItsLetters) {
    // This is a printf format as well as JSON: the %s takes the shadow flag, and a literal percent
    // sign would have to be doubled.
    const char* kLabel = R"(
      {"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0.5, 0.5, 0.5, 1]}}]},
      {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}]},
      {"id": 3, "name": "Label", "parent": 2, "components": [
        {"type": "RectTransform", "fields": {"mSizeDelta": [900, 200]}},
        {"type": "Text", "fields": {"mText": "HELLO", "mFontSize": 120, "mAlignment": 4, "mShadow": %s}}]})";
    // Draws the label with the given flag and counts the dark pixels around it. Each run restarts
    // the fixture, so the second scene begins with a new engine and window; the last one is closed
    // by the fixture as usual.
    auto darkPixels = [&](const char* shadow) {
        TearDown();
        SetUp();
        // The filled-in text must fit here, since snprintf cuts off what is too long and the JSON
        // would no longer parse.
        char objects[2048];
        std::snprintf(objects, sizeof objects, kLabel, shadow);
        Load(objects);
        const eng::Picture pic = Frame();
        // The grey background has a red value of about 127, above the limit of 100, so only the
        // shadow can add to the count.
        int dark = 0;
        for (int y = 430; y < 530; ++y)
            for (int x = 60; x < 480; ++x) dark += pic.At(x, y).r < 100;
        return dark;
    };
    EXPECT_EQ(darkPixels("false"), 0);
    EXPECT_GT(darkPixels("true"), 100);
}

// A shaped quad is drawn as a plain inside and a band of shaped edges; a fan with the same
// corners takes the shape at every pixel. Both must give the same picture, seams included, for
// crisp and soft edges, shades, outlines, translucency and a box reaching off the screen.
TEST_F(SkinRenderTest, AShapeDrawnInPiecesMatchesTheShapeDrawnWhole) {
    Load(
        R"({"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0.6, 1]}}]})");
    struct Case {
        const char* name;
        eng::UiRect rect;
        eng::UiShape shape;
        glm::vec4 colour;
    };
    auto shape = [](const eng::UiRect& r, float radius, float soft, float outline, float shade) {
        eng::UiShape s;
        s.centre = {r.x + r.width / 2, r.y + r.height / 2};
        s.half = {r.width / 2, r.height / 2};
        s.radius = radius;
        s.soft = soft;
        s.outline = outline;
        s.shade = shade;
        s.outlineColor = {1, 1, 0.2f, 0.8f};
        return s;
    };
    const eng::UiRect button{70.3f, 100.6f, 400.2f, 180.5f}, shadow{40, 500, 460, 300}, band{-480, -312, 1500, 300};
    const std::vector<Case> cases{
        {"rounded button with outline and shade", button, shape(button, 40, 1, 6, 0.3f), {0.9f, 0.3f, 0.1f, 1}},
        {"translucent soft shadow", shadow, shape(shadow, 32, 60, 0, 0), {0, 0, 0, 0.45f}},
        {"band above the screen with a wide shadow", band, shape(band, 0, 220, 0, 0), {0, 0, 0, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::UiRect area = c.rect;
        if (c.shape.soft > 1) area = eng::UiPass::Reach(c.shape);
        auto draw = [&](bool whole) {
            engine->Step(1.0f / 60.0f);
            eng::UiPass& ui = renderer->Ui();
            ui.Begin(540, 960);
            if (whole) {
                const float x0 = area.x, y0 = area.y, x1 = area.x + area.width, y1 = area.y + area.height;
                ui.Fan({{{x0, y0}, {0, 0}}, {{x1, y0}, {1, 0}}, {{x1, y1}, {1, 1}}, {{x0, y1}, {0, 1}}}, c.colour,
                       nullptr, &c.shape);
            } else {
                ui.Quad(area, c.colour, nullptr, {0, 0, 1, 1}, &c.shape);
            }
            ui.End();
            return eng::ReadFrame(540, 960);
        };
        const eng::Picture whole = draw(true), pieces = draw(false);
        int off = 0, changed = 0;
        for (size_t i = 0; i < whole.rgba.size(); ++i) {
            off += std::abs(int(whole.rgba[i]) - int(pieces.rgba[i])) > 1;
            changed += pieces.rgba[i] != (i % 4 == 2 ? 153 : i % 4 == 3 ? 255 : 0);
        }
        EXPECT_EQ(off, 0) << "channels more than one level apart";
        EXPECT_GT(changed, 1000) << "the shape was drawn";
    }
}

// Glyphs queued in a frame before the glyph atlas grows (taller, then by a column) move into
// the larger texture: the frame looks as it does once the atlas holds them all from the start.
TEST_F(SkinRenderTest, TextQueuedBeforeTheGlyphAtlasGrowsLooksAsAfter) {
    const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(latin)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Load(
        R"({"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]})");
    eng::Font font({latin});
    const int firstWidth = font.Atlas().Width(), firstHeight = font.Atlas().Height();
    auto draw = [&] {
        engine->Step(1.0f / 60.0f);
        eng::UiPass& ui = renderer->Ui();
        ui.Begin(540, 960);
        // A line at each of many sizes: more glyphs than the first atlas holds.
        for (int px = 40; px <= 100; px += 3) {
            eng::TextStyle style;
            style.pixelHeight = px;
            const float y = static_cast<float>((px - 40) * 15);
            ui.Text(font, eng::LayoutText(font, "QUORBEL quorbel 0123456789", {0, y, 540, 200}, style), {1, 1, 1, 1});
        }
        ui.End();
        return eng::ReadFrame(540, 960);
    };
    const eng::Picture growing = draw();
    const int width = font.Atlas().Width(), height = font.Atlas().Height();
    ASSERT_GT(height, firstHeight) << "the atlas grew taller";
    ASSERT_GT(width, firstWidth) << "and by a column";
    const eng::Picture grown = draw();
    ASSERT_EQ(font.Atlas().Width(), width);
    ASSERT_EQ(font.Atlas().Height(), height);
    int off = 0, lit = 0;
    for (size_t i = 0; i < grown.rgba.size(); ++i) {
        off += growing.rgba[i] != grown.rgba[i];
        lit += i % 4 == 0 && grown.rgba[i] > 128;
    }
    EXPECT_EQ(off, 0) << "channels that differ";
    EXPECT_GT(lit, 20000) << "the text was drawn";
}

}  // namespace
