#pragma once
// Vibration through SDL's haptics (a game pad's rumble, a phone's motor) when a device has it.
struct _SDL_Haptic;

namespace eng {

class Haptics {
public:
    // Opens the first device that can rumble; without one, Vibrate does nothing.
    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    bool Available() const { return mDevice != nullptr; }
    void Vibrate(int milliseconds);

private:
    _SDL_Haptic* mDevice = nullptr;
};

}  // namespace eng
