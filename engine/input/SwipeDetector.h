#pragma once
// Recognises swipes of the primary pointer (the first finger, else the primary mouse button)
// and raises the wired event of the swipe's direction when the pointer is lifted. A level
// scene wires these events to the player controller's turn operations.
//
// Directions are judged on the screen (+Y up) from where the pointer went down to where it
// was lifted. A drag shorter than mMinDistance is no swipe (None) and raises nothing. A swipe
// within mAngleTolerance degrees of an axis is Left, Right, Up or Down; otherwise one within
// the tolerance of a diagonal is that diagonal; the rest (only possible with a tolerance below
// 22.5 degrees) is Other. The straight directions are tried first because they are the ones
// that steer. A drag whose pointer a widget on the screen took (Input::PointerClaimed: a press
// on a panel, or a drag of a pager) is the widget's and no swipe.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/scene/WiredEvent.h"

namespace eng {

// The direction codes of swipes; All stands for "any direction" where a filter is wanted.
enum class SwipeDirection { None, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight, Other, All };

class SwipeDetector : public Component {
    ENG_COMPONENT(SwipeDetector)
public:
    // mMinDistance is in pixels of a screen this many pixels high, so a swipe needs the same
    // share of the screen on every device.
    static constexpr float kReferenceHeight = 1920.0f;

    // `minDistance` in screen pixels, `angleTolerance` in degrees.
    static SwipeDirection Classify(glm::vec2 delta, float minDistance, float angleTolerance);

    // The last finished drag's direction (None for one too short), None before any.
    SwipeDirection LastDirection() const { return mLast; }
    // The event of one direction (Left ... Other), or with All the one raised for every swipe.
    // Throws std::invalid_argument for None.
    WiredEvent& OnSwipe(SwipeDirection direction);

    float MinDistance() const { return mMinDistance; }

    void Visit(FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDisable() override { mTracking = false; }

private:
    static constexpr int kMouse = Input::kMousePointer;
    void Finish(glm::vec2 end);

    float mMinDistance = 80.0f;
    float mAngleTolerance = 30.0f;
    WiredEvent mOnSwipeLeft, mOnSwipeRight, mOnSwipeUp, mOnSwipeDown;
    WiredEvent mOnSwipeUpLeft, mOnSwipeUpRight, mOnSwipeDownLeft, mOnSwipeDownRight;
    WiredEvent mOnSwipeOther, mOnSwipeAll;

    bool mTracking = false;
    int mPointer = kMouse;  // finger id, or kMouse
    glm::vec2 mStart{0};
    SwipeDirection mLast = SwipeDirection::None;
};

}  // namespace eng
