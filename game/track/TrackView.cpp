/*
 * Keeps a copy of a network's branch polylines for drawing.
 */
#include "game/track/TrackView.h"

#include "game/track/Veltra.h"

const Veltra* TrackView::Source() const {
    if (const Veltra* v = mVeltra.Get()) return v;
    return GetComponent<Veltra>();
}

void TrackView::Refresh() {
    mPolylines.clear();
    mShown = Source();
    if (!mShown) return;
    mShownRevision = mShown->VeltraData.GeometryRevision;
    for (const auto& [key, branch] : mShown->VeltraData.DictBranches)
        mPolylines.push_back(TrackPolyline{key, branch.Vertices, branch.Normals});
}

void TrackView::LateUpdate() {
    const Veltra* source = Source();
    // The source is compared as well, since two networks can have equal revisions. Losing the
    // source also refreshes, which empties the list.
    if (source != mShown || (source && source->VeltraData.GeometryRevision != mShownRevision)) Refresh();
}

void TrackView::Visit(eng::FieldVisitor& v) {
    v.Field("mVeltra", mVeltra);
}
