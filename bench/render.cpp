// Frame cost of the window's drawing at 540x960 with whatever OpenGL the machine has (Mesa's
// llvmpipe without a GPU), through SDL's offscreen driver: the showcase scene and a field of
// 600 boxes. Reports frames per second of engine step + drawing + finish.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/Engine.h"
#include "engine/host/HeapTuning.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/GameRegistration.h"

namespace {

std::unique_ptr<eng::Window> gWindow;

void RunFrames(benchmark::State& state, eng::Engine& engine) {
    eng::Renderer& renderer = engine.GetSystem<eng::Renderer>();
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);  // shaders and glyphs warm
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["shapes"] = static_cast<double>(renderer.LastShapeCount());
}

void BM_Showcase(benchmark::State& state) {
    eng::Engine engine;
    gWindow->UpdateScreen();
    eng::SceneManager::LoadScene("RenderShowcase");
    RunFrames(state, engine);
}
BENCHMARK(BM_Showcase)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoxField(benchmark::State& state) {
    eng::Engine engine;
    gWindow->UpdateScreen();
    eng::SceneObject* cam = engine.CreateObject("Main Camera");
    cam->GetTransform().SetPosition({0, 12, -12});
    cam->GetTransform().SetEulerAngles({35, 0, 0});
    cam->AddComponent<eng::Camera>();
    auto* ground = engine.CreateObject("Ground")->AddComponent<eng::MeshRenderer>();
    ground->SetMesh(eng::MeshKind::Plane);
    ground->GetTransform().SetLocalScale({100, 1, 200});
    ground->color = {0.47f, 0.8f, 0.33f, 1};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* box = engine.CreateObject("Box")->AddComponent<eng::MeshRenderer>();
        box->GetTransform().SetPosition(
            {static_cast<float>(i % 20 - 10) * 1.5f, 0.5f, static_cast<float>(i / 20) * 1.5f});
        box->GetTransform().SetEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
        box->color = {0.3f + 0.7f * static_cast<float>(i % 3) / 2, 0.4f, 0.9f - 0.3f * static_cast<float>(i % 2), 1};
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_BoxField)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    eng::KeepHeapForRendering();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Assets::SetRoot(eng::Assets::Locate(argv[0]));
    eng::Settings::Load(eng::Assets::Path("settings.json"));
    Tovric::RegisterGameComponents();
    try {
        gWindow = eng::Window::Open({"quorbel bench", 540, 960, false});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_render: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    gWindow.reset();
    benchmark::Shutdown();
    return 0;
}
