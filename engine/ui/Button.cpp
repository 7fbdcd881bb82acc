/*
 * Turns a delivered click into the wired event; the interactable check sits here, so invoking
 * OnClick() directly bypasses it.
 */
#include "engine/ui/Button.h"

#include "engine/scene/FieldVisitor.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) {
    if (mInteractable && IsActiveAndEnabled()) mOnClick.Invoke();
}

void Button::Visit(FieldVisitor& v) {
    v.Field("mInteractable", mInteractable);
    v.Event("mOnClick", mOnClick);
}

}  // namespace eng
