// The camera's mapping between the world and the screen, which game code relies on in
// headless runs too (the screen keeps its portrait default there).
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/TestSupport.h"

namespace {

class CameraTest : public test::EngineTest {
protected:
    // The returned pointer is to a component on an object created in the fixture's engine, so the
    // tests use it without deleting it.
    eng::Camera* MakeCamera(const std::string& name, const glm::vec3& position, const glm::vec3& euler) {
        eng::SceneObject* o = engine->CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetEulerAngles(euler);
        return o->AddComponent<eng::Camera>();
    }
};

TEST_F(CameraTest, LeftHandedViewportMapping) {
    eng::Camera* cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    // Viewport x and y run from 0 to 1 with 0.5 at the centre, while z is the distance ahead in
    // world units and not a 0 to 1 depth: a point 10 ahead gives z = 10.
    const glm::vec3 ahead = cam->WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->WorldToViewportPoint({1, 0, 10}).x, 0.5f) << "+X is to the right";
    EXPECT_GT(cam->WorldToViewportPoint({0, 1, 10}).y, 0.5f) << "+Y is up";
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -10}).z, 0.0f) << "behind the camera";

    // The top edge of the view at distance d is d * tan(fov / 2) above the centre line.
    const float top = 10.0f * glm::tan(glm::radians(cam->fieldOfView / 2));
    // The field of view is the full vertical angle in degrees, hence the half in top; a 60 degree
    // view would put the edge at 10 * tan(30) = 5.77 units.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, top, 10}).y, 1.0f, 1e-4f);
    // The cast keeps the division in floating point; whole numbers would give 0 for a portrait
    // size.
    const float aspect = static_cast<float>(eng::Screen::kDefaultWidth) / eng::Screen::kDefaultHeight;
    EXPECT_NEAR(cam->WorldToViewportPoint({top * aspect, 0, 10}).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ScreensNarrowerThanNineBySixteenSeeTheSameWidthAndMoreHeight) {
    eng::Camera* cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
    const float tanHalf = glm::tan(glm::radians(cam->fieldOfView / 2));
    const float framed = static_cast<float>(eng::Screen::kDefaultWidth) / eng::Screen::kDefaultHeight;
    struct Shape {
        int width, height;
        bool narrower;
    };
    // The first shape is exactly 9:16 (0.5625) and counts as not narrower, so it pins the
    // boundary. The others have aspects of about 0.46, 0.33, 0.75 and 1.78.
    for (const Shape shape : {Shape{540, 960, false}, Shape{400, 867, true}, Shape{300, 900, true},
                              Shape{720, 960, false}, Shape{960, 540, false}}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
        // The camera was made before this call, so it has to follow the current screen size
        // instead of keeping the one it started with.
        eng::Screen::SetSize(shape.width, shape.height);
        const float aspect = static_cast<float>(shape.width) / shape.height;
        // The right edge of a 9:16 view at distance 10 ...
        const float edge = 10.0f * tanHalf * framed;
        const float across = cam->WorldToViewportPoint({edge, 0, 10}).x;
        // ... is the right edge of every narrower view; a wider one keeps the vertical angle.
        if (shape.narrower) {
            EXPECT_NEAR(across, 1.0f, 1e-4f);
            // Keeping the width on a narrower screen means opening the vertical angle: at 300x900
            // the view is 0.5625 / 0.3333 = 1.69 times as tall.
            EXPECT_GT(eng::Camera::VerticalAngle(cam->fieldOfView), cam->fieldOfView);
        } else {
            // With the vertical angle fixed, the 9:16 edge moves towards the centre as the view
            // widens: 720x960 gives 0.5 + 0.5 * 0.5625 / 0.75 = 0.875.
            EXPECT_NEAR(across, 0.5f + 0.5f * framed / aspect, 1e-4f);
            EXPECT_FLOAT_EQ(eng::Camera::VerticalAngle(cam->fieldOfView), cam->fieldOfView);
        }
        // Rays keep agreeing with the mapping at every shape.
        const glm::vec3 back = cam->ViewportToWorldPoint({0.9f, 0.2f, 10});
        EXPECT_NEAR(cam->WorldToViewportPoint(back).x, 0.9f, 1e-4f);
        EXPECT_NEAR(cam->WorldToViewportPoint(back).y, 0.2f, 1e-4f);
    }
    // The size is static state that outlives this test, so it is put back. The checks in the loop
    // are EXPECTs, which do not return early, so a failed one still leads here.
    eng::Screen::SetSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
}

TEST_F(CameraTest, RaysThroughTheScreenComeBackToTheSamePoint) {
    eng::Camera* cam = MakeCamera("cam", {2, 9, -9}, {38, 10, 0});
    for (const glm::vec2 pixel : {glm::vec2(270, 480), glm::vec2(10, 900), glm::vec2(530, 40)}) {
        const eng::Ray ray = cam->ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The pixel must come back whatever the depth along the ray; 25 is just one distance to
        // try. The turned, moved camera makes both its rotation and its position count.
        const glm::vec3 onScreen = cam->WorldToScreenPoint(ray.GetPoint(25.0f));
        EXPECT_NEAR(onScreen.x, pixel.x, 0.05f);
        EXPECT_NEAR(onScreen.y, pixel.y, 0.05f);
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    // With no usable camera the result is null, so callers have to allow for it.
    EXPECT_EQ(eng::Camera::Main(), nullptr);
    eng::Camera* plain = MakeCamera("plain", {}, {});
    EXPECT_EQ(eng::Camera::Main(), plain);
    eng::Camera* tagged = MakeCamera("tagged", {}, {});
    // The tag is set after the camera was added, so the lookup has to see later tag changes. The
    // untagged camera was made first, which shows that the tag outweighs creation order.
    tagged->GetObject()->SetTag("MainCamera");
    EXPECT_EQ(eng::Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(eng::Camera::Main(), plain);
    plain->GetObject()->SetActive(false);
    // An inactive object rules its camera out just as disabling the component does, and now
    // neither camera is left.
    EXPECT_EQ(eng::Camera::Main(), nullptr);
}

}  // namespace
