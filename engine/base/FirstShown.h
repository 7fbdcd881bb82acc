#pragma once
// What the player waits for at start-up (the game names it, say its start button) and when it
// was first on screen: the presented frame's number and the time since the process started,
// so start-up can be measured to what the player actually sees rather than to a log line.
#include <functional>
#include <string>

namespace eng {

class FirstShown {
public:
    // `visible` says whether the thing is on screen; it is asked as each frame is drawn until it
    // first answers yes.
    static void Watch(std::string what, std::function<bool()> visible);

    // The renderer, as it draws a frame.
    static void OnDrawing();

    // The window loop, once frame `frame` is presented: logs the first presented frame that drew
    // it.
    // `finishDrawing` waits until that frame is drawn, so the time counts its drawing too.
    static void AfterPresent(long frame, const std::function<void()>& finishDrawing = nullptr);

    // True while a window waits to show what is watched. Work that can wait for it (a first
    // start's files, each costing flushes to the disk) is done once it is shown.
    static bool Awaited();
    // Runs `work` right after the watched thing is first shown and timed; at once when nothing
    // is awaited.
    static void WhenShown(std::function<void()> work);

    static bool Seen();
    static const std::string& What();
    static long Frame();                       // 0 until seen
    static double SecondsAfterProcessStart();  // 0 until seen
    // "<what> first shown in frame <n>, <ms> ms after process start", or "" until seen.
    static std::string Line();

    // A new run starts (the runner and tests).
    static void Reset();
};

}  // namespace eng
