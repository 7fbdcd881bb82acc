#pragma once
// The game's window with its OpenGL 3.3 core context (in a browser: the page's canvas with a
// WebGL 2 context). Without a display SDL falls back to its
// offscreen driver (EGL), which still renders through Mesa, so screenshots work anywhere.
#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowConfig {
    std::string title = "quorbel";
    int width = 540;  // window points
    int height = 960;
    bool vsync = true;
    // OpenGL ES 3.0 in place of 3.3 core: what a browser's WebGL 2 offers.
    bool gles = false;
    // With no display to open the window on, draw offscreen instead (for a run that ends by
    // itself: a screenshot, a number of frames). Without it a missing display is an error: a
    // window nobody can see or close would run for ever.
    bool offscreenWithoutDisplay = true;
};

// No display answered and the run did not ask to draw offscreen.
struct NoDisplay : std::runtime_error {
    NoDisplay() : std::runtime_error("no display: set DISPLAY, or run with --headless") {}
};

class Window {
public:
    // Starts SDL's video (trying the offscreen driver when no display answers), opens the
    // window and makes its context current. Throws std::runtime_error saying what failed.
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    void Minimise();
    bool Minimised() const;
    // Window points, which mouse and touch positions are given in.
    int Width() const;
    int Height() const;
    // Pixels of the drawing surface (more than points on high-density displays).
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Pixels per point (above 1 on high-density displays).
    float PixelScale() const;
    // Keeps the current engine's eng::Screen in step with the drawable size: the screen is the
    // game area in it (GameArea.h).
    void UpdateScreen() const;
    SDL_Window* Handle() const { return mWindow; }
    // "x11", "wayland", "offscreen", ...
    static std::string VideoDriver();

private:
    Window() = default;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
};

}  // namespace eng
