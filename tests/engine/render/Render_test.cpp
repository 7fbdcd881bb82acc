// Draws small scenes offscreen and looks for what must be in the picture, not at a stored one.
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/base/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/UiPass.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

// Camera behind and above, looking towards +Z, over green ground; a red box on the ground.
const char* kScene = R"(
  {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -10], "rotation": [25, 0, 0],
   "components": [{"type": "Camera", "fields": {"backgroundColor": [0.5, 0.8, 1, 1]}}]},
  {"id": 2, "name": "Sun", "rotation": [90, 0, 0],
   "components": [{"type": "DirectionalLight", "fields": {"ambient": 0.5}}]},
  {"id": 3, "name": "Ground", "scale": [200, 1, 400],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "color": [0.2, 0.8, 0.2, 1]}}]},
  {"id": 4, "name": "Car", "position": [2, 0.5, 6],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": [1, 0, 0, 1]}}]})";

class SceneRenderTest : public test::RenderTest {
protected:
    // Where the camera sees a world point, as a pixel from the picture's top-left corner.
    glm::ivec2 PixelOf(const glm::vec3& world) {
        const glm::vec3 s = eng::Camera::Main()->WorldToScreenPoint(world);
        // Screen points count y from the bottom and pictures from the top, so y is flipped: 0
        // becomes row 959. A scene with a main camera must be loaded before this is called.
        return {static_cast<int>(s.x), 960 - 1 - static_cast<int>(s.y)};
    }
};

TEST_F(SceneRenderTest, GroundBelowSkyAboveAndTheBoxWhereTheCameraProjectsIt) {
    Load(kScene);
    const eng::Picture pic = Frame();
    // The ground and the car; the camera and the sun have no shape of their own.
    ASSERT_EQ(renderer->LastShapeCount(), 2u);

    // Lit from straight above, the ground shows its full colour.
    int green = 0, samples = 0;
    // Twelve rows of fourteen points give 168 samples, and more than 134 of them must be green.
    // The slack leaves room for the car and for ground tinted by fog.
    for (int y = 500; y < 960; y += 40)
        for (int x = 10; x < 540; x += 40, ++samples) green += test::Near(pic.At(x, y), 0.2f, 0.8f, 0.2f) ? 1 : 0;
    EXPECT_GT(green, samples * 8 / 10) << "the lower half is mostly ground";
    EXPECT_TRUE(test::Near(pic.At(270, 5), 0.5f, 0.8f, 1.0f, 60)) << "sky at the top, faded by fog at the horizon";

    // The box is one unit high around y 0.5, so its top is at y 1, the side that the camera above
    // and the light from overhead both reach.
    const glm::ivec2 car = PixelOf({2, 1.0f, 6});  // the top face's centre
    const auto p = pic.At(car.x, car.y);
    EXPECT_GT(p.r, 150) << "red box at " << car.x << "," << car.y;
    // The ground's green is about 204, so a low green value tells the box from the ground.
    EXPECT_LT(p.g, 60);
    EXPECT_GT(car.x, 270) << "+X lands right of the centre";
}

TEST_F(SceneRenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
    Load(kScene);
    const glm::ivec2 car = PixelOf({2, 1.0f, 6});
    engine->Find("Car")->SetActive(false);
    // With the car gone the pixel shows the ground, whose red is about 51.
    EXPECT_LT(Frame().At(car.x, car.y).r, 120);
    // The car stays inactive from the step above, so after this neither shape is left to draw and
    // the count must be 0.
    engine->Find("Ground")->GetComponent<eng::MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(test::Near(Frame().At(270, 900), 0.5f, 0.8f, 1.0f, 30)) << "background where the ground was";
    EXPECT_EQ(renderer->LastShapeCount(), 0u);
}

TEST_F(SceneRenderTest, TransparentShapesBlendOverTheGround) {
    // The camera looks straight down from y 10, so the middle pixel sees the glass at y 1 with the
    // ground behind it. The sun also points straight down, which lights both upward faces fully
    // although ambient is 0.
    Load(R"({"id": 1, "name": "Cam", "rotation": [90, 0, 0], "position": [0, 10, 0],
             "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]},
            {"id": 2, "name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "DirectionalLight", "fields": {"ambient": 0}}]},
            {"id": 3, "name": "Ground", "scale": [100, 1, 100],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "color": [0, 0, 1, 1]}}]},
            {"id": 4, "name": "Glass", "position": [0, 1, 0], "scale": [4, 0.1, 4],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": [1, 0, 0, 0.5]}}]})");
    const auto p = Frame().At(270, 480);
    // Half of the glass's red over half of the ground's blue: 255 * 0.5 is about 128 in each
    // channel.
    EXPECT_NEAR(p.r, 128, 20);
    EXPECT_NEAR(p.b, 128, 20);
}

// The ground is a plane scaled far beyond its corners, and its fog follows the distance from the
// eye to the very point each pixel shows. Looking straight down from 50 units with the fog
// thickening from 50 to 70: clear straight below, fogged towards the picture's corners, rings of
// equal fog around the middle (which corners 100 units away, each fully fogged, cannot give).
TEST_F(SceneRenderTest, TheGroundsFogFollowsTheDistanceToEachPointItShows) {
    eng::Settings::Set("render_fog_start", 50.0);
    eng::Settings::Set("render_fog_end", 70.0);
    Load(R"({"id": 1, "name": "Cam", "rotation": [90, 0, 0], "position": [0, 50, 0],
             "components": [{"type": "Camera", "fields": {"backgroundColor": [1, 1, 1, 1]}}]},
            {"id": 2, "name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "DirectionalLight", "fields": {"ambient": 0.5}}]},
            {"id": 3, "name": "Ground", "scale": [200, 1, 200],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "color": [0, 0, 1, 1]}}]})");
    const eng::Picture pic = Frame();
    const eng::Camera* camera = eng::Camera::Main();
    const glm::vec3 eye{0, 50, 0};
    const int litBlue = pic.At(270, 480).b;  // straight below, clear of the fog
    EXPECT_GT(litBlue, 200);
    int fogged = 0;
    for (int y = 20; y < 960; y += 94)
        for (int x = 10; x < 540; x += 74) {
            const eng::Ray ray = camera->ScreenPointToRay({x + 0.5f, 960 - 1 - y + 0.5f});
            const glm::vec3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
            const float fog = glm::clamp((glm::distance(ground, eye) - 50.0f) / 20.0f, 0.0f, 1.0f);
            fogged += fog > 0.2f ? 1 : 0;
            const auto p = pic.At(x, y);
            EXPECT_NEAR(p.r, 255 * fog, 3) << "at " << x << "," << y;
            EXPECT_NEAR(p.b, litBlue + (255 - litBlue) * fog, 3) << "at " << x << "," << y;
        }
    EXPECT_GT(fogged, 10) << "the corners of the picture lie in the fog";
}

TEST_F(SceneRenderTest, PlayingParticlesShowAndStoppedOnesDoNot) {
    // The burst is appended to the shared scene's object list, hence the leading comma.
    Load(std::string(kScene) + R"(,
      {"id": 9, "name": "Burst", "position": [-2, 1, 6], "components": [{"type": "ParticleEffect", "fields":
        {"count": 30, "speed": 0.4, "size": 0.5, "gravity": 0, "lifetime": 10, "playOnAwake": true,
         "color": [1, 0, 1, 1]}}]})");
    // Counts magenta among 21 x 21 samples around the burst's centre. The green limit matters: the
    // sky's red of about 127 and its full blue would pass the other two tests, but its green is
    // about 204.
    auto magentaNear = [&](const eng::Picture& pic) {
        const glm::ivec2 c = PixelOf({-2, 1, 6});
        int n = 0;
        for (int y = c.y - 30; y <= c.y + 30; y += 3)
            for (int x = c.x - 30; x <= c.x + 30; x += 3) {
                const auto p = pic.At(x, y);
                n += (p.r > 120 && p.b > 120 && p.g < 90) ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(magentaNear(Frame()), 20);
    // Each of the 30 particles counts as one shape on top of the ground and the car.
    EXPECT_EQ(renderer->LastShapeCount(), 2u + 30u);
    // The particles live for 10 seconds and the next frame is only 1/60 second later, so they
    // can't have run out by themselves: stopping must remove them at once.
    engine->Find("Burst")->GetComponent<eng::ParticleEffect>()->Stop();
    EXPECT_EQ(magentaNear(Frame()), 0);
}

// Round shapes small on the screen are drawn with fewer sides; one seen large keeps them all.
// Looking straight down on a cylinder's top 175 pixels across: between the corners of the
// 16-sided outline, just inside the circle, lies what only the 24-sided one covers.
TEST_F(SceneRenderTest, ARoundShapeSeenLargeKeepsItsSmoothOutline) {
    Load(R"({"id": 1, "name": "Cam", "rotation": [90, 0, 0], "position": [0, 10, 0],
             "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]},
            {"id": 2, "name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "DirectionalLight", "fields": {"ambient": 0}}]},
            {"id": 3, "name": "Drum", "scale": [4, 1, 4],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [1, 1, 0, 1]}}]})");
    const eng::Picture pic = Frame();
    const float radius = 2.0f * (1.0f - 0.012f);
    for (int corner = 0; corner < 16; ++corner) {
        const float a = glm::two_pi<float>() * (static_cast<float>(corner) + 0.5f) / 16.0f;
        const glm::ivec2 at = PixelOf({radius * std::cos(a), 0.5f, radius * std::sin(a)});
        EXPECT_TRUE(test::Near(pic.At(at.x, at.y), 1, 1, 0))
            << "between corners " << corner << " at " << at.x << "," << at.y;
    }
    const glm::ivec2 centre = PixelOf({0, 0.5f, 0}), rim = PixelOf({2, 0.5f, 0});
    EXPECT_GT(std::abs(rim.x - centre.x), 150) << "the drum is as large on the screen as meant";
}

TEST_F(SceneRenderTest, NoCameraShowsBlackAndDrawsNoShapes) {
    // The box has a renderer with default fields, so a count of 0 comes from the absent camera and
    // not from an empty scene.
    Load(R"({"id": 1, "name": "Box", "components": [{"type": "MeshRenderer"}]})");
    EXPECT_TRUE(test::Near(Frame().At(270, 480), 0, 0, 0, 2));
    EXPECT_EQ(renderer->LastShapeCount(), 0u);
}

TEST_F(SceneRenderTest, TextPixelsFillTheLabelsBoxAndNothingOutside) {
    Load(
        R"({"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]})");
    // This frame paints the black background; the label is then drawn over it by hand, so the
    // bright pixels can only be text.
    engine->Step(1.0f / 60.0f);
    eng::Font* font = renderer->UiFont();
    ASSERT_NE(font, nullptr);
    eng::TextStyle style;
    style.pixelHeight = 48;
    const eng::TextLayout layout = eng::LayoutText(*font, "Lv 12 关卡", {40, 60, 460, 60}, style);
    eng::UiPass& ui = renderer->Ui();
    // Text goes between Begin, which takes the screen size in pixels, and End; the picture is read
    // only after End.
    ui.Begin(540, 960);
    ui.Text(*font, layout, {1, 1, 1, 1});
    ui.End();
    const eng::Picture pic = eng::ReadFrame(540, 960);

    int inside = 0, outside = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            // Dim pixels at the soft edges of letters are ignored, and the box gets 2 pixels of
            // slack on the right.
            if (pic.At(x, y).r < 128) continue;
            (x >= 40 && x < 40 + layout.width + 2 && y >= 60 && y < 60 + layout.height) ? ++inside : ++outside;
        }
    EXPECT_GT(inside, 1000) << "glyph pixels in the label's box";
    EXPECT_EQ(outside, 0);
}

// A panel that paints the whole screen opaque hides the scene: it is not drawn at all. One
// that lets the scene through the least bit, or leaves a strip uncovered, keeps it.
TEST_F(SceneRenderTest, AnOpaqueFullScreenPanelLeavesTheSceneUndrawn) {
    Load(kScene);
    Load(R"({"id": 10, "name": "Canvas", "components": [{"type": "Canvas"}]},
            {"id": 11, "name": "Panel", "parent": 10, "components": [
              {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mSizeDelta": [0, 0]}},
              {"type": "Image", "fields": {"mColor": [0.9, 0.6, 0.1, 1]}}]})");
    auto* panel = engine->Find("Panel");
    auto* image = panel->GetComponent<eng::Image>();
    eng::Picture pic = Frame();
    EXPECT_EQ(renderer->LastShapeCount(), 0u) << "nothing of the scene is collected under the panel";
    EXPECT_TRUE(test::Near(pic.At(270, 900), 0.9f, 0.6f, 0.1f, 2)) << "the panel's colour, untouched";

    image->SetColor({0.9f, 0.6f, 0.1f, 0.98f});
    pic = Frame();
    EXPECT_EQ(renderer->LastShapeCount(), 2u) << "a see-through panel keeps the scene";
    panel->SetActive(false);
    Load(R"({"id": 20, "name": "Canvas 2", "components": [{"type": "Canvas"}]},
            {"id": 21, "name": "Short", "parent": 20, "components": [
              {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 0.98], "mSizeDelta": [0, 0]}},
              {"type": "Image", "fields": {"mColor": [0.9, 0.6, 0.1, 1]}}]})");
    pic = Frame();
    EXPECT_EQ(renderer->LastShapeCount(), 2u) << "a strip of the scene still shows";
}

}  // namespace
