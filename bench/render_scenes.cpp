// bench_render_scenes: frame cost of the window's drawing at 540x960 with whatever OpenGL the
// machine has (Mesa's llvmpipe without a GPU), through SDL's offscreen driver: the showcase
// scene, a field of 600 boxes, the game's skinned home screen over the first level, and a run
// of that level with every wagon of the train out. Reports frames per second of engine step +
// drawing + finish, scene by scene (bench_render sets the whole game against the floor).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/Application.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Settings.h"
#include "engine/core/Engine.h"
#include "engine/host/HeapTuning.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/GameRegistration.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/shell/LoadingPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"

namespace {

// Shared by the benchmarks below, while each of them builds and destroys an engine of its own. It
// is opened in main before the first benchmark and must outlive them.
std::unique_ptr<eng::Window> gWindow;

// Times the scene the caller has already set up. The shape count is read after the loop, so it
// describes the last frame drawn, not a sum or a mean.
void RunFrames(benchmark::State& state, eng::Engine& engine) {
    eng::Renderer& renderer = engine.GetSystem<eng::Renderer>();
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);  // shaders and glyphs warm
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        // Waits until OpenGL has carried out every command issued so far. Without it an iteration
        // could end with drawing still queued, and its cost would land in a later one.
        glFinish();
    }
    // A rate counter is divided by the elapsed time, so 120 iterations in 2 seconds report 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["shapes"] = static_cast<double>(renderer.LastShapeCount());
}

void BM_Showcase(benchmark::State& state) {
    eng::Engine engine;
    gWindow->UpdateScreen();
    eng::SceneManager::LoadScene("RenderShowcase");
    RunFrames(state, engine);
}
// Wall time, because CPU time would count the main thread alone and miss drawing done on the
// driver's worker threads or a GPU.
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
        // Rows of 20, spaced 1.5 apart. Box 47 is in column 7 of row 2, so x = (7 - 10) * 1.5 =
        // -4.5 and z = 3; 600 boxes fill 30 rows, back to z = 43.5.
        box->GetTransform().SetPosition(
            {static_cast<float>(i % 20 - 10) * 1.5f, 0.5f, static_cast<float>(i / 20) * 1.5f});
        // The turn varies from box to box but repeats from run to run: box 47 gets 329 % 90 = 59
        // degrees.
        box->GetTransform().SetEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
        box->color = {0.3f + 0.7f * static_cast<float>(i % 3) / 2, 0.4f, 0.9f - 0.3f * static_cast<float>(i % 2), 1};
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_BoxField)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game itself from a fresh data folder, up to the home screen over the first level.
bool BootGame(eng::Engine& engine, const std::string& dataDir) {
    // Emptied before the log and the preferences open there, so nothing saved by an earlier run
    // changes what is measured.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    eng::Application::SetPersistentDataPath(dataDir);
    eng::Log::Init(dataDir, eng::Log::Echo::None);
    eng::Prefs::Open(dataDir);
    gWindow->UpdateScreen();
    engine.GetSystem<eng::Renderer>();
    eng::SceneManager::LoadScene("Start");
    // At most 900 steps, 15 simulated seconds, so a start that gets stuck returns false instead of
    // hanging the benchmark.
    for (int i = 0; i < 900; ++i) {
        engine.Step(1.0f / 60.0f);
        const Tovric::MainUI* ui = Tovric::MainUI::instance();
        // Both conditions matter: the home panel can be active while the loading panel is still
        // up, and timing would then include the loading panel.
        if (ui && ui->homePanel && ui->homePanel->GetObject()->ActiveInHierarchy() &&
            !Tovric::LoadingPanel::instance()->GetObject()->ActiveSelf())
            return true;
    }
    return false;
}

void BM_HomeScreen(benchmark::State& state) {
    eng::Engine engine;
    if (!BootGame(engine, "/tmp/quorbel-bench-render/home")) {
        // SkipWithError only marks the benchmark as failed and does not leave the function, hence
        // the return.
        state.SkipWithError("the home screen never showed");
        return;
    }
    RunFrames(state, engine);
    state.counters["widgets"] = static_cast<double>(engine.GetSystem<eng::Renderer>().LastWidgetCount());
}
BENCHMARK(BM_HomeScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunWithFullTrain(benchmark::State& state) {
    eng::Engine engine;
    if (!BootGame(engine, "/tmp/quorbel-bench-render/run")) {
        state.SkipWithError("the home screen never showed");
        return;
    }
    Tovric::PlayerController* controller = Tovric::PlayerController::mInstance.Get();
    // Calls the button's click handlers directly; no touch passes through the input system.
    Tovric::MainUI::instance()->homePanel->startBtn->OnClick().Invoke();
    for (const auto& wagon : controller->mTrainWeagons) wagon->ShowWeagon();
    controller->StartTrain();
    state.counters["wagons"] = static_cast<double>(controller->mTrainWeagons.size());
    RunFrames(state, engine);
}
BENCHMARK(BM_RunWithFullTrain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    eng::KeepHeapForRendering();
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // window opens, which is when SDL chooses its driver.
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
    // Closes the window while main is still running, rather than leaving it to the destruction of
    // globals after main returns.
    gWindow.reset();
    benchmark::Shutdown();
    return 0;
}
