// SmoothMove and SmoothRotate: the hold before a drag takes over, two fingers, the limits.
#include <glm/gtc/quaternion.hpp>

#include "engine/input/InputSystem.h"
#include "game/behaviours/SmoothMove.h"
#include "game/behaviours/SmoothRotate.h"
#include "tests/support/game/GameTest.h"

namespace {

using eng::InputEvent;
using Tovric::ActionAxis;
using Tovric::SmoothMove;
using Tovric::SmoothRotate;

// Raw mouse and touch events are pushed into the input system, and frames are run so that
// SmoothMove and SmoothRotate can respond to them. An event takes effect only in a later Frames
// call, so the helpers alternate pushing and running, and the number of frames a button is held
// decides whether a drag counts. Speeds are chosen to keep the arithmetic simple: one kStep a
// frame is a movement of 2, well under the axis limit of 10.
class DragBehavioursTest : public test::GameTest {
protected:
    // The mouse axes are a tenth of the pixels moved: 20 pixels a frame is a movement of 2.
    static constexpr float kStep = 20;

    SmoothMove* MakeMove(float startX = 0) {
        eng::SceneObject* o = eng::CreateObject("Slide");
        // The position is set before the component is added, so the component finds startX in
        // place from its first frame.
        o->GetTransform().SetLocalPosition({startX, 0, 0});
        auto* m = o->AddComponent<SmoothMove>();
        m->mMoveSpeed = 0.1f;
        m->mMaxAxisSpeed = 10;
        m->mLerpSpeed = 0;  // no slowing down: whatever speed a drag leaves, the object keeps
        Frames(1);
        return m;
    }
    void Push(const InputEvent& e) { eng::InputSystem::Current().Push(e); }
    // The mouse goes down, moves `frames` times by `dy` pixels (one move a frame) and lifts.
    void MouseDrag(int frames, float dy) {
        // The button is held for one frame more than `frames`, because the last move needs a frame
        // of its own before the lift is pushed. MouseDrag(2, kStep) is thus held for three frames,
        // and the lift is handled in a fourth.
        glm::vec2 p{270, 480};
        Push(InputEvent::MouseDown(0, p));
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            p.y += dy;
            Push(InputEvent::MouseMove(p));
        }
        Frames(1);
        Push(InputEvent::MouseUp(0, p));
        Frames(1);
    }
    static float X(const eng::Component* c) { return c->GetTransform().LocalPosition().x; }
};

TEST_F(DragBehavioursTest, ADragShorterThanFourFramesMovesNothingAndALongerOneDoes) {
    SmoothMove* m = MakeMove();
    MouseDrag(2, kStep);  // held in three frames
    Frames(20);
    EXPECT_FLOAT_EQ(X(m), 0) << "a short drag neither moves nor sets the object coasting";
    EXPECT_FLOAT_EQ(m->mHoldTimer, 0) << "released";

    // Held for six frames, so it passes the hold and leaves a speed behind. Coasting then adds 2 *
    // 0.1 = 0.2 units a frame, or 2 units over the ten frames below.
    MouseDrag(5, kStep);
    const float afterDrag = X(m);
    EXPECT_GT(afterDrag, 0);
    Frames(10);
    EXPECT_NEAR(X(m), afterDrag + 10 * 2 * 0.1f, 1e-4) << "it coasts at the last speed with no slowing down";
}

TEST_F(DragBehavioursTest, AtItsMaximumSmoothMoveIgnoresAPositiveDragAndTakesANegativeOne) {
    // The test sets no limits, so the 3 relies on the component's default maximum. Both drags
    // outlast the hold, which leaves the limit as the only reason for the first to do nothing.
    SmoothMove* m = MakeMove(3);
    MouseDrag(8, kStep);
    Frames(5);
    EXPECT_FLOAT_EQ(X(m), 3);
    MouseDrag(8, -kStep);
    EXPECT_LT(X(m), 3);
}

TEST_F(DragBehavioursTest, ASecondFingerStopsBothUntilEveryFingerIsLifted) {
    SmoothMove* m = MakeMove();
    eng::SceneObject* wheel = eng::CreateObject("Wheel");
    auto* r = eng::CreateObject("Rotator")->AddComponent<SmoothRotate>();
    r->mTarget = wheel;
    r->mMoveSpeed = 1;
    r->mMaxAxisSpeed = 10;
    r->OnStartRotate();

    glm::vec2 p{270, 480};
    Push(InputEvent::TouchDown(0, p));
    // Drags the first finger on from wherever it last was, since p is captured by reference, and
    // never lifts it. The closing frame lets the last move be handled.
    auto move = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            p.y += kStep;
            Push(InputEvent::TouchMove(0, p));
        }
        Frames(1);
    };
    move(6);
    // Both must really be moving here, or the zero speeds checked below would prove nothing.
    ASSERT_GT(m->mSpeed, 0);
    ASSERT_GT(r->mSpeed, 0);
    Push(InputEvent::TouchDown(1, {100, 100}));
    move(1);
    EXPECT_EQ(m->mSpeed, 0);
    EXPECT_EQ(r->mSpeed, 0);
    const float x = X(m);
    const glm::quat turn = wheel->GetTransform().LocalRotation();

    Push(InputEvent::TouchUp(1, {100, 100}));
    // Six more steps would be long enough to start a new drag, so standing still shows that
    // lifting only the second finger does not end the block.
    move(6);  // the first finger still drags
    EXPECT_FLOAT_EQ(X(m), x);
    EXPECT_EQ(wheel->GetTransform().LocalRotation(), turn);

    Push(InputEvent::TouchUp(0, p));
    Frames(10);
    EXPECT_FLOAT_EQ(X(m), x) << "stopped, not coasting";
    MouseDrag(6, kStep);
    EXPECT_GT(X(m), x) << "with every finger lifted a new drag works again";
}

TEST_F(DragBehavioursTest, SmoothRotateTurnsOnlyAfterOnStartRotateAndStopsTurningOnRelease) {
    eng::SceneObject* wheel = eng::CreateObject("Wheel");
    auto* r = eng::CreateObject("Rotator")->AddComponent<SmoothRotate>();
    r->mTarget = wheel;
    r->mMoveSpeed = 1;
    r->mMaxAxisSpeed = 10;
    r->mMoveAxis = ActionAxis::y;
    r->mLerpSpeed = 60;  // stops within a frame once let go
    Frames(1);
    MouseDrag(8, kStep);
    EXPECT_EQ(wheel->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)) << "no touch area started it";

    r->OnStartRotate();
    // Held for nine frames: the first three are the hold, and the other six turn the wheel by 2 *
    // mMoveSpeed = 2 degrees each, 12 in all.
    MouseDrag(8, kStep);
    EXPECT_FALSE(r->mIsStartRotate) << "the release ends the turn";
    const float turned = glm::degrees(glm::angle(wheel->GetTransform().LocalRotation()));
    EXPECT_NEAR(turned, 2.0f * 6, 0.05f) << "2 degrees in each of the six frames held past the third";
    // The angle of a quaternion carries no sign, so the axis is checked too: a turn the other way
    // would give a y of -1.
    EXPECT_NEAR(glm::axis(wheel->GetTransform().LocalRotation()).y, 1, 1e-4);
}

}  // namespace
