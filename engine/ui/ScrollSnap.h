#pragma once
// A paged view: the children of mContent are pages one view-width apart (one view-height,
// going down, when vertical). Dragging moves the content with the pointer; letting go moves it
// on to the next or previous page once the drag has covered mSwipeThreshold of a page (more
// pages for longer drags), else back. The content then glides to its page.
//
// The target page is the page the view is on or moving to; mOnPageChanged is raised whenever
// it changes (by a drag or by code), not when the glide ends. Pages are laid out when the
// view starts: page i at i page sizes from the content's origin, inactive pages included.
// The view catches drags through a raycast-target graphic on its object or below it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/WiredEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class ScrollSnap : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENG_COMPONENT(ScrollSnap)
public:
    int TargetPage() const { return mTarget; }
    int PageCount() const;
    // Moves to a page (kept within the pages there are).
    void ChangePage(int page);
    void NextPage() { ChangePage(mTarget + 1); }
    void PreviousPage() { ChangePage(mTarget - 1); }
    WiredEvent& OnPageChanged() { return mOnPageChanged; }
    bool Dragging() const { return mDragging; }

    void SetContent(RectTransform* content) { mContent = content; }
    // Takes effect when the view starts.
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Visit(FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    float PageSize() const;
    glm::vec2 ContentPositionOf(int page) const;
    // Pointer movement since the press, in the content's parent's units, along the paging axis.
    float DragDistance(const PointerEventData& data) const;

    Ref<RectTransform> mContent;
    bool mHorizontal = true;
    int mStartingPage = 0;
    float mSwipeThreshold = 0.2f;  // share of a page
    float mSnapSpeed = 12.0f;      // share of the remaining way covered per second (capped at all of it)
    WiredEvent mOnPageChanged;

    int mTarget = 0;
    bool mDragging = false;
    int mDragStartPage = 0;
    glm::vec2 mDragStartContent{0};
    glm::vec2 mContentOrigin{0};  // the content's anchored position on page 0
};

}  // namespace eng
