#include "game/gameplay/CameraFollower.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/gameplay/MainCamera.h"
#include "game/gameplay/PlayerController.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::CameraFollower;

// A camera at the origin looking along +Z and a head 10 units ahead of it, raised so that it
// appears `viewportOffset` above the view's centre.
class CameraFollowerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        camera = engine->CreateObject("Main Camera");
        camera->SetTag(Tovric::MainCamera::kTag);
        // A lens other than the default, so the follower is seen to use the level's own.
        camera->AddComponent<eng::Camera>()->fieldOfView = 40.0f;
        follower = engine->CreateObject("Follower")->AddComponent<CameraFollower>();
    }
    Tovric::TrainNodeHead* Head(float viewportOffset) {
        const float tanHalf = std::tan(glm::radians(camera->GetComponent<eng::Camera>()->fieldOfView) / 2);
        eng::SceneObject* o = engine->CreateObject("Head");
        o->GetTransform().SetPosition({0, 2 * viewportOffset * tanHalf * 10, 10});
        return o->AddComponent<Tovric::TrainNodeHead>();
    }

    eng::SceneObject* camera = nullptr;
    CameraFollower* follower = nullptr;
};

TEST_F(CameraFollowerTest, AHeadOffCentreMovesTheCameraUpByTheOffsetTimesTheSpeedEachFrame) {
    follower->head = Head(0.1f);
    Frames(1);
    EXPECT_NEAR(0.1f * 3, camera->GetTransform().Position().y, 1e-4f);
    EXPECT_EQ(0.0f, camera->GetTransform().Position().z);
}

TEST_F(CameraFollowerTest, AHeadWithinTheDeadZoneLeavesTheCameraAlone) {
    for (float offset : {0.009f, 0.011f}) {
        camera->GetTransform().SetPosition(glm::vec3(0));
        follower->head = Head(offset);
        Frames(1);
        EXPECT_EQ(offset > 0.01f, camera->GetTransform().Position().y != 0.0f) << offset;
    }
}

TEST_F(CameraFollowerTest, BeforeTheTrainExistsItKeepsLookingForTheHead) {
    Frames(3);
    EXPECT_FALSE(follower->head);
    EXPECT_EQ(camera, follower->mainCamera.Get());
    auto* controller = engine->CreateObject("Controller")->AddComponent<Tovric::PlayerController>();
    controller->SetEnabled(false);  // no track: only its head matters here
    controller->mTrainHead = Head(0.2f);
    Frames(1);
    EXPECT_EQ(controller->mTrainHead.Get(), follower->head.Get());
    EXPECT_GT(camera->GetTransform().Position().y, 0.0f);
}

}  // namespace
