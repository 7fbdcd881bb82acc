#include "game/ui/ContinueVideoWait.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "game/services/AdManager.h"

namespace Tovric {

namespace {
constexpr AdManager::AdPurpose kPurpose = AdManager::AdPurpose::For_Live;
}

bool ContinueVideoWait::Begin(std::function<void()> then) {
    const AdManager* ads = AdManager::instance();
    if (!ads || !ads->IsVideoLoading(kPurpose)) return false;
    mThen = std::move(then);
    mWaited = 0;
    mFailuresBefore = ads->VideoLoadFailures(kPurpose);
    Show(true);
    return true;
}

void ContinueVideoWait::Cancel() {
    if (!Waiting()) return;
    mThen = nullptr;
    Show(false);
}

void ContinueVideoWait::Update() {
    if (!Waiting()) return;
    mWaited += eng::Time::DeltaTime();
    const AdManager* ads = AdManager::instance();
    const bool over = !ads || ads->IsVideoLoaded(kPurpose) || ads->VideoLoadFailures(kPurpose) > mFailuresBefore ||
                      mWaited >= kMaxWaitSeconds;
    if (!over) return;
    auto then = std::exchange(mThen, nullptr);
    Show(false);
    then();
}

void ContinueVideoWait::Show(bool waiting) {
    if (mSpinner) mSpinner->SetActive(waiting);
    // The button's own icon and label go while the spinner stands in their place: the dimmed
    // look of a button that takes no tap would let them show through it.
    if (mButton && mSpinner)
        for (eng::SceneObject* face : mButton->GetObject()->Children())
            if (face != mSpinner.Get()) face->SetActive(!waiting);
    if (mButton) mButton->SetInteractable(!waiting);
    // Held, the countdown state keeps its time: the ring stops where it is.
    if (mCountdown) mCountdown->SetHeld(waiting);
}

void ContinueVideoWait::Visit(eng::FieldVisitor& v) {
    v.Field("mSpinner", mSpinner);
    v.Field("mButton", mButton);
    v.Field("mCountdown", mCountdown);
}

}  // namespace Tovric
