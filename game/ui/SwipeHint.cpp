#include "game/ui/SwipeHint.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/DirPointer.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/Pointer.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/MainUI.h"

namespace Tovric {

void SwipeHint::Visit(eng::FieldVisitor& v) {
    v.Field("mHand", mHand);
}

bool SwipeHint::Showing() const {
    return mHand && mHand->GetObject()->ActiveSelf();
}

void SwipeHint::Hide() {
    if (Showing()) mHand->GetObject()->SetActive(false);
}

bool SwipeHint::ArrowDirection(glm::vec2& direction, glm::vec2& junction) const {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return false;
    for (const DirPointer* pointers : eng::Engine::Current().FindObjectsOfType<DirPointer>())
        for (const auto& pointer : pointers->pointers) {
            if (!pointer || !pointer->GetObject()->ActiveInHierarchy()) continue;
            const glm::vec3 at = pointer->GetTransform().Position();
            const glm::vec3 a = camera->WorldToScreenPoint(at);
            const glm::vec3 b = camera->WorldToScreenPoint(at + pointer->GetDir());
            const glm::vec2 d{b.x - a.x, b.y - a.y};
            if (glm::length(d) < 1e-3f) continue;
            // A swipe goes one of four ways: the arrow's nearest.
            direction = std::abs(d.x) > std::abs(d.y) ? glm::vec2(d.x > 0 ? 1 : -1, 0) : glm::vec2(0, d.y > 0 ? 1 : -1);
            const glm::vec3 centre = camera->WorldToScreenPoint(pointers->GetTransform().Position());
            junction = {centre.x, centre.y};
            return true;
        }
    return false;
}

bool SwipeHint::IdleHintShown() {
    const MainUI* ui = MainUI::instance();
    return ui && ui->guiderPanel && ui->guiderPanel->GetObject()->ActiveInHierarchy();
}

void SwipeHint::Update() {
    PlayerController* controller = PlayerController::mInstance.Get();
    const BattleTable* table = BattleTable::instance();
    const BattleManager* battle = BattleManager::instance();
    const PlayerTrainDelegete* steering = PlayerTrainDelegete::instance();
    const bool firstLevel = table && table->mStageType == BattleStageType::Stage && table->mStageNo == 1;
    if (!controller || !firstLevel || !battle || !battle->isGaming || !steering || mDoneFor.Get() == controller) {
        Hide();
        return;
    }
    glm::vec2 direction{0}, junction{0};
    const bool waiting = steering->IsWaitingAtJunction() && ArrowDirection(direction, junction);
    if (!waiting) {
        // The train has gone on from the junction where the hand was shown: the lesson is over.
        if (mShown) mDoneFor = controller;
        mShown = false;
        Hide();
        return;
    }
    if (!mShown) mTime = 0;
    mShown = true;
    // The idle hint teaches the same swipe in words: the hand steps aside, and the lesson still
    // counts as given, so the train going on from here ends it.
    if (IdleHintShown()) {
        Hide();
        return;
    }
    mTime += eng::Time::DeltaTime();
    eng::SceneObject* hand = mHand->GetObject();
    hand->SetActive(true);
    // Stroke, a short rest at its end, and round again; the hand fades on the way back.
    const float phase = std::fmod(mTime, kCycleSeconds) / kCycleSeconds;
    const float travel = std::min(1.0f, phase / 0.6f);
    const float eased = 1 - (1 - travel) * (1 - travel);
    const float scale = GetObject()->GetComponentInParent<eng::Canvas>()->ScaleFactor();
    // Beside the junction, clear of its arrows: below it for a swipe sideways, to its right
    // for one up or down.
    const glm::vec2 aside = direction.y == 0 ? glm::vec2(0, -kAside) : glm::vec2(kAside, 0);
    const glm::vec2 at = junction + (aside + direction * ((eased - 0.5f) * kStroke)) * scale;
    hand->GetTransform().SetPosition({at.x, at.y, 0});
    glm::vec4 colour = mHand->Color();
    colour.a = phase < 0.75f ? 1.0f : 1.0f - (phase - 0.75f) / 0.25f;
    mHand->SetColor(colour);
}

}  // namespace Tovric
