#pragma once
// The arrows at a junction. While the train's head is inside the volume, the arrows of the
// branches it can take are shown, and arrows pointing back the way the head came (more than
// 120 degrees from its heading) are hidden; outside, only a small dot marks the junction.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/Pointer.h"

namespace Tovric {

class DirPointer : public eng::Component {
    ENG_COMPONENT(DirPointer)
public:
    // An arrow stays shown down to this dot product of its direction with the head's heading.
    static constexpr float kShowFromDot = -0.5f;

    std::vector<eng::Ref<Pointer>> pointers;          // entries may be absent
    std::vector<eng::Ref<eng::SceneObject>> stables;  // shown with the arrows
    eng::Ref<eng::SceneObject> dot;                   // shown while the arrows are hidden

    void Show(const glm::vec3& EnterDir);
    void Hide();

    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    void Visit(eng::FieldVisitor& v) override {
        v.Field("pointers", pointers);
        v.Field("stables", stables);
        v.Field("dot", dot);
    }

protected:
    void Start() override { Hide(); }
};

}  // namespace Tovric
