/*
 * Tells the engine's registry which UI component types exist and which of their methods can be
 * looked up by name. Both lists are filled by one function that creates no panels and keeps no
 * state of its own. Component types go in first, then pairs of a text name and a member pointer.
 */
#include "game/ui/UIRegistration.h"

#include "engine/scene/Registry.h"
#include "game/ui/BasePanel.h"
#include "game/ui/BattleProgressPanel.h"
#include "game/ui/BattleResultPanel.h"
#include "game/ui/ContinueVideoWait.h"
#include "game/ui/CountdownRing.h"
#include "game/ui/CrashFlash.h"
#include "game/ui/CustomAttachPanel.h"
#include "game/ui/CustomSlider.h"
#include "game/ui/CustomSliderHandle.h"
#include "game/ui/FailProgress.h"
#include "game/ui/FirstCrashLesson.h"
#include "game/ui/GoldStageBadge.h"
#include "game/ui/HomeExitFade.h"
#include "game/ui/HomePanel.h"
#include "game/ui/LoadingFade.h"
#include "game/ui/MainUI.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PauseTrigger.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/SettingSwitch.h"
#include "game/ui/ShortScreenFit.h"
#include "game/ui/ShrinkText.h"
#include "game/ui/SwipeHint.h"
#include "game/ui/TrainStorePanel.h"
#include "game/ui/TrainStoreSubPanel.h"
#include "game/ui/TrainUI.h"
#include "game/ui/TreasureBoxUI.h"
#include "game/ui/TreasureChestPanel.h"

namespace Tovric {

// A new UI component needs its header included above and its own AddComponent line here, since
// nothing in this function finds types by itself.
void RegisterUI() {
    using eng::Registry;
    Registry::AddComponent<BasePanel>();
    Registry::AddComponent<MainUI>();
    Registry::AddComponent<HomePanel>();
    Registry::AddComponent<FirstCrashLesson>();
    Registry::AddComponent<ContinueVideoWait>();
    Registry::AddComponent<PausePanel>();
    Registry::AddComponent<PauseTrigger>();
    Registry::AddComponent<SettingSwitch>();
    Registry::AddComponent<BattleProgressPanel>();
    Registry::AddComponent<BattleResultPanel>();
    Registry::AddComponent<CountdownRing>();
    Registry::AddComponent<CustomSlider>();
    Registry::AddComponent<CustomSliderHandle>();
    Registry::AddComponent<CustomAttachPanel>();
    Registry::AddComponent<ShrinkText>();
    Registry::AddComponent<SettingPanel>();
    // TreasureKeyUI has no entry of its own: it is a plain struct held by value in this panel's
    // keys and visited as one of its fields.
    Registry::AddComponent<TreasureChestPanel>();
    Registry::AddComponent<TreasureBoxUI>();
    Registry::AddComponent<TrainStorePanel>();
    Registry::AddComponent<TrainStoreSubPanel>();
    Registry::AddComponent<TrainUI>();
    Registry::AddComponent<SwipeHint>();
    Registry::AddComponent<CrashFlash>();
    Registry::AddComponent<FailProgress>();
    Registry::AddComponent<GoldStageBadge>();
    Registry::AddComponent<LoadingFade>();
    Registry::AddComponent<HomeExitFade>();
    Registry::AddComponent<ShortScreenFit>();
    // What buttons of other screens may be wired to.
    Registry::AddMethod<BasePanel>("Open", &BasePanel::Open);
    // The text is a separate key from the member pointer, so renaming the C++ method does not
    // rename what a button is wired to.
    Registry::AddMethod<BasePanel>("Close", &BasePanel::Close);
    Registry::AddMethod<HomePanel>("OnClickStartGame", &HomePanel::OnClickStartGame);
    // The treasure chest's own handlers are absent from this list because its Init attaches them
    // to the buttons in code with AddListener.
    Registry::AddMethod<BattleResultPanel>("OnClickNextLevel", &BattleResultPanel::OnClickNextLevel);
    Registry::AddMethod<BattleResultPanel>("OnClickNotContinue", &BattleResultPanel::OnClickNotContinue);
    Registry::AddMethod<CustomSlider>("SetRate", &CustomSlider::SetRate);
    Registry::AddMethod<SettingPanel>("QuitGame", &SettingPanel::QuitGame);
}

}  // namespace Tovric
