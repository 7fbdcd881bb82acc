#include "game/GameRegistration.h"

#include "engine/host/EngineRegistration.h"
#include "game/track/TrackRails.h"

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
    RegisterTrackRails();
}

}  // namespace Tovric
