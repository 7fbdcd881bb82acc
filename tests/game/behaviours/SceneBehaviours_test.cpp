// The small scene behaviours: spin, pulse, look-at, self-destruction, animator triggers, taps
// on 3D objects and the debug markers.
#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/tween/Tween.h"
#include "game/behaviours/AnimatorGroupTrigger.h"
#include "game/behaviours/DestorySelf.h"
#include "game/behaviours/DrawArrow.h"
#include "game/behaviours/DrawShpere.h"
#include "game/behaviours/LookAtSomthing.h"
#include "game/behaviours/RayCastChecker.h"
#include "game/behaviours/RayCastItem.h"
#include "game/behaviours/RotateSelf.h"
#include "game/behaviours/ScaleLoop.h"
#include "tests/support/game/GameTest.h"

namespace {

using namespace Tovric;

// Small behaviours are each put on bare objects built in code, run for an exact number of frames
// at 60 a second, and compared with values worked out by hand. Objects start at the origin,
// unrotated and facing along z, unless a test moves them. The tap tests have a fixture of their
// own, which adds a camera and a checker, plays taps through the input system and gathers the
// names of the clicked items.
class SceneBehavioursTest : public test::GameTest {
protected:
    void TearDown() override {
        // The debug view is a static switch that would outlast the test. Turning it off here also
        // covers a test that a failed ASSERT ends early.
        eng::DebugDraw::SetEnabled(false);
        GameTest::TearDown();
    }
};

TEST_F(SceneBehavioursTest, DestorySelfGoesInTheFirstFrameAtOrPastItsDelay) {
    eng::SceneObject* o = eng::CreateObject("Sparks");
    o->AddComponent<DestorySelf>();
    // The reference turns false once the object is destroyed, whereas the raw pointer would be
    // left dangling, so only the reference may be used after the frames have run.
    eng::Ref<eng::SceneObject> ref(o);
    Frames(299);
    EXPECT_TRUE(ref) << "4.983 s";
    Frames(1);
    EXPECT_FALSE(ref) << "5 s: the 300th frame";
}

TEST_F(SceneBehavioursTest, RotateSelfSpinsAndScaleLoopPulsesForEver) {
    eng::SceneObject* coin = eng::CreateObject("Coin");
    coin->AddComponent<RotateSelf>()->mSpeed = {0, 90, 0};
    eng::SceneObject* button = eng::CreateObject("Start");
    auto* pulse = button->AddComponent<ScaleLoop>();
    pulse->mScale = 1.2f;
    pulse->mTime = 0.5f;
    // The pulse starts with the first frame's Start and moves from the frame after.
    Frames(31);
    // 31 frames at 90 / 60 = 1.5 degrees each make 46.5. The pulse begins a frame later, so it has
    // moved for 30 frames, exactly its 0.5 s way up.
    EXPECT_NEAR(coin->GetTransform().LocalEulerAngles().y, 46.5f, 0.01) << "90 degrees a second for 31 frames";
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.2f, 0.01) << "the top of the pulse after 0.5 s";
    // The way down takes another 30 frames, so a whole loop is 60 frames and the 600 below end at
    // the same point of the pulse.
    Frames(30);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 0.01);
    Frames(600);
    EXPECT_TRUE(eng::Tween::PlayingCount() > 0) << "still pulsing after ten seconds";
    EXPECT_NEAR(button->GetTransform().LocalScale().y, 1.0f, 0.01) << "in step: ten whole loops";
}

TEST_F(SceneBehavioursTest, LookAtSomthingFacesItsTarget) {
    eng::SceneObject* eye = eng::CreateObject("Eye");
    eng::SceneObject* target = eng::CreateObject("Target");
    target->GetTransform().SetPosition({5, 0, 5});
    eye->AddComponent<LookAtSomthing>()->mTarget = target;
    Frames(1);
    const glm::vec3 f = eye->GetTransform().Forward();
    // From the origin to (5, 0, 5) the direction is (1, 0, 1) divided by the square root of 2,
    // which gives 0.7071 on both axes.
    EXPECT_NEAR(f.x, 0.7071f, 1e-4);
    EXPECT_NEAR(f.z, 0.7071f, 1e-4);
}

TEST_F(SceneBehavioursTest, AnimatorGroupTriggerHidesTheMemberShownAndShowsTheNewOne) {
    auto* tabs = eng::CreateObject("Tabs")->AddComponent<AnimatorGroupTrigger>();
    auto* first = eng::CreateObject("First")->AddComponent<eng::Animator>();
    auto* second = eng::CreateObject("Second")->AddComponent<eng::Animator>();
    // Marks the first animator as the member now shown, so the click has something to hide.
    tabs->mAnimator = first;
    tabs->OnClickTriggerAnimator(second);
    // No frame runs after the click, so the triggers are read just as the call left them.
    EXPECT_TRUE(first->IsTriggerSet("Hide"));
    EXPECT_FALSE(first->IsTriggerSet("Show"));
    EXPECT_TRUE(second->IsTriggerSet("Show"));
    EXPECT_EQ(tabs->mAnimator.Get(), second);
}

// The camera is left at the origin looking along z, so a box at (0, 0, 10) lies under the middle
// of the screen. Every click appends to `clicked`, which keeps order and repeats, so a tap that
// clicked twice would be noticed.
class RayCastCheckerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::SceneObject* cam = eng::CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>();
        eng::CreateObject("Checker")->AddComponent<RayCastChecker>();
    }
    // A unit box straight ahead of the camera at the middle of the screen, or off to the right.
    eng::SceneObject* Box(const std::string& name, glm::vec3 at) {
        eng::SceneObject* o = eng::CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<eng::BoxCollider>();
        return o;
    }
    RayCastItem* Item(eng::SceneObject* o, const std::string& name) {
        auto* item = o->AddComponent<RayCastItem>();
        item->mItemName = name;
        // The item's name is recorded as the callback receives it, which also checks that the
        // right name is handed over.
        item->mOnClickAction.AddListener([this](std::string n) { clicked.push_back(n); });
        return item;
    }
    void Tap(glm::vec2 p, eng::InputTimeline::Pointer pointer = eng::InputTimeline::Pointer::Touch) {
        auto t = std::make_shared<eng::InputTimeline>();
        t->Tap(1, p, 1, pointer);
        eng::InputSystem::Current().AddBackend(t);
        // Enough frames for both the press and the release to be handled, so callers can check
        // `clicked` straight away.
        Frames(4);
    }
    std::vector<std::string> clicked;
};

TEST_F(RayCastCheckerTest, ATapOnAnItemClicksItOnceByFingerOrMouse) {
    Item(Box("Chest", {0, 0, 10}), "chest");
    // The middle of the default 540 by 960 screen. One entry per tap is expected, so press and
    // release must not each count as a click.
    Tap({270, 480});
    Tap({270, 480}, eng::InputTimeline::Pointer::Mouse);
    EXPECT_EQ(clicked, (std::vector<std::string>{"chest", "chest"}));
}

TEST_F(RayCastCheckerTest, ATapOnEmptySpaceOrOnAColliderWithoutAnItemDoesNothing) {
    Box("Rock", {0, 0, 10});
    // The ray meets the rock first, and a collider without an item must stop it: the chest behind
    // may not be clicked through the rock.
    Item(Box("Chest", {0, 0, 20}), "chest");  // behind the rock
    Item(Box("Far", {40, 0, 10}), "far");     // off the screen's middle
    Tap({270, 480});
    Tap({20, 900});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(SceneBehavioursTest, DebugMarkersDrawOnlyWhileTheDebugViewIsOn) {
    eng::SceneObject* o = eng::CreateObject("Marker");
    o->GetTransform().SetPosition({1, 2, 3});
    o->AddComponent<DrawArrow>()->mSize = 0.25f;
    o->AddComponent<DrawShpere>()->mRadius = 2;
    // A frame with the view off comes first, to show that the markers add nothing by themselves.
    Frames(1);
    EXPECT_TRUE(eng::DebugDraw::Pending().empty());

    eng::DebugDraw::SetEnabled(true);
    Frames(1);
    const auto& shapes = eng::DebugDraw::Pending();
    // An ASSERT, because the checks below index the list. DrawArrow adds two shapes, a sphere of
    // radius mSize and an arrow, and DrawShpere adds one, in the order the components were added.
    ASSERT_EQ(shapes.size(), 3u);
    using Kind = eng::DebugShape::Kind;
    EXPECT_EQ(shapes[0].kind, Kind::WireSphere);
    EXPECT_FLOAT_EQ(shapes[0].radius, 0.25f);
    EXPECT_EQ(shapes[1].kind, Kind::Arrow);
    // The object is not rotated, so forward is along z and the arrow runs from (1, 2, 3) to (1, 2,
    // 4).
    EXPECT_EQ(shapes[1].b, glm::vec3(1, 2, 4)) << "one unit along forward";
    EXPECT_EQ(shapes[2].kind, Kind::WireSphere);
    EXPECT_FLOAT_EQ(shapes[2].radius, 2);
    EXPECT_EQ(shapes[2].a, glm::vec3(1, 2, 3));
    EXPECT_EQ(shapes[0].color, glm::vec4(1, 0, 0, 1)) << "red by default";
}

}  // namespace
