#include "game/flow/LoadGame.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "game/services/AppsflyerManager.h"
#include "game/shell/LoadingPanel.h"

namespace Tovric {

void LoadGame::Start() {
    LoadingPanel& overlay = LoadingPanel::Require();
    overlay.On(LoadingSubType::ProgressLoad);
    overlay.mSpeed = mSpeed;
    // The bar runs to 99 % and stays there until the first level is in.
    overlay.UpdateProgress(0.99f, "load_main_ui");
    eng::SceneManager::LoadSceneAsync(kMainUiScene, eng::LoadSceneMode::Additive);
    AppsflyerManager::Require().SingleEvent("load_game");
}

void LoadGame::Visit(eng::FieldVisitor& v) {
    v.Field("mSpeed", mSpeed);
}

}  // namespace Tovric
