#pragma once
// The start screen's widgets let go softly. Starting a run hides the title card, START and the
// gear at once; in that same frame a copy of each takes its place, shrinks a little and fades
// out, and is gone. The copies are only pictures: they take no taps, and the widgets themselves
// are hidden exactly when the run starts, so nothing in the flow knows about the fade.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Tovric {

class HomeExitFade : public eng::Component {
    ENG_COMPONENT(HomeExitFade)
public:
    static constexpr float kSeconds = 0.18f;
    static constexpr float kShrink = 0.2f;  // share of its size a widget loses on the way out

    std::vector<eng::Ref<eng::SceneObject>> mWidgets;  // what the run's start hides

    // The copies still fading out.
    std::vector<eng::SceneObject*> Leaving() const;
    void Visit(eng::FieldVisitor& v) override;

protected:
    // After the frame's input and updates, where a run starts, so the copy stands in the very
    // frame its widget is hidden.
    void LateUpdate() override;

private:
    struct Part {
        eng::Ref<eng::Graphic> graphic;
        float alpha;
    };
    struct Copy {
        eng::Ref<eng::SceneObject> object;
        glm::vec3 scale;
        std::vector<Part> parts;
        float left;
    };
    void Leave(eng::SceneObject* widget);
    static void Settle(Copy& copy);

    std::vector<bool> mWasShown;
    std::vector<Copy> mCopies;
};

}  // namespace Tovric
