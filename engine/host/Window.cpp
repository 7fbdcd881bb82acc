/*
 * Owns an SDL window with its OpenGL context and keeps Screen in step with the drawable size. Open
 * starts video, sets the context attributes, then creates the window and the context; the
 * destructor takes them down in reverse. Sizes come in two units, window points and drawable
 * pixels, and PixelScale relates them. UpdateScreen fits the game area into the pixels and
 * publishes both.
 */
#include "engine/host/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/GameArea.h"
#include "engine/core/Screen.h"

namespace eng {

namespace {
// SDL itself falls back to its offscreen driver when no display answers (and so does the
// second try below): that is "no display", unless the offscreen driver was asked for by name.
void RefuseUnaskedOffscreen(bool offscreenWithoutDisplay) {
    if (offscreenWithoutDisplay || std::getenv("SDL_VIDEODRIVER")) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "offscreen") return;
    // Video is shut down before the throw; otherwise a later StartVideo would find it running and
    // return without this check.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplay();
}

void StartVideo(bool offscreenWithoutDisplay) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return RefuseUnaskedOffscreen(offscreenWithoutDisplay);
    // Saved now because the second attempt can overwrite SDL's error text, and the first failure
    // is the one to report.
    const std::string first = SDL_GetError();
    // A desktop build may list only display drivers first; a server has none of them.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        // NoDisplay is thrown only when no driver was named; a named driver that fails ends in the
        // runtime_error below.
        if (!offscreenWithoutDisplay) throw NoDisplay();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    }
    throw std::runtime_error("cannot start video: " + first);
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
    StartVideo(config.offscreenWithoutDisplay);
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first. The version asked for is ES 3.0 or core 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        config.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // Owned from here on, so a throw below runs the destructor, which frees whichever of the two
    // handles exists.
    std::unique_ptr<Window> w(new Window());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->mWindow = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->mWindow) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    w->mContext = SDL_GL_CreateContext(w->mWindow);
    if (!w->mContext)
        throw std::runtime_error(std::string("cannot create an ") +
                                 (config.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + SDL_GetError());
    SDL_GL_MakeCurrent(w->mWindow, w->mContext);
    // Missing vsync is no reason to stop: the window works without it, so it is only logged, and
    // only if it was asked for.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync)
        Log::Warning(LogCategory::Host, std::string("vsync is not available: ") + SDL_GetError());
    return w;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Swap() {
    SDL_GL_SwapWindow(mWindow);
}
void Window::Minimise() {
    SDL_MinimizeWindow(mWindow);
}
bool Window::Minimised() const {
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED) != 0;
}

int Window::Width() const {
    int w = 0;
    // In window points, which on a high-density display can be fewer than the pixels of
    // DrawableWidth.
    SDL_GetWindowSize(mWindow, &w, nullptr);
    return w;
}
int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(mWindow, nullptr, &h);
    return h;
}
int Window::DrawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, nullptr);
    return w;
}
int Window::DrawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(mWindow, nullptr, &h);
    return h;
}

float Window::PixelScale() const {
    const int points = Width();
    // A window 540 points wide with 1080 drawable pixels gives 2; a width of zero gives 1, so
    // callers can still multiply by it.
    return points > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(points) : 1.0f;
}

void Window::UpdateScreen() const {
    const int w = DrawableWidth(), h = DrawableHeight();
    // A minimised window may report no size; the last real one stays.
    if (w <= 0 || h <= 0) return;
    const GameArea a = FitGameArea(w, h);
    // Writes only when one of the six values differs, so repeated calls at an unchanged size leave
    // Screen alone. Before the first write Screen reports its default size with no offset, which
    // is compared in the same way.
    if (w != Screen::SurfaceWidth() || h != Screen::SurfaceHeight() || a.width != Screen::Width() ||
        a.height != Screen::Height() || a.x != Screen::OriginX() || a.y != Screen::OriginY())
        Screen::SetSurface(w, h, a.x, a.y, a.width, a.height);
}

std::string Window::VideoDriver() {
    // SDL gives null while video is not started, and a std::string must not be built from null.
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

}  // namespace eng
