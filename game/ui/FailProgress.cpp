#include "game/ui/FailProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/FieldVisitor.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

void FailProgress::LateUpdate() {
    if (!mContent) return;
    const bool shown = mShowWith && mShowWith->ActiveInHierarchy() && BattleManager::instanceExists();
    mContent->SetActive(shown);
    if (!shown) return;
    const float rate = std::clamp(BattleManager::instance()->GetCurrentRate(), 0.0f, 1.0f);
    if (mBar) mBar->SetFillAmount(rate);
    // Rounded down: a run that fell one tree short has not cleared the whole level.
    if (mText) mText->SetText("You cleared " + std::to_string(int(std::floor(rate * 100))) + "% of the level");
}

void FailProgress::Visit(eng::FieldVisitor& v) {
    v.Field("mShowWith", mShowWith);
    v.Field("mContent", mContent);
    v.Field("mBar", mBar);
    v.Field("mText", mText);
}

}  // namespace Tovric
