/*
 * Times the first presented frame that shows a watched thing and holds other work back until then.
 * OnDrawing asks the watch's test while a frame is drawn; AfterPresent turns a yes into the
 * recorded frame and time, logs them and runs the waiting work. Everything shares one State, in
 * which frame 0 means not seen yet.
 */
#include "engine/base/FirstShown.h"

#include <cstdio>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessClock.h"

namespace eng {

namespace {
struct State {
    std::string what;
    std::function<bool()> visible;
    bool drawn = false;  // the frame being presented shows it
    long frame = 0;
    double seconds = 0;
    std::vector<std::function<void()>> whenShown;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void FirstShown::Watch(std::string what, std::function<bool()> visible) {
    State& s = S();
    auto waiting = std::move(s.whenShown);  // work put off before the watch began still waits
    s = State{};
    s.whenShown = std::move(waiting);
    s.what = std::move(what);
    s.visible = std::move(visible);
}

void FirstShown::OnDrawing() {
    State& s = S();
    if (s.frame == 0 && !s.drawn && s.visible) s.drawn = s.visible();
}

void FirstShown::AfterPresent(long frame, const std::function<void()>& finishDrawing) {
    State& s = S();
    if (s.frame > 0 || !s.drawn) return;
    if (finishDrawing) finishDrawing();
    // Stored before Line() reads them and before the work runs, so a WhenShown call made from
    // inside that work runs at once.
    s.frame = frame;
    s.seconds = ProcessClock::SecondsSinceStart();
    Log::Info(LogCategory::Host, Line());
    // Moved out first, because a callback may call Watch or Reset and so change the list being
    // walked.
    auto work = std::move(s.whenShown);
    s.whenShown.clear();
    for (const auto& w : work) w();
}

bool FirstShown::Awaited() {
    const State& s = S();
    return !Application::IsHeadless() && s.visible && s.frame == 0;
}

void FirstShown::WhenShown(std::function<void()> work) {
    if (!Awaited()) return work();
    S().whenShown.push_back(std::move(work));
}

bool FirstShown::Seen() {
    return S().frame > 0;
}

const std::string& FirstShown::What() {
    return S().what;
}

long FirstShown::Frame() {
    return S().frame;
}

double FirstShown::SecondsAfterProcessStart() {
    return S().seconds;
}

std::string FirstShown::Line() {
    const State& s = S();
    if (s.frame == 0) return "";
    char ms[32];
    // Whole milliseconds: 1.25 seconds prints as "1250".
    std::snprintf(ms, sizeof ms, "%.0f", s.seconds * 1000.0);
    return s.what + " first shown in frame " + std::to_string(s.frame) + ", " + ms + " ms after process start";
}

void FirstShown::Reset() {
    // Work still waiting is dropped unrun, whereas Watch carries it over.
    S() = State{};
}

}  // namespace eng
