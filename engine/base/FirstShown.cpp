/*
 * Keeps one process-wide record of the awaited item. Watch starts it, AfterPresent polls the
 * predicate until it first answers true and then fixes the frame and time, and the getters read
 * the result.
 */
#include "engine/base/FirstShown.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/ProcessClock.h"

namespace eng {

namespace {
struct State {
    std::string what;
    std::function<bool()> visible;
    // Zero doubles as "not seen yet", so AfterPresent needs frame numbers above 0.
    long frame = 0;
    double seconds = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void FirstShown::Watch(std::string what, std::function<bool()> visible) {
    State& s = S();
    s = State{};
    s.what = std::move(what);
    s.visible = std::move(visible);
}

void FirstShown::AfterPresent(long frame, const std::function<void()>& finishDrawing) {
    State& s = S();
    // Once a frame is recorded the predicate is no longer called.
    if (s.frame > 0 || !s.visible || !s.visible()) return;
    if (finishDrawing) finishDrawing();
    s.frame = frame;
    s.seconds = ProcessClock::SecondsSinceStart();
    // Comes after the frame is stored, because Line returns an empty string while it is 0.
    Log::Info(LogCategory::Host, Line());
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
    std::snprintf(ms, sizeof ms, "%.0f", s.seconds * 1000.0);
    return s.what + " first shown in frame " + std::to_string(s.frame) + ", " + ms + " ms after process start";
}

void FirstShown::Reset() {
    S() = State{};
}

}  // namespace eng
