#include "engine/host/WindowDevices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/core/Screen.h"
#include "engine/host/Window.h"
#include "engine/host/WindowInput.h"
#include "engine/input/InputSystem.h"

namespace eng {

WindowDevices::WindowDevices(Window& window) : mWindow(window), mInput(std::make_shared<WindowInput>()) {
    InputSystem::Current().AddBackend(mInput);
    // Haptics opened first, as a member: SDL's subsystems are not started from two threads at
    // once, and the sound device now opens on the backend's worker thread.
    auto audio = std::make_unique<MixerAudioBackend>();
    mAudio = audio.get();
    AudioSystem::Current().SetBackend(std::move(audio));
    Application::SetBackgroundHandler([this] { mWindow.Minimise(); });
    if (mHaptics.Available()) Application::SetVibrateHandler([this](int ms) { mHaptics.Vibrate(ms); });
}

WindowDevices::~WindowDevices() {
    // The sound device closes (waiting for it to have opened) before haptics shut down.
    AudioSystem::Current().SetBackend(nullptr);
    Application::SetBackgroundHandler(nullptr);
    Application::SetVibrateHandler(nullptr);
    InputSystem::Current().RemoveBackend(mInput.get());
}

void WindowDevices::Handle(const SDL_Event& event) {
    // The area as the last frame laid it out; a resize takes effect with the next frame.
    mInput->Take(event, {mWindow.PixelScale(), mWindow.DrawableWidth(), mWindow.DrawableHeight(), Screen::OriginX(),
                         Screen::OriginY()});
}

void WindowDevices::SetPaused(bool paused) {
    if (paused == mPaused) return;
    mPaused = paused;
    if (mAudio) mAudio->Pause(paused);
    Log::Info(LogCategory::Host, paused ? "window minimised or in the background: paused" : "window back: playing on");
}

}  // namespace eng
