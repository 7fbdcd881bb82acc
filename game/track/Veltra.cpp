#include "game/track/Veltra.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "game/track/KeyboardThrottle.h"
#include "game/track/QuietSteps.h"
#include "game/track/WagonPlacement.h"

void Veltra::Awake() {
    VeltraData.Veltra = this;
}

void Veltra::Start() {
    // Replaces whatever selection was loaded with the record.
    VeltraData.Selections._Follower = 0;
    // One routine per active follower, so their delays run side by side instead of adding up.
    for (size_t i = 0; i < VeltraData.Followers.size(); ++i)
        if (VeltraData.Followers[i].IsActive) StartRoutine(FollowerStart(i));
    for (PathFindingGoal& goal : VeltraData.PFFollowers) {
        goal.Goal.OnAwakeEvent.Invoke();
        for (::Follower& agent : goal.Agents) agent.OnAwakeEvent.Invoke();
    }
    const std::string where = "Track '" + GetObject()->Name() + "'";
    if (VeltraData.FollowerType == FollowerType::PathFinding)
        eng::Log::Warning(where + ": path finding is not part of this game; its agents stand still");
    if (VeltraData.SplineProjection)
        eng::Log::Warning(where + ": track projection is not part of this game; branches follow their nodes as placed");
    // Logged, not thrown: the level carries on, and MoveFrame tests for the empty list before it
    // touches Trains[0].
    if (VeltraData.Trains.empty())
        eng::Log::Error(where + ": the network has no train; the player's train must be Trains[0]");
    SplineCreationClass::UpdateAllBranches(VeltraData);
}

void Veltra::Update() {
    MoveFrame();
}

void Veltra::MoveFrame(bool placeOnce) {
    KeyboardThrottle::Update(VeltraData, KeyboardThrottle::ReadKeys(), eng::Time::DeltaTime());
    // The player's train runs at the speed the step count gives (mTrainClassSpeed, kept by the
    // player controller): each step moves it by half the frame's time, so a frame moves it
    // mTrainClassSpeed units a second at speed factor 100, whatever Speed a level stored. The
    // keyboard mode's throttle scales the steps through KeyGravity and is not overridden here.
    if (!VeltraData.Trains.empty()) VeltraData.Trains[0].Speed = 0.5f;
    auto steps = [this] {
        const int n = 2 * mTrainClassSpeed;
        for (int i = 0; i < n; ++i) {
            // Steps that only move the wagons along run together (placement deferred only).
            i += QuietSteps::Run(VeltraData, n - i);
            // Run may have used up all the steps that were left. With n = 40 and i = 10, a return
            // of 30 makes i 40 and nothing more may run; a return of 5 makes i 15, and step 15 is
            // done here in full.
            if (i < n) MovementStep();
        }
    };
    // Nothing outside the track looks at a wagon between the steps of a frame, unless an event
    // is raised, so each wagon can be placed once, after them (or before the event).
    if (placeOnce)
        WagonPlacement::Deferred(VeltraData, steps);
    else
        steps();
}

void Veltra::MovementStep() {
    FollowerClass::Follow(VeltraData);
    TrainClass::Follow(VeltraData);
    // Path-finding agents would step here; the game has none.
}

// Holds the index across the wait, not a reference, because the list may be reallocated meanwhile;
// the entry must still exist when the delay is over.
eng::Routine Veltra::FollowerStart(size_t index) {
    co_await eng::Seconds{VeltraData.Followers[index].OnAwakeDelayTime};
    VeltraData.Followers[index].OnAwakeEvent.Invoke();
}

::Follower& Veltra::SelectedFollower() {
    const int i = VeltraData.Selections._Follower;
    if (i < 0 || i >= static_cast<int>(VeltraData.Followers.size()))
        throw std::out_of_range("Track '" + GetObject()->Name() + "' has no simple follower " + std::to_string(i) +
                                " (it has " + std::to_string(VeltraData.Followers.size()) + ")");
    return VeltraData.Followers[i];
}

void Veltra::SetSpeed(float speed) {
    SelectedFollower().Speed = speed;
}

void Veltra::SetProgress(float progress) {
    SelectedFollower().Progress = progress;
}

void Veltra::GoToNewBranch(int branchKey) {
    ::Follower& f = SelectedFollower();
    f._BranchKey = branchKey;
    // Progress is a distance along the branch, so the value from the old branch would mean nothing
    // on the new one.
    f.Progress = 0;
}

void Veltra::SelectFollower(int index) {
    VeltraData.Selections._Follower = index;
}

void Veltra::Visit(eng::FieldVisitor& v) {
    v.Field("VeltraData", VeltraData);
    // Movement steps per frame, twice this: a huge count never finishes a frame.
    v.Bounded("mTrainClassSpeed", mTrainClassSpeed, 0, 1000);
}
