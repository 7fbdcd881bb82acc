#pragma once
// One of the settings' switches shown somewhere else than the settings panel (the pause card):
// its own pair of buttons for the same saved value. A tap goes through the settings panel, which
// owns what a switch does (save, click, volume), and the pair follows the value.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tovric {

class SettingSwitch : public eng::Component {
    ENG_COMPONENT(SettingSwitch)
public:
    std::string mSetting;  // "Sound", "Music" or "Shake"
    eng::Ref<eng::Button> mOnBtn;
    eng::Ref<eng::Button> mOffBtn;

    // Shows the button of the value saved now.
    void Refresh();

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    void Set(bool on);
};

}  // namespace Tovric
