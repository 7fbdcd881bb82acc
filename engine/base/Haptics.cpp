/*
 * Looks for a rumble-capable SDL device once, at construction, and keeps it open for the object's
 * lifetime. A device plugged in later is not noticed.
 */
#include "engine/base/Haptics.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace eng {

Haptics::Haptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("no vibration: ") + SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumHaptics() && !mDevice; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // Rumble must be initialised before it can be played, so a device that fails either step
        // is closed and the next one tried.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            mDevice = h;
            Log::Info(std::string("vibration through ") + SDL_HapticName(i));
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    if (!mDevice) Log::Info("no vibration device");
}

Haptics::~Haptics() {
    if (mDevice) SDL_HapticClose(mDevice);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::Vibrate(int ms) {
    // Plays at three quarters strength for at most 5 seconds; zero or negative durations are
    // ignored.
    if (mDevice && ms > 0) SDL_HapticRumblePlay(mDevice, 0.75f, static_cast<Uint32>(std::min(ms, 5000)));
}

}  // namespace eng
