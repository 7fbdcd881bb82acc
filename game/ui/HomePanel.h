#pragma once
// The start screen laid over the live level: start, settings and the logo before a run, only
// the progress display during one.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class HomePanel : public BasePanel {
    ENG_COMPONENT(HomePanel)
public:
    eng::Ref<eng::Button> settingBtn;
    eng::Ref<eng::Button> storeBtn;
    eng::Ref<eng::Button> startBtn;
    eng::Ref<eng::Image> gameIcon;

    void Init() override;
    void OnBattleReady();
    // In-game mode: the panel stays open with its buttons and logo hidden.
    void OnBattleStart();
    void ToggleGameProgress(bool isShow);
    // Completes the designed interface; nothing in the game calls it.
    void Refresh() {}
    void OnClickStartGame();
    void OnClickStore();
    void OnClickSetting();

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
