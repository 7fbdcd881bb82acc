#pragma once
// Pointer events that a scene file wires to methods, as an editor's event trigger does: put it
// on a widget (often an invisible touch area) and wire, say, mOnPointerDown to the method that
// starts a rotation. It takes every kind of pointer event it can, so a drag that starts on it
// stays with it rather than going on to a scroll view above.
#include "engine/core/Component.h"
#include "engine/scene/WiredEvent.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    ENG_COMPONENT(EventTrigger)
public:
    WiredEvent mOnPointerDown;
    WiredEvent mOnPointerUp;
    WiredEvent mOnPointerClick;
    WiredEvent mOnBeginDrag;
    WiredEvent mOnDrag;
    WiredEvent mOnEndDrag;

    void OnPointerDown(PointerEventData&) override { mOnPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { mOnPointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { mOnPointerClick.Invoke(); }
    void OnBeginDrag(PointerEventData&) override { mOnBeginDrag.Invoke(); }
    void OnDrag(PointerEventData&) override { mOnDrag.Invoke(); }
    void OnEndDrag(PointerEventData&) override { mOnEndDrag.Invoke(); }

    void Visit(FieldVisitor& v) override;
};

}  // namespace eng
