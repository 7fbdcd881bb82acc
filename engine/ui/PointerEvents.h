#pragma once
// What the event system tells UI components about a pointer (the mouse's primary button or a
// finger), and the interfaces through which they hear it. A component implements the
// interfaces of the events it wants; the event system delivers each event to the components of
// the first object, from the widget under the pointer up through its parents, that has an
// active and enabled component implementing it (so a button hears taps on its own label).
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {

struct PointerEventData {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;      // kMouse, else the finger id
    glm::vec2 position{0};       // screen pixels (= world position under a canvas)
    glm::vec2 delta{0};          // movement in this frame
    glm::vec2 pressPosition{0};  // where the pointer went down
    bool dragging = false;
    Ref<SceneObject> hit;           // topmost raycast target under the pointer now
    Ref<SceneObject> pointerPress;  // the object that took the press
    Ref<SceneObject> pointerDrag;   // the object that takes the drag
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A press and a release over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

// The object that takes a drag is the first with an IDragHandler; it also gets the begin and
// end of the drag when it implements those.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace eng
