#pragma once
// The fixture of every test above the engine: a fresh engine that also knows the game's components.
#include "game/GameRegistration.h"
#include "tests/support/TestSupport.h"

namespace test {

class GameTest : public EngineTest {
protected:
    void RegisterComponents() override { Tovric::RegisterGameComponents(); }
};

}  // namespace test
