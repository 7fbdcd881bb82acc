/*
 * Update watches for the step from not crashed to crashed and lets Begin place the star and
 * restart mTime. From then on it feeds the elapsed share of kSeconds to Show, which sets both
 * images and hides them at 1. Show uses them unchecked: mTime starts out at kSeconds, so only a
 * Begin that found both gets it running.
 */
#include "game/ui/CrashFlash.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

void CrashFlash::Update() {
    const BattleManager* battle = BattleManager::instance();
    const bool over = battle && battle->IsCrashed();
    const PlayerController* controller = PlayerController::mInstance.Get();
    if (over && !mWasOver && controller && controller->mTrainHead)
        Begin(controller->mTrainHead->GetTransform().Position());
    mWasOver = over;
    // Tested before the time is added, so the frame that passes kSeconds still reaches Show and
    // hides the images.
    if (!Playing()) return;
    mTime += eng::Time::DeltaTime();
    Show(std::min(1.0f, mTime / kSeconds));
}

void CrashFlash::Begin(const glm::vec3& hitPoint) {
    if (!mTint || !mBurst) return;
    mTime = 0;
    if (const eng::Camera* camera = eng::Camera::Main()) {
        const glm::vec3 at = camera->WorldToScreenPoint(hitPoint);
        mBurst->GetTransform().SetPosition({at.x, at.y, 0});
    }
    mTint->GetObject()->SetActive(true);
    mBurst->GetObject()->SetActive(true);
    Show(0);
}

void CrashFlash::Show(float progress) {
    if (progress >= 1) {
        mTint->GetObject()->SetActive(false);
        mBurst->GetObject()->SetActive(false);
        return;
    }
    glm::vec4 tint = mTint->Color();
    // Squared, so the red drops fast: halfway through, alpha is 0.4 * 0.25 = 0.1.
    tint.a = kTintAlpha * (1 - progress) * (1 - progress);
    mTint->SetColor(tint);
    // The star pops past its size in the first quarter, settles, and fades in the second half.
    const float pop = progress < 0.25f ? 0.3f + 0.9f * progress / 0.25f : 1.2f - 0.2f * (progress - 0.25f) / 0.75f;
    // Both branches give 1.2 at progress 0.25, so the size doesn't jump there.
    mBurst->GetTransform().SetLocalScale({pop, pop, 1});
    glm::vec4 burst = mBurst->Color();
    burst.a = progress < 0.5f ? 1.0f : 1.0f - (progress - 0.5f) / 0.5f;
    mBurst->SetColor(burst);
}

void CrashFlash::Visit(eng::FieldVisitor& v) {
    v.Field("mTint", mTint);
    v.Field("mBurst", mBurst);
}

}  // namespace Tovric
