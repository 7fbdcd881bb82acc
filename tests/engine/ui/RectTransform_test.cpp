/*
 * Checks how anchors, pivot, size and anchored position turn into pixel rectangles beneath a
 * canvas that scales its reference size to the screen. Some tests build widgets in code through
 * the uitest helpers, others load a small scene file written to temporary assets. Most
 * expectations are ScreenRect values worked out by hand, with the origin at the bottom left and y
 * going up. At 540x960 one canvas unit is half a pixel, so sizes and offsets halve on the way to
 * the screen. The later tests move objects through their transforms or resize the screen, then run
 * a frame before reading the rectangles again.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace eng;

namespace {

class RectTransformTest : public test::EngineTest {};

// Compares corner and size separately within a thousandth, since the values pass through float
// scaling. The label tells which table row failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3) << what;
}

TEST_F(RectTransformTest, CanvasScalesTheReferenceSizeToTheScreen) {
    // With match 0 the width decides the scale: 540 / 1080 = 0.5. With match 1 the height does:
    // 2340 / 1920 = 1.21875. At 0.5 the result is the geometric mean of the two ratios, sqrt(1 *
    // 1.21875), about 1.104, and not their plain average of 1.109.
    const struct {
        glm::ivec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{540, 960}, 0.0f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
        {{1080, 2340}, 0.5f, std::sqrt(2340.0f / 1920.0f)},
    };
    UseTempAssets();
    for (const auto& c : cases) {
        // The old engine is destroyed before the next is built; assigning the new one directly
        // would have both alive for a moment.
        engine.reset();
        engine = std::make_unique<Engine>();
        // The size is set before the scene loads, because the scale is read straight after loading
        // with no frame run in between.
        Screen::SetSize(c.screen.x, c.screen.y);
        WriteAsset("scenes/Ui.json", R"({"objects": [{"id": 1, "components": [{"type": "Canvas",
            "fields": {"mMatchWidthOrHeight": )" +
                                         std::to_string(c.match) + "}}]}]}");
        SceneManager::LoadScene("scenes/Ui.json");
        auto* canvas = engine->FindObjectOfType<Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas covers the screen whatever the scale.
        ExpectRect(RectTransform::RectOf(canvas->GetObject()),
                   Rect{-glm::vec2(c.screen) / c.scale * 0.5f, glm::vec2(c.screen) / c.scale}, "canvas rect");
    }
}

TEST_F(RectTransformTest, ScreenRectFollowsAnchorsPivotSizeAndPosition) {
    // 540x960 screen: half the reference size.
    const struct {
        // Sizes and positions are in canvas units, the expected rectangle in pixels as corner and
        // size. For "top-left corner" the anchor is (0, 960), the offset (20, -20) becomes (10,
        // -10), and the pivot (0, 1) hangs the 50 pixel square down from (10, 950), so its corner
        // is (10, 900). For "bottom bar" the anchors span the width, so -40 is added to it: 540 -
        // 20 = 520.
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, size, position;
        Rect screen;
    } cases[] = {
        {"centred", {0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {200, 100}, {0, 0}, {{220, 455}, {100, 50}}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 100}, {20, -20}, {{10, 900}, {50, 50}}},
        {"full screen", {0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}, {0, 0}, {{0, 0}, {540, 960}}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5, 0}, {-40, 200}, {0, 10}, {{10, 5}, {520, 100}}},
        {"right half", {0.5, 0}, {1, 1}, {1, 0.5}, {0, 0}, {0, 0}, {{270, 0}, {270, 960}}},
    };
    SceneObject* canvas = uitest::MakeCanvas();
    for (const auto& c : cases) {
        auto* r = CreateObject(c.what, canvas)->AddComponent<RectTransform>();
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.size);
        r->SetAnchoredPosition(c.position);
        ExpectRect(r->ScreenRect(), c.screen, c.what);
        EXPECT_NEAR(r->AnchoredPosition().x, c.position.x, 1e-4) << c.what;
    }
}

TEST_F(RectTransformTest, ImageOnTheCanvasItselfCoversTheScreen) {
    SceneObject* canvas = uitest::MakeCanvas();
    canvas->AddComponent<Image>();
    ExpectRect(canvas->GetComponent<RectTransform>()->ScreenRect(), Rect{{0, 0}, {540, 960}}, "canvas image");
    Frames(1);
    // The point is 5 pixels from the left and top edges, so the hit shows that the canvas image
    // reaches into the corner and catches the pointer there.
    EXPECT_EQ(EventSystem::Raycast({5, 955}), canvas);
}

TEST_F(RectTransformTest, ChildIsPlacedInItsParentsRectangleAndScale) {
    SceneObject* canvas = uitest::MakeCanvas();
    RectTransform* panel = uitest::MakeRect(canvas, "panel", {200, 0}, {400, 400});
    // The local scale multiplies with the canvas scale: 400 units * 0.5 * 0.5 = 100 pixels.
    panel->GetTransform().SetLocalScale(glm::vec3(0.5f));
    auto* badge = CreateObject("badge", panel->GetObject())->AddComponent<RectTransform>();
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({100, 100});
    badge->SetAnchoredPosition({0, 0});
    // The panel covers 200x200 canvas units around (200, 0) from the middle: its top-right
    // corner is at (300, 100), i.e. (420, 530) on the 540x960 screen.
    ExpectRect(panel->ScreenRect(), Rect{{320, 430}, {100, 100}}, "panel");
    // The badge inherits the panel's scale, so 100 units become 25 pixels. Anchor and pivot are
    // both (1, 1), which pins its top-right corner to the panel's at (420, 530).
    ExpectRect(badge->ScreenRect(), Rect{{395, 505}, {25, 25}}, "badge");
    // World positions under a canvas are screen pixels.
    const glm::vec3 corner = badge->GetTransform().Position();
    EXPECT_NEAR(corner.x, 420, 1e-3);
    EXPECT_NEAR(corner.y, 530, 1e-3);
}

TEST_F(RectTransformTest, ResizedScreenKeepsAnchoredPositionsAndMovesMadeByCode) {
    SceneObject* canvas = uitest::MakeCanvas();
    auto* corner = CreateObject("corner", canvas)->AddComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* moved = uitest::MakeRect(canvas, "moved", {0, 0}, {100, 100});
    Frames(1);
    // A tween moving the object's transform moves the widget.
    moved->GetTransform().SetLocalPosition(moved->GetTransform().LocalPosition() + glm::vec3(30, 0, 0));

    // The canvas scale goes from 0.5 to 1 here, so the offsets of 10 and 30 units below are also
    // 10 and 30 pixels.
    Screen::SetSize(1080, 2400);
    Frames(1);
    const Rect c = corner->ScreenRect();
    EXPECT_NEAR(c.Max().x, 1080 - 10, 1e-3);
    EXPECT_NEAR(c.Max().y, 2400 - 10, 1e-3);
    // The move made through the transform has become part of the anchored position, which is why
    // it survives the new layout.
    EXPECT_NEAR(moved->AnchoredPosition().x, 30, 1e-3);
    EXPECT_NEAR(moved->ScreenRect().Center().x, 540 + 30, 1e-3);
}

// The shape of the result panel's flying coins: a copy of a hidden template, placed at a
// marker's world position by code before it ever runs, must stay there.
TEST_F(RectTransformTest, SceneFileRectanglesAndCopiesPlacedByCode) {
    UseTempAssets();
    WriteAsset("scenes/Ui.json", R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
      {"id": 2, "name": "Panel", "parent": 1, "components": [{"type": "RectTransform",
        "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mSizeDelta": [0, 0]}}]},
      {"id": 3, "name": "From", "parent": 2, "position": [200, -300, 0], "components": [{"type": "RectTransform",
        "fields": {"mAnchorMin": [0, 1], "mAnchorMax": [0, 1], "mSizeDelta": [10, 10]}}]},
      {"id": 4, "name": "Coin", "parent": 2, "active": false, "components": [{"type": "Image"},
        {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [0, 0], "mSizeDelta": [80, 80],
                                             "mAnchoredPosition": [100, 100]}}]}
    ]})");
    SceneManager::LoadScene("scenes/Ui.json");
    SceneObject* from = engine->Find("From");
    // The anchor is the panel's top-left corner, (0, 960) in pixels; (200, -300) units add (100,
    // -150), giving (100, 810).
    EXPECT_EQ(from->GetComponent<RectTransform>()->ScreenRect().Center(), glm::vec2(100, 810))
        << "the object's position is the anchored position when the file gives none";
    SceneObject* coinTemplate = from->Parent()->FindChild("Coin");  // inactive: Find would skip it
    // Anchored at the bottom left, 100 units put the centre at (50, 50), and 80 units make it 40
    // pixels wide.
    ExpectRect(coinTemplate->GetComponent<RectTransform>()->ScreenRect(), Rect{{30, 30}, {40, 40}}, "template");

    SceneObject* coin = Instantiate(coinTemplate, coinTemplate->Parent());
    // The copy is placed while still inactive. If its first active frame went back to the
    // template's anchored position, the centre would be at (50, 50) and not at the marker.
    coin->GetTransform().SetPosition(from->GetTransform().Position());
    coin->SetActive(true);
    Frames(1);
    EXPECT_EQ(coin->GetComponent<RectTransform>()->ScreenRect().Center(), glm::vec2(100, 810));
}

}  // namespace
