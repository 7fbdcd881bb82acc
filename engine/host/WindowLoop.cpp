#include "engine/host/WindowLoop.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

#include "engine/base/Application.h"
#include "engine/base/FirstShown.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Settings.h"
#include "engine/base/Startup.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/host/FrameClock.h"
#include "engine/host/HeapTuning.h"
#include "engine/host/StartupErrorScreen.h"
#include "engine/host/Window.h"
#include "engine/host/WindowDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"

namespace eng {

namespace {
constexpr const char* kWidthKey = "window_width";
constexpr const char* kHeightKey = "window_height";

// A remembered size that no longer makes sense (a hand-edited prefs file) is not worth a
// window that cannot be seen or grabbed.
int RememberedSize(const char* key, int fallback) {
    const int v = Prefs::GetInt(key, fallback);
    return v >= 100 && v <= 8192 ? v : fallback;
}

std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}

class Loop {
public:
    explicit Loop(const RunOptions& o) : mOptions(o) {}

    int Run() {
        KeepHeapForRendering();
        WindowConfig config;
        config.width = RememberedSize(kWidthKey, Screen::kDefaultWidth);
        config.height = RememberedSize(kHeightKey, Screen::kDefaultHeight);
        config.vsync = mOptions.screenshotFile.empty() && Settings::GetBool("window_vsync", true);
        config.offscreenWithoutDisplay = !mOptions.screenshotFile.empty() || mOptions.frames > 0;
        mWindow = Window::Open(config);
        mOffscreen = Window::VideoDriver() == "offscreen";
        Log::Info(LogCategory::Host, "window " + std::to_string(mWindow->Width()) + "x" +
                                         std::to_string(mWindow->Height()) + " on " + Window::VideoDriver() + ", " +
                                         GlString(GL_RENDERER) + ", OpenGL " + GlString(GL_VERSION));

        int code = 0;
        {
            Engine engine;
            mWindow->UpdateScreen();
            engine.GetSystem<Renderer>();
            WindowDevices devices(*mWindow);
            mDevices = &devices;
            if (!mOptions.inputFile.empty()) InputSystem::Current().AddBackend(InputTimeline::Load(mOptions.inputFile));
            if (mOptions.onEngineReady) mOptions.onEngineReady();
            SceneManager::LoadScene(Settings::GetString("start_scene", "Start"));
            code = Frames(engine);
            mDevices = nullptr;
        }
        RememberSize();
        // A window closed before its start was shown still has its preferences to write.
        Prefs::Flush();
        mWindow.reset();
        SDL_Quit();
        return code;
    }

private:
    int Frames(Engine& engine) {
        constexpr float kFixedStep = 1.0f / 60.0f;
        const bool fixedStep = !mOptions.screenshotFile.empty();
        FrameClock clock;
        double busySeconds = 0;  // time spent on frames, pauses left out
        while (!mClosed && !engine.QuitRequested()) {
            PumpEvents();
            if (mClosed) break;
            // A window in the background is paused as a minimised one is: a phone game stops
            // when the player looks away.
            const bool paused = Paused();
            mDevices->SetPaused(paused);
            if (paused) {
                clock.Reset();
                continue;
            }
            const auto start = std::chrono::steady_clock::now();
            const double now = std::chrono::duration<double>(start.time_since_epoch()).count();
            const float dt = clock.Tick(now);
            mWindow->UpdateScreen();
            engine.Step(fixedStep ? kFixedStep : dt);
            if (Startup::Failed() && !mErrorShown) {
                StartupErrorScreen::Show(Startup::Failure());
                mErrorShown = true;
            }
            if (fixedStep && engine.FrameCount() >= mOptions.frames) {
                WritePng(mOptions.screenshotFile, ReadFrame(Screen::SurfaceWidth(), Screen::SurfaceHeight()));
                Log::Info(LogCategory::Host, "screenshot of frame " + std::to_string(engine.FrameCount()) +
                                                 " written to " + mOptions.screenshotFile);
                mClosed = true;
            } else {
                mWindow->Swap();
                // The offscreen driver's swap shows nothing and so waits for nothing. Waiting
                // for this frame to be drawn would leave the CPU idle while the software
                // rasteriser works; waiting for the one before keeps a single frame in flight,
                // so the frame rate still counts drawn frames, and the next frame's simulation
                // overlaps this one's drawing.
                if (mOffscreen) KeepOneFrameInFlight();
            }
            FirstShown::AfterPresent(engine.FrameCount(), [] { glFinish(); });
            busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (mOptions.frames > 0 && engine.FrameCount() >= mOptions.frames) break;
        }
        if (mInFlight) {
            // The last frame is drawn before it is counted.
            const auto waited = std::chrono::steady_clock::now();
            WaitForFrameInFlight();
            busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - waited).count();
        }
        const long frames = engine.FrameCount();
        std::printf("window run: %ld frames at %dx%d, %.1f frames/s, %.2f ms per frame (%s, %s)%s\n", frames,
                    Screen::Width(), Screen::Height(),
                    busySeconds > 0 ? static_cast<double>(frames) / busySeconds : 0.0,
                    frames > 0 ? busySeconds * 1000.0 / static_cast<double>(frames) : 0.0,
                    Window::VideoDriver().c_str(), GlString(GL_RENDERER).c_str(), FirstShownSummary().c_str());
        std::fflush(stdout);
        return Startup::Failed() ? 1 : 0;
    }

    static std::string FirstShownSummary() { return FirstShown::Seen() ? "; " + FirstShown::Line() : ""; }

    void KeepOneFrameInFlight() {
        GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();  // sets the rasteriser to work on this frame now
        WaitForFrameInFlight();
        mInFlight = drawn;
    }

    void WaitForFrameInFlight() {
        if (!mInFlight) return;
        glClientWaitSync(mInFlight, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
        glDeleteSync(mInFlight);
        mInFlight = nullptr;
    }

    void PumpEvents() {
        SDL_Event e;
        // While paused, sleep until something happens instead of spinning.
        if (Paused() && SDL_WaitEventTimeout(&e, 500)) Handle(e);
        while (SDL_PollEvent(&e)) Handle(e);
    }

    bool Paused() const { return mWindow->Minimised() || mUnfocused; }

    void Handle(const SDL_Event& e) {
        if (e.type == SDL_QUIT) mClosed = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocused(false);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocused(true);
        // A developer's key, not a game key: it never reaches the game's input.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
            DebugDraw::Toggle();
            return;
        }
        mDevices->Handle(e);
    }

    // The game hears of it at once, before the loop stops stepping: what it does then (a run
    // paused under its pause card) is what the player finds on coming back.
    void SetFocused(bool focused) {
        if (mUnfocused == !focused) return;
        mUnfocused = !focused;
        Application::FocusChanged(focused);
    }

    void RememberSize() {
        if (!mWindow || mWindow->Minimised()) return;
        const int w = mWindow->Width(), h = mWindow->Height();
        if (Prefs::GetInt(kWidthKey, -1) != w) Prefs::SetInt(kWidthKey, w);
        if (Prefs::GetInt(kHeightKey, -1) != h) Prefs::SetInt(kHeightKey, h);
    }

    const RunOptions& mOptions;
    std::unique_ptr<Window> mWindow;
    WindowDevices* mDevices = nullptr;
    bool mClosed = false;
    bool mOffscreen = false;
    bool mErrorShown = false;
    GLsync mInFlight = nullptr;  // offscreen: the frame the rasteriser may still be drawing
    static constexpr GLuint64 kFenceTimeoutNs = 5'000'000'000;
    // Only told by focus events, so a window that never hears of focus (offscreen) plays on.
    bool mUnfocused = false;
};
}  // namespace

int WindowLoop::Run(const RunOptions& options) {
    return Loop(options).Run();
}

}  // namespace eng
