#pragma once
// The built-in player's hands on the train of one level: when the train waits at a junction it
// pictures the train as it stands (followers, wagons shown, score, pickups still there), asks
// the route planner for a branch, and answers with the swipe that picks that branch there.
// A careless driver, used only to measure how much a level rewards planning, takes instead a
// random way on of those the planner sees no crash down (seeded, so a run can be repeated),
// and the planner's pick only when every way on crashes.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/RouteNetwork.h"
#include "game/autoplay/RoutePlanner.h"
#include "game/gameplay/PlayerController.h"

namespace Tovric {

class AutoDriver {
public:
    explicit AutoDriver(PlayerController& controller, std::optional<uint32_t> carelessSeed = std::nullopt);

    bool Drives(const PlayerController* controller) const { return controller && mController.Get() == controller; }
    // The swipe code (SwipeCode::Left ... Down) to send now, or SwipeCode::None when the train
    // is not waiting at a junction or no swipe picks any way on.
    int SwipeToSend();
    // The branch the last swipe was sent for, from the junction it leaves, as the points the
    // train will run along (for the debug view); empty before the first choice.
    const std::vector<glm::vec3>& ChosenRoute() const { return mChosenRoute; }
    int ChosenBranch() const { return mChosenBranch; }

private:
    void Survey();
    TrainPicture Picture() const;
    int CarelessChoice(int junction, const std::vector<int>& choices, const TrainPicture& train);

    eng::Ref<PlayerController> mController;
    std::vector<eng::Ref<eng::Component>> mPickups;  // Tree or Gold, in the network's order
    std::unique_ptr<RouteNetwork> mNetwork;
    std::unique_ptr<RoutePlanner> mPlanner;
    bool mCareless = false;
    std::mt19937 mRandom;
    std::vector<glm::vec3> mChosenRoute;
    int mChosenBranch = -1;
};

}  // namespace Tovric
