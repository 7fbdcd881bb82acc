/*
 * Leads the pause button, the back key and the loss of focus to the same PausePanel. While enabled
 * it occupies the back-key hook of AppsflyerManager and the application's focus handler; OnDisable
 * clears both, which the hook needs since it captures this object.
 */
#include "game/ui/PauseTrigger.h"

#include "engine/base/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/RunPause.h"
#include "game/services/AppsflyerManager.h"
#include "game/ui/MainUI.h"
#include "game/ui/PausePanel.h"

namespace Tovric {

namespace {

PausePanel* Card() {
    MainUI* ui = MainUI::instance();
    return ui ? ui->pausePanel.Get() : nullptr;
}

}  // namespace

void PauseTrigger::Awake() {
    if (pauseBtn) pauseBtn->OnClick().AddListener([this] { OnClickPause(); });
}

void PauseTrigger::OnEnable() {
    if (AppsflyerManager* analytics = AppsflyerManager::instance())
        analytics->mBackKeyTaker = [this] { return TakeBackKey(); };
    // Regaining the focus does nothing, so the run stays held until the player leaves the card.
    eng::Application::SetFocusHandler([](bool focused) {
        if (PausePanel* card = Card(); card && !focused) card->PauseRun();
    });
}

void PauseTrigger::OnDisable() {
    if (AppsflyerManager* analytics = AppsflyerManager::instance()) analytics->mBackKeyTaker = nullptr;
    eng::Application::SetFocusHandler(nullptr);
}

void PauseTrigger::Update() {
    if (pauseBtn) pauseBtn->GetObject()->SetActive(PausePanel::CanPause());
}

void PauseTrigger::OnClickPause() {
    GameSound::Play(AudioType::ButtonClick, GetTransform().Position());
    if (PausePanel* card = Card()) card->PauseRun();
}

bool PauseTrigger::TakeBackKey() {
    PausePanel* card = Card();
    if (!card) return false;
    // Tested before CanPause, which is false during a hold: a first press pauses, a second
    // resumes, and both return true.
    if (card->GetObject()->ActiveInHierarchy() && RunPause::IsPaused()) {
        card->OnClickResume();
        return true;
    }
    if (!PausePanel::CanPause()) return false;
    card->PauseRun();
    return true;
}

void PauseTrigger::Visit(eng::FieldVisitor& v) {
    v.Field("pauseBtn", pauseBtn);
}

}  // namespace Tovric
