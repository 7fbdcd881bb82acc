#pragma once
// The root of a screen-space UI: lays itself over the whole screen and scales its contents so
// that a layout made for the reference size (portrait 1080x1920) fits the real screen.
//
// Under a canvas, world positions are screen pixels: the canvas puts its own transform at the
// middle of the screen with the scale factor as its scale, and its children's positions are
// in canvas units (reference pixels). So moving a widget to another widget's world position,
// or to a pointer's screen position, just works.
//
// A canvas should be a root object. One nested inside another canvas is laid out like a plain
// full-size rectangle of its parent and its sort order is not used.
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas : public Component {
    ENG_COMPONENT(Canvas)
public:
    // Screen pixels per canvas unit. With mMatchWidthOrHeight 0 the reference width fills the
    // screen's width, with 1 the reference height fills its height; in between the two scales
    // are blended (geometrically, so that 0.5 sits between them as a ratio).
    float ScaleFactor() const;
    // The whole screen in canvas units, centred on the canvas's origin.
    Rect LocalRect() const;
    int SortOrder() const { return mSortOrder; }
    void SetSortOrder(int order) { mSortOrder = order; }
    glm::vec2 ReferenceResolution() const { return mReferenceResolution; }
    // True unless another canvas is above this one.
    bool IsRoot() const;
    // Places the canvas's transform over the screen (a nested canvas is left alone).
    void Sync();

    // What the layout pass keeps between frames: every object below the canvas in pre-order
    // with the rectangle and matrix it was laid out with, its rectangles, and its graphics in
    // drawing order. While nothing below changed, they stand; when something moved, only what
    // hangs on it is laid out again; when a child or component came or went, all of it.
    struct Node {
        SceneObject* object;
        class RectTransform* rect;  // null for a plain object
        Rect local;                 // in its own space
        glm::mat4 world;
        uint32_t parent;  // index of the parent's node
        uint32_t end;     // index just past its subtree
        long laidOut;     // frame it was last laid out in
    };
    struct Layout {
        std::vector<Node> nodes;
        std::vector<class RectTransform*> laidOut;
        std::vector<std::pair<SceneObject*, class Graphic*>> graphics;
        uint64_t clock = 0;  // Transform::Clock() just after the last pass; 0: never laid out
        bool Current(const Transform& canvas) const { return clock != 0 && canvas.SubtreeChanged() <= clock; }
    };
    Layout& KeptLayout() { return mLayout; }

    void Visit(FieldVisitor& v) override;

protected:
    // The event system routes pointer events to the enabled canvases (and comes into being with
    // the first).
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 mReferenceResolution{1080.0f, 1920.0f};
    float mMatchWidthOrHeight = 0.0f;
    int mSortOrder = 0;
    Layout mLayout;
};

}  // namespace eng
