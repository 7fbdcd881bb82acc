/*
 * Holds one process-wide set of values and callbacks, and answers the game's platform requests
 * from it, from the environment or from the settings. A request that has a callback runs it at
 * once on the calling thread and does nothing more when none is installed. Installing a callback
 * replaces the earlier one, and an empty function removes it. The shared state has no lock, so
 * callers must not change it while another thread uses it.
 */
#include "engine/base/Application.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace eng {

namespace {
struct AppState {
    std::string dataPath = Application::DefaultDataPath();
    bool headless = true;
    std::function<void()> background;
    std::function<void(int)> vibrate;
    std::function<void(bool)> focus;
    std::function<void()> quit;
};
// Built on the first call, so static initialisers elsewhere can use it; the default data path is
// worked out then, and later changes to the environment do not move it.
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

void Application::SetPersistentDataPath(const std::string& path) {
    State().dataPath = path;
}
const std::string& Application::PersistentDataPath() {
    // The reference is to the shared string, so a later SetPersistentDataPath changes what its
    // holder sees.
    return State().dataPath;
}

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "quorbel").string();
    // Without HOME the path is relative to the working directory: "./.local/share/quorbel".
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : ".") / ".local" / "share" / "quorbel").string();
}

std::string Application::Platform() {
    return "Linux";
}

std::string Application::TimeZoneName() {
    // A leading colon is dropped: ":Europe/Paris" gives "Europe/Paris".
    if (const char* tz = std::getenv("TZ"); tz && *tz) return tz[0] == ':' ? tz + 1 : tz;
    std::ifstream f("/etc/timezone");
    std::string name;
    if (f && std::getline(f, name) && !name.empty()) return name;
    std::error_code ec;
    auto target = std::filesystem::read_symlink("/etc/localtime", ec).string();
    // Skips the 9 characters of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Paris" gives
    // "Europe/Paris".
    if (auto pos = target.find("zoneinfo/"); !ec && pos != std::string::npos) return target.substr(pos + 9);
    // The last resort yields the standard-time abbreviation, such as "CET", not a region name;
    // tzset must fill tzname first.
    tzset();
    return tzname[0];
}

void Application::SetHeadless(bool headless) {
    State().headless = headless;
}
bool Application::IsHeadless() {
    return State().headless;
}

void Application::Quit() {
    Log::Info("Application quit requested");
    if (State().quit) State().quit();
}

bool Application::InternetReachable() {
    return Settings::GetBool("network_reachable", true);
}

void Application::SetQuitHandler(std::function<void()> handler) {
    State().quit = std::move(handler);
}

void Application::SetBackgroundHandler(std::function<void()> handler) {
    State().background = std::move(handler);
}
void Application::SendToBackground() {
    Log::Info("send to background");
    if (State().background) State().background();
}

void Application::SetFocusHandler(std::function<void(bool)> handler) {
    State().focus = std::move(handler);
}
void Application::FocusChanged(bool focused) {
    if (State().focus) State().focus(focused);
}

void Application::SetVibrateHandler(std::function<void(int)> handler) {
    State().vibrate = std::move(handler);
}
void Application::Vibrate(int ms) {
    // Said either way: a run without a vibration device (headless, a desktop without a game
    // pad) still shows that the game asked for one.
    if (Log::DebugEnabled(LogCategory::Haptics))
        Log::Debug(LogCategory::Haptics, "vibration of " + std::to_string(ms) + " ms asked for" +
                                             (State().vibrate ? "" : "; no vibration device"));
    if (State().vibrate) State().vibrate(ms);
}

}  // namespace eng
