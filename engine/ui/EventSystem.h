#pragma once
// Routes pointer events to UI widgets. Once a frame, in the input phase, it lays out every
// canvas and then follows each pointer: the fingers when there are any, else the mouse's
// primary button (with mouse simulation the first finger is also the mouse; taking one or the
// other keeps it from being counted twice).
//
// Per pointer: the press goes to the topmost raycast-target widget under it (pointer down);
// moving at least kDragThreshold pixels starts a drag on the first object up from there with
// an IDragHandler (begin drag, then drag in every frame it moves); the release sends pointer up
// to the pressed object, a click when it is released over the object that would take a click
// at the press, and end drag. A started drag is never also a click, so dragging a scroll view
// does not press the buttons on it; and a drag taken by another object than the pressed one
// ends the press at once (pointer up).
//
// "Topmost" is by canvas sort order (then the later made canvas), then by place in the
// hierarchy: later siblings and their children are drawn over earlier ones. Widgets are tested
// where the layout at the start of the frame put them.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Canvas;

class EventSystem : public System {
public:
    static constexpr float kDragThreshold = 10.0f;  // screen pixels

    // The current engine's event system (created on first use, with the input system).
    static EventSystem& Current();
    EventSystem();

    // Whether the pointer is over a raycast-target widget: the mouse by default, or the finger
    // with this id. False without any UI.
    static bool IsPointerOverUI(int pointerId = PointerEventData::kMouse);
    // The object of the topmost raycast-target widget at a screen point, or null.
    static SceneObject* Raycast(glm::vec2 screenPoint);
    // For a button's look: whether a pointer that pressed this object (as the one to take its
    // click) is still held, and whether the mouse rests over it without a press.
    static bool IsHeld(const SceneObject* clickTarget);
    static bool IsHovered(const SceneObject* clickTarget);
    // Brings every canvas and rectangle in line with the screen and records where each
    // rectangle is on it for this frame's raycasts.
    static void LayoutAll();

    // Canvases enter when enabled and leave when disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    void OnInput() override;

private:
    struct PointerState {
        bool pressed = false;
        PointerEventData data;
        Ref<SceneObject> clickTarget;
    };
    void Process(int id, bool pressed, bool released, glm::vec2 position, glm::vec2 delta);
    void Press(PointerState& s);
    void Move(PointerState& s);
    void Release(PointerState& s);
    // Active root canvases, bottom first.
    std::vector<Canvas*> RootCanvases() const;

    std::map<int, PointerState> mPointers;
    std::vector<Canvas*> mCanvases;
    Ref<SceneObject> mHovered;
};

}  // namespace eng
