#pragma once
// Sound effects, music and vibration switches, and quitting. Each switch is a pair of buttons of which only the
// one matching the setting shows; tapping it flips the setting and saves it at once. The panel
// applies the stored sound setting in Init, so the main UI lets its object start active: the
// effect volume is right from the first frame, before anyone opens the panel.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

class SettingPanel : public BasePanel {
    ENG_COMPONENT(SettingPanel)
public:
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Button> shakeOnBtn;   // shown while vibration is on; a tap turns it off
    eng::Ref<eng::Button> shakeOffBtn;  // shown while vibration is off; a tap turns it on
    eng::Ref<eng::Button> musicOnBtn;   // shown while sound is on; a tap turns it off
    eng::Ref<eng::Button> musicOffBtn;  // shown while sound is off; a tap turns it on
    eng::Ref<eng::Button> bgmOnBtn;     // shown while the music is on; a tap turns it off
    eng::Ref<eng::Button> bgmOffBtn;    // shown while the music is off; a tap turns it on
    eng::Ref<eng::Animator> mAnimator;  // fetched from the panel's object

    void Init() override;
    void Open() override;
    void OnClickClose();
    // With `init` the value is applied and saved even when it is what is stored already.
    void ToggleShake(bool shake, bool init);
    void ToggleSound(bool sound, bool init);
    // The music alone; the effects keep their own switch.
    void ToggleMusic(bool music, bool init);
    // The switches by their saved names ("Sound", "Music", "Shake"), for the places that show
    // them beside this panel (the pause card). An unknown name throws std::invalid_argument.
    bool IsOn(const std::string& name) const;
    void Toggle(const std::string& name, bool on);
    // Reports the quit, then asks the engine to quit. Wired to the panel's quit button.
    void QuitGame();

    void Visit(eng::FieldVisitor& v) override;

private:
    // Stores "1" or "0" under Setting.<name> and saves the settings file.
    static void Store(const char* name, bool on);
    static void ShowPair(const eng::Ref<eng::Button>& onBtn, const eng::Ref<eng::Button>& offBtn, bool on);
};

}  // namespace Tovric
