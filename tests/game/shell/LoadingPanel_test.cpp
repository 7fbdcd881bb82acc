// The loading overlay: its three views, the caption and the animated bar.
#include "game/shell/LoadingPanel.h"

#include "engine/tween/Tween.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::LoadingPanel;
using Tovric::LoadingSubType;

// Builds the overlay by hand: the panel on the root, with the progress, circle and no-video views
// as its children, and the bar and caption inside the progress view. The panel's references are
// filled in here, since no scene file does it.
class LoadingPanelTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::SceneObject* root = engine->CreateObject("LoadingPanel");
        auto child = [&](const char* name) { return engine->CreateObject(name, root); };
        eng::SceneObject* progress = child("Progress");
        panel = root->AddComponent<LoadingPanel>();
        panel->mProgressRoot = progress;
        panel->mProgressBar = engine->CreateObject("Bar", progress)->AddComponent<eng::Image>();
        panel->mProgressText = engine->CreateObject("Caption", progress)->AddComponent<eng::Text>();
        panel->mCircleRoot = child("Circle");
        panel->mNoVideoRoot = child("NoVideo");
    }
    std::string Caption() const { return panel->mProgressText->GetText(); }
    // Which of the overlay, progress, circle and no-video views show.
    std::string Views() const {
        std::string v;
        for (const eng::SceneObject* o :
             {panel->GetObject(), panel->mProgressRoot.Get(), panel->mCircleRoot.Get(), panel->mNoVideoRoot.Get()})
            v += o->ActiveSelf() ? '1' : '0';
        return v;
    }

    LoadingPanel* panel = nullptr;
};

TEST_F(LoadingPanelTest, EachKindShowsItsOwnViewAndOffHidesAll) {
    // Digits follow the order in Views: overlay, progress, circle, no-video. "1010" is the overlay
    // with the circle view only. The kinds run on one panel, so each must also hide the view
    // before it.
    for (auto [kind, views] : {std::pair{LoadingSubType::RootSelf, "1000"},
                               {LoadingSubType::ProgressLoad, "1100"},
                               {LoadingSubType::CircleWait, "1010"},
                               {LoadingSubType::NoVideoTip, "1001"}}) {
        // Moves the value off zero first, so the check below proves that On resets it.
        panel->UpdatePercent(0.5f);
        panel->On(kind);
        EXPECT_EQ(Views(), views) << int(kind);
        EXPECT_EQ(panel->mCurrentPercent, 0.0f);
    }
    panel->Off();
    EXPECT_EQ(Views(), "0000");
}

TEST_F(LoadingPanelTest, CaptionIsTheStepThePercentageAndThePercentSign) {
    panel->UpdatePercent(0);
    // The initial step text ends in a colon of its own, and the separator adds another, hence the
    // two.
    EXPECT_EQ(Caption(), "正在解压文件: : 0%");
    panel->mCurrentStep = "load_main_ui";
    panel->UpdatePercent(0.994f);
    EXPECT_EQ(Caption(), "load_main_ui : 99%");
    // The caption shows a whole percentage, while the bar keeps the exact fraction.
    EXPECT_FLOAT_EQ(panel->mProgressBar->FillAmount(), 0.994f);
}

TEST_F(LoadingPanelTest, ProgressRunsAtItsSpeedAndStaysWhereItArrives) {
    // 0.99 in 0.099 s is a speed of 10 per second. Three frames of 1/60 s reach about 0.5, and the
    // four after them pass the end.
    panel->UpdateProgress(0.99f, "load_main_ui");
    Frames(3);  // 0.05 s of 0.099 s
    EXPECT_GT(panel->mCurrentPercent, 0.3f);
    EXPECT_LT(panel->mCurrentPercent, 0.99f);
    Frames(4);
    EXPECT_FLOAT_EQ(panel->mCurrentPercent, 0.99f);
    EXPECT_EQ(Caption(), "load_main_ui : 99%");
    // The animation's id is released on arrival, so nothing keeps writing the value.
    EXPECT_FALSE(eng::Tween::IsTweening(LoadingPanel::kPercentTweenId));
}

TEST_F(LoadingPanelTest, SecondProgressTakesOverFromTheValueReached) {
    // Slowed to 1 per second, so 30 frames cover about half the way; at the usual speed the first
    // run would be over before the second began.
    panel->mSpeed = 1;
    panel->UpdateProgress(1, "first");
    Frames(30);
    const float reached = panel->mCurrentPercent;
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.9f);
    panel->UpdateProgress(0.95f, "second");
    // No frame has run since the second call, so this shows that starting it neither resets the
    // value nor jumps to a target.
    EXPECT_FLOAT_EQ(panel->mCurrentPercent, reached) << "the first animation stops where it is";
    Frames(1);
    EXPECT_GE(panel->mCurrentPercent, reached);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(Caption().rfind("second : ", 0), 0u);
    // Two seconds, far more than the remaining distance of about 0.45 needs.
    Frames(120);
    EXPECT_FLOAT_EQ(panel->mCurrentPercent, 0.95f);
}

}  // namespace
