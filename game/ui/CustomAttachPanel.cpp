/*
 * Dragging shifts ContentRoot by the pointer's movement, and the end of the drag calls Snap, which
 * tweens it the rest of the way. Both work on the same position, so each first kills the tween
 * held in mSnap.
 */
#include "game/ui/CustomAttachPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

namespace Tovric {

void CustomAttachPanel::OnDrag(eng::PointerEventData& data) {
    eng::Log::Info("dragging");
    mSnap.Kill();
    // There is no scroll view under this panel: the content follows the finger itself.
    if (!ContentRoot) return;
    eng::Transform& t = ContentRoot->GetTransform();
    t.SetPosition(t.Position() + glm::vec3(data.delta.x, h ? 0.0f : data.delta.y, 0.0f));
}

bool CustomAttachPanel::Snap() {
    const std::string where = "CustomAttachPanel on '" + GetObject()->Name() + "'";
    if (!ContentRoot || !AttachPoint) {
        eng::Log::Error(where + ": cannot snap without its ContentRoot and AttachPoint");
        return false;
    }
    const glm::vec3 attach = AttachPoint->GetTransform().Position();
    eng::RectTransform* nearest = nullptr;
    float best = 0;
    for (const auto& item : Contents) {
        if (!item) continue;
        // The full distance counts even when h is set, though the move then uses x alone.
        const float d = glm::distance(item->GetTransform().Position(), attach);
        if (!nearest || d < best) {  // the first of equals stays
            nearest = item.Get();
            best = d;
        }
    }
    // Also reached when Contents holds nothing but null entries, since the loop skips those.
    if (!nearest) {
        eng::Log::Error(where + ": Contents is empty, there is no item to snap to");
        return false;
    }
    // The root moves by the item's gap, which relies on the items moving with it: item at x 340,
    // attach point at 300, so a root at 100 goes to 60.
    glm::vec3 offset = attach - nearest->GetTransform().Position();
    if (h) offset = {offset.x, 0.0f, 0.0f};
    mSnap.Kill();  // a new snap replaces one still under way
    mSnap = eng::Tween::Move(ContentRoot->GetObject(), ContentRoot->GetTransform().Position() + offset, kSnapSeconds);
    return true;
}

void CustomAttachPanel::Visit(eng::FieldVisitor& v) {
    v.Field("ContentRoot", ContentRoot);
    v.Field("AttachPoint", AttachPoint);
    v.Field("Contents", Contents);
    v.Field("h", h);
}

}  // namespace Tovric
