#pragma once
// The size of the screen in pixels: the game area of the window (see GameArea.h), which is the
// whole drawable surface unless the window's shape calls for bars. Screen coordinates
// everywhere in the engine have their origin at the area's bottom-left corner with +Y up, as
// on a phone held upright. Headless runs keep the default portrait size unless a test sets
// another.
namespace eng {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width();
    static int Height();
    // The window backend calls this when the window is resized. Throws std::invalid_argument
    // for a size that is not positive.
    static void SetSize(int width, int height);

    // The whole drawable surface and where the screen sits in it (pixels from its bottom-left
    // corner); the same as the screen when no window says otherwise.
    static int SurfaceWidth();
    static int SurfaceHeight();
    static int OriginX();
    static int OriginY();
    // The window backend calls this with the surface's size and the game area in it.
    static void SetSurface(int surfaceWidth, int surfaceHeight, int originX, int originY, int width, int height);
};

}  // namespace eng
