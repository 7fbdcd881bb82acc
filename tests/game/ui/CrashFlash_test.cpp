// The crash has to be seen although the fail panel opens in the same frame and covers most of
// the level: a red flush of the screen and a star at the head car, drawn over the panel, gone
// again a moment later; the panel itself opens as it always did.
#include "game/ui/CrashFlash.h"

#include "engine/render/Camera.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/ui/BattleResultPanel.h"
#include "tests/game/BootedGame.h"

namespace {

class CrashFlashTest : public test::BootedGame {
protected:
    Tovric::CrashFlash& Flash() { return *engine->FindObjectOfType<Tovric::CrashFlash>(); }
    void Crash() {
        Tovric::PlayerController* controller = Tovric::PlayerController::mInstance.Get();
        ASSERT_NE(controller, nullptr);
        controller->OnCrash();
    }
};

TEST_F(CrashFlashTest, ACrashFlashesOverTheFailPanelAtTheHeadAndFadesAway) {
    Boot();
    EXPECT_FALSE(Flash().Playing()) << "nothing before a crash";
    EXPECT_FALSE(Shown(Flash().mTint));
    Crash();
    EXPECT_TRUE(Shown(Ui().failPanel)) << "the panel still opens in the frame of the crash";
    Frames(1);
    ASSERT_TRUE(Flash().Playing());
    EXPECT_TRUE(Shown(Flash().mTint));
    EXPECT_TRUE(Shown(Flash().mBurst));
    EXPECT_GT(Flash().mTint->Color().a, 0.2f) << "a flush that can be seen";

    // Over the panel: later on the same canvas than the fail panel.
    const eng::SceneObject* canvas = Ui().failPanel->GetObject()->Parent();
    const auto& order = canvas->Children();
    const auto at = [&](const eng::SceneObject* o) { return std::find(order.begin(), order.end(), o) - order.begin(); };
    EXPECT_GT(at(Flash().GetObject()), at(Ui().failPanel->GetObject()));

    const glm::vec3 head = eng::Camera::Main()->WorldToScreenPoint(
        Tovric::PlayerController::mInstance.Get()->mTrainHead->GetTransform().Position());
    const glm::vec3 burst = Flash().mBurst->GetTransform().Position();
    // Where the head stood at the crash; the camera has begun its shake since, by a few pixels.
    EXPECT_NEAR(burst.x, head.x, 20.0f) << "the star stands on the head car";
    EXPECT_NEAR(burst.y, head.y, 20.0f);

    Seconds(Tovric::CrashFlash::kSeconds + 0.1f);
    EXPECT_FALSE(Flash().Playing());
    EXPECT_FALSE(Shown(Flash().mTint)) << "the panel is left clear";
    EXPECT_FALSE(Shown(Flash().mBurst));
    EXPECT_TRUE(Shown(Ui().failPanel));
}

}  // namespace
