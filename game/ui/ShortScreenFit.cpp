/*
 * Scales its object by how far the canvas height lies between the reference height and
 * mShortHeight, then shifts it to hold the top edge. Both are worked out afresh each frame from
 * the position stored at start, so shifts never add up.
 */
#include "game/ui/ShortScreenFit.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tovric {

void ShortScreenFit::Start() {
    if (auto* rect = GetComponent<eng::RectTransform>()) mAnchored = rect->AnchoredPosition();
}

void ShortScreenFit::LateUpdate() {
    auto* rect = GetComponent<eng::RectTransform>();
    const eng::Canvas* canvas = GetObject()->GetComponentInParent<eng::Canvas>();
    if (!rect || !canvas) return;
    const float full = canvas->ReferenceResolution().y;
    const float height = canvas->LocalRect().size.y;
    // With a reference height of 1920 and the default fields, a height of 1680 gives t = 0.5 and
    // scale 0.9. The outer test avoids dividing by zero.
    const float t = full > mShortHeight ? std::clamp((full - height) / (full - mShortHeight), 0.0f, 1.0f) : 0.0f;
    const float scale = 1 - t * (1 - mShortScale);
    GetTransform().SetLocalScale({scale, scale, 1});
    // Scaled about its pivot: moved up by what its top edge came down.
    const float drop = rect->Size().y * (1 - rect->Pivot().y) * (1 - scale);
    rect->SetAnchoredPosition(mAnchored + glm::vec2(0, drop));
}

void ShortScreenFit::Visit(eng::FieldVisitor& v) {
    v.Field("mShortHeight", mShortHeight);
    v.Field("mShortScale", mShortScale);
}

}  // namespace Tovric
