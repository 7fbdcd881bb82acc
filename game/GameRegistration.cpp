#include "game/GameRegistration.h"

#include "engine/EngineRegistration.h"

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
}

}  // namespace Tovric
