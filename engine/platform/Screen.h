#pragma once
// Size of the drawing surface in pixels. The window keeps it current; headless runs keep the
// portrait default, so that cameras and the UI lay out exactly as they would on screen.
namespace eng {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width();
    static int Height();
    // Pixels per window point (above 1 on high-density displays).
    static float PixelScale();
    static void SetSize(int width, int height, float pixelScale = 1.0f);
    static void Reset();
};

}  // namespace eng
