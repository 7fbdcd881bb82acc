/*
 * Fits a root canvas to the screen, deriving one scale from screen and reference sizes that both
 * LocalRect and Sync use. Enabling registers the canvas with the event system, whose layout pass
 * calls Sync again, so a resize is picked up. Nested canvases keep their own transform.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/EventSystem.h"

namespace eng {

float Canvas::ScaleFactor() const {
    if (mReferenceResolution.x <= 0 || mReferenceResolution.y <= 0) return 1.0f;
    const float w = std::log2(static_cast<float>(Screen::Width()) / mReferenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::Height()) / mReferenceResolution.y);
    const float match = std::clamp(mMatchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: width ratio 2, height ratio 1 and match 0.5 give
    // 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * match);
}

Rect Canvas::LocalRect() const {
    const glm::vec2 size = glm::vec2(Screen::Width(), Screen::Height()) / ScaleFactor();
    return Rect{-size * 0.5f, size};
}

bool Canvas::IsRoot() const {
    for (SceneObject* o = GetObject()->Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Sync() {
    if (!IsRoot()) return;
    Transform& t = GetTransform();
    const float s = ScaleFactor();
    t.SetPosition(
        glm::vec3(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0.0f));
    t.SetRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 parentScale(1.0f);
    if (Transform* p = t.Parent()) parentScale = p->LossyScale();
    auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
    // Dividing by the parent's scale cancels it, leaving s as the world scale; a zero parent scale
    // counts as 1.
    t.SetLocalScale(glm::vec3(s / safe(parentScale.x), s / safe(parentScale.y), 1.0f / safe(parentScale.z)));
}

void Canvas::Visit(FieldVisitor& v) {
    v.Field("mReferenceResolution", mReferenceResolution);
    v.Field("mMatchWidthOrHeight", mMatchWidthOrHeight);
    v.Field("mSortOrder", mSortOrder);
}

void Canvas::OnEnable() {
    EventSystem::Current().AddCanvas(this);
    Sync();
}

void Canvas::OnDisable() {
    // Only looks the system up, since Current() would create one just to leave it.
    if (auto* es = Engine::Current().FindSystem<EventSystem>()) es->RemoveCanvas(this);
}

}  // namespace eng
