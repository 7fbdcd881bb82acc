/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the transform's x and y in step
 * with the parent's rectangle. Sizes are worked out on demand by walking up the parents. The
 * position lives in the transform, and Sync corrects it by comparing the current anchor point with
 * the one remembered from the last sync.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
int IdOf(const SceneObject* o) {
    return o ? o->InstanceId() : 0;
}
}  // namespace

Rect RectTransform::RectOf(const SceneObject* o) {
    if (!o) {
        const glm::vec2 screen(Screen::Width(), Screen::Height());
        return Rect{-screen * 0.5f, screen};
    }
    if (const auto* c = o->GetComponent<Canvas>(); c && c->IsRoot()) return c->LocalRect();
    if (const auto* r = o->GetComponent<RectTransform>()) return r->LocalRect();
    // A plain object takes its parent's size, recursing up to a root canvas, a RectTransform or
    // the top.
    const glm::vec2 size = RectOf(o->Parent()).size;
    return Rect{-size * 0.5f, size};
}

bool RectTransform::DrivenByCanvas() const {
    const auto* c = GetComponent<Canvas>();
    return c && c->IsRoot();
}

Rect RectTransform::LocalRect() const {
    if (DrivenByCanvas()) return GetComponent<Canvas>()->LocalRect();
    return LocalRectWithin(RectOf(GetObject()->Parent()));
}

Rect RectTransform::LocalRectWithin(const Rect& parent) const {
    // A parent width of 800, anchors 0.25 to 0.75 and a size delta of 20 give 420; with pivot 0.5
    // the rectangle runs from -210 to 210.
    const glm::vec2 size = parent.size * (mAnchorMax - mAnchorMin) + mSizeDelta;
    return Rect{-mPivot * size, size};
}

glm::vec2 RectTransform::AnchorPointWithin(const Rect& parent) const {
    const glm::vec2 anchor = mAnchorMin + (mAnchorMax - mAnchorMin) * mPivot;
    return parent.min + parent.size * anchor;
}

void RectTransform::Sync() {
    SyncWithin(RectOf(GetObject()->Parent()));
}

// Moves the position by as much as the anchor point moved, so an offset put on the transform since
// the last sync survives: anchor 100 to 150 takes x from 130 to 180. After a change of parent only
// the remembered anchor and parent are renewed.
Rect RectTransform::SyncWithin(const Rect& parentRect) {
    if (DrivenByCanvas()) return LocalRect();
    const glm::vec2 anchor = AnchorPointWithin(parentRect);
    const int parent = IdOf(GetObject()->Parent());
    Transform& t = GetTransform();
    glm::vec3 p = t.LocalPosition();
    if (!mSynced) {
        // Never placed through the rectangle: the position was meant as the anchored one.
        p.x += anchor.x;
        p.y += anchor.y;
    } else if (parent == mSyncedParent) {
        p.x += anchor.x - mSyncedAnchor.x;
        p.y += anchor.y - mSyncedAnchor.y;
    }
    t.SetLocalPosition(p);
    mSynced = true;
    mSyncedAnchor = anchor;
    mSyncedParent = parent;
    return LocalRectWithin(parentRect);
}

void RectTransform::SetLaidOut(const Rect& screenRect, long frame) {
    mLaidOut = screenRect;
    mLaidOutFrame = frame;
}

Rect RectTransform::LaidOutScreenRect() {
    return mLaidOutFrame == Time::FrameCount() ? mLaidOut : ScreenRect();
}

Rect RectTransform::Bounds(const Rect& r, const glm::mat4& m) {
    // Inverted extremes let the first corner set both limits.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (glm::vec2 corner : {r.min, r.Max(), glm::vec2(r.min.x, r.Max().y), glm::vec2(r.Max().x, r.min.y)}) {
        const glm::vec2 s(m * glm::vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect{lo, hi - lo};
}

// Runs from the root down, so a canvas is synced before the rectangles that measure against it.
void RectTransform::SyncWithAncestors() {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = GetObject(); o; o = o->Parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto* c = (*it)->GetComponent<Canvas>()) c->Sync();
        if (auto* r = (*it)->GetComponent<RectTransform>()) r->Sync();
    }
}

glm::vec2 RectTransform::AnchoredPosition() {
    Sync();
    return glm::vec2(GetTransform().LocalPosition()) - mSyncedAnchor;
}

void RectTransform::SetAnchoredPosition(glm::vec2 a) {
    const glm::vec2 anchor = AnchorPointWithin(RectOf(GetObject()->Parent()));
    Transform& t = GetTransform();
    t.SetLocalPosition(glm::vec3(anchor + a, t.LocalPosition().z));
    // Without recording the anchor here, the next Sync would shift the position again.
    mSynced = true;
    mSyncedAnchor = anchor;
    mSyncedParent = IdOf(GetObject()->Parent());
}

void RectTransform::SetSizeDelta(glm::vec2 s) {
    mSizeDelta = s;
    GetTransform().Touch();  // the rectangles below it change with it
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
    SetAnchors(a, mAnchorMax);
}
void RectTransform::SetAnchorMax(glm::vec2 a) {
    SetAnchors(mAnchorMin, a);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // The first Sync settles pending parent changes under the old anchors; the second carries the
    // position to the new anchor point, so the anchored position stays the same.
    Sync();
    mAnchorMin = min;
    mAnchorMax = max;
    Sync();
    GetTransform().Touch();
}

void RectTransform::SetPivot(glm::vec2 p) {
    Sync();
    mPivot = p;
    Sync();
    GetTransform().Touch();
}

Rect RectTransform::ScreenRect() {
    SyncWithAncestors();
    return Bounds(LocalRect(), GetTransform().LocalToWorld());
}

void RectTransform::Visit(FieldVisitor& v) {
    v.Field("mAnchorMin", mAnchorMin);
    v.Field("mAnchorMax", mAnchorMax);
    v.Field("mPivot", mPivot);
    v.Field("mSizeDelta", mSizeDelta);
    if (v.Loading()) GetTransform().Touch();
    // NaN marks a field the scene file left out, since zero is a valid position. In that case
    // clearing mSynced makes the next Sync read the loaded position as the anchored one.
    constexpr float kAbsent = std::numeric_limits<float>::quiet_NaN();
    glm::vec2 anchored = v.Loading() ? glm::vec2(kAbsent) : AnchoredPosition();
    v.Field("mAnchoredPosition", anchored);
    if (!v.Loading()) return;
    if (std::isnan(anchored.x))
        mSynced = false;
    else
        SetAnchoredPosition(anchored);
}

}  // namespace eng
