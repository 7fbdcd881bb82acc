#pragma once
// A widget that gives room in short game areas. The layout is made for the tall 9:16 screen;
// in a squatter one (down to 3:4, where the canvas is only 1440 units tall) the level's middle,
// where the train waits at its first junction, comes up under widgets placed from the top. This
// one shrinks its object there, keeping its top edge where it is, so what hangs below the header
// ends higher without coming nearer to the header itself.
#include "engine/core/Component.h"

namespace Tovric {

class ShortScreenFit : public eng::Component {
    ENG_COMPONENT(ShortScreenFit)
public:
    float mShortHeight = 1440;  // canvas units: the squattest game area's height
    float mShortScale = 0.8f;   // the object's scale there; full size from the reference height up

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Start() override;
    // Before the layout and drawing, after anything that resized the screen this frame.
    void LateUpdate() override;

private:
    glm::vec2 mAnchored{0};  // the anchored position at full size
};

}  // namespace Tovric
