// Presses on panels and drags that widgets take are theirs: a swipe detector behind the UI lets
// them be, while a swipe over nothing, or one that starts on a button, still counts.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/SwipeDetector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace eng;

namespace {

// On the 540x960 screen (canvas scale 0.5): a panel over the top quarter, a button below it,
// and a pager over the bottom quarter; the middle is bare.
class PointerClaimTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        SceneObject* canvas = uitest::MakeCanvas();
        uitest::MakeImage(canvas, "Panel", {0, 720}, {1080, 480});
        uitest::MakeImage(canvas, "Button", {0, 300}, {600, 200})->AddComponent<Button>();
        SceneObject* pager = uitest::MakeImage(canvas, "Pager", {0, -720}, {1080, 480});
        RectTransform* content = uitest::MakeRect(pager, "Content", {0, 0}, {0, 0});
        content->SetAnchors({0, 0}, {1, 1});
        for (int i = 0; i < 2; ++i) uitest::MakeRect(content->GetObject(), "Page" + std::to_string(i), {0, 0}, {0, 0});
        snap = pager->AddComponent<ScrollSnap>();
        snap->SetContent(content);
        detector = CreateObject("Swipes")->AddComponent<SwipeDetector>();
        detector->OnSwipe(SwipeDirection::All).AddListener([this] { ++swipes; });
        Frames(1);
    }
    void Swipe(glm::vec2 from, glm::vec2 to, bool mouse) {
        auto t = std::make_shared<InputTimeline>();
        t->Swipe(1, from, to, 6, mouse ? InputTimeline::Pointer::Mouse : InputTimeline::Pointer::Touch);
        InputSystem::Current().AddBackend(t);
        Frames(10);
    }
    ScrollSnap* snap = nullptr;
    SwipeDetector* detector = nullptr;
    int swipes = 0;
};

TEST_F(PointerClaimTest, OnlySwipesOverNothingOrFromAButtonReachTheDetector) {
    const struct {
        const char* where;
        glm::vec2 from, to;
        bool counts;
    } cases[] = {
        {"bare middle", {100, 480}, {400, 480}, true},
        {"from the button", {200, 630}, {480, 630}, true},
        {"on the panel", {100, 850}, {400, 850}, false},
        {"from the bare middle onto the panel", {270, 400}, {270, 850}, true},
        {"from the panel onto the bare middle", {270, 850}, {270, 400}, false},
    };
    for (bool mouse : {false, true})
        for (const auto& c : cases) {
            swipes = 0;
            Swipe(c.from, c.to, mouse);
            EXPECT_EQ(swipes, c.counts ? 1 : 0) << c.where << (mouse ? " (mouse)" : " (finger)");
        }
}

TEST_F(PointerClaimTest, ADragOfThePagerTurnsThePageAndIsNoSwipe) {
    for (bool mouse : {false, true}) {
        swipes = 0;
        const int page = snap->TargetPage();
        Swipe(mouse ? glm::vec2{100, 120} : glm::vec2{450, 120}, mouse ? glm::vec2{450, 120} : glm::vec2{100, 120},
              mouse);
        EXPECT_NE(snap->TargetPage(), page) << (mouse ? "mouse" : "finger");
        EXPECT_EQ(swipes, 0) << (mouse ? "mouse" : "finger");
        EXPECT_EQ(detector->LastDirection(), SwipeDirection::None);
    }
}

}  // namespace
