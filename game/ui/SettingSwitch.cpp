/*
 * Mirrors one saved setting on a pair of buttons: a tap writes through the settings panel, then
 * the pair is redrawn from the value the panel reports.
 */
#include "game/ui/SettingSwitch.h"

#include "engine/scene/FieldVisitor.h"
#include "game/ui/MainUI.h"
#include "game/ui/SettingPanel.h"

namespace Tovric {

void SettingSwitch::Awake() {
    // Each button stands for the present state, so tapping it asks for the opposite: the one
    // visible while the value is on passes false.
    if (mOnBtn) mOnBtn->OnClick().AddListener([this] { Set(false); });
    if (mOffBtn) mOffBtn->OnClick().AddListener([this] { Set(true); });
}

void SettingSwitch::Set(bool on) {
    MainUI::Require().settingPanel->Toggle(mSetting, on);
    Refresh();
}

void SettingSwitch::Refresh() {
    const MainUI* ui = MainUI::instance();
    if (!ui || !ui->settingPanel) return;
    const bool on = ui->settingPanel->IsOn(mSetting);
    if (mOnBtn) mOnBtn->GetObject()->SetActive(on);
    if (mOffBtn) mOffBtn->GetObject()->SetActive(!on);
}

void SettingSwitch::Visit(eng::FieldVisitor& v) {
    v.Field("mSetting", mSetting);
    v.Field("mOnBtn", mOnBtn);
    v.Field("mOffBtn", mOffBtn);
}

}  // namespace Tovric
