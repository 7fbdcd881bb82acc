/*
 * Colours and scales each dot by whether its index is the view's target page.
 */
#include "engine/ui/PageDots.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"

namespace eng {

void PageDots::Show() {
    const ScrollSnap* view = mScrollSnap.Get();
    // Without a view the target is -1, which matches no index, so every dot shows as off.
    const int target = view ? view->TargetPage() : -1;
    for (size_t i = 0; i < mDots.size(); ++i) {
        Image* dot = mDots[i].Get();
        // An empty slot is skipped but keeps its index, so later dots still match their pages.
        if (!dot) continue;
        const bool on = static_cast<int>(i) == target;
        dot->SetColor(on ? mOnColor : mOffColor);
        dot->GetTransform().SetLocalScale(glm::vec3(on ? mOnScale : 1.0f));
    }
}

void PageDots::Visit(FieldVisitor& v) {
    v.Field("mScrollSnap", mScrollSnap);
    v.Field("mDots", mDots);
    v.Field("mOnColor", mOnColor);
    v.Field("mOffColor", mOffColor);
    v.Field("mOnScale", mOnScale);
}

}  // namespace eng
