/*
 * Exposes the light's settings to field visitors, and finds the scene's main light by a fresh
 * search on each call.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Engine.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

void DirectionalLight::Visit(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("ambient", ambient);
}

DirectionalLight* DirectionalLight::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // Disabled lights are passed over, so switching one off lets the next take over.
    for (DirectionalLight* l : engine->FindObjectsOfType<DirectionalLight>())
        if (l->Enabled()) return l;
    return nullptr;
}

glm::vec3 DirectionalLight::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

}  // namespace eng
