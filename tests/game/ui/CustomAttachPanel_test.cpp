// The snapping panel: let go after a drag, the item nearest the attach point lands on it.
#include "game/ui/CustomAttachPanel.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::CustomAttachPanel;

class CustomAttachPanelTest : public test::GameTest {
protected:
    // Three cards 300 canvas units apart (150 screen pixels) on a strip; the attach point is
    // in the middle of the screen.
    void Make(int cards = 3) {
        eng::SceneObject* canvas = uitest::MakeCanvas();
        eng::SceneObject* area = uitest::MakeImage(canvas, "Strip", {0, 0}, {1080, 600});
        panel = area->AddComponent<CustomAttachPanel>();
        panel->AttachPoint = uitest::MakeRect(canvas, "Attach", {0, 0}, {1, 1});
        panel->ContentRoot = uitest::MakeRect(area, "Content", {0, 0}, {900, 400});
        for (int i = 0; i < cards; ++i)
            panel->Contents.push_back(uitest::MakeRect(panel->ContentRoot->GetObject(), "Card" + std::to_string(i),
                                                       {-300.0f + 300.0f * i, 40}, {280, 380}));
        Frames(1);
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        auto t = std::make_shared<eng::InputTimeline>();
        t->Swipe(1, from, to, 6);
        eng::InputSystem::Current().AddBackend(t);
        Frames(30);
    }
    glm::vec3 ContentAt() const { return panel->ContentRoot->GetTransform().Position(); }
    CustomAttachPanel* panel = nullptr;
};

TEST_F(CustomAttachPanelTest, LettingGoSnapsTheNearestCardOntoTheAttachPointAlongXOnly) {
    Make();
    // 110 pixels left: card 2 (first at +150) is now 40 right of the middle, card 1 110 left.
    Drag({300, 480}, {190, 520});
    EXPECT_TRUE(eng::Log::Contains("dragging"));
    const glm::vec3 card2 = panel->Contents[2]->GetTransform().Position();
    EXPECT_NEAR(card2.x, 270, 0.01);
    EXPECT_NEAR(ContentAt().y, 480, 0.01) << "a horizontal panel never moves up or down";
}

TEST_F(CustomAttachPanelTest, WithoutHTheSnapAlsoLinesUpY) {
    Make();
    panel->h = false;
    Drag({270, 480}, {270, 420});
    EXPECT_NEAR(panel->Contents[1]->GetTransform().Position().x, 270, 0.01);
    EXPECT_NEAR(panel->Contents[1]->GetTransform().Position().y, 480, 0.01);
}

TEST_F(CustomAttachPanelTest, EmptyContentsIsAnErrorNamingTheObjectNotACrash) {
    Make(0);
    EXPECT_FALSE(panel->Snap());
    EXPECT_TRUE(eng::Log::Contains("CustomAttachPanel on 'Strip': Contents is empty"));
    Drag({300, 480}, {190, 480});
    EXPECT_NEAR(ContentAt().x, 160, 0.01) << "the content still follows the finger";
}

}  // namespace
