// The browser's window loop: the page's canvas is the window, and the browser calls one frame at
// a time (requestAnimationFrame) instead of the loop running by itself. What differs from the
// desktop's WindowLoop.cpp, and why:
// - the canvas fills the page's viewport at the device's pixel ratio; the game area keeps its
//   portrait shape inside it as in a window (Window::UpdateScreen);
// - a hidden tab pauses the game and its sound, as a minimised window does;
// - the data folder lives in IndexedDB (web/page.js): every save is written through to it, and
//   so is everything when the tab is hidden or the run ends;
// - a page cannot close its tab, so the settings' QUIT closes the game down (saving as on the
//   desktop) and opens the page afresh, on the home screen;
// - a run that ends by itself (--frames, the built-in player's --levels) stops with its last
//   frame on screen and its summary line on the console, where the page's tests read it.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "engine/base/Application.h"
#include "engine/base/DiskWriter.h"
#include "engine/base/FirstShown.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/Startup.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/host/FrameClock.h"
#include "engine/host/StartupErrorScreen.h"
#include "engine/host/Window.h"
#include "engine/host/WindowDevices.h"
#include "engine/host/WindowLoop.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace eng {

namespace {

// web/page.js: copies the data folder into IndexedDB (coalescing requests made while a copy runs).
void PersistDataFolder() {
    EM_ASM({ Module.quorbelPersist(); });
}

// Every write of the data folder (saves, prefs, the analytics file) goes through to IndexedDB.
class PersistingDiskWriter : public DiskWriter {
public:
    void Replace(const std::string& path, const std::string& bytes) override {
        DiskWriter::Replace(path, bytes);
        PersistDataFolder();
    }
    void Append(const std::string& path, const std::string& bytes) override {
        DiskWriter::Append(path, bytes);
        PersistDataFolder();
    }
};

int ViewportWidth() {
    return EM_ASM_INT({ return Math.max(1, Math.floor(window.innerWidth)); });
}
int ViewportHeight() {
    return EM_ASM_INT({ return Math.max(1, Math.floor(window.innerHeight)); });
}

class BrowserLoop {
public:
    explicit BrowserLoop(const RunOptions& o) : mOptions(o) {}

    void Start() {
        DiskWriter::Install(&mWriter);
        WindowConfig config;
        config.width = ViewportWidth();
        config.height = ViewportHeight();
        config.vsync = false;  // the browser paces the frames
        config.gles = true;
        mWindow = Window::Open(config);
        Log::Info(LogCategory::Host, "canvas " + std::to_string(mWindow->Width()) + "x" +
                                         std::to_string(mWindow->Height()) + " points, " +
                                         std::to_string(mWindow->DrawableWidth()) + "x" +
                                         std::to_string(mWindow->DrawableHeight()) + " pixels");
        mEngine = std::make_unique<Engine>();
        mWindow->UpdateScreen();
        mEngine->GetSystem<Renderer>();
        mDevices = std::make_unique<WindowDevices>(*mWindow);
        // After the engine's own handler: quitting here means going back to the home screen.
        Application::SetQuitHandler([this] { mGoHome = true; });
        if (!mOptions.inputFile.empty()) InputSystem::Current().AddBackend(InputTimeline::Load(mOptions.inputFile));
        if (mOptions.onEngineReady) mOptions.onEngineReady();
        emscripten_set_visibilitychange_callback(this, false, &BrowserLoop::VisibilityChanged);
        SceneManager::LoadScene(Settings::GetString("start_scene", "Start"));
        emscripten_set_main_loop_arg(&BrowserLoop::Frame, this, 0, 0);
    }

private:
    static void Frame(void* self) { static_cast<BrowserLoop*>(self)->OneFrame(); }

    static EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        auto& loop = *static_cast<BrowserLoop*>(self);
        // Frames stop while the tab is hidden, so the sound is paused here and not in a frame.
        if (loop.mDevices) loop.mDevices->SetPaused(e->hidden != 0);
        loop.mClock.Reset();
        if (e->hidden) PersistDataFolder();
        return EM_FALSE;
    }

    void OneFrame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        FitViewport();
        const double now = emscripten_get_now() / 1000.0;
        if (!mStarted) mStartSeconds = now;
        mStarted = true;
        mWindow->UpdateScreen();
        const double stepStart = emscripten_get_now();
        mEngine->Step(mClock.Tick(now));
        mStepMs += emscripten_get_now() - stepStart;
        if (Startup::Failed() && !mErrorShown) {
            StartupErrorScreen::Show(Startup::Failure());
            mErrorShown = true;
        }
        FirstShown::AfterPresent(mEngine->FrameCount());
        if (FirstShown::Seen() && !mFirstShownTold) {
            mFirstShownTold = true;
            std::printf("page: %s on screen %.0f ms after navigation\n", FirstShown::What().c_str(),
                        FirstShown::SecondsAfterProcessStart() * 1000.0);
            std::fflush(stdout);
        }
        const bool framesDone = mOptions.frames > 0 && mEngine->FrameCount() >= mOptions.frames;
        if (mGoHome || framesDone || mEngine->QuitRequested()) End(emscripten_get_now() / 1000.0 - mStartSeconds);
    }

    void Handle(const SDL_Event& e) {
        // A developer's key, not a game key: it never reaches the game's input.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
            DebugDraw::Toggle();
            return;
        }
        mDevices->Handle(e);
    }

    // The canvas follows the viewport (a turned phone, a resized browser window).
    void FitViewport() {
        const int w = ViewportWidth(), h = ViewportHeight();
        if (w != mWindow->Width() || h != mWindow->Height()) SDL_SetWindowSize(mWindow->Handle(), w, h);
    }

    void End(double seconds) {
        emscripten_cancel_main_loop();
        const long frames = mEngine->FrameCount();
        const int width = Screen::Width(), height = Screen::Height();
        // The game closes down as on the desktop (its last saves among it), then the data folder
        // goes to IndexedDB.
        mDevices.reset();
        mEngine.reset();
        // The step's time is the game's own work and its drawing calls'; WebGL draws in another
        // process, so the frame rate can be below what the step alone would allow.
        std::printf(
            "window run: %ld frames at %dx%d, %.1f frames/s over %.2f s, %.2f ms per frame in the step "
            "(browser)\n",
            frames, width, height, seconds > 0 ? static_cast<double>(frames) / seconds : 0.0, seconds,
            frames > 0 ? mStepMs / static_cast<double>(frames) : 0.0);
        std::fflush(stdout);
        if (mGoHome)
            EM_ASM({ Module.quorbelGoHome(); });
        else
            EM_ASM({ Module.quorbelEnded(); });
    }

    RunOptions mOptions;  // a copy: the caller's goes when main returns, the page goes on
    PersistingDiskWriter mWriter;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<Engine> mEngine;
    std::unique_ptr<WindowDevices> mDevices;
    FrameClock mClock;
    bool mStarted = false;
    double mStartSeconds = 0;
    bool mErrorShown = false;
    bool mFirstShownTold = false;
    bool mGoHome = false;
    double mStepMs = 0;  // in Engine::Step, summed over the run
};

}  // namespace

int WindowLoop::Run(const RunOptions& options) {
    // Lives as long as the page: main returns once the browser has the frame callback.
    auto* loop = new BrowserLoop(options);
    loop->Start();
    return 0;
}

}  // namespace eng
