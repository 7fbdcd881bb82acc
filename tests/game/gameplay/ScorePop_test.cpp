// The "+N" over a collected pickup: where it shows, what it says, and that it goes.
#include "game/gameplay/ScorePop.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/game/GameTest.h"

namespace {

class ScorePopTest : public test::GameTest {
protected:
    eng::SceneObject* Pops() { return engine->Find(Tovric::ScorePop::kCanvasName); }
};

TEST_F(ScorePopTest, RisesOverThePickupFadesAndGoes) {
    Tovric::ScorePop::Show(5, {0, 0, 10});
    EXPECT_EQ(Pops(), nullptr) << "no camera, nothing to see";

    engine->CreateObject("Cam")->AddComponent<eng::Camera>();
    Tovric::ScorePop::Show(5, {0, 0, 10});
    Tovric::ScorePop::Show(3, {0, 0, -10});  // behind the camera
    ASSERT_NE(Pops(), nullptr);
    ASSERT_EQ(Pops()->Children().size(), 1u);
    eng::SceneObject* pop = Pops()->Children()[0];
    const auto* text = pop->GetComponent<eng::Text>();
    EXPECT_EQ(text->GetText(), "+5");
    EXPECT_FALSE(text->RaycastTarget());
    const float startY = pop->GetTransform().Position().y;
    EXPECT_NEAR(pop->GetTransform().Position().x, eng::Screen::Width() / 2.0f, 1) << "over the pickup";
    Frames(20);
    EXPECT_GT(pop->GetTransform().Position().y, startY + 10) << "it rises";
    Frames(15);
    EXPECT_LT(text->Color().a, 0.5f) << "and fades";
    Frames(30);
    EXPECT_TRUE(Pops()->Children().empty()) << "and is gone";
}

}  // namespace
