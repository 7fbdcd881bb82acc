/*
 * Switches the overlay between its views and moves the progress bar. UpdateProgress starts a tween
 * whose steps all go through UpdatePercent, which sets the stored fraction, the bar and the
 * caption together so that they agree. On and Off both put the fraction back to 0.
 */
#include "game/shell/LoadingPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

namespace Tovric {

void LoadingPanel::On(LoadingSubType t) {
    UpdatePercent(0);
    GetObject()->SetActive(true);
    // RootSelf equals none of the three values compared here, so it leaves just the overlay's own
    // object showing.
    mProgressRoot->SetActive(t == LoadingSubType::ProgressLoad);
    mCircleRoot->SetActive(t == LoadingSubType::CircleWait);
    mNoVideoRoot->SetActive(t == LoadingSubType::NoVideoTip);
}

void LoadingPanel::Off() {
    UpdatePercent(0);
    GetObject()->SetActive(false);
    mProgressRoot->SetActive(false);
    mCircleRoot->SetActive(false);
    mNoVideoRoot->SetActive(false);
}

void LoadingPanel::UpdateProgress(float percent, const std::string& step_name) {
    // Without this an earlier tween would go on writing the bar alongside the new one. The new run
    // starts at mCurrentPercent, wherever the old one had got to.
    eng::Tween::Kill(kPercentTweenId);
    mCurrentStep = step_name;
    // Going back down is shown at once: a run backwards has no meaning for a progress bar.
    const float seconds = std::max(0.0f, (percent - mCurrentPercent) / mSpeed);
    // At speed 10, going from 0 to 0.99 lasts 0.099 seconds; going from 0.5 back to 0.2 works out
    // at -0.03 and is raised to 0.
    eng::Tween::To(mCurrentPercent, percent, seconds, [this](float v) { UpdatePercent(v); })
        .SetId(kPercentTweenId)
        .SetTarget(this);
}

void LoadingPanel::UpdatePercent(float percent) {
    mCurrentPercent = percent;
    mProgressBar->SetFillAmount(percent);
    // The caption rounds to the nearest whole percent, 0.256 showing as 26%.
    mProgressText->SetText(mCurrentStep + " : " + std::to_string(std::lround(percent * 100)) + "%");
}

void LoadingPanel::Visit(eng::FieldVisitor& v) {
    v.Field("mProgressRoot", mProgressRoot);
    v.Field("mProgressBar", mProgressBar);
    v.Field("mProgressText", mProgressText);
    v.Field("mCircleRoot", mCircleRoot);
    v.Field("mNoVideoRoot", mNoVideoRoot);
    v.Field("mCurrentPercent", mCurrentPercent);
    v.Field("mSpeed", mSpeed);
    v.Field("mCurrentStep", mCurrentStep);
}

}  // namespace Tovric
