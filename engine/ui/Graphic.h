#pragma once
// Base of the UI widgets that show something (Image, Text): a colour and whether the widget
// catches the pointer. Only raycast targets receive pointer events; a widget under a target
// is covered by it. The widget's area is its object's RectTransform, added when missing.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
public:
    const glm::vec4& Color() const { return mColor; }
    void SetColor(const glm::vec4& c) { mColor = c; }
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on) { mRaycastTarget = on; }
    RectTransform* Rect() const;

    // Whether a pointer at this screen point lands on this widget (active, enabled, a raycast
    // target, and inside its rectangle as laid out this frame).
    virtual bool Raycast(glm::vec2 screenPoint);

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    glm::vec4 mColor{1.0f};
    bool mRaycastTarget = true;
};

}  // namespace eng
