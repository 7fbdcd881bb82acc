// What one decision of the built-in player costs: the route planner trying every way on a few
// junctions deep, at the first junction of the largest level (Stage_5, 16 junctions with
// pointers, 180 pickups), with every wagon shown so that each step of each plan checks the
// wagons that can be hit. Also one frame of that level with the train running on and on (the
// steering off, so that the track's own picks carry it through every junction): what a frame
// of an autoplayed level costs besides the decisions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/Application.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameRegistration.h"
#include "game/autoplay/AutoDriver.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SwipeCode.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Stage_5 on its own, the train waiting at its first junction.
struct WaitingLevel {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    Tovric::PlayerController* controller = nullptr;

    WaitingLevel() {
        eng::SceneManager::LoadScene("Stage_5");
        controller = Tovric::PlayerController::mInstance.Get();
        for (int i = 0; i < 600 && !controller->mPlayerTrainDelegete->IsWaitingAtJunction(); ++i) engine->Step(kDt);
    }
};

void Decision(benchmark::State& state) {
    WaitingLevel level;
    for (const auto& w : level.controller->mTrainWeagons) w->ShowWeagon();
    Tovric::AutoDriver driver(*level.controller);
    int swipe = driver.SwipeToSend();  // surveys the level once
    for (auto _ : state) {
        swipe = driver.SwipeToSend();
        benchmark::DoNotOptimize(swipe);
    }
    if (swipe == Tovric::SwipeCode::None) state.SkipWithError("the planner found no way on");
}
BENCHMARK(Decision)->Unit(benchmark::kMillisecond);

void RunningFrame(benchmark::State& state) {
    WaitingLevel level;
    level.controller->mPlayerTrainDelegete->SetEnabled(false);
    level.controller->StartTrain();
    for (auto _ : state) level.engine->Step(kDt);
    if (!level.controller->PlayerTrain().IsActive) state.SkipWithError("the train stopped");
}
BENCHMARK(RunningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::Assets::SetRoot(eng::Assets::Locate(argv[0]));
    eng::Settings::Load(eng::Assets::Path("settings.json"));
    const std::string data = (std::filesystem::temp_directory_path() / "quorbel-bench-autoplay").string();
    std::filesystem::create_directories(data);
    eng::Application::SetPersistentDataPath(data);
    eng::Application::SetHeadless(true);
    eng::Log::Init(data, eng::Log::Echo::None);
    Tovric::RegisterGameComponents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    eng::Log::Shutdown();
    std::filesystem::remove_all(data);
    return 0;
}
