#pragma once
// Sunlight: shines along its object's forward axis. `ambient` is how bright the side facing
// away stays, so that the casual look never falls into black shadows.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class DirectionalLight : public Component {
    ENG_COMPONENT(DirectionalLight)
public:
    glm::vec4 color{1, 0.98f, 0.92f, 1};
    float intensity = 1.0f;
    float ambient = 0.45f;

    void Visit(FieldVisitor& v) override;

    // The first enabled light, or null (the renderer then lights from above and behind).
    static DirectionalLight* Main();
    glm::vec3 Direction() const;
};

}  // namespace eng
