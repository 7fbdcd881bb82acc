/*
 * Keeps one process-wide record of whether start-up is done or has failed. Fail goes on to Halt
 * only until Done is called, while Halt works at any time.
 */
#include "engine/base/Startup.h"

#include "engine/base/Application.h"

namespace eng {

namespace {
struct State {
    bool done = false;
    bool failed = false;
    std::string failure;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Startup::Fail(const std::string& line) {
    if (S().done) return;
    Halt(line);
}

void Startup::Halt(const std::string& line) {
    State& s = S();
    // The first failure wins: later ones leave its line in place and do not ask to quit again.
    if (s.failed) return;
    s.failed = true;
    s.failure = line;
    // A window stays open on its error screen until the player closes it.
    if (Application::IsHeadless()) Application::Quit();
}

bool Startup::Failed() {
    return S().failed;
}

bool Startup::HaltedAfterStart() {
    return S().failed && S().done;
}

const std::string& Startup::Failure() {
    return S().failure;
}

void Startup::Done() {
    S().done = true;
}

bool Startup::InProgress() {
    return !S().done && !S().failed;
}

void Startup::Reset() {
    S() = State{};
}

}  // namespace eng
