/*
 * Holds a target page and moves the content's anchored position towards it. Start places the pages
 * and remembers the content's origin, from which later positions are worked out. During a drag the
 * pointer sets the position and Update stands aside; when it ends, OnEndDrag at most picks a new
 * target and Update does the gliding.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace eng {

int ScrollSnap::PageCount() const {
    RectTransform* c = mContent.Get();
    return c ? static_cast<int>(c->GetObject()->Children().size()) : 0;
}

float ScrollSnap::PageSize() const {
    const glm::vec2 size = RectTransform::RectOf(GetObject()).size;
    return mHorizontal ? size.x : size.y;
}

glm::vec2 ScrollSnap::ContentPositionOf(int page) const {
    const float offset = PageSize() * static_cast<float>(page);
    // Later pages lie to the right, or below; the content moves the other way to show them.
    return mContentOrigin + (mHorizontal ? glm::vec2(-offset, 0) : glm::vec2(0, offset));
}

void ScrollSnap::ChangePage(int page) {
    // The inner max keeps the clamp's bounds in order when there are no pages, giving page 0.
    const int clamped = std::clamp(page, 0, std::max(0, PageCount() - 1));
    if (clamped == mTarget) return;
    mTarget = clamped;
    mOnPageChanged.Invoke();
}

void ScrollSnap::Start() {
    RectTransform* content = mContent.Get();
    // Set directly, so starting raises no page event.
    mTarget = std::clamp(mTarget, 0, std::max(0, PageCount() - 1));
    if (!content) return;
    mContentOrigin = content->AnchoredPosition();
    const float step = PageSize();
    int i = 0;
    for (SceneObject* page : content->GetObject()->Children()) {
        if (auto* r = page->GetComponent<RectTransform>()) {
            glm::vec2 p = r->AnchoredPosition();
            (mHorizontal ? p.x : p.y) = (mHorizontal ? 1.0f : -1.0f) * step * static_cast<float>(i);
            r->SetAnchoredPosition(p);
        }
        // Counts children without a RectTransform too, so page numbers keep matching PageCount.
        ++i;
    }
    content->SetAnchoredPosition(ContentPositionOf(mTarget));
}

void ScrollSnap::Update() {
    RectTransform* content = mContent.Get();
    if (!content || mDragging) return;
    const glm::vec2 goal = ContentPositionOf(mTarget);
    glm::vec2 p = content->AnchoredPosition();
    if (p == goal) return;
    // A speed of 12 and a 0.02 s frame cover 0.24 of the remaining way; the cap at 1 stops a long
    // frame from overshooting.
    p += (goal - p) * std::min(1.0f, mSnapSpeed * Time::DeltaTime());
    // Each step covers only a share, so the last half unit is jumped to end the glide.
    if (glm::length(goal - p) < 0.5f) p = goal;
    content->SetAnchoredPosition(p);
}

float ScrollSnap::DragDistance(const PointerEventData& d) const {
    glm::vec2 scale(1.0f);
    if (RectTransform* c = mContent.Get())
        if (Transform* parent = c->GetTransform().Parent()) scale = glm::vec2(parent->LossyScale());
    // 300 pixels under a scale of 1.5 become 200 units; the floor avoids dividing by zero.
    const glm::vec2 moved = (d.position - d.pressPosition) / glm::max(glm::abs(scale), glm::vec2(1e-6f));
    return mHorizontal ? moved.x : moved.y;
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    if (!mContent) return;
    mDragging = true;
    mDragStartPage = mTarget;
    mDragStartContent = mContent->AnchoredPosition();
}

void ScrollSnap::OnDrag(PointerEventData& d) {
    if (!mDragging || !mContent) return;
    const float along = DragDistance(d);
    mContent->SetAnchoredPosition(mDragStartContent + (mHorizontal ? glm::vec2(along, 0) : glm::vec2(0, along)));
}

void ScrollSnap::OnEndDrag(PointerEventData& d) {
    if (!mDragging) return;
    mDragging = false;
    const float step = PageSize();
    const float along = DragDistance(d);
    // With pages of 800 and a threshold of 0.2, a drag under 160 keeps the target; 200 rounds to 0
    // and is raised to one page, 1300 rounds to 2.
    if (step <= 0 || std::fabs(along) < mSwipeThreshold * step) return;
    const int pages = std::max(1, static_cast<int>(std::lround(std::fabs(along) / step)));
    // Dragging left (or up) brings the following pages into view.
    const bool forward = mHorizontal ? along < 0 : along > 0;
    ChangePage(mDragStartPage + (forward ? pages : -pages));
}

void ScrollSnap::Visit(FieldVisitor& v) {
    v.Field("mContent", mContent);
    v.Field("mHorizontal", mHorizontal);
    v.Field("mStartingPage", mStartingPage);
    v.Field("mSwipeThreshold", mSwipeThreshold);
    v.Field("mSnapSpeed", mSnapSpeed);
    v.Event("mOnPageChanged", mOnPageChanged);
    if (v.Loading()) mTarget = mStartingPage;
}

}  // namespace eng
