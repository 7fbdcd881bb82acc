#pragma once
// The root of the main UI scene: holds every panel, starts the first level once the loading
// scene is gone, and switches the screens between runs.
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/Singleton.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class HomePanel;
class PausePanel;
class BattleProgressPanel;
class BattleResultPanel;
class SettingPanel;
class TreasureChestPanel;
class TrainStorePanel;

class MainUI : public Singleton<MainUI> {
    ENG_COMPONENT(MainUI)
public:
    eng::Ref<HomePanel> homePanel;
    std::vector<eng::Ref<BattleProgressPanel>> battleProgressPanels;  // one per stage type
    // Starts active so that its Init applies the stored sound setting at once; closed at start.
    eng::Ref<SettingPanel> settingPanel;
    eng::Ref<BasePanel> guiderPanel;  // the tutorial hint
    eng::Ref<TrainStorePanel> trainStorePanel;
    eng::Ref<TreasureChestPanel> treasureChestPanel;
    eng::Ref<BattleResultPanel> stageWinPanel;
    eng::Ref<BattleResultPanel> goldWinPanel;
    eng::Ref<BattleResultPanel> failPanel;
    eng::Ref<PausePanel> pausePanel;

    // Home mode: the start screen over the level, with the progress of its stage type.
    void OnBattleReady();
    // Hides every panel; the progress displays and the store are left alone.
    void Close();
    // Whether a run's outcome is on the screen: a result panel, or the treasure chest that a
    // won stage leads to. The level under it takes no steering then.
    bool IsResultShown() const;
    // The level the player is on is set up afresh under the home screen (the stage kind kept),
    // behind the waiting circle: a retry, or home from the pause card.
    void RestartLevel();

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // The run's moments as the screens show them.
    void OpenResultPanel(bool won);
    void RefreshProgress();
};

}  // namespace Tovric
