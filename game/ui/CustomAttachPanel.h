#pragma once
// A strip of items that the player drags and that, when let go, snaps so that the item
// nearest the attach point sits on it (a card picker, a page of a store).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Tovric {

class CustomAttachPanel : public eng::Component,
                          public eng::IBeginDragHandler,
                          public eng::IDragHandler,
                          public eng::IEndDragHandler {
    ENG_COMPONENT(CustomAttachPanel)
public:
    static constexpr float kSnapSeconds = 0.15f;

    eng::Ref<eng::RectTransform> ContentRoot;  // what moves
    eng::Ref<eng::RectTransform> AttachPoint;
    std::vector<eng::Ref<eng::RectTransform>> Contents;  // the items that can be snapped to
    bool h = true;                                       // horizontal only

    // Moves ContentRoot so that the item of Contents nearest AttachPoint lands on it (along x
    // only when h). False, with an error naming the object, when there is nothing to snap.
    bool Snap();

    void OnBeginDrag(eng::PointerEventData&) override {}
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData&) override { Snap(); }

    void Visit(eng::FieldVisitor& v) override;

private:
    eng::Tween mSnap;
};

}  // namespace Tovric
