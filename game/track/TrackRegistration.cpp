/*
 * Enters the two track components and four Veltra methods in the engine's registry.
 */
#include "game/track/TrackRegistration.h"

#include "engine/scene/Registry.h"
#include "game/track/TrackView.h"
#include "game/track/Veltra.h"

namespace Tovric {

void RegisterTrack() {
    eng::Registry::AddComponent<Veltra>();
    eng::Registry::AddComponent<TrackView>();
    // The registered name is a separate string, so renaming the C++ method leaves it unchanged.
    eng::Registry::AddMethod("SetSpeed", &Veltra::SetSpeed);
    eng::Registry::AddMethod("SetProgress", &Veltra::SetProgress);
    eng::Registry::AddMethod("GoToNewBranch", &Veltra::GoToNewBranch);
    eng::Registry::AddMethod("SelectFollower", &Veltra::SelectFollower);
}

}  // namespace Tovric
