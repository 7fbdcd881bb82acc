#pragma once
// Base of the trigger volumes. A collider takes part in the trigger pass and in ray casts while
// it is enabled and its object is active; its tag is its object's tag.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace eng {

template <class T>
class ShapeField;

// Grows with every write of any collider's shape field (ShapeField).
class ShapeFields {
public:
    static uint64_t Revision() { return sRevision; }

private:
    template <class>
    friend class ShapeField;
    static inline uint64_t sRevision = 0;  // main thread only, like every scene object
};

// A field of a collider that shapes its volume. The trigger pass looks at every volume again
// after one is written; otherwise it looks only at the volumes whose transforms, or whose
// objects' active flags, changed since the last pass.
template <class T>
class ShapeField {
public:
    ShapeField(const T& value) : mValue(value) {}  // written like the plain field it stands for
    ShapeField& operator=(const T& value) {
        mValue = value;
        ++ShapeFields::sRevision;
        return *this;
    }
    operator const T&() const { return mValue; }
    const T& Get() const { return mValue; }
    // For the field visitor, which may write it.
    T& Edit() {
        ++ShapeFields::sRevision;
        return mValue;
    }

private:
    T mValue;
};

class Collider : public Component {
public:
    // Offset of the volume from the object's origin, in the object's local space.
    ShapeField<glm::vec3> center{glm::vec3(0)};
    // Only pairs with at least one trigger report enter and exit.
    ShapeField<bool> isTrigger{false};

    virtual WorldShape Shape() const = 0;
    // Everything of the collider's own that the trigger pass reads besides its transform, so
    // that the pass can tell when a volume it keeps has changed.
    struct ShapeInputs {
        glm::vec3 center, extent;
        bool isTrigger;
        bool operator==(const ShapeInputs&) const = default;
    };
    ShapeInputs Inputs() const { return {center.Get(), Extent(), isTrigger.Get()}; }

    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const { return Tag() == tag; }

    void Visit(FieldVisitor& v) override;

protected:
    virtual glm::vec3 Extent() const = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
