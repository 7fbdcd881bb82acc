/*
 * Submits the sphere anew on each late update, and only while debug drawing is enabled; colour and
 * radius are its visited fields.
 */
#include "game/behaviours/DrawShpere.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void DrawShpere::LateUpdate() {
    if (eng::DebugDraw::Enabled()) eng::DebugDraw::WireSphere(GetTransform().Position(), mRadius, mColor);
}

void DrawShpere::Visit(eng::FieldVisitor& v) {
    v.Field("mColor", mColor);
    v.Field("mRadius", mRadius);
}

}  // namespace Tovric
