/*
 * Runs the engine's registration first, then the game folders' one after another; the scene fuzz
 * entry does this once, while its static world is built and before its first Engine exists.
 */
#include "game/GameRegistration.h"

#include "engine/host/EngineRegistration.h"
#include "game/audio/AudioRegistration.h"
#include "game/behaviours/BehavioursRegistration.h"
#include "game/flow/FlowRegistration.h"
#include "game/gameplay/GameplayRegistration.h"
#include "game/persistence/PersistenceRegistration.h"
#include "game/services/ServicesRegistration.h"
#include "game/shell/ShellRegistration.h"
#include "game/stage/StageRegistration.h"
#include "game/track/TrackRails.h"
#include "game/track/TrackRegistration.h"
#include "game/ui/UIRegistration.h"

namespace Tovric {

void RegisterGameComponents() {
    eng::RegisterEngineComponents();
    RegisterShell();
    RegisterPersistence();
    RegisterStage();
    RegisterGameplay();
    RegisterTrack();
    RegisterServices();
    RegisterAudio();
    RegisterUI();
    RegisterBehaviours();
    RegisterFlow();
    // A second call for the track folder, besides RegisterTrack; a new folder likewise takes
    // effect only once it is called here.
    RegisterTrackRails();
}

}  // namespace Tovric
