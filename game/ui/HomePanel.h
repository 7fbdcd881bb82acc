#pragma once
// The start screen laid over the live level: start, settings, the store, the player's gold and
// the logo before a run, only the progress display during one.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class HomePanel : public BasePanel {
    ENG_COMPONENT(HomePanel)
public:
    eng::Ref<eng::Button> settingBtn;
    eng::Ref<eng::Button> storeBtn;
    eng::Ref<eng::Button> startBtn;
    eng::Ref<eng::Image> gameIcon;
    // Optional: the gold total and what holds it, shown with the home screen's buttons so the
    // player sees what the store can be paid with.
    eng::Ref<eng::Text> goldText;
    eng::Ref<eng::SceneObject> goldRoot;

    void Init() override;
    void OnBattleReady();
    // In-game mode: the panel stays open with its buttons and logo hidden.
    void OnBattleStart();
    void ToggleGameProgress(bool isShow);
    // The gold total as saved now.
    void Refresh();
    void OnClickStartGame();
    void OnClickStore();
    void OnClickSetting();

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
