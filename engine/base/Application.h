#pragma once
// What the game asks of the platform: data folder, platform and time zone names, quitting,
// network reachability, vibration and sending the app to the background.
#include <functional>
#include <string>

namespace eng {

class Application {
public:
    static void SetPersistentDataPath(const std::string& path);
    static const std::string& PersistentDataPath();
    // Default data folder: $XDG_DATA_HOME/quorbel, else ~/.local/share/quorbel.
    static std::string DefaultDataPath();

    static std::string Platform();
    static std::string TimeZoneName();
    static void SetHeadless(bool headless);
    static bool IsHeadless();

    // The running engine installs the handler, so this layer needs no engine of its own.
    static void SetQuitHandler(std::function<void()> handler);
    static void Quit();
    // From the setting "network_reachable" (true unless set otherwise).
    static bool InternetReachable();

    // Backends install these; headless runs only log.
    static void SetBackgroundHandler(std::function<void()> handler);
    static void SendToBackground();
    static void SetVibrateHandler(std::function<void(int milliseconds)> handler);
    static void Vibrate(int milliseconds = 400);

    // The game's answer to the app losing the focus (another window, a call) and getting it
    // back; the window tells it, as soon as it hears of it.
    static void SetFocusHandler(std::function<void(bool focused)> handler);
    static void FocusChanged(bool focused);
};

}  // namespace eng
