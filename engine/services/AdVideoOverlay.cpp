#include "engine/services/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace eng {

AdVideoOverlay* AdVideoOverlay::Open(float seconds, std::function<void()> onReward, std::function<void()> onClose) {
    SceneObject* object = Engine::Current().CreateObject(kObjectName);
    object->MarkPersistent();
    auto* overlay = object->AddComponent<AdVideoOverlay>();
    overlay->mDuration = std::max(0.0f, seconds);
    overlay->mEndTime = Time::RunningTime() + overlay->mDuration;
    overlay->mOnReward = std::move(onReward);
    overlay->mOnClose = std::move(onClose);
    return overlay;
}

float AdVideoOverlay::RemainingSeconds() const {
    // The tolerance keeps a sum of frame steps that lands a hair short from costing a frame.
    const double left = mEndTime - Time::RunningTime();
    return left <= 1e-6 ? 0.0f : static_cast<float>(left);
}

int AdVideoOverlay::CountdownSeconds() const {
    return static_cast<int>(std::ceil(RemainingSeconds()));
}

std::string AdVideoOverlay::CountdownText() const {
    return std::to_string(CountdownSeconds());
}

void AdVideoOverlay::Update() {
    if (mClosed || mRewarded) return;
    if (RemainingSeconds() > 0) return;
    mRewarded = true;
    if (mOnReward) mOnReward();
    if (Application::IsHeadless()) Close();
}

void AdVideoOverlay::Close() {
    if (mClosed) return;
    mClosed = true;
    if (mOnClose) mOnClose();
    Destroy(GetObject());
}

}  // namespace eng
