#pragma once
// The rectangle of a UI object, anchored to its parent's rectangle (the canvas's, for a child
// of the canvas, which covers the screen).
//
// The anchors (mAnchorMin, mAnchorMax) are fractions of the parent's rectangle: equal anchors
// pin a point, different ones stretch the rectangle with the parent. The size is the anchors'
// span plus mSizeDelta; mPivot (fractions of the own rectangle) is the point the object's
// position refers to. The anchored position is the pivot's offset, in canvas units, from the
// anchor point (the anchors' span taken at the pivot's fractions).
//
// The object's transform holds the position: its local x and y are the pivot's place in the
// parent's local space. Tweens and code may move the transform freely; the rectangle keeps the
// anchored position when the parent's rectangle changes (the screen resizes, the parent's
// anchors or size change), and leaves the transform as re-parenting left it. In scene files
// write mAnchoredPosition; without it, the object's "position" is read as the anchored
// position. Rotations are not taken into account. On a canvas's own object the rectangle is
// the canvas's, the whole screen.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class RectTransform : public Component {
    ENG_COMPONENT(RectTransform)
public:
    glm::vec2 AnchorMin() const { return mAnchorMin; }
    glm::vec2 AnchorMax() const { return mAnchorMax; }
    glm::vec2 Pivot() const { return mPivot; }
    glm::vec2 SizeDelta() const { return mSizeDelta; }
    void SetAnchorMin(glm::vec2 a);
    void SetAnchorMax(glm::vec2 a);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 p);
    void SetSizeDelta(glm::vec2 s);

    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(glm::vec2 p);

    // The rectangle in the object's own local space (canvas units): the pivot is the origin.
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().size; }
    // The rectangle on the screen, in pixels (the bounds of its transformed corners).
    Rect ScreenRect();
    // The same as the event system laid it out at the start of this frame, which is what the
    // pointer is tested against; exact when the rectangle was not laid out this frame.
    Rect LaidOutScreenRect();

    // Keeps the anchored position across changes of the parent's rectangle. The event system
    // does this for every canvas once a frame; the queries above do it on demand.
    void Sync();
    // The same, given the parent's rectangle; returns this one's, in its own local space.
    Rect SyncWithin(const Rect& parentRect);
    // Records the screen rectangle computed by the layout pass.
    void SetLaidOut(const Rect& screenRect, long frame);
    // The layout pass found nothing changed: the rectangle it recorded holds for this frame too.
    void KeepLaidOut(long frame) { mLaidOutFrame = frame; }

    // The rectangle of any object in its own local space: a canvas's, a RectTransform's, or
    // for a plain object a full-size copy of its parent's centred on it (the screen, unscaled,
    // at the top).
    static Rect RectOf(const SceneObject* object);
    // The bounds on the screen of a local rectangle under a local-to-world matrix.
    static Rect Bounds(const Rect& local, const glm::mat4& localToWorld);

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override { Sync(); }

private:
    // On a canvas's own object the canvas decides: the rectangle is the whole screen.
    bool DrivenByCanvas() const;
    Rect LocalRectWithin(const Rect& parentRect) const;
    glm::vec2 AnchorPointWithin(const Rect& parentRect) const;  // in the parent's local space
    void SyncWithAncestors();

    glm::vec2 mAnchorMin{0.5f};
    glm::vec2 mAnchorMax{0.5f};
    glm::vec2 mPivot{0.5f};
    glm::vec2 mSizeDelta{100.0f};

    // The anchor point the transform's position was last brought in line with.
    bool mSynced = false;
    glm::vec2 mSyncedAnchor{0};
    int mSyncedParent = 0;  // instance id, 0 for none

    Rect mLaidOut;
    long mLaidOutFrame = -1;
};

}  // namespace eng
