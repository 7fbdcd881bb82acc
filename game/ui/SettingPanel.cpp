/*
 * Keeps three switches in step across their buttons, the saved settings and, for sound and music,
 * the AudioManager. Init loads the settings file and pushes the stored values through ToggleShake,
 * ToggleSound and ToggleMusic; later taps, and calls to Toggle by name, go through the same
 * methods. Each compares the new value with the stored one, shows the matching button, plays a
 * click when a tap switches it on, and saves.
 */
#include "game/ui/SettingPanel.h"

#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "game/audio/AudioManager.h"
#include "game/persistence/DataManager.h"
#include "game/services/AppsflyerManager.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

// The saved keys, and also the names IsOn and Toggle accept; renaming one loses touch with the
// stored value and breaks callers that pass the old name.
constexpr const char* kGroup = "Setting";
constexpr const char* kShake = "Shake";
constexpr const char* kSound = "Sound";
constexpr const char* kMusic = "Music";

bool Stored(const char* name) {
    return DataManager::Require().BoolData(kGroup, name);
}

}  // namespace

void SettingPanel::Init() {
    mAnimator = GetComponent<eng::Animator>();
    auto listen = [](const eng::Ref<eng::Button>& button, std::function<void()> handler) {
        if (button) button->OnClick().AddListener(std::move(handler));
    };
    listen(closeBtn, [this] { OnClickClose(); });
    listen(shakeOnBtn, [this] { ToggleShake(false, false); });
    listen(shakeOffBtn, [this] { ToggleShake(true, false); });
    listen(musicOnBtn, [this] { ToggleSound(false, false); });
    listen(musicOffBtn, [this] { ToggleSound(true, false); });
    listen(bgmOnBtn, [this] { ToggleMusic(false, false); });
    listen(bgmOffBtn, [this] { ToggleMusic(true, false); });
    DataManager& data = DataManager::Require();
    // The load has to come first, as the Stored calls below read what it brings in.
    data.LoadDataItem(kGroup, StringManager::mSettingFile);
    // With init true the equal-value check is skipped; a stored value equals itself, so without
    // that nothing would be shown or applied here.
    ToggleShake(Stored(kShake), true);
    ToggleSound(Stored(kSound), true);
    ToggleMusic(AudioManager::StoredMusicOn(), true);
}

void SettingPanel::ShowPair(const eng::Ref<eng::Button>& onBtn, const eng::Ref<eng::Button>& offBtn, bool on) {
    if (onBtn) onBtn->GetObject()->SetActive(on);
    if (offBtn) offBtn->GetObject()->SetActive(!on);
}

void SettingPanel::Store(const char* name, bool on) {
    DataManager& data = DataManager::Require();
    data.AddData(std::string(kGroup) + "." + name, on ? "1" : "0", "");
    data.SaveDataItem(kGroup, StringManager::mSettingFile);
}

void SettingPanel::ToggleShake(bool shake, bool init) {
    // A tap on shakeOffBtn while Shake is stored off passes true, which differs, and goes on; a
    // second call with true returns here, with no click and no save.
    if (shake == Stored(kShake) && !init) return;
    ShowPair(shakeOnBtn, shakeOffBtn, shake);
    if (shake && !init) PlayClickSound();
    Store(kShake, shake);
}

void SettingPanel::ToggleSound(bool sound, bool init) {
    if (sound == Stored(kSound) && !init) return;
    ShowPair(musicOnBtn, musicOffBtn, sound);
    // The click starts first; the volume coming up right after makes it heard.
    if (sound && !init) PlayClickSound();
    AudioManager::Require().SetEffectVolume(sound ? 1.0f : 0.0f);
    Store(kSound, sound);
}

void SettingPanel::ToggleMusic(bool music, bool init) {
    // The stored state comes from AudioManager and not from Stored, as it does in Init and IsOn,
    // so all three agree.
    if (music == AudioManager::StoredMusicOn() && !init) return;
    ShowPair(bgmOnBtn, bgmOffBtn, music);
    if (music && !init) PlayClickSound();
    AudioManager::Require().SetMusicOn(music);
    Store(kMusic, music);
}

bool SettingPanel::IsOn(const std::string& name) const {
    if (name == kMusic) return AudioManager::StoredMusicOn();
    if (name == kSound || name == kShake) return Stored(name.c_str());
    throw std::invalid_argument("no setting switch is called \"" + name + "\"");
}

// Passes init as false, so asking for the state already stored does nothing.
void SettingPanel::Toggle(const std::string& name, bool on) {
    if (name == kSound) return ToggleSound(on, false);
    if (name == kMusic) return ToggleMusic(on, false);
    if (name == kShake) return ToggleShake(on, false);
    throw std::invalid_argument("no setting switch is called \"" + name + "\"");
}

void SettingPanel::Open() {
    BasePanel::Open();
    if (mAnimator) mAnimator->SetTrigger("show");
}

void SettingPanel::OnClickClose() {
    PlayClickSound();
    Close();
}

void SettingPanel::QuitGame() {
    AppsflyerManager::Require().Tracking_RichEvent(StringManager::mGameQuit, "");
    eng::Application::Quit();
}

void SettingPanel::Visit(eng::FieldVisitor& v) {
    v.Field("closeBtn", closeBtn);
    v.Field("shakeOnBtn", shakeOnBtn);
    v.Field("shakeOffBtn", shakeOffBtn);
    v.Field("musicOnBtn", musicOnBtn);
    v.Field("musicOffBtn", musicOffBtn);
    v.Field("bgmOnBtn", bgmOnBtn);
    v.Field("bgmOffBtn", bgmOffBtn);
}

}  // namespace Tovric
