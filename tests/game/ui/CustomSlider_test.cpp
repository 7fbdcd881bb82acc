// The custom slider: value set from outside or by dragging the handle, and its change event.
#include "game/ui/CustomSlider.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "game/ui/CustomSliderHandle.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/game/GameTest.h"

namespace {

using Tovric::CustomSlider;
using Tovric::CustomSliderHandle;

// Builds a slider by hand and keeps each value its change event raises, in order, so a test can
// check both how often the event came and what it carried.
class CustomSliderTest : public test::GameTest {
protected:
    // min at canvas x -200, max at +200 (screen 170 and 370 on the 540x960 screen), handle in
    // the middle; the slider is made at Rate `rate`.
    CustomSlider* Make(float rate = 0) {
        eng::SceneObject* canvas = uitest::MakeCanvas();
        eng::SceneObject* root = uitest::MakeRect(canvas, "Slider", {0, 0}, {400, 60})->GetObject();
        slider = root->AddComponent<CustomSlider>();
        // Set before the first frame runs, so a starting value other than 0 is still a change for
        // the slider to raise.
        slider->Rate = rate;
        slider->min = uitest::MakeRect(root, "Min", {-200, 0}, {1, 1})->GetObject();
        slider->max = uitest::MakeRect(root, "Max", {200, 0}, {1, 1})->GetObject();
        slider->fillImage = uitest::MakeImage(root, "Fill", {0, 0}, {400, 60})->GetComponent<eng::Image>();
        // The fill spans the whole slider; left as a raycast target it could compete with the
        // handle for the touch that starts a drag.
        slider->fillImage->SetRaycastTarget(false);
        handle = uitest::MakeImage(root, "Handle", {0, 0}, {80, 80})->AddComponent<CustomSliderHandle>();
        slider->handle = handle;
        slider->OnValueChange.AddListener([this](float v) { raised.push_back(v); });
        return slider;
    }
    float HandleX() const { return handle->GetTransform().Position().x; }

    CustomSlider* slider = nullptr;
    CustomSliderHandle* handle = nullptr;
    std::vector<float> raised;
};

TEST_F(CustomSliderTest, RateSetFromOutsideMovesHandleAndFillAndRaisesOnceInTheNextFrame) {
    Make();
    Frames(2);
    EXPECT_TRUE(raised.empty()) << "a slider at 0 raises nothing at start";
    // Make never sets this link, so the handle must have found its slider by itself.
    EXPECT_EQ(handle->slider.Get(), slider) << "the handle found its slider";

    slider->Rate = 0.25f;
    EXPECT_TRUE(raised.empty()) << "nothing happens before the next frame";
    Frames(1);
    EXPECT_EQ(raised, (std::vector<float>{0.25f}));
    // The markers stand 200 screen pixels apart, so a quarter of the way is 170 + 50 = 220.
    EXPECT_NEAR(HandleX(), 170 + 0.25f * 200, 1e-3);
    EXPECT_FLOAT_EQ(slider->fillImage->FillAmount(), 0.25f);

    slider->Rate = 0.25f;
    Frames(3);
    EXPECT_EQ(raised.size(), 1u) << "the same value again raises nothing";
}

TEST_F(CustomSliderTest, ASliderMadeAtAnotherValueRaisesItOnce) {
    Make(0.6f);
    Frames(3);
    EXPECT_EQ(raised, (std::vector<float>{0.6f}));
    EXPECT_NEAR(HandleX(), 170 + 0.6f * 200, 1e-3);
}

TEST_F(CustomSliderTest, DraggingPastMaxStopsTheHandleAtMaxWithRateOne) {
    Make();
    Frames(1);
    auto t = std::make_shared<eng::InputTimeline>();
    // The swipe starts on the handle's centre and ends 150 pixels past max and 20 off the line in
    // y, so both axes need clamping.
    t->Swipe(2, {270, 480}, {520, 500}, 8);
    eng::InputSystem::Current().AddBackend(t);
    Frames(14);
    EXPECT_FLOAT_EQ(HandleX(), 370);
    // Both markers lie at y 480, which leaves no room between them on that axis: the finger's 500
    // comes back to 480.
    EXPECT_FLOAT_EQ(handle->GetTransform().Position().y, 480) << "kept between the markers on y too";
    EXPECT_FLOAT_EQ(slider->Rate, 1.0f);
    ASSERT_FALSE(raised.empty());
    // A drag may raise values on its way, so just the last one is pinned.
    EXPECT_FLOAT_EQ(raised.back(), 1.0f);
    EXPECT_FLOAT_EQ(slider->fillImage->FillAmount(), 1.0f);
    EXPECT_TRUE(eng::Log::Contains("OnBeginDrag: (270.0, 480.0)"));
    EXPECT_TRUE(eng::Log::Contains("OnEndDrag"));
}

}  // namespace
