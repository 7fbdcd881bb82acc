#pragma once
// How an Image's box is drawn beyond its colour and picture: rounded corners, an outline, a
// soft drop shadow and a top-to-bottom shade. Lengths are in canvas units, so a skin looks the
// same on every screen; the renderer draws it from signed distances, crisp at any size.
#include <glm/glm.hpp>

namespace eng {

class FieldVisitor;

struct Skin {
    float cornerRadius = 0;  // more than half the short side: a pill (or a circle)
    float outlineWidth = 0;
    glm::vec4 outlineColor{0, 0, 0, 0.3f};
    float shadowSize = 0;            // width of the shadow's soft edge; 0: no shadow
    glm::vec2 shadowOffset{0, -10};  // +y up, as canvas positions
    glm::vec4 shadowColor{0, 0, 0, 0.35f};
    float shade = 0;  // how much darker the bottom is than the top (0..1)

    // Whether the box needs the shaped path at all (a plain rectangle does not).
    bool Shaped() const { return cornerRadius > 0 || outlineWidth > 0 || shade > 0; }
    bool HasShadow() const { return shadowSize > 0 && shadowColor.a > 0; }
    // Neither: drawn as a plain rectangle.
    bool Plain() const { return !Shaped() && !HasShadow(); }
    void Visit(FieldVisitor& v);
};

}  // namespace eng
