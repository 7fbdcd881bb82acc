/*
 * Draws the marker afresh in each late update from the object's current transform, in one colour,
 * and does nothing while debug drawing is off.
 */
#include "game/behaviours/DrawArrow.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void DrawArrow::LateUpdate() {
    if (!eng::DebugDraw::Enabled()) return;
    const eng::Transform& t = GetTransform();
    eng::DebugDraw::WireSphere(t.Position(), mSize, mColor);
    eng::DebugDraw::Arrow(t.Position(), t.Position() + t.Forward(), mColor);
}

void DrawArrow::Visit(eng::FieldVisitor& v) {
    v.Field("mColor", mColor);
    v.Field("mSize", mSize);
}

}  // namespace Tovric
