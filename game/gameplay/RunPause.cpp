/*
 * Pauses and resumes the scene that holds the current player controller, keeping no state here:
 * IsPaused reads the scene's own flag.
 */
#include "game/gameplay/RunPause.h"

#include "engine/core/Engine.h"
#include "game/gameplay/PlayerController.h"

namespace Tovric {

namespace {

eng::Scene* LevelScene() {
    const PlayerController* controller = PlayerController::mInstance.Get();
    return controller ? controller->GetObject()->GetScene() : nullptr;
}

}  // namespace

void RunPause::Pause() {
    if (eng::Scene* level = LevelScene()) eng::Engine::Current().SetScenePaused(level, true);
}

void RunPause::Resume() {
    if (eng::Scene* level = LevelScene()) eng::Engine::Current().SetScenePaused(level, false);
}

bool RunPause::IsPaused() {
    const eng::Scene* level = LevelScene();
    // With no controller there is no level, so this reads false.
    return level && level->paused;
}

}  // namespace Tovric
