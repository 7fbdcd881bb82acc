#pragma once
// A tappable widget: a click over it (press and release on the same button) raises mOnClick
// while the button is interactable. Code that clicks a button "as a tap would" invokes
// OnClick() directly, which runs the very same wired calls and listeners. The button is hit
// through a raycast-target graphic on its object or a child (usually its Image); hiding the
// object hides the button and stops it being hit.
#include "engine/core/Component.h"
#include "engine/scene/WiredEvent.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Button : public Component, public IPointerClickHandler {
    ENG_COMPONENT(Button)
public:
    WiredEvent& OnClick() { return mOnClick; }
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on) { mInteractable = on; }

    void OnPointerClick(PointerEventData& data) override;
    void Visit(FieldVisitor& v) override;

private:
    bool mInteractable = true;
    WiredEvent mOnClick;
};

}  // namespace eng
