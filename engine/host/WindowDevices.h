#pragma once
// The devices a windowed run plays with, tied to one engine: keyboard, mouse and touch into
// the input system, sound through SDL's audio, vibration through SDL's haptics, and "send to
// background" minimising the window. Handed back to their headless defaults on destruction.
#include <SDL2/SDL_events.h>

#include <memory>

#include "engine/base/Haptics.h"

namespace eng {

class Window;
class WindowInput;
class MixerAudioBackend;

class WindowDevices {
public:
    // Needs the engine the devices are for to be current, and outlives none of it.
    explicit WindowDevices(Window& window);
    ~WindowDevices();
    WindowDevices(const WindowDevices&) = delete;
    WindowDevices& operator=(const WindowDevices&) = delete;

    // Input events go to the input system at its next poll; others are ignored.
    void Handle(const SDL_Event& event);
    // Silence while the window is minimised or has lost the focus.
    void SetPaused(bool paused);

private:
    Window& mWindow;
    Haptics mHaptics;
    std::shared_ptr<WindowInput> mInput;
    MixerAudioBackend* mAudio = nullptr;  // owned by the engine's audio system until we go
    bool mPaused = false;
};

}  // namespace eng
