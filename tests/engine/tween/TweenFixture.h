#pragma once
// Runs code from inside a component's Update at a chosen frame, the way game code makes tweens.
#include <functional>
#include <map>

#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

namespace test {

class FrameScript : public eng::Component {
    ENG_COMPONENT(FrameScript)
public:
    std::multimap<long, std::function<void()>> steps;

protected:
    void Update() override {
        auto [from, to] = steps.equal_range(eng::Time::FrameCount());
        for (auto it = from; it != to; ++it) it->second();
    }
};

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        script = eng::CreateObject("Script")->AddComponent<FrameScript>();
    }
    // Runs `fn` in the Update of frame `frame`.
    void At(long frame, std::function<void()> fn) { script->steps.emplace(frame, std::move(fn)); }

    FrameScript* script = nullptr;
};

}  // namespace test
