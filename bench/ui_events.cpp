// Cost of the UI's share of a frame: laying out every rectangle and, with a finger tapping,
// the raycasts that find the widget under it. A screen of the store's size has a few hundred
// widgets; 42 panels make 1008 buttons.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// `panels` panels of 24 buttons, each button with an image and a label.
void BuildScreen(int panels) {
    eng::SceneObject* canvas = eng::CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    for (int p = 0; p < panels; ++p) {
        eng::SceneObject* panel = eng::CreateObject("Panel", canvas);
        auto* pr = panel->AddComponent<eng::RectTransform>();
        pr->SetAnchors({0, 0}, {1, 1});
        pr->SetSizeDelta({0, 0});
        for (int i = 0; i < 24; ++i) {
            eng::SceneObject* b = eng::CreateObject("Button", panel);
            auto* r = b->AddComponent<eng::RectTransform>();
            r->SetSizeDelta({200, 120});
            r->SetAnchoredPosition({-400.0f + 260.0f * (i % 4), -700.0f + 240.0f * (i / 4)});
            b->AddComponent<eng::Image>();
            b->AddComponent<eng::Button>();
            eng::SceneObject* label = eng::CreateObject("Label", b);
            label->AddComponent<eng::RectTransform>();
            label->AddComponent<eng::Text>()->SetText("Level 12");
        }
    }
}

void BM_UiFrameIdle(benchmark::State& state) {
    eng::Engine engine;
    BuildScreen(static_cast<int>(state.range(0)));
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["buttons"] = static_cast<double>(state.range(0) * 24);
}

void BM_UiFrameTapping(benchmark::State& state) {
    eng::Engine engine;
    BuildScreen(static_cast<int>(state.range(0)));
    auto& input = eng::InputSystem::Current();
    bool down = false;
    for (auto _ : state) {
        input.Push(down ? eng::InputEvent::TouchUp(0, {270, 480}) : eng::InputEvent::TouchDown(0, {270, 480}));
        down = !down;
        engine.Step(1.0f / 60);
    }
    state.counters["buttons"] = static_cast<double>(state.range(0) * 24);
}

// The same number of objects and components doing nothing: the engine's own share, to subtract.
struct Idle : eng::Component {
    ENG_COMPONENT(Idle)
};

void BM_SameObjectsWithoutUi(benchmark::State& state) {
    eng::Engine engine;
    for (int i = 0; i < state.range(0) * 24; ++i) {
        eng::SceneObject* button = eng::CreateObject("Button");
        for (int c = 0; c < 3; ++c) button->AddComponent<Idle>();
        eng::SceneObject* label = eng::CreateObject("Label", button);
        for (int c = 0; c < 2; ++c) label->AddComponent<Idle>();
    }
    for (auto _ : state) engine.Step(1.0f / 60);
}

BENCHMARK(BM_UiFrameIdle)->Arg(1)->Arg(10)->Arg(42);
BENCHMARK(BM_UiFrameTapping)->Arg(1)->Arg(10)->Arg(42);
BENCHMARK(BM_SameObjectsWithoutUi)->Arg(1)->Arg(10)->Arg(42);

}  // namespace

BENCHMARK_MAIN();
