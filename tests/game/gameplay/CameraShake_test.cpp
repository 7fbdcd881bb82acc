// The crash's camera shake: side to side, dying away, ending where it began.
#include "game/gameplay/CameraShake.h"

#include "engine/render/Camera.h"
#include "game/gameplay/MainCamera.h"
#include "tests/support/game/GameTest.h"

namespace {

class CameraShakeTest : public test::GameTest {};

TEST_F(CameraShakeTest, SwingsSidewaysAndEndsWhereItBegan) {
    Tovric::CameraShake::Start();  // no camera: nothing happens
    eng::SceneObject* cam = engine->CreateObject("Main Camera");
    cam->SetTag(Tovric::MainCamera::kTag);
    cam->AddComponent<eng::Camera>();
    cam->GetTransform().SetPosition({2, 10, -5});
    Tovric::CameraShake::Start();
    float widest = 0;
    // Thirty frames have to outlast the whole shake, because the check after the loop expects the
    // camera back at its starting x.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const glm::vec3 p = cam->GetTransform().Position();
        EXPECT_EQ(p.y, 10);
        EXPECT_EQ(p.z, -5) << "only sideways";
        // Distance is taken from the starting x of 2, so a swing to either side counts alike: x =
        // 1.9 and x = 2.1 both give 0.1.
        widest = std::max(widest, std::abs(p.x - 2));
    }
    // Frames sample a fading swing at intervals, so the widest sample may fall short of the full
    // amplitude.
    EXPECT_GT(widest, Tovric::CameraShake::kAmplitude * 0.4f);
    EXPECT_LE(widest, Tovric::CameraShake::kAmplitude);
    EXPECT_NEAR(cam->GetTransform().Position().x, 2, 1e-4);
}

}  // namespace
