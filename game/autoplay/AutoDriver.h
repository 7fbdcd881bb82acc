#pragma once
// The built-in player's hands on the train of one level: when the train waits at a junction it
// pictures the train as it stands (followers, wagons shown, score, pickups still there), asks
// the route planner for a branch, and answers with the swipe that picks that branch there.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/RouteNetwork.h"
#include "game/autoplay/RoutePlanner.h"
#include "game/gameplay/PlayerController.h"

namespace Tovric {

class AutoDriver {
public:
    explicit AutoDriver(PlayerController& controller);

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

    eng::Ref<PlayerController> mController;
    std::vector<eng::Ref<eng::Component>> mPickups;  // Tree or Gold, in the network's order
    std::unique_ptr<RouteNetwork> mNetwork;
    std::unique_ptr<RoutePlanner> mPlanner;
    std::vector<glm::vec3> mChosenRoute;
    int mChosenBranch = -1;
};

}  // namespace Tovric
