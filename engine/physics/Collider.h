#pragma once
// Base of the trigger volumes. A collider takes part in the trigger pass and in ray casts while
// it is enabled and its object is active; its tag is its object's tag.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace eng {

class Collider : public Component {
public:
    // Offset of the volume from the object's origin, in the object's local space.
    glm::vec3 center{0};
    // Only pairs with at least one trigger report enter and exit.
    bool isTrigger = false;

    virtual WorldShape Shape() const = 0;
    // Everything of the collider's own that the trigger pass reads besides its transform, so
    // that the pass can tell when a volume it keeps has changed.
    struct ShapeInputs {
        glm::vec3 center, extent;
        bool isTrigger;
        bool operator==(const ShapeInputs&) const = default;
    };
    ShapeInputs Inputs() const { return {center, Extent(), isTrigger}; }

    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const { return Tag() == tag; }

    void Visit(FieldVisitor& v) override;

protected:
    virtual glm::vec3 Extent() const = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
