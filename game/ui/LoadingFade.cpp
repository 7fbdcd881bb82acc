#include "game/ui/LoadingFade.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "game/shell/LoadingPanel.h"

namespace Tovric {

void LoadingFade::LateUpdate() {
    if (!mCurtain) return;
    const LoadingPanel* overlay = LoadingPanel::instance();
    const bool shown = overlay && overlay->GetObject()->ActiveSelf();
    if (shown) {
        mWasWaiting = overlay->mCircleRoot && overlay->mCircleRoot->ActiveSelf();
        mLeft = 0;
    } else if (mWasShown && mWasWaiting) {
        mLeft = kSeconds;
    }
    mWasShown = shown;
    if (mLeft > 0) mLeft -= eng::Time::DeltaTime();
    mCurtain->GetObject()->SetActive(mLeft > 0);
    if (mLeft <= 0) return;
    // Quick at first and gentle at the end, so the new screen is there at once and settles in.
    const float t = mLeft / kSeconds;
    glm::vec4 colour = mCurtain->Color();
    colour.a = t * t;
    mCurtain->SetColor(colour);
}

void LoadingFade::Visit(eng::FieldVisitor& v) {
    v.Field("mCurtain", mCurtain);
}

}  // namespace Tovric
