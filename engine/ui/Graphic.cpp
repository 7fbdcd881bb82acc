/*
 * Hit-tests a widget against its rectangle and makes sure it has one.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

bool Graphic::Raycast(glm::vec2 p) {
    if (!mRaycastTarget || !IsActiveAndEnabled()) return false;
    RectTransform* r = Rect();
    // Uses the rectangle the layout recorded, so a later move counts only after the next layout.
    return r && r->LaidOutScreenRect().Contains(p);
}

void Graphic::Visit(FieldVisitor& v) {
    v.Field("mColor", mColor);
    v.Field("mRaycastTarget", mRaycastTarget);
}

void Graphic::Awake() {
    // Without a RectTransform, Raycast would never hit.
    if (!Rect()) GetObject()->AddComponent<RectTransform>();
}

}  // namespace eng
