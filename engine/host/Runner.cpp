/*
 * Configures the process from the run options, then drives the game to an exit code. Prepare has
 * to come before either run, since both the scene name and the stall limit are looked up in the
 * settings it loads. RunHeadless steps an engine by a constant sixtieth of a second until the game
 * quits, the frame limit is reached or no level has been finished for too long; RunWindow hands
 * the options on to the window module.
 */
#include "engine/host/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/PlayProgress.h"
#include "engine/base/Prefs.h"
#include "engine/base/Settings.h"
#include "engine/base/Startup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/host/WindowModule.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/SceneManager.h"

namespace eng {

void Runner::Prepare(const RunOptions& o) {
    // The order matters: the assets root locates settings.json, and the data path must be set
    // before the log and the prefs open in it.
    Assets::SetRoot(o.assetsDir.empty() ? Assets::Locate(o.executablePath) : o.assetsDir);
    Settings::Load(Assets::Path("settings.json"), o.settingsFile);
    const std::string data = o.dataDir.empty() ? Application::DefaultDataPath() : o.dataDir;
    std::filesystem::create_directories(data);
    // Made absolute so that a later change of working directory does not move the data folder.
    Application::SetPersistentDataPath(std::filesystem::absolute(data).string());
    Application::SetHeadless(o.headless);
    // A headless run's console shows what went wrong and its own summary; --verbose shows all.
    Log::Init(Application::PersistentDataPath(), o.verbose    ? Log::Echo::All
                                                 : o.headless ? Log::Echo::Warnings
                                                              : Log::Echo::None);
    Log::KeepLines(false);
    try {
        Log::SetDebugCategories(Settings::GetString("log_debug", ""));
    } catch (const std::invalid_argument& e) {
        // Rethrown with the setting's name, which the parser's own message need not contain.
        throw std::runtime_error(std::string("setting 'log_debug': ") + e.what());
    }
    Prefs::Open(Application::PersistentDataPath());
    if (o.seed) Random::Seed(*o.seed);
    DebugDraw::SetEnabled(Settings::GetBool("debug_overlay", false));
}

int Runner::RunHeadless(const RunOptions& o) {
    constexpr float kStep = 1.0f / 60.0f;
    const auto wallStart = std::chrono::steady_clock::now();
    Engine engine;
    // Scripted input and the caller's parts are in place before the scene loads, so they are there
    // from its first frame.
    if (!o.inputFile.empty()) InputSystem::Current().AddBackend(InputTimeline::Load(o.inputFile));
    if (o.onEngineReady) o.onEngineReady();
    SceneManager::LoadScene(Settings::GetString("start_scene", "Start"));
    PlayProgress::Reset();
    const long bound = Settings::GetInt("max_frames_per_level", int(PlayProgress::kMaxFramesPerLevel));
    if (bound < 1) throw std::runtime_error("setting \"max_frames_per_level\" must be at least 1");
    long levels = 0, lastLevelFrame = 0;
    while (!engine.QuitRequested() && (o.frames <= 0 || engine.FrameCount() < o.frames)) {
        engine.Step(kStep);
        // Checked before the stall test, so a level finished on the very last allowed frame still
        // counts.
        if (PlayProgress::LevelsFinished() != levels) {
            levels = PlayProgress::LevelsFinished();
            lastLevelFrame = engine.FrameCount();
        }
        // With a bound of 1000 and a level finished at frame 400, the run is stopped at frame 1400
        // unless another level ends first.
        if (engine.FrameCount() - lastLevelFrame >= bound) {
            const std::string line = "no level finished in " + std::to_string(bound) + " frames (up to frame " +
                                     std::to_string(engine.FrameCount()) + "): the run is stuck";
            Log::Error(LogCategory::Host, line);
            Startup::Halt(line);
            break;
        }
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // How many times faster than the game's own time the run went, start-up included.
    const double realTime = wallSeconds > 0 ? engine.RunningTime() / wallSeconds : 0.0;
    std::printf("headless run: %ld frames, %.3f simulated seconds, %lld ms wall, %.0fx real time\n",
                engine.FrameCount(), engine.RunningTime(), static_cast<long long>(wallSeconds * 1000.0), realTime);
    // Flushed so that the summary comes out ahead of the failure line on stderr when both go to
    // one place.
    std::fflush(stdout);
    if (Startup::Failed()) {
        std::fprintf(stderr, "quorbel: %s\n", Startup::Failure().c_str());
        return 1;
    }
    return 0;
}

int Runner::RunWindow(const RunOptions& o) {
    return WindowModule::Run(o);
}

}  // namespace eng
