#pragma once
// A fresh engine drawing into an offscreen 540x960 OpenGL context (SDL's offscreen driver
// through EGL and Mesa). Tests skip when no context can be had on the machine.
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/host/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestSupport.h"

namespace test {

// An offscreen 540x960 window drawing for the current engine, or null with the reason.
inline std::unique_ptr<eng::Window> OpenTestWindow(std::string& whyNot) {
    // Never a window on a developer's desktop during tests.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        auto window = eng::Window::Open({"quorbel test", 540, 960, false});
        window->UpdateScreen();
        return window;
    } catch (const std::exception& e) {
        whyNot = e.what();
        return nullptr;
    }
}

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string whyNot;
        window = OpenTestWindow(whyNot);
        if (!window) GTEST_SKIP() << "no OpenGL context here: " << whyNot;
        renderer = &engine->GetSystem<eng::Renderer>();
    }
    void TearDown() override {
        engine.reset();  // the renderer's GL objects go while the context is still there
        window.reset();
        EngineTest::TearDown();
    }

    void Load(const std::string& objectsJson) {
        eng::SceneLoader::Load(nlohmann::json::parse("{\"objects\": [" + objectsJson + "]}"), "test scene",
                               engine->CreateScene("Test", ""));
    }
    eng::Picture Frame() {
        engine->Step(1.0f / 60.0f);
        return eng::ReadFrame(540, 960);
    }

    std::unique_ptr<eng::Window> window;
    eng::Renderer* renderer = nullptr;
};

// Channels within `tolerance` of the colour (0..1 floats against 0..255 pixels).
inline bool Near(eng::Picture::Pixel p, float r, float g, float b, int tolerance = 40) {
    auto close = [&](uint8_t c, float want) { return std::abs(int(c) - int(want * 255)) <= tolerance; };
    return close(p.r, r) && close(p.g, g) && close(p.b, b);
}

}  // namespace test
