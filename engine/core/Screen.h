#pragma once
// The size of the screen (the window's drawable area) in pixels. Screen coordinates everywhere
// in the engine have their origin at the bottom-left corner with +Y up, as on a phone held
// upright. Headless runs keep the default portrait size unless a test sets another.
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
};

}  // namespace eng
