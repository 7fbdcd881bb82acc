#pragma once
// The window's input backend: SDL's keyboard, mouse and touch events turned into the engine's
// input events. Positions become screen pixels from the game area's bottom-left corner (SDL counts window
// points from the top-left; on a high-density display a point is several pixels). Touch
// events that SDL makes up from the mouse, and mouse events it makes up from touches, are
// left out: the input system does its own mouse simulation.
#include <SDL2/SDL_events.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/input/InputBackend.h"

namespace eng {

struct PointerSpace {
    float pixelsPerPoint = 1;
    int drawableWidth = 540;
    int drawableHeight = 960;
    // The game area's bottom-left corner in the drawable surface: positions are measured from
    // it, so a pointer over a side bar has a position off the screen.
    int originX = 0;
    int originY = 0;
};

std::optional<Key> KeyFromScancode(SDL_Scancode code);

class WindowInput : public InputBackend {
public:
    // Keeps what the event means for the next poll; returns whether it was an input event.
    bool Take(const SDL_Event& event, const PointerSpace& space);
    void Poll(long frame, std::vector<InputEvent>& out) override;

private:
    int FingerId(SDL_FingerID finger, bool lifting);

    std::vector<InputEvent> mQueued;
    std::map<SDL_FingerID, int> mFingers;
};

}  // namespace eng
