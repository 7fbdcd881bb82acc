/*
 * Follows one pointer from press to release and raises an event for the direction it travelled.
 * Update picks the pointer and remembers where it started; Finish compares that with the end
 * point, has Classify name the direction and invokes the matching event. Only the two end points
 * count, not the path between them. Update has to run every frame, because presses and releases
 * show for a single frame.
 */
#include "engine/input/SwipeDetector.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

namespace {
// Takes the shorter way round the circle: -175 and 180 differ by 355, which becomes 5.
float AngleBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}
}  // namespace

SwipeDirection SwipeDetector::Classify(glm::vec2 delta, float minDistance, float angleTolerance) {
    const float length = glm::length(delta);
    // The zero test matters when minDistance is 0: a press without movement has no angle to
    // classify.
    if (length <= 0.0f || length < minDistance) return SwipeDirection::None;
    const float angle = glm::degrees(std::atan2(delta.y, delta.x));
    using D = SwipeDirection;
    static constexpr std::pair<float, D> kStraight[] = {{0, D::Right}, {90, D::Up}, {180, D::Left}, {-90, D::Down}};
    static constexpr std::pair<float, D> kDiagonal[] = {
        {45, D::UpRight}, {135, D::UpLeft}, {-135, D::DownLeft}, {-45, D::DownRight}};
    // Straight directions are tried first and win where the ranges overlap. With a tolerance of
    // 30, an angle of 28 is Right although 45 is nearer; with 15, an angle of 22 fits neither and
    // is Other.
    for (auto [a, d] : kStraight)
        if (AngleBetween(angle, a) <= angleTolerance) return d;
    for (auto [a, d] : kDiagonal)
        if (AngleBetween(angle, a) <= angleTolerance) return d;
    return D::Other;
}

WiredEvent& SwipeDetector::OnSwipe(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Left:
            return mOnSwipeLeft;
        case SwipeDirection::Right:
            return mOnSwipeRight;
        case SwipeDirection::Up:
            return mOnSwipeUp;
        case SwipeDirection::Down:
            return mOnSwipeDown;
        case SwipeDirection::UpLeft:
            return mOnSwipeUpLeft;
        case SwipeDirection::UpRight:
            return mOnSwipeUpRight;
        case SwipeDirection::DownLeft:
            return mOnSwipeDownLeft;
        case SwipeDirection::DownRight:
            return mOnSwipeDownRight;
        case SwipeDirection::Other:
            return mOnSwipeOther;
        case SwipeDirection::All:
            return mOnSwipeAll;
        case SwipeDirection::None:
            break;
    }
    throw std::invalid_argument("SwipeDetector::OnSwipe: no event for direction " +
                                std::to_string(static_cast<int>(direction)));
}

void SwipeDetector::Visit(FieldVisitor& v) {
    v.Field("mMinDistance", mMinDistance);
    v.Field("mAngleTolerance", mAngleTolerance);
    v.Event("mOnSwipeLeft", mOnSwipeLeft);
    v.Event("mOnSwipeRight", mOnSwipeRight);
    v.Event("mOnSwipeUp", mOnSwipeUp);
    v.Event("mOnSwipeDown", mOnSwipeDown);
    v.Event("mOnSwipeUpLeft", mOnSwipeUpLeft);
    v.Event("mOnSwipeUpRight", mOnSwipeUpRight);
    v.Event("mOnSwipeDownLeft", mOnSwipeDownLeft);
    v.Event("mOnSwipeDownRight", mOnSwipeDownRight);
    v.Event("mOnSwipeOther", mOnSwipeOther);
    v.Event("mOnSwipeAll", mOnSwipeAll);
}

void SwipeDetector::Update() {
    // Touches first: with mouse simulation the first finger also shows up as the mouse.
    const std::vector<Touch> touches = Input::Touches();
    if (!mTracking) {
        if (!touches.empty()) {
            // Only a finger that goes down in this frame starts a swipe; one already resting on
            // the screen is passed over. While there are any touches, the mouse isn't looked at.
            for (const Touch& t : touches)
                if (t.phase == TouchPhase::Began) {
                    mTracking = true;
                    mPointer = t.fingerId;
                    mStart = t.position;
                    break;
                }
        } else if (Input::GetMouseButtonDown(0)) {
            mTracking = true;
            mPointer = kMouse;
            mStart = Input::MousePosition();
        }
        return;
    }
    if (mPointer == kMouse) {
        // If the button is up but its release wasn't seen, the swipe is dropped without an event.
        if (Input::GetMouseButtonUp(0))
            Finish(Input::MousePosition());
        else if (!Input::GetMouseButton(0))
            mTracking = false;
        return;
    }
    for (const Touch& t : touches)
        if (t.fingerId == mPointer) {
            if (t.phase == TouchPhase::Ended) Finish(t.position);
            return;
        }
    mTracking = false;  // the finger vanished without being lifted
}

void SwipeDetector::Finish(glm::vec2 end) {
    mTracking = false;
    // Asked at the lift, so a claim made at any point of the press cancels the swipe if it still
    // stands.
    if (Input::PointerClaimed(mPointer)) {
        mLast = SwipeDirection::None;
        return;
    }
    // The minimum distance is given for a screen kReferenceHeight high and scales with the real
    // height: twice as high needs twice the pixels.
    const float minPixels = mMinDistance * static_cast<float>(Screen::Height()) / kReferenceHeight;
    mLast = Classify(end - mStart, minPixels, mAngleTolerance);
    if (mLast == SwipeDirection::None) return;
    // The event for the direction comes first, then the one for all swipes, which Other raises
    // too.
    OnSwipe(mLast).Invoke();
    mOnSwipeAll.Invoke();
}

}  // namespace eng
