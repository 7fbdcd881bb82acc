#pragma once
// The built-in player (--autoplay): plays the game through its own input, as a person would.
// When the train waits at a junction it swipes towards the way the route planner picks; on a
// result panel it taps the button that goes on (next level, collect the gold, decline the
// continue, try again). With a level count it reports each level as it ends,
//   level <n> <Stage|Gold> <scene index> <win|fail> score <s>/<pass> frames <f>
// and asks the engine to quit after the last one.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/autoplay/AutoDriver.h"
#include "game/autoplay/ScriptedGestures.h"

namespace Tovric {

class AutoPlayer : public eng::System {
public:
    // Starts the player in the current engine; `levels` 0 plays on without end.
    static AutoPlayer& Attach(int levels = 0);

    void OnEndOfFrame() override;

private:
    void Drive();

    int mLevels = 0;
    ScriptedGestures mGestures;
    std::unique_ptr<AutoDriver> mDriver;
};

}  // namespace Tovric
